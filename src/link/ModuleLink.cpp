#include "link/ModuleLink.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "link/PortBinding.h"

namespace zr60b {

using namespace protocol;

namespace {

// A babbling module must not grow the identification without bound; real ones send a dozen
// characters, so everything past this many is read and dropped.
constexpr int kMaxTerminatedReply = 256;
// While the identification is awaited, window events are processed at least this often.
constexpr qint64 kTerminatorPollUs = 10'000;
// The line counts as quiet after this long without a byte (about eleven byte times).
constexpr qint64 kQuietLineUs = 2'000;
// After a spoilt reply, this many unanswered link checks mean the module is gone.
constexpr int kSilentChecksToGiveUp = 2;
// The module's address runs round its 32 KiB.
constexpr int kAddressMask = kImageSize - 1;
constexpr std::uint8_t kLowByteMask = 0xFF;
constexpr std::int32_t kHighByteMask = 0xFF00;
constexpr int kSetAddressReply = 4;
constexpr int kReadFramReply = 2;
constexpr int kWriteFramReply = 3;
constexpr int kResyncReply = 2;
constexpr int kEchoBytes = 2;  // command and length echoed before the block's data
// Progress is the block's start address as a share of the last address.
constexpr double kLastAddress = 32767.0;

// Restores a flag when a scope ends, however it ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { flag = true; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

ModuleLink::Exchange linkCheckRequest() {
    return {{kCmdResync}, kResyncReply};
}

ModuleLink::Exchange setAddressRequest(std::int32_t address) {
    // Only the low 16 bits travel.
    const auto low = static_cast<std::uint8_t>(address & kLowByteMask);
    const auto high = static_cast<std::uint8_t>((address & kHighByteMask) / 256);
    ModuleLink::Exchange request{{kCmdSetAddress, low, high}, kSetAddressReply};
    // A refused address is left at once, without the wait.
    request.settle = ModuleLink::Exchange::Settle::AfterAck;
    return request;
}

}  // namespace

// Counts the command procedures running, so one started from a wait's events can be refused.
class ModuleLink::ProcedureScope {
public:
    explicit ProcedureScope(ModuleLink& link) : m_link(link) { ++link.m_procedures; }
    ~ProcedureScope() { --m_link.m_procedures; }
    ProcedureScope(const ProcedureScope&) = delete;
    ProcedureScope& operator=(const ProcedureScope&) = delete;

private:
    ModuleLink& m_link;
};

ModuleLink::ModuleLink(ProgramState& state, SerialPort& port, Clock& clock, Prompts& prompts,
                       SettingsStore& settings)
    : m_state(state), m_port(port), m_clock(clock), m_prompts(prompts), m_settings(settings) {
    connect(&port, &SerialPort::lineEvent, this, &ModuleLink::onLineError);
}

Failure ModuleLink::timeoutFailure(const QString& description) {
    return Failure(Failure::kUserError, kCommErrorSource, description);
}

void ModuleLink::delay(std::int32_t ms) {
    // The timer counts microseconds in 32 bits: a wait that does not fit is an overflow.
    const qint64 us = static_cast<qint64>(ms) * 1000;
    if (us > std::numeric_limits<std::int32_t>::max() ||
        us < std::numeric_limits<std::int32_t>::min())
        throw Failure::overflow();
    FlagScope pumping(m_pumping);
    m_clock.pumpFor(std::max<qint64>(us, 0));
}

bool ModuleLink::runCommand(const std::function<void(Steps&)>& body) {
    // The handler of every command procedure: Abort closes the port.
    return runProcedure(
        m_prompts, [this] { closePort(); }, body);
}

void ModuleLink::openPort() {
    m_port.setDevice(PortBinding::deviceFor(m_settings, m_state.shell.CommPort));
    m_port.open();
}

void ModuleLink::closePort() {
    if (m_port.isOpen()) m_port.close();
}

void ModuleLink::stop() {
    m_stopped = true;
    closePort();
}

bool ModuleLink::sendBytes(Steps& s, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            s([&] { delay(kInterByteWaitMs); });
            if (m_stopped) return false;
        }
        s([&] { m_port.writeByte(bytes[i]); });
    }
    return true;
}

bool ModuleLink::anythingWaiting() {
    try {
        return m_port.isOpen() && m_port.bytesWaiting() > 0;
    } catch (const Failure&) {
        return false;
    }
}

ModuleLink::Outcome ModuleLink::attempt(Steps& s, const Exchange& request, QByteArray& reply) {
    reply.clear();
    if (m_stopped) return Outcome::Stopped;
    s([&] {
        if (!m_port.isOpen()) openPort();
    });
    s([&] { m_port.discardInput(); });
    if (!sendBytes(s, request.bytes)) return Outcome::Stopped;
    const qint64 deadline = m_clock.nowUs() + request.deadlineUs;
    bool complete = false;
    if (request.terminator) {
        s([&] {
            // The one reply wait that keeps window events running, on every pass.
            reply.clear();
            bool ended = false;
            while (m_clock.nowUs() < deadline && !m_stopped) {
                if (m_port.bytesWaiting() > 0) {
                    const std::uint8_t c = m_port.readByte();
                    if (c == *request.terminator) {
                        ended = true;
                        break;
                    }
                    if (reply.size() < kMaxTerminatedReply) reply.append(static_cast<char>(c));
                } else {
                    m_port.waitForBytes(1, std::min(deadline, m_clock.nowUs() + kTerminatorPollUs));
                }
                FlagScope pumping(m_pumping);
                m_clock.processEvents();
            }
            complete = ended && m_clock.nowUs() < deadline;
        });
    } else {
        s([&] { complete = m_port.waitForBytes(request.replyLength, deadline); });
        if (complete) {
            s([&] {
                reply.clear();
                for (int i = 0; i < request.replyLength; ++i)
                    reply.append(static_cast<char>(m_port.readByte()));
            });
        }
    }
    if (m_stopped) return Outcome::Stopped;
    if (!complete)
        return reply.isEmpty() && !anythingWaiting() ? Outcome::Silent : Outcome::Garbled;
    // The module echoes every byte it was sent before it answers.
    const auto sent = static_cast<qsizetype>(request.bytes.size());
    if (reply.size() < sent) return Outcome::Garbled;
    for (qsizetype i = 0; i < sent; ++i)
        if (static_cast<std::uint8_t>(reply.at(i)) != request.bytes[i]) return Outcome::Garbled;
    if (!request.terminator && reply.size() != request.replyLength) return Outcome::Garbled;
    // A byte in the middle of the reply pushes the reply's last byte past the count read: the
    // line must stay quiet after it, through the command's own 2 ms wait or a short blocking one.
    const bool acknowledged = static_cast<std::uint8_t>(reply.back()) == kAck;
    if (request.settle == Exchange::Settle::Always ||
        (request.settle == Exchange::Settle::AfterAck && acknowledged)) {
        s([&] { delay(kInterByteWaitMs); });
        if (m_stopped) return Outcome::Stopped;
        if (anythingWaiting()) return Outcome::Garbled;
    } else if (lineSpeaks()) {
        return Outcome::Garbled;
    }
    return Outcome::Verified;
}

bool ModuleLink::lineSpeaks() {
    try {
        return m_port.isOpen() && m_port.waitForBytes(1, m_clock.nowUs() + kQuietLineUs);
    } catch (const Failure&) {
        return false;
    }
}

void ModuleLink::drainLine() {
    // What is still on its way belongs to no exchange: let it arrive and drop it, until the line
    // has been quiet for a moment (bounded, for a module that babbles on).
    const qint64 limit = m_clock.nowUs() + kReplyDeadlineUs;
    try {
        while (m_port.isOpen() && m_clock.nowUs() < limit) {
            m_port.discardInput();
            if (!m_port.waitForBytes(1, m_clock.nowUs() + kQuietLineUs)) return;
        }
    } catch (const Failure&) {
        // The port went away; the next exchange reports that in its own words.
    }
}

bool ModuleLink::recover(Steps& s, std::optional<int> address) {
    QByteArray reply;
    bool linked = false;
    int silent = 0;
    for (int check = 0; check < kLinkAttempts && !linked; ++check) {
        drainLine();
        const Outcome outcome = attempt(s, linkCheckRequest(), reply);
        if (outcome == Outcome::Stopped) return false;
        // One silent check may be a module still finishing a late reply; two are a module gone,
        // and checking on would only cost seconds.
        if (outcome == Outcome::Silent && ++silent >= kSilentChecksToGiveUp) return false;
        linked = outcome == Outcome::Verified && static_cast<std::uint8_t>(reply.back()) == kAck;
    }
    if (!linked) return false;
    if (!address) return true;
    if (attempt(s, setAddressRequest(*address), reply) != Outcome::Verified ||
        static_cast<std::uint8_t>(reply.back()) != kAck)
        return false;
    m_address = *address;
    return true;
}

std::optional<QByteArray> ModuleLink::exchange(Steps& s, const Exchange& request) {
    // Started from the events of another command's wait: refused, the line untouched.
    if (!mayStart()) return std::nullopt;
    ProcedureScope scope(*this);
    const std::optional<int> start = m_address;
    const bool moves = request.addressAdvance != 0;
    QByteArray reply;
    for (int tries = 1;; ++tries) {
        const Outcome outcome = attempt(s, request, reply);
        if (outcome == Outcome::Verified) {
            if (moves) {
                if (start)
                    m_address = (*start + request.addressAdvance) & kAddressMask;
                else
                    m_address.reset();
            }
            return reply;
        }
        m_address.reset();
        if (outcome == Outcome::Stopped) return std::nullopt;
        // A command that moves the address is repeated only where it began.
        if (outcome == Outcome::Silent || tries >= kExchangeAttempts || (moves && !start)) break;
        if (!recover(s, moves ? start : std::nullopt)) break;
    }
    closePort();
    s.raise(timeoutFailure(request.timeoutText));
    return std::nullopt;
}

bool ModuleLink::linkCheck() {
    if (!mayStart()) return false;
    ProcedureScope scope(*this);
    bool linked = false;
    runCommand([&](Steps& s) {
        // No answer is no error here: the five attempts of establishLink give the one message.
        QByteArray reply;
        linked = attempt(s, linkCheckRequest(), reply) == Outcome::Verified &&
                 static_cast<std::uint8_t>(reply.back()) == kAck;
    });
    return linked;
}

bool ModuleLink::establishLink(const QString& title, const QString& message) {
    {
        // The window shows the wait, and stops showing it however the checks end.
        struct Shown {
            ModuleLink& link;
            ~Shown() { emit link.linkCheckEnded(); }
        } shown{*this};
        for (int attempt = 0; attempt < kLinkAttempts; ++attempt) {
            emit linkCheckAttempt(attempt + 1, kLinkAttempts);
            if (linkCheck()) return true;
            if (m_stopped) return false;
            // A silent module leaves the port open; a port that would not open has been
            // reported once already, and four more tries would only repeat the same words.
            if (!m_port.isOpen()) break;
        }
    }
    m_prompts.messageBox(message, Style::kOk + Style::kExclamation, title);
    closePort();
    return false;
}

bool ModuleLink::setAddress(std::int32_t address) {
    if (!mayStart()) return false;
    ProcedureScope scope(*this);
    bool done = false;
    runCommand([&](Steps& s) {
        const auto reply = exchange(s, setAddressRequest(address));
        if (!reply) return;
        done = static_cast<std::uint8_t>(reply->back()) == kAck;
        if (done)
            m_address = address & kAddressMask;
        else
            m_address.reset();
    });
    return done;
}

std::optional<QString> ModuleLink::readFirmwareId() {
    if (!mayStart()) return std::nullopt;
    ProcedureScope scope(*this);
    std::optional<QString> id;
    runCommand([&](Steps& s) {
        Exchange request{{kCmdReadFirmwareId}};
        request.settle = Exchange::Settle::Never;
        request.terminator = kCarriageReturn;
        const auto reply = exchange(s, request);
        if (!reply) return;
        id = QString::fromLatin1(reply->mid(1));  // after the echo of the command byte
        closePort();
        s([&] { delay(kInterByteWaitMs); });
    });
    return id;
}

std::optional<std::uint8_t> ModuleLink::readByte() {
    if (!mayStart()) return std::nullopt;
    ProcedureScope scope(*this);
    std::optional<std::uint8_t> value;
    runCommand([&](Steps& s) {
        Exchange request{{kCmdReadFram}, kReadFramReply};
        request.addressAdvance = 1;
        if (const auto reply = exchange(s, request))
            value = static_cast<std::uint8_t>(reply->at(kReadFramReply - 1));
    });
    return value;
}

std::optional<QByteArray> ModuleLink::readBlock(int length) {
    if (!mayStart()) return std::nullopt;
    ProcedureScope scope(*this);
    std::optional<QByteArray> block;
    runCommand([&](Steps& s) {
        if (length < 1 || length > kBlockSize) s.raise(Failure::subscriptOutOfRange());
        Exchange request{{kCmdReadFramBlock, static_cast<std::uint8_t>(length)},
                         length + kEchoBytes};
        request.addressAdvance = length;
        if (const auto reply = exchange(s, request)) block = reply->mid(kEchoBytes);
    });
    return block;
}

bool ModuleLink::writeByte(std::uint8_t value) {
    if (!mayStart()) return false;
    ProcedureScope scope(*this);
    bool written = false;
    runCommand([&](Steps& s) {
        Exchange request{{kCmdWriteFram, value}, kWriteFramReply};
        request.settle = Exchange::Settle::Never;
        request.addressAdvance = 1;
        const auto reply = exchange(s, request);
        if (!reply) return;
        written = static_cast<std::uint8_t>(reply->back()) == kAck;
        closePort();
        s([&] { delay(kInterByteWaitMs); });
    });
    return written;
}

bool ModuleLink::readMemory(std::array<std::uint8_t, kImageSize>& image) {
    if (!mayStart()) return false;
    ProcedureScope scope(*this);
    const auto hide = [this] { emit progressHidden(); };
    // Abort in the read's own handler: the frame goes and the port is closed.
    const std::function<void()> abandon = [&] {
        hide();
        closePort();
    };
    bool complete = false;
    runProcedure(m_prompts, abandon, [&](Steps& s) {
        emit progressShown(kReadingFramCaption);
        emit progressChanged(0);
        image.fill(0);
        const bool addressed = s.get([&] { return setAddress(0); }, false);
        if (!addressed) {
            closePort();
            hide();
            return;
        }
        for (int block = 0; block < kFramBlocks; ++block) {
            const int start = block * kFramBlockLength;
            const std::optional<QByteArray> bytes =
                s.get([&] { return readBlock(kFramBlockLength); }, std::nullopt);
            if (bytes) std::copy(bytes->begin(), bytes->end(), image.begin() + start);
            // Nearest whole percent, ties to even (the default rounding mode).
            const double percent = std::nearbyint(start / kLastAddress * 100.0);
            emit progressChanged(static_cast<int>(std::clamp(percent, 0.0, 100.0)));
            // Window events run here: Esc, and the commands of the windows.
            s([&] {
                FlagScope pumping(m_pumping);
                m_clock.processEvents();
            });
            if (m_state.shell.EscapePressed || !bytes || m_stopped) {
                hide();
                m_state.shell.EscapePressed = false;
                closePort();
                return;
            }
        }
        hide();
        complete = true;
        closePort();
    });
    return complete;
}

void ModuleLink::onLineError(int code) {
    QString description;
    switch (code) {
        case CommEvent::kFraming:
            description = QStringLiteral("Framing Error");
            break;
        case CommEvent::kOverrun:
            description = QStringLiteral("Port Hardware Overrun");
            break;
        case CommEvent::kRxOverflow:
            description = QStringLiteral("Receive Buffer Overflow");
            break;
        case CommEvent::kParity:
            description = QStringLiteral("Parity Error");
            break;
        case CommEvent::kDeviceControlBlock:
            description = QStringLiteral("Device Control Block Error");
            break;
        case CommEvent::kPortLost:
            // The adapter went away under an open port: nothing to retry until it is back.
            closePort();
            m_prompts.messageBox(kPortLostText, Style::kOk + Style::kCritical, kCommErrorTitle);
            return;
        default:
            return;  // received-character notifications and the rest need nothing
    }
    std::int16_t& count = m_state.link.CommErrorCount;
    if (count < std::numeric_limits<std::int16_t>::max()) ++count;  // a noisy line must not wrap it
    if (count > 2) closePort();
    const Answer answer =
        m_prompts.messageBox(description, Style::kRetryCancel + Style::kCritical, kCommErrorTitle);
    if (answer == Answer::Retry) {
        // The third event has already closed the port; there is nothing left to discard then.
        if (m_port.isOpen()) m_port.discardInput();
    } else {
        closePort();
    }
}

}  // namespace zr60b
