/*
 * Resets the held data and guards commands that would discard it.
 */
#include "data/DataBuffer.h"

namespace zr60b {

void clearFramBuffer(LogData& data) {
    data.ModuleImage.fill(0);
}

void clearDataBuffer(ProgramState& state) {
    LogData& d = state.data;
    // One, not zero: an empty buffer charts as a flat line at 1.
    for (LogChannel* channel : {&d.LogRPM, &d.LogVSS, &d.LogMAP, &d.LogSparkAdv, &d.LogBatVolts,
                                &d.LogDiagCode, &d.LogStatusFlags, &d.LogReserved})
        channel->fill(1.0f);
    // RecordCount goes to the full array size, not zero, so readers of it cover the whole array of
    // ones.
    d.RecordCount = kLogRecords;
    d.FirmwareID.clear();
    d.StatTotalHours = 0;
    d.StatEngStarts = 0;
    d.StatMaxRPM = 0;
    d.StatLimitSecs = 0;
    d.StatRPMBandHours.fill(0);
    d.DownloadDate.clear();
    state.shell.LogComment.clear();
    d.HistDiagCodes.fill(0);
    state.shell.DataBufferEmpty = true;
    state.shell.UnsavedDownload = false;
}

bool mayDiscardHeldLog(const ShellState& shell, Prompts& prompts, const QString& title) {
    // No question is asked for an empty buffer or for data already saved; otherwise only OK allows
    // the discard, so Cancel keeps the log.
    if (shell.DataBufferEmpty || !shell.UnsavedDownload) return true;
    return prompts.messageBox(QStringLiteral("Downloaded data not saved. OK to overwrite?"),
                              Style::kOkCancel, title) == Answer::Ok;
}

}  // namespace zr60b
