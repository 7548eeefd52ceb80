/*
 * Runs the Save File and Open File commands and their file choosers against the shared
 * ProgramState, Prompts and Clock. Every command body runs inside runProcedure, and each risky
 * statement is wrapped in a step `s(...)` so that its failure goes through the error prompt, with
 * a cleanup lambda for Abort. saveFile writes the header, all 4000 row lines, the trailer and the
 * comment into a ReplacingFile that replaces the target only on commit. openFile clears the
 * buffer, hands an open QFile to LogFileReader and reports how far the file reached. A successful
 * save or open records the path in m_fileUsed and emits fileUsed; an open also emits chartWanted.
 */
#include "data/LogFileCommands.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

#include "data/DataBuffer.h"
#include "data/LogFileReader.h"
#include "data/LogFileWriter.h"
#include "platform/Failure.h"
#include "platform/FileNameRules.h"
#include "platform/Procedure.h"
#include "platform/QtReplacingFile.h"

namespace zr60b {

namespace {
const QString kSaveTitle = QStringLiteral("Save Log File");
const QString kLogFilter = QStringLiteral("Orvane ZR60B log files (*.log)|*.log");

// The failure's title names the command, "File Save" or "File Open", so the caller can tell which
// chooser failed.
Failure fileFailure(bool forSave, const QString& description) {
    return Failure(Failure::kUserError,
                   forSave ? QStringLiteral("File Save") : QStringLiteral("File Open"),
                   description);
}
}  // namespace

// By default each save opens a fresh QtReplacingFile on the chosen path; setFileOpener swaps in
// another device.
LogFileCommands::LogFileCommands(ProgramState& state, Prompts& prompts, Clock& clock,
                                 LogEvents& events)
    : m_state(state),
      m_prompts(prompts),
      m_clock(clock),
      m_events(events),
      m_openFile([](const QString& path) { return std::make_unique<QtReplacingFile>(path); }) {}

// lastIndexOf gives -1 when a separator is absent, so with neither present cut + 1 is 0 and the
// whole path comes back; for "C:\logs/a.log" the '/' at 7 wins and "a.log" is returned.
QString LogFileCommands::fileName(const QString& path) {
    const qsizetype cut = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

// Fields are taken in description/pattern pairs: "Logs|*.log" becomes "Logs (*.log)", while "All
// Files (*.*)|*.*" keeps its description unchanged because it already holds '('. A trailing
// description with no pattern is kept alone.
QString LogFileCommands::dialogFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString entry = parts[i];
        if (i + 1 < parts.size() && !entry.contains(u'('))
            entry += QStringLiteral(" (") + parts[i + 1] + u')';
        entries << entry;
    }
    return entries.join(QStringLiteral(";;"));
}

QString LogFileCommands::chooseSaveFile(QString& title, QString& filter, QString& message) {
    // The default is filled in only for saving; an open with an empty message gets the
    // Retry/Cancel box instead of Yes/No/Cancel.
    if (message.isEmpty()) message = QStringLiteral("Replace existing file?");
    return chooseFile(true, title, filter, message);
}

QString LogFileCommands::chooseOpenFile(QString& title, QString& filter, QString& message) {
    return chooseFile(false, title, filter, message);
}

QString LogFileCommands::chooseFile(bool forSave, QString& title, QString& filter,
                                    QString& message) {
    // The filter is a reference, so the caller sees the default that was filled in.
    if (filter.isEmpty()) filter = QStringLiteral("All Files (*.*)|*.*");
    // A name typed without an extension gets the filter's, so the Open dialog shows it later.
    const QString extension = forSave ? FileNameRules::filterExtension(filter) : QString();
    const FileDialogRequest request{title, dialogFilter(filter), extension, {}};
    QString chosen;
    // Abort at this routine's own prompt reaches the caller as "Aborted File ...".
    const auto aborted = [&] {
        throw fileFailure(forSave, forSave ? QStringLiteral("Aborted File Save")
                                           : QStringLiteral("Aborted File Open"));
    };
    // The loop repeats the dialog after a No or Retry; any return leaves `chosen` as the result.
    runProcedure(m_prompts, aborted, [&](Steps& s) {
        for (;;) {
            std::optional<QString> name;
            s([&] {
                name = forSave ? m_prompts.saveFileName(request) : m_prompts.openFileName(request);
            });
            // A dialog that gives nothing or an empty name ends the loop with empty text rather
            // than a failure.
            chosen = name.value_or(QString());
            if (chosen.isEmpty()) return;
            chosen = FileNameRules::withExtension(chosen, extension);
            const bool exists = QFileInfo(chosen).isFile();
            if (forSave && exists) {
                const Answer a = m_prompts.messageBox(
                    chosen + QStringLiteral("\nThis file already exists.\n\n") + message,
                    Style::kYesNoCancel + Style::kExclamation, QStringLiteral("File Save"));
                // Yes keeps the existing file as the target, No reopens the dialog, and any other
                // answer cancels the whole choice.
                if (a == Answer::Yes) return;
                if (a == Answer::No) continue;
                throw fileFailure(true, QStringLiteral("Canceled File Save"));
            }
            if (!forSave && !exists) {
                QString text = chosen + QStringLiteral("\nFile not found.");
                int style = Style::kRetryCancel + Style::kExclamation;
                // With a message, Yes returns the path even though the file does not exist.
                if (!message.isEmpty()) {
                    text += QStringLiteral("\n\n") + message;
                    style = Style::kYesNoCancel + Style::kExclamation;
                }
                const Answer a = m_prompts.messageBox(text, style, QStringLiteral("File Open"));
                if (a == Answer::Yes) return;
                if (a == Answer::Retry || a == Answer::No) continue;
                throw fileFailure(false, QStringLiteral("Canceled File Open"));
            }
            return;
        }
    });
    return chosen;
}

void LogFileCommands::saveFile() {
    ShellState& shell = m_state.shell;
    if (shell.DataBufferEmpty) {
        m_prompts.messageBox(QStringLiteral("Data buffer empty."), Style::kExclamation, kSaveTitle);
        return;
    }
    // Only an Esc pressed while this save runs stops it, not one left from backing out of a menu.
    shell.EscapePressed = false;
    // Written beside the target, which is replaced only by a complete log.
    std::unique_ptr<ReplacingFile> file;
    // Discarding drops the partly written side file so the target stays as it was; this serves
    // both as the Abort cleanup and as the end of a failed or cancelled write.
    const auto closeFiles = [&] {
        if (file) file->discard();
        file.reset();
    };
    runProcedure(m_prompts, closeFiles, [&](Steps& s) {
        QString name;
        s([&] {
            QString title = QStringLiteral("Save File"), filter = kLogFilter, message;
            name = chooseSaveFile(title, filter, message);
        });
        // A cancelled save dialog leaves nothing to write.
        if (name.isEmpty()) return;
        QString brandLine;
        s([&] {
            // With no branding line, this step fails as a subscript error before any file is
            // opened.
            if (shell.BrandingLines.isEmpty()) throw Failure::subscriptOutOfRange();
            brandLine = shell.BrandingLines.first();
        });
        // Decided before opening, while the target is still untouched, so the text stays true if
        // the write later fails.
        const QString notSaved = QFileInfo(name).exists()
                                     ? QStringLiteral(
                                           "The file was not saved; the existing file "
                                           "is unchanged.")
                                     : QStringLiteral("The file was not saved.");
        s([&] {
            file = m_openFile(name);
            if (!file->open()) {
                const QString why = file->errorString();
                file.reset();
                throw Failure(
                    Failure::kUserError, QStringLiteral("File Save"),
                    QStringLiteral("Cannot write the file ") + name + QStringLiteral(": ") + why);
            }
        });
        // When the open step failed and the procedure went on past it, there is no file to write.
        if (!file) return;
        // The first failed write ends the save with one message: the rest could not land either.
        const auto writeFailed = [&] {
            const QString why = file->errorString();
            closeFiles();
            m_prompts.messageBox(QStringLiteral("Cannot write the file ") + name +
                                     QStringLiteral(": ") + why + u'\n' + notSaved,
                                 Style::kOk + Style::kCritical, kSaveTitle);
        };
        if (!file->write(LogFileWriter::headerLines(shell.LogInterval))) return writeFailed();
        // Every one of the 4000 rows is written, rows past RecordCount as empty lines, and events
        // are processed after each so that an Esc press can reach EscapePressed.
        for (int n = 0; n < kLogRecords; ++n) {
            if (!file->write(LogFileWriter::rowLine(m_state.data, n))) return writeFailed();
            m_clock.processEvents();
            if (shell.EscapePressed) {
                closeFiles();
                shell.EscapePressed = false;
                m_prompts.messageBox(QStringLiteral("Save cancelled with Esc.\n") + notSaved,
                                     Style::kOk + Style::kInformation, kSaveTitle);
                return;
            }
        }
        if (!file->write(LogFileWriter::trailerLines(m_state.data, brandLine)))
            return writeFailed();
        // The comment is asked for only when none is held; cancelling the box leaves it empty, and
        // commentLine then writes a blank.
        if (shell.LogComment.isEmpty())
            shell.LogComment = m_prompts
                                   .inputBox(QStringLiteral("Comment?"),
                                             QStringLiteral("Optional Information Entry"), {})
                                   .value_or(QString());
        // The commit follows the last write, so a failure in either goes to writeFailed and the
        // target is not replaced.
        if (!file->write(LogFileWriter::commentLine(shell.LogComment)) || !file->commit())
            return writeFailed();
        file.reset();
        // Only a committed file clears the unsaved-download mark and names the caption.
        shell.UnsavedDownload = false;
        m_fileUsed = name;
        emit m_events.fileUsed(fileName(name));
    });
}

void LogFileCommands::openFile(const QString& given) {
    ShellState& shell = m_state.shell;
    std::unique_ptr<QFile> file;
    const auto closeFiles = [&] { file.reset(); };
    runProcedure(m_prompts, closeFiles, [&](Steps& s) {
        // The question comes only when data is held; any answer but OK leaves buffer and caption
        // as they were.
        if (!shell.DataBufferEmpty) {
            const Answer a =
                m_prompts.messageBox(QStringLiteral("Data buffer not empty. OK to overwrite?"),
                                     Style::kOkCancel, QStringLiteral("Open Log File"));
            if (a != Answer::Ok) return;
            clearDataBuffer(m_state);
            // The held data is gone even if no file follows: the caption must not name it.
            emit m_events.emptied();
        }
        QString name = given;
        if (name.isEmpty())
            s([&] {
                QString title = QStringLiteral("Open File"), filter = kLogFilter, message;
                name = chooseOpenFile(title, filter, message);
            });
        // An empty name here means the dialog was cancelled.
        if (name.isEmpty()) return;
        s([&] {
            file = std::make_unique<QFile>(name);
            if (!file->open(QIODevice::ReadOnly)) {
                const QString why = file->errorString();
                file.reset();
                throw Failure(
                    Failure::kUserError, QStringLiteral("File Open"),
                    QStringLiteral("Cannot read the file ") + name + QStringLiteral(": ") + why);
            }
        });
        if (!file) return;
        // Rows the file does not supply keep the cleared values.
        clearDataBuffer(m_state);
        // The reader overwrites LogInterval from the file's first line, so the held value is kept
        // to restore on refusal.
        const float heldInterval = shell.LogInterval;
        // The reader's per-line steps run under this procedure's steps, so an overflow in a line
        // goes through the same prompt.
        const LogFileEnd end = LogFileReader::read(*file, m_state, [&](const auto& st) { s(st); });
        // The file is closed before any message box is shown.
        closeFiles();
        const QString openTitle = QStringLiteral("Open Log File");
        if (end == LogFileEnd::NotALog || end == LogFileEnd::LineTooLong) {
            // Refused: nothing of the file stays.
            clearDataBuffer(m_state);
            shell.LogInterval = heldInterval;
        }
        if (end != LogFileEnd::Complete) {
            QString text = LogFileReader::messageFor(end);
            if (end == LogFileEnd::RowsCutShort)
                text += u'\n' + LogFileReader::recordsReadMessage(m_state.data.RecordCount);
            m_prompts.messageBox(text, Style::kExclamation, openTitle);
        }
        // These endings stop before DataBufferEmpty is cleared, so no file name is emitted and no
        // chart is asked for.
        if (end == LogFileEnd::NoData || end == LogFileEnd::NotALog ||
            end == LogFileEnd::LineTooLong)
            return;
        // Also checked after a cut-short file; an interval that is zero, negative or above 8.19 s
        // is replaced by 0.1 s once the user has been told.
        if (!LogFileReader::intervalUsable(shell.LogInterval)) {
            m_prompts.messageBox(LogFileReader::unusableIntervalMessage(shell.LogInterval),
                                 Style::kExclamation, openTitle);
            shell.LogInterval = LogFileReader::kFallbackInterval;
        }
        shell.DataBufferEmpty = false;
        m_fileUsed = name;
        emit m_events.fileUsed(fileName(name));
        emit m_events.chartWanted();
    });
}

}  // namespace zr60b
