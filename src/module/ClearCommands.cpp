#include "module/ClearCommands.h"

#include "module/AccessLock.h"
#include "platform/Procedure.h"

namespace zr60b {

using namespace protocol;

namespace {
// The echoes of the five bytes sent, then the acknowledge.
constexpr int kClearReplyLength = 6;
}  // namespace

const ClearCommands::Texts ClearCommands::kBufferTexts{
    QStringLiteral("Clear ZR60B Data Buffer"),
    QStringLiteral("All data logged by ZR60B will be lost. Proceed?"),
    QStringLiteral("ZR60B data buffer cleared."),
    QStringLiteral("Command failed - ZR60B data buffer not cleared.")};

const ClearCommands::Texts ClearCommands::kStatisticsTexts{
    QStringLiteral("Clear ZR60B Statistics Data"),
    QStringLiteral("All operating statistics data logged by ZR60B will be lost. Proceed?"),
    QStringLiteral("ZR60B statistics data cleared."),
    QStringLiteral("Command failed - ZR60B statistics data not cleared.")};

const ClearCommands::Texts ClearCommands::kCodesTexts{
    QStringLiteral("Clear ZR60B Historical Diagnostic Codes"),
    QStringLiteral("All historical diagnostic codes will be cleared. Proceed?"),
    QStringLiteral("ZR60B historical diagnostic codes cleared."),
    QStringLiteral("Command failed - ZR60B historical diagnostic codes not cleared.")};

ClearCommands::ClearCommands(ProgramState& state, Prompts& prompts, SettingsStore& settings,
                             ModuleLink& link)
    : m_state(state), m_prompts(prompts), m_settings(settings), m_link(link) {}

void ClearCommands::ClearZR60BBuffer() {
    clearExchange(kCmdClearDataBuffer);
}
void ClearCommands::ClearZR60BStatistics() {
    clearExchange(kCmdClearStatistics);
}
void ClearCommands::ClearZR60BCodes() {
    clearExchange(kCmdClearCodes);
}

void ClearCommands::clearExchange(std::uint8_t command) {
    bool& linkOk = m_state.link.LinkOK;
    linkOk = false;
    // The handler of every command procedure: Abort closes the port, and LinkOK stays false.
    runProcedure(
        m_prompts, [this] { m_link.closePort(); },
        [&](Steps& s) {
            ModuleLink::Exchange request;
            request.bytes = {command};
            request.bytes.insert(request.bytes.end(), kClearConfirmation.begin(),
                                 kClearConfirmation.end());
            request.replyLength = kClearReplyLength;
            // Erasing takes the module a while: five seconds instead of one.
            request.deadlineUs = kClearReplyDeadlineUs;
            const auto reply = m_link.exchange(s, request);
            if (!reply) return;
            // The echoes are not examined; only the acknowledge counts.
            if (static_cast<std::uint8_t>(reply->at(kClearReplyLength - 1)) == kAck) linkOk = true;
            s([&] { m_link.DelayTimer(kInterByteWaitMs); });
            s([&] { m_link.closePort(); });
        });
}

void ClearCommands::clearLog() {
    runMenu(Target::Buffer);
}
void ClearCommands::clearStatistics() {
    runMenu(Target::Statistics);
}
void ClearCommands::clearCodes() {
    runMenu(Target::Codes);
}

void ClearCommands::runMenu(Target target) {
    // One operation owns the link at a time.
    ModuleLink::Guard guard(m_link);
    if (!guard.owned()) return;
    const Texts& texts = target == Target::Buffer       ? kBufferTexts
                         : target == Target::Statistics ? kStatisticsTexts
                                                        : kCodesTexts;
    runProcedure(m_prompts, {}, [&](Steps& s) {
        if (target == Target::Statistics) {
            bool open = false;
            s([&] { open = AccessLock(m_settings, m_prompts).open(); });
            if (!open) return;
        }
        Answer answer = Answer::Cancel;
        s([&] {
            answer = m_prompts.messageBox(texts.confirmation,
                                          Style::kOkCancel + Style::kExclamation, texts.title);
        });
        if (answer != Answer::Ok) return;
        bool linked = false;
        s([&] { linked = m_link.establishLink(texts.title, kNoLinkMessage); });
        if (!linked) return;
        s([&] {
            switch (target) {
                case Target::Buffer:
                    ClearZR60BBuffer();
                    break;
                case Target::Statistics:
                    ClearZR60BStatistics();
                    break;
                case Target::Codes:
                    ClearZR60BCodes();
                    break;
            }
        });
        const bool cleared = m_state.link.LinkOK;
        if (cleared && target == Target::Codes) s([&] { m_state.data.HistDiagCodes.fill(0); });
        s([&] {
            m_prompts.messageBox(cleared ? texts.success : texts.failure,
                                 Style::kOk + Style::kInformation, texts.title);
        });
    });
}

}  // namespace zr60b
