// The three commands that erase data inside the module: its log, its operating statistics
// (behind the access lock) and its historical diagnostic codes. Each asks first, checks the
// link, sends its five-byte clear command and reports the module's acknowledgement.
#pragma once

#include <QString>
#include <cstdint>

#include "link/ModuleLink.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "state/ProgramState.h"

namespace zr60b {

class ClearCommands {
public:
    static inline const QString kNoLinkMessage =
        QStringLiteral("Cannot establish RS-232 link. Check cable and module power.");

    // The words of one clear command's boxes.
    struct Texts {
        QString title;
        QString confirmation;
        QString success;
        QString failure;
    };
    static const Texts kBufferTexts;
    static const Texts kStatisticsTexts;
    static const Texts kCodesTexts;

    ClearCommands(ProgramState& state, Prompts& prompts, SettingsStore& settings, ModuleLink& link);

    void clearLog();
    void clearStatistics();
    void clearCodes();

    // The clear exchanges; LinkOK true only when the module acknowledged the clear.
    void ClearZR60BBuffer();
    void ClearZR60BStatistics();
    void ClearZR60BCodes();

private:
    enum class Target { Buffer, Statistics, Codes };
    void clearExchange(std::uint8_t command);
    void runMenu(Target target);

    ProgramState& m_state;
    Prompts& m_prompts;
    SettingsStore& m_settings;
    ModuleLink& m_link;
};

}  // namespace zr60b
