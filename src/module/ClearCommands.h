// The three commands that erase data inside the module: its log, its operating statistics
// (behind the access lock) and its historical diagnostic codes. Each asks first, checks the
// link, sends its five-byte clear command and reports the module's acknowledgement. They differ
// only in a row of one table: the command byte, the words of their boxes, and the lock.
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
    // One clear command.
    struct Command {
        std::uint8_t commandByte;
        Texts texts;
        bool needsAccessLock;
    };
    static const Command kLog;
    static const Command kStatistics;
    static const Command kCodes;

    ClearCommands(ProgramState& state, Prompts& prompts, SettingsStore& settings, ModuleLink& link);

    void clearLog();
    void clearStatistics();
    void clearCodes();
    // One of the three: kLog, kStatistics or kCodes.
    void clear(const Command& command);

    // The clear exchange alone: true only when the module acknowledged the clear.
    bool sendClear(const Command& command);

private:
    ProgramState& m_state;
    Prompts& m_prompts;
    SettingsStore& m_settings;
    ModuleLink& m_link;
};

}  // namespace zr60b
