/*
 * Carries out the module's three clear commands, each described by one static Command row holding
 * the command byte, the box texts and whether the access lock applies. clear() takes the link's
 * guard, opens the lock when the row asks for it, confirms with the user and establishes the link.
 * It then calls sendClear(), which sends the command byte followed by kClearConfirmation and reads
 * a six-byte reply. The reply's last byte decides success, and a successful code clear also zeroes
 * the program's held copy of the historical codes. Each risky step runs through s.get with false
 * as its fallback value.
 */
#include "module/ClearCommands.h"

#include "module/AccessLock.h"
#include "platform/Procedure.h"

namespace zr60b {

using namespace protocol;

namespace {
// The echoes of the five bytes sent, then the acknowledge.
constexpr int kClearReplyLength = 6;
}  // namespace

const ClearCommands::Command ClearCommands::kLog{
    kCmdClearDataBuffer,
    {QStringLiteral("Clear ZR60B Data Buffer"),
     QStringLiteral("All data logged by ZR60B will be lost. Proceed?"),
     QStringLiteral("ZR60B data buffer cleared."),
     QStringLiteral("Command failed - ZR60B data buffer not cleared.")},
    false};

const ClearCommands::Command ClearCommands::kStatistics{
    kCmdClearStatistics,
    {QStringLiteral("Clear ZR60B Statistics Data"),
     QStringLiteral("All operating statistics data logged by ZR60B will be lost. Proceed?"),
     QStringLiteral("ZR60B statistics data cleared."),
     QStringLiteral("Command failed - ZR60B statistics data not cleared.")},
    true};

const ClearCommands::Command ClearCommands::kCodes{
    kCmdClearCodes,
    {QStringLiteral("Clear ZR60B Historical Diagnostic Codes"),
     QStringLiteral("All historical diagnostic codes will be cleared. Proceed?"),
     QStringLiteral("ZR60B historical diagnostic codes cleared."),
     QStringLiteral("Command failed - ZR60B historical diagnostic codes not cleared.")},
    false};

ClearCommands::ClearCommands(ProgramState& state, Prompts& prompts, SettingsStore& settings,
                             ModuleLink& link)
    : m_state(state), m_prompts(prompts), m_settings(settings), m_link(link) {}

void ClearCommands::clearLog() {
    clear(kLog);
}
void ClearCommands::clearStatistics() {
    clear(kStatistics);
}
void ClearCommands::clearCodes() {
    clear(kCodes);
}

bool ClearCommands::sendClear(const Command& command) {
    bool cleared = false;
    // The handler of every command procedure: Abort closes the port, and the clear has failed.
    runProcedure(
        m_prompts, [this] { m_link.closePort(); },
        [&](Steps& s) {
            ModuleLink::Exchange request;
            request.bytes = {command.commandByte};
            request.bytes.insert(request.bytes.end(), kClearConfirmation.begin(),
                                 kClearConfirmation.end());
            request.replyLength = kClearReplyLength;
            // Erasing takes the module a while: five seconds instead of one.
            request.deadlineUs = kClearReplyDeadlineUs;
            const auto reply = m_link.exchange(s, request);
            // An empty reply leaves cleared false, so the command reports failure.
            if (!reply) return;
            // Only the final byte, after the echoes, is compared with kAck; the echoed bytes
            // themselves are not checked.
            cleared = static_cast<std::uint8_t>(reply->back()) == kAck;
            m_link.closePort();
        });
    return cleared;
}

void ClearCommands::clear(const Command& command) {
    // One operation owns the link at a time.
    ModuleLink::Guard guard(m_link);
    // Another operation holds the link: the command ends without showing any box.
    if (!guard.owned()) return;
    const Texts& texts = command.texts;
    runProcedure(m_prompts, {}, [&](Steps& s) {
        // The lock keeps its state in the settings.
        if (command.needsAccessLock &&
            !s.get([&] { return AccessLock(m_settings, m_prompts).open(); }, false))
            return;
        const Answer answer = m_prompts.messageBox(
            texts.confirmation, Style::kOkCancel + Style::kExclamation, texts.title);
        // Cancel ends the command with nothing sent to the module.
        if (answer != Answer::Ok) return;
        const bool linked =
            s.get([&] { return m_link.establishLink(texts.title, kNoLinkMessage); }, false);
        // No link: the message box is left to establishLink, which receives kNoLinkMessage.
        if (!linked) return;
        const bool cleared = s.get([&] { return sendClear(command); }, false);
        // The program is closing: no box may hold the exit.
        if (m_link.stopped()) return;
        // Only kCodes mirrors the clear into ProgramState; the log and statistics clears leave the
        // held data as it was.
        if (cleared && command.commandByte == kCmdClearCodes) m_state.data.HistDiagCodes.fill(0);
        m_prompts.messageBox(cleared ? texts.success : texts.failure,
                             Style::kOk + Style::kInformation, texts.title);
    });
}

}  // namespace zr60b
