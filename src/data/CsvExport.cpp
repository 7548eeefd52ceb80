/*
 * Runs the CSV export command: check that data is held, ask for a path, write the log table, then
 * offer the statistics table under a derived name. Each write goes through QSaveFile, and each
 * failure is told in a message box and ends the command with false.
 */
#include "data/CsvExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "data/LogCsv.h"
#include "platform/Prompts.h"

namespace zr60b {

namespace {
const QString kTitle = QStringLiteral("Export CSV");

// Replaces the file only once every byte is down, so a full disk never leaves half a table.
bool writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write cancels, so the temporary file is dropped and any file already at the path
    // stays as it was.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeOrTell(Prompts& prompts, const QString& path, const QByteArray& bytes) {
    if (writeWhole(path, bytes)) return true;
    prompts.messageBox(QStringLiteral("The file %1 could not be written.").arg(path),
                       Style::kOk + Style::kExclamation, kTitle);
    return false;
}
}  // namespace

QString statisticsCsvPath(const QString& logCsvPath) {
    const QFileInfo info(logCsvPath);
    // completeBaseName drops only the last suffix, so "ride.v2.csv" becomes
    // "ride.v2-statistics.csv" in the same folder.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-statistics.csv"));
}

bool exportCsv(Prompts& prompts, const ShellState& shell, const LogData& data) {
    if (shell.DataBufferEmpty) {
        prompts.messageBox(QStringLiteral("Data buffer empty."), Style::kExclamation, kTitle);
        return false;
    }
    const std::optional<QString> path = prompts.saveFileName(
        {kTitle, QStringLiteral("CSV Files (*.csv)"), QStringLiteral("csv"), QString()});
    // A cancelled save dialog writes nothing and needs no message.
    if (!path) return false;
    if (!writeOrTell(prompts, *path, logCsv(data))) return false;
    const QString statsPath = statisticsCsvPath(*path);
    // Declining the statistics still returns true because the log table is already written; when
    // accepted, the result is that of the statistics write.
    if (prompts.messageBox(QStringLiteral("Also export the operating statistics to %1?")
                               .arg(QFileInfo(statsPath).fileName()),
                           Style::kYesNo + Style::kQuestion, kTitle) == Answer::Yes)
        return writeOrTell(prompts, statsPath, statisticsCsv(data));
    return true;
}

}  // namespace zr60b
