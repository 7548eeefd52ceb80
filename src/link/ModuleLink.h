// The exchanges with the module over the serial line: one verified exchange, and built on it the
// link check, the memory commands and the whole-memory read. Each command returns its result as
// a value. A reply is used only when its echoes, its length and the quiet after it check out; a
// reply that does not is repeated after a fresh link check, and only when that keeps failing
// does the timeout reach the shared error prompt, whose Abort closes the port.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "link/Protocol.h"
#include "platform/Clock.h"
#include "platform/Procedure.h"
#include "platform/Prompts.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"
#include "state/ProgramState.h"

namespace zr60b {

class ModuleLink : public QObject {
    Q_OBJECT
public:
    ModuleLink(ProgramState& state, SerialPort& port, Clock& clock, Prompts& prompts,
               SettingsStore& settings);

    // A wait of ms milliseconds while window events keep running (every caller passes 2).
    void delay(std::int32_t ms);
    // The link check: true when the module acknowledges. No answer is no error.
    bool linkCheck();
    // Up to five link checks; when all fail, shows `message` (exclamation, OK, `title`),
    // closes the port and returns false.
    bool establishLink(const QString& title, const QString& message);

    // Sets the module's memory address (only its low 16 bits travel); false when refused.
    bool setAddress(std::int32_t address);
    // The firmware identification; empty when the module sent none, nothing when the read failed.
    std::optional<QString> readFirmwareId();
    // The byte at the module's address.
    std::optional<std::uint8_t> readByte();
    // `length` bytes (1 to 64) from the module's address on.
    std::optional<QByteArray> readBlock(int length);
    // Writes one byte at the module's address; true when acknowledged.
    bool writeByte(std::uint8_t value);
    // The whole module memory into `image`, showing progress; Esc abandons it. True only when
    // every block arrived verified.
    bool readMemory(std::array<std::uint8_t, kImageSize>& image);

    // Closes the port if it is open; closing never fails.
    void closePort();

    // One verified exchange inside the caller's procedure: opens the port if needed, discards
    // stale input, sends the bytes with 2 ms waits between them, waits for the reply until the
    // deadline, checks the echoes of what was sent and that nothing more follows, and returns
    // the whole reply (echoes first). A reply that does not check out is repeated after a link
    // check (and, for a command that moves the module's address, after setting it back), at
    // most kExchangeAttempts times; then the port closes and the timeout (timeoutText) is raised
    // through `steps`, and the result is empty. Empty too when the exchange is refused because
    // another command's wait is processing events, or when the link has been stopped.
    struct Exchange {
        std::vector<std::uint8_t> bytes;  // the command byte, then its arguments
        int replyLength = 0;              // echoes included
        qint64 deadlineUs = protocol::kReplyDeadlineUs;
        QString timeoutText = protocol::kTimeoutText;
        // The 2 ms wait that follows the reply: never, only after an acknowledge (the last reply
        // byte) of 6, or always. Bytes that arrive during it mean the reply was not the module's
        // alone.
        enum class Settle { Never, AfterAck, Always } settle = Settle::Always;
        int addressAdvance = 0;  // how far the module's address moves when the command runs
        // A reply of any length, ended by this byte (not part of the result); window events keep
        // running while it is awaited.
        std::optional<std::uint8_t> terminator = std::nullopt;
    };
    std::optional<QByteArray> exchange(Steps& steps, const Exchange& request);
    // The timeout error of the link, with the given description.
    static Failure timeoutFailure(const QString& description = protocol::kTimeoutText);
    // The serial line's own error events (framing, overrun, ..., the adapter lost), as the port
    // reports them.
    void onLineError(int code);

    // The program is closing: the port closes now, and the running operation ends quietly at
    // its next exchange or event pass; nothing reopens the port afterwards.
    void stop();
    bool stopped() const { return m_stopped; }

    // One operation owns the link at a time; a second one started meanwhile is refused.
    bool busy() const { return m_busy; }

signals:
    // The link became busy or free, so the window can disable the module commands.
    void busyChanged(bool busy);
    // The link check waits for the module (up to five seconds when it is silent): before each
    // check, `attempt` counting from 1 to `attempts`; then once when the checks are over,
    // established or not, before any message about it. The window shows a busy cursor and a
    // status line.
    void linkCheckAttempt(int attempt, int attempts);
    void linkCheckEnded();
    // The whole-memory read's progress: shown with its caption, 0..100 percent, hidden. The
    // window shows its progress frame; the command line a bar on the terminal.
    void progressShown(const QString& caption);
    void progressChanged(int percent);
    void progressHidden();

public:
    // A quiet guard (the live poll, a few tens of milliseconds twice a second) owns the link
    // without telling the window, so the module commands do not flicker while gauges run.
    class Guard {
    public:
        explicit Guard(ModuleLink& link, bool quiet = false)
            : m_link(link), m_owned(!link.m_busy), m_quiet(quiet) {
            if (m_owned) link.setBusy(true, m_quiet);
        }
        ~Guard() {
            if (m_owned) m_link.setBusy(false, m_quiet);
        }
        bool owned() const { return m_owned; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        ModuleLink& m_link;
        bool m_owned;
        bool m_quiet;
    };

private:
    class ProcedureScope;
    // What one try of an exchange brought back.
    enum class Outcome {
        Verified,  // the whole reply, its echoes right and nothing after it
        Silent,    // not one byte: the module is not there
        Garbled,   // something, but not the reply: short, long or a wrong echo
        Stopped,   // the link was stopped, or a step's failure was answered with Ignore
    };
    Outcome attempt(Steps& s, const Exchange& request, QByteArray& reply);
    // After a failed try: link checks until one is acknowledged, then the module's address set
    // back to `address` when given. False when the module cannot be brought back.
    bool recover(Steps& s, std::optional<int> address);
    void drainLine();
    // Whether a byte arrives within a moment (a blocking wait that processes no events).
    bool lineSpeaks();
    void setBusy(bool busy, bool quiet) {
        m_busy = busy;
        if (!quiet) emit busyChanged(busy);
    }
    bool runCommand(const std::function<void(Steps&)>& body);
    void openPort();
    bool sendBytes(Steps& steps, const std::vector<std::uint8_t>& bytes);
    bool anythingWaiting();
    // Exchanges never interleave: a command started from the events a wait processes, while
    // another command is running, is refused before it touches the line.
    bool mayStart() const { return !m_stopped && (m_procedures == 0 || !m_pumping); }

    ProgramState& m_state;
    SerialPort& m_port;
    Clock& m_clock;
    Prompts& m_prompts;
    SettingsStore& m_settings;
    bool m_busy = false;
    bool m_stopped = false;
    int m_procedures = 0;    // command procedures running, nested ones included
    bool m_pumping = false;  // inside a wait that processes window events
    // Where the module's address stands, as far as the link knows: set by an acknowledged
    // set-address, moved on by verified reads and writes, unknown after a failed exchange.
    std::optional<int> m_address;
};

// Puts the memory read's progress on `view` (which must be there whenever the link reads the
// memory): anything with showProgress(caption), setProgress(percent) and hideProgress(), such as
// a terminal bar.
template <class View>
void followProgress(ModuleLink& link, View& view) {
    QObject::connect(&link, &ModuleLink::progressShown, &link,
                     [&view](const QString& caption) { view.showProgress(caption); });
    QObject::connect(&link, &ModuleLink::progressChanged, &link,
                     [&view](int percent) { view.setProgress(percent); });
    QObject::connect(&link, &ModuleLink::progressHidden, &link, [&view] { view.hideProgress(); });
}

}  // namespace zr60b
