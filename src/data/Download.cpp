#include "data/Download.h"

#include <QRegularExpression>
#include <optional>

#include "data/DataBuffer.h"
#include "data/LogDecoding.h"
#include "link/ModuleIdentity.h"
#include "platform/Procedure.h"

namespace zr60b {

Download::Download(ProgramState& state, Prompts& prompts, ModuleLink& link, LogEvents& events)
    : m_state(state), m_prompts(prompts), m_link(link), m_events(events), m_now([] {
          return QDateTime::currentDateTime();
      }) {}

QString Download::dateStamp(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool Download::run() {
    // One operation owns the link at a time.
    ModuleLink::Guard guard(m_link);
    if (!guard.owned()) return false;

    ShellState& shell = m_state.shell;
    LogData& data = m_state.data;
    if (!mayDiscardHeldLog(shell, m_prompts, kTitle)) return false;
    // Only an Esc pressed during this download abandons it.
    shell.EscapePressed = false;
    bool downloaded = false;
    // Once the program is closing, the download ends quietly: no box may hold the exit.
    const auto message = [&](const QString& text, int icon) {
        if (!m_link.stopped()) m_prompts.messageBox(text, Style::kOk + icon, kTitle);
    };
    runProcedure(m_prompts, {}, [&](Steps& s) {
        clearFramBuffer(data);
        clearDataBuffer(m_state);
        emit m_events.emptied();
        const ModuleIdentityTexts texts{kTitle, kNoLinkMessage, kFirmwareFailedMessage,
                                        kInvalidFirmwareMessage};
        if (!identifyModule(s, m_link, m_prompts, texts, data.FirmwareID)) return;
        shell.LogComment.clear();
        const bool read = s.get([&] { return m_link.readMemory(data.ModuleImage); }, false);
        // A read that failed may have left blocks in the image; none of it is decoded.
        if (!read) {
            message(kFramFailedMessage, Style::kInformation);
            return;
        }
        data.DownloadDate = dateStamp(m_now());
        // A pointer past the image would decode memory that does not exist: hold no data.
        if (!ringPointerValid(data)) {
            m_link.closePort();
            clearFramBuffer(data);
            clearDataBuffer(m_state);
            message(kBadPointerMessage, Style::kExclamation);
            return;
        }
        shell.LogInterval = intervalFromImage(data);
        decodeLogRing(data);
        m_link.closePort();
        buildTimeAxis(data, shell.LogInterval);
        shell.DataBufferEmpty = false;
        shell.UnsavedDownload = true;
        decodeStatistics(data);
        emit m_events.downloaded();
        downloaded = true;
        emit m_events.chartWanted();
    });
    return downloaded;
}

}  // namespace zr60b
