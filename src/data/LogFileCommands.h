// The Save File and Open File commands of the main window and their file choosers, as logic
// over the program's state, the prompts and the clock. What they do to the held log they tell
// the window through the log events: the file's name for the caption, and the chart wanted.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "data/LogEvents.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/ReplacingFile.h"
#include "state/ProgramState.h"

namespace zr60b {

class LogFileCommands {
public:
    LogFileCommands(ProgramState& state, Prompts& prompts, Clock& clock, LogEvents& events);

    // File choosers: the chosen path, or empty text when the platform dialog was cancelled.
    // A cancel at the "exists" or "not found" box, or Abort at the error prompt, fails to the
    // caller ("Canceled File Save", "Aborted File Save", ...). Empty arguments are filled in.
    QString chooseSaveFile(QString& title, QString& filter, QString& message);
    QString chooseOpenFile(QString& title, QString& filter, QString& message);

    // Where a save writes: the named file, replaced only by a complete log (tests put a
    // failing device here).
    using FileOpener = std::function<std::unique_ptr<ReplacingFile>(const QString& path)>;
    void setFileOpener(FileOpener openFile) { m_openFile = std::move(openFile); }

    void saveFile();
    // `given`: a file named on the command line, dropped on the window or taken from the recent
    // files; it is opened without the dialog, after the same question about held data.
    void openFile(const QString& given = QString());

    // The path of the file the last command saved or opened, empty when it did neither.
    const QString& fileUsed() const { return m_fileUsed; }

    // The text after the last path separator, "\\" or "/".
    static QString fileName(const QString& path);
    // The common dialog's "desc|pattern|desc|pattern" filter as the platform dialog takes it.
    static QString dialogFilter(const QString& filter);

private:
    QString chooseFile(bool forSave, QString& title, QString& filter, QString& message);

    ProgramState& m_state;
    Prompts& m_prompts;
    Clock& m_clock;
    LogEvents& m_events;
    FileOpener m_openFile;
    QString m_fileUsed;
};

}  // namespace zr60b
