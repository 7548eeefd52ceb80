// The exchanges with the module over the serial line: the link check, the memory commands and
// the whole-memory read. Each command reports success only through LinkOK; a reply timeout goes
// through the shared error prompt, whose Abort closes the port.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "link/LinkCheckView.h"
#include "link/ProgressView.h"
#include "link/Protocol.h"
#include "platform/Clock.h"
#include "platform/Procedure.h"
#include "platform/Prompts.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"
#include "state/ProgramState.h"

namespace zr60b {

class ModuleLink {
public:
    ModuleLink(ProgramState& state, SerialPort& port, Clock& clock, Prompts& prompts,
               SettingsStore& settings);

    void setProgressView(ProgressView* view) { m_progress = view; }
    void setLinkCheckView(LinkCheckView* view) { m_linkCheckView = view; }

    // A wait of ms milliseconds while window events keep running (every caller passes 2).
    void DelayTimer(std::int32_t ms);
    // The link check: LinkOK true when the module acknowledges.
    void ReSync();
    // Up to five link checks; when all fail, shows `message` (exclamation, OK, `title`),
    // closes the port and returns false.
    bool establishLink(const QString& title, const QString& message);

    void SetAddress(std::int32_t address);
    void ReadFirmwareID();
    std::uint8_t ReadFRAM();
    void ReadFRAMBlock(std::int16_t len);
    void WriteFRAM(std::uint8_t& value);
    void ReadFRAMData();

    // Closes the port if it is open.
    void closePort();

    // One exchange as the commands of other areas (clear commands, live reads) run it inside
    // their own procedure: opens the port if needed, discards stale input, sends the bytes with
    // 2 ms waits between them, waits for replyLength bytes until the deadline and reads them.
    // A short reply closes the port and raises the timeout (with timeoutText) through `steps`;
    // the result is then empty, as it is when the exchange is refused because another command's
    // wait is processing events. LinkOK is left to the caller.
    struct Exchange {
        std::vector<std::uint8_t> bytes;  // the command byte, then its arguments
        int replyLength = 0;
        qint64 deadlineUs = protocol::kReplyDeadlineUs;
        QString timeoutText = protocol::kTimeoutText;
    };
    std::optional<QByteArray> exchange(Steps& steps, const Exchange& request);
    // The timeout error of the link, with the given description.
    static Failure timeoutFailure(const QString& description = protocol::kTimeoutText);
    // The serial line's own error events (framing, overrun, ...).
    void onLineError(int code);

    // One operation owns the link at a time; a second one started meanwhile is refused.
    bool busy() const { return m_busy; }
    // Told when the link becomes busy or free, so the window can disable the module commands.
    std::function<void(bool busy)> onBusyChanged;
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
    void setBusy(bool busy, bool quiet) {
        m_busy = busy;
        if (onBusyChanged && !quiet) onBusyChanged(busy);
    }
    bool runCommand(const std::function<void(Steps&)>& body);
    void openPort();
    void sendBytes(Steps& steps, const std::vector<std::uint8_t>& bytes);
    // Exchanges never interleave: a command started from the events a wait processes, while
    // another command is running, is refused before it touches the line or LinkOK.
    bool mayStart() const { return m_procedures == 0 || !m_pumping; }

    ProgramState& m_state;
    SerialPort& m_port;
    Clock& m_clock;
    Prompts& m_prompts;
    SettingsStore& m_settings;
    ProgressView* m_progress = nullptr;
    LinkCheckView* m_linkCheckView = nullptr;
    bool m_busy = false;
    int m_procedures = 0;    // command procedures running, nested ones included
    bool m_pumping = false;  // inside a wait that processes window events
};

}  // namespace zr60b
