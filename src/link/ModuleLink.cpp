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
constexpr int kMaxFirmwareText = 256;
// While the identification is awaited, window events are processed at least this often.
constexpr qint64 kFirmwarePollUs = 10'000;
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
    : m_state(state), m_port(port), m_clock(clock), m_prompts(prompts), m_settings(settings) {}

Failure ModuleLink::timeoutFailure(const QString& description) {
    return Failure(Failure::kUserError, kCommErrorSource, description);
}

void ModuleLink::DelayTimer(std::int32_t ms) {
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

void ModuleLink::sendBytes(Steps& s, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) s([&] { DelayTimer(kInterByteWaitMs); });
        s([&] { m_port.writeByte(bytes[i]); });
    }
}

std::optional<QByteArray> ModuleLink::exchange(Steps& s, const Exchange& request) {
    // Started from the events of another command's wait: refused, the line untouched.
    if (!mayStart()) return std::nullopt;
    ProcedureScope scope(*this);
    s([&] {
        if (!m_port.isOpen()) openPort();
    });
    s([&] { m_port.discardInput(); });
    sendBytes(s, request.bytes);
    bool complete = false;
    s([&] {
        complete = m_port.waitForBytes(request.replyLength, m_clock.nowUs() + request.deadlineUs);
    });
    if (!complete) {
        s([&] { closePort(); });
        s([&] { throw timeoutFailure(request.timeoutText); });
        return std::nullopt;
    }
    QByteArray reply;
    s([&] {
        reply.clear();
        for (int i = 0; i < request.replyLength; ++i)
            reply.append(static_cast<char>(m_port.readByte()));
    });
    if (reply.size() < request.replyLength) return std::nullopt;
    return reply;
}

void ModuleLink::ReSync() {
    if (!mayStart()) return;
    ProcedureScope scope(*this);
    bool& linkOk = m_state.link.LinkOK;
    linkOk = false;
    runCommand([&](Steps& s) {
        s([&] {
            if (!m_port.isOpen()) openPort();
        });
        s([&] { m_port.discardInput(); });
        s([&] { m_port.writeByte(kCmdResync); });
        bool complete = false;
        s([&] {
            complete = m_port.waitForBytes(kResyncReply, m_clock.nowUs() + kReplyDeadlineUs);
        });
        // No answer is no error here: the five attempts of establishLink give the one message.
        if (!complete) return;
        std::uint8_t kept = 0;
        s([&] {
            m_port.readByte();
            kept = m_port.readByte();
        });
        s([&] { DelayTimer(kInterByteWaitMs); });
        if (kept == kAck) linkOk = true;
    });
}

bool ModuleLink::establishLink(const QString& title, const QString& message) {
    {
        // The window shows the wait, and stops showing it however the checks end.
        struct Shown {
            LinkCheckView* view;
            ~Shown() {
                if (view) view->linkCheckEnded();
            }
        } shown{m_linkCheckView};
        for (int attempt = 0; attempt < kLinkAttempts; ++attempt) {
            if (shown.view) shown.view->linkCheckAttempt(attempt + 1, kLinkAttempts);
            ReSync();
            if (m_state.link.LinkOK) return true;
            // A silent module leaves the port open; a port that would not open has been
            // reported once already, and four more tries would only repeat the same words.
            if (!m_port.isOpen()) break;
        }
    }
    m_prompts.messageBox(message, Style::kOk + Style::kExclamation, title);
    closePort();
    return false;
}

void ModuleLink::SetAddress(std::int32_t address) {
    if (!mayStart()) return;
    ProcedureScope scope(*this);
    bool& linkOk = m_state.link.LinkOK;
    linkOk = false;
    runCommand([&](Steps& s) {
        // Only the low 16 bits travel.
        const auto low = static_cast<std::uint8_t>(address & kLowByteMask);
        const auto high = static_cast<std::uint8_t>((address & kHighByteMask) / 256);
        const auto reply = exchange(s, {{kCmdSetAddress, low, high}, kSetAddressReply});
        if (!reply || static_cast<std::uint8_t>(reply->at(kSetAddressReply - 1)) != kAck) return;
        linkOk = true;
        s([&] { DelayTimer(kInterByteWaitMs); });
    });
}

void ModuleLink::ReadFirmwareID() {
    if (!mayStart()) return;
    ProcedureScope scope(*this);
    bool& linkOk = m_state.link.LinkOK;
    linkOk = false;
    runCommand([&](Steps& s) {
        s([&] { m_state.data.FirmwareID.clear(); });
        s([&] {
            if (!m_port.isOpen()) openPort();
        });
        s([&] { m_port.discardInput(); });
        s([&] { m_port.writeByte(kCmdReadFirmwareId); });
        const qint64 deadline = m_clock.nowUs() + kReplyDeadlineUs;
        QByteArray text;
        s([&] {
            // The one reply wait that keeps window events running, on every pass.
            while (m_clock.nowUs() < deadline) {
                if (m_port.bytesWaiting() > 0) {
                    const std::uint8_t c = m_port.readByte();
                    if (c == kCarriageReturn) break;
                    if (text.size() < kMaxFirmwareText) text.append(static_cast<char>(c));
                } else {
                    m_port.waitForBytes(1, std::min(deadline, m_clock.nowUs() + kFirmwarePollUs));
                }
                FlagScope pumping(m_pumping);
                m_clock.processEvents();
            }
        });
        if (m_clock.nowUs() >= deadline) {
            s([&] { closePort(); });
            s([&] { throw timeoutFailure(); });
            return;
        }
        s([&] {
            // The first character is the echo of the command byte; with nothing before the
            // carriage return there is no echo to remove.
            if (text.isEmpty())
                throw Failure(Failure::kInvalidArgument, QStringLiteral("ZR60B_Log"),
                              QStringLiteral("Invalid procedure call or argument"));
            m_state.data.FirmwareID = QString::fromLatin1(text.mid(1));
        });
        s([&] { closePort(); });
        s([&] { DelayTimer(kInterByteWaitMs); });
        linkOk = true;
    });
}

std::uint8_t ModuleLink::ReadFRAM() {
    if (!mayStart()) return 0;
    ProcedureScope scope(*this);
    bool& linkOk = m_state.link.LinkOK;
    linkOk = false;
    std::uint8_t result = 0;
    runCommand([&](Steps& s) {
        const auto reply = exchange(s, {{kCmdReadFram}, kReadFramReply});
        if (!reply) return;
        result = static_cast<std::uint8_t>(reply->at(1));
        s([&] { DelayTimer(kInterByteWaitMs); });
        linkOk = true;
    });
    return result;
}

void ModuleLink::ReadFRAMBlock(std::int16_t len) {
    if (!mayStart()) return;
    ProcedureScope scope(*this);
    bool& linkOk = m_state.link.LinkOK;
    linkOk = false;
    runCommand([&](Steps& s) {
        const auto reply = exchange(s, {{kCmdReadFramBlock, static_cast<std::uint8_t>(len)},
                                        std::max(0, len + kEchoBytes)});
        if (!reply) return;
        s([&] {
            for (int i = 0; i < len; ++i) {
                if (i >= kBlockSize)
                    throw Failure(Failure::kSubscriptOutOfRange, QStringLiteral("ZR60B_Log"),
                                  QStringLiteral("Subscript out of range"));
                m_state.link.BlockBuffer[i] = static_cast<std::uint8_t>(reply->at(kEchoBytes + i));
            }
        });
        s([&] { DelayTimer(kInterByteWaitMs); });
        linkOk = true;
    });
}

void ModuleLink::WriteFRAM(std::uint8_t& value) {
    if (!mayStart()) return;
    ProcedureScope scope(*this);
    bool& linkOk = m_state.link.LinkOK;
    linkOk = false;
    runCommand([&](Steps& s) {
        const auto reply = exchange(s, {{kCmdWriteFram, value}, kWriteFramReply});
        if (!reply) return;
        if (static_cast<std::uint8_t>(reply->at(kWriteFramReply - 1)) == kAck) linkOk = true;
        s([&] { closePort(); });
        s([&] { DelayTimer(kInterByteWaitMs); });
    });
}

void ModuleLink::ReadFRAMData() {
    if (!mayStart()) return;
    ProcedureScope scope(*this);
    bool& linkOk = m_state.link.LinkOK;
    const auto hide = [this] {
        if (m_progress) m_progress->hideProgress();
    };
    // Abort in the read's own handler: the frame goes and the port is closed.
    const std::function<void()> abandon = [&] {
        hide();
        closePort();
    };
    runProcedure(m_prompts, abandon, [&](Steps& s) {
        s([&] {
            if (m_progress) {
                m_progress->showProgress(kReadingFramCaption);
                m_progress->setProgress(0);
            }
        });
        s([&] { m_state.data.ModuleImage.fill(0); });
        s([&] { SetAddress(0); });
        if (!linkOk) {
            s([&] { closePort(); });
            s(hide);
            return;
        }
        linkOk = false;
        for (int block = 0; block < kFramBlocks; ++block) {
            const int start = block * kFramBlockLength;
            s([&] { ReadFRAMBlock(kFramBlockLength); });
            s([&] {
                std::copy(m_state.link.BlockBuffer.begin(),
                          m_state.link.BlockBuffer.begin() + kFramBlockLength,
                          m_state.data.ModuleImage.begin() + start);
            });
            s([&] {
                // Nearest whole percent, ties to even (the default rounding mode).
                const double percent = std::nearbyint(start / kLastAddress * 100.0);
                if (m_progress)
                    m_progress->setProgress(static_cast<int>(std::clamp(percent, 0.0, 100.0)));
            });
            s([&] {
                FlagScope pumping(m_pumping);
                m_clock.processEvents();
            });
            if (m_state.shell.EscapePressed || !linkOk) {
                s(hide);
                s([&] { m_state.shell.EscapePressed = false; });
                s([&] { closePort(); });
                linkOk = false;
                return;
            }
        }
        s(hide);
        linkOk = true;
        s([&] { closePort(); });
    });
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
