// The program-wide values, owned by the application object and passed by reference to every
// part that reads or writes them. Their names are the ones the module's documentation uses.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace zr60b {

constexpr int kImageSize = 32768;
constexpr int kLogRecords = 4000;
constexpr int kRpmBands = 13;
constexpr int kHistCodes = 16;
constexpr int kBlockSize = 64;

// The shell's values: settings, units, flags and the branding read at start-up.
struct ShellState {
    std::int16_t CommPort = 1;
    float LogInterval = 0.1f;
    QString VSSUnits = QStringLiteral("MPH");
    QString PressureUnits = QStringLiteral("In-Hg");
    bool EscapePressed = false;
    QString BaseCaption;
    QString LogComment;
    bool DataBufferEmpty = true;
    // The held log came from the module and has not been saved since: discarding it loses it.
    bool UnsavedDownload = false;
    bool RealTimeActive = false;
    QStringList SplashSettings;
    QStringList BrandingLines;
    QStringList DiagCodeList;
};

// The state of the serial link.
struct LinkState {
    std::int16_t CommErrorCount = 0;
};

using LogChannel = std::array<float, kLogRecords>;

// The PC copy of the module memory, the decoded log and the facts about it.
struct LogData {
    std::array<std::uint8_t, kImageSize> ModuleImage{};
    LogChannel LogMAP{};
    LogChannel LogBatVolts{};
    LogChannel LogRPM{};
    LogChannel LogVSS{};
    LogChannel LogSparkAdv{};
    LogChannel LogStatusFlags{};
    LogChannel LogDiagCode{};
    LogChannel LogReserved{};
    LogChannel LogTime{};
    // Records 0..RecordCount-1 are real; a log file cut short supplies fewer than 4000.
    int RecordCount = kLogRecords;
    QString FirmwareID;
    QString DownloadDate;
    std::array<float, kRpmBands> StatRPMBandHours{};
    float StatTotalHours = 0;
    float StatLimitSecs = 0;
    float StatMaxRPM = 0;
    std::int32_t StatEngStarts = 0;
    std::array<std::int16_t, kHistCodes> HistDiagCodes{};
};

struct ProgramState {
    ShellState shell;
    LinkState link;
    LogData data;
};

}  // namespace zr60b
