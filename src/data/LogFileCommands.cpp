#include "data/LogFileCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

#include "data/DataBuffer.h"
#include "data/LogFileReader.h"
#include "data/LogFileWriter.h"
#include "platform/Failure.h"
#include "platform/FileNameRules.h"
#include "platform/Procedure.h"

namespace zr60b {

namespace {
const QString kLogFilter = QStringLiteral("Orvane ZR60B log files (*.log)|*.log");

Failure fileFailure(bool forSave, const QString& description) {
    return Failure(Failure::kUserError,
                   forSave ? QStringLiteral("File Save") : QStringLiteral("File Open"),
                   description);
}
}  // namespace

LogFileCommands::LogFileCommands(ProgramState& state, Prompts& prompts, Clock& clock,
                                 WindowHooks hooks)
    : m_state(state), m_prompts(prompts), m_clock(clock), m_hooks(std::move(hooks)) {}

QString LogFileCommands::fileName(const QString& path) {
    const qsizetype cut = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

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

QString LogFileCommands::FileSave(QString& title, QString& filter, QString& message) {
    if (message.isEmpty()) message = QStringLiteral("Replace existing file?");
    return chooseFile(true, title, filter, message);
}

QString LogFileCommands::FileOpen(QString& title, QString& filter, QString& message) {
    return chooseFile(false, title, filter, message);
}

QString LogFileCommands::chooseFile(bool forSave, QString& title, QString& filter,
                                    QString& message) {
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
    runProcedure(m_prompts, aborted, [&](Steps& s) {
        for (;;) {
            std::optional<QString> name;
            s([&] {
                name = forSave ? m_prompts.saveFileName(request) : m_prompts.openFileName(request);
            });
            chosen = name.value_or(QString());
            if (chosen.isEmpty()) return;
            chosen = FileNameRules::withExtension(chosen, extension);
            const bool exists = QFileInfo(chosen).isFile();
            if (forSave && exists) {
                const Answer a = m_prompts.messageBox(
                    chosen + QStringLiteral("\nThis file already exists.\n\n") + message,
                    Style::kYesNoCancel + Style::kExclamation, QStringLiteral("File Save"));
                if (a == Answer::Yes) return;
                if (a == Answer::No) continue;
                throw fileFailure(true, QStringLiteral("Canceled File Save"));
            }
            if (!forSave && !exists) {
                QString text = chosen + QStringLiteral("\nFile not found.");
                int style = Style::kRetryCancel + Style::kExclamation;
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
        m_prompts.messageBox(QStringLiteral("Data buffer empty."), Style::kExclamation,
                             QStringLiteral("Save Log File"));
        return;
    }
    // Written through a temporary file: the target is replaced only by a complete log.
    std::unique_ptr<QSaveFile> file;
    const auto closeFiles = [&] {
        if (file) file->cancelWriting();
        file.reset();
    };
    const auto write = [&](const QByteArray& bytes) {
        if (file->write(bytes) != bytes.size())
            throw Failure(Failure::kUserError, QStringLiteral("File Save"), file->errorString());
    };
    runProcedure(m_prompts, closeFiles, [&](Steps& s) {
        QString name;
        s([&] {
            QString title = QStringLiteral("Save File"), filter = kLogFilter, message;
            name = FileSave(title, filter, message);
        });
        // A cancelled save dialog leaves nothing to write.
        if (name.isEmpty()) return;
        s([&] {
            file = std::make_unique<QSaveFile>(name);
            if (!file->open(QIODevice::WriteOnly)) {
                const QString why = file->errorString();
                file.reset();
                throw Failure(
                    Failure::kUserError, QStringLiteral("File Save"),
                    QStringLiteral("Cannot write the file ") + name + QStringLiteral(": ") + why);
            }
        });
        if (!file) return;
        s([&] { write(LogFileWriter::headerLines(shell.LogInterval)); });
        for (int n = 0; n < kLogRecords; ++n) {
            s([&] { write(LogFileWriter::rowLine(m_state.data, n)); });
            m_clock.processEvents();
            if (shell.EscapePressed) {
                closeFiles();
                shell.EscapePressed = false;
                return;
            }
        }
        s([&] {
            if (shell.BrandingLines.isEmpty())
                throw Failure(Failure::kSubscriptOutOfRange, QStringLiteral("ZR60B_Log"),
                              QStringLiteral("Subscript out of range"));
            write(LogFileWriter::trailerLines(m_state.data, shell.BrandingLines.first()));
        });
        if (shell.LogComment.isEmpty())
            shell.LogComment = m_prompts
                                   .inputBox(QStringLiteral("Comment?"),
                                             QStringLiteral("Optional Information Entry"), {})
                                   .value_or(QString());
        s([&] {
            write(LogFileWriter::commentLine(shell.LogComment));
            if (!file->commit()) {
                const QString why = file->errorString();
                file.reset();
                throw Failure(
                    Failure::kUserError, QStringLiteral("File Save"),
                    QStringLiteral("Cannot write the file ") + name + QStringLiteral(": ") + why);
            }
            file.reset();
        });
        m_fileUsed = name;
        if (m_hooks.showCaptionLogFile) m_hooks.showCaptionLogFile(fileName(name));
    });
}

void LogFileCommands::openFile(const QString& given) {
    ShellState& shell = m_state.shell;
    std::unique_ptr<QFile> file;
    const auto closeFiles = [&] { file.reset(); };
    runProcedure(m_prompts, closeFiles, [&](Steps& s) {
        if (!shell.DataBufferEmpty) {
            const Answer a =
                m_prompts.messageBox(QStringLiteral("Data buffer not empty. OK to overwrite?"),
                                     Style::kOkCancel, QStringLiteral("Open Log File"));
            if (a != Answer::Ok) return;
            ClearDataBuffer(m_state);
            // The held data is gone even if no file follows: the caption must not name it.
            if (m_hooks.showCaptionDataBufferEmpty) m_hooks.showCaptionDataBufferEmpty();
        }
        QString name = given;
        if (name.isEmpty())
            s([&] {
                QString title = QStringLiteral("Open File"), filter = kLogFilter, message;
                name = FileOpen(title, filter, message);
            });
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
        ClearDataBuffer(m_state);
        const LogFileEnd end = LogFileReader::read(*file, m_state, [&](const auto& st) { s(st); });
        if (end != LogFileEnd::Complete)
            m_prompts.messageBox(LogFileReader::messageFor(end), Style::kExclamation,
                                 QStringLiteral("Open Log File"));
        closeFiles();
        if (end == LogFileEnd::NoData) return;
        shell.DataBufferEmpty = false;
        m_fileUsed = name;
        if (m_hooks.showCaptionLogFile) m_hooks.showCaptionLogFile(fileName(name));
        if (m_hooks.viewChart) m_hooks.viewChart();
    });
}

}  // namespace zr60b
