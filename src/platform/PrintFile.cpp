/*
 * Names and confirms the PDF file that a document prints to. printFileName builds a name, stamped
 * with the time, that no existing file has. choosePrintFile starts the save dialog from the
 * printer's suggestion. It repeats the dialog until the user cancels, chooses a file that does not
 * exist, or agrees to replace one that does.
 */
#include "platform/PrintFile.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Printer.h"
#include "platform/Prompts.h"

namespace zr60b {

namespace {
const QString kDialogTitle = QStringLiteral("Print to PDF File");
}

QString printFileName(const QString& folder, const QString& document, const QDateTime& when) {
    // Hyphens in the time: a colon is not allowed in every file system's names.
    const QString base = QStringLiteral("ZR60B %1 %2")
                             .arg(document, when.toString(QStringLiteral("yyyy-MM-dd HH-mm")));
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    // Numbering starts at 2, so the unnumbered name counts as the first. With "base.pdf" and "base
    // (2).pdf" present, the result is "base (3).pdf".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    return path;
}

bool choosePrintFile(Prompts& prompts, Printer& printer, const QString& document) {
    if (!printer.printsToFile()) return true;
    QString suggestion = printer.suggestedFile(document);
    for (;;) {
        const std::optional<QString> path = prompts.saveFileName(
            {kDialogTitle, QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("pdf"), suggestion});
        // On cancel or an empty name the printer's output file is left unset.
        if (!path || path->isEmpty()) return false;
        if (QFileInfo::exists(*path) &&
            prompts.messageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                   .arg(QFileInfo(*path).fileName()),
                               Style::kYesNo + Style::kExclamation, kDialogTitle) != Answer::Yes) {
            // After the user declines to replace, the dialog reopens with the name just chosen, so
            // the user can change it.
            suggestion = *path;
            continue;
        }
        printer.setOutputFile(*path);
        return true;
    }
}

}  // namespace zr60b
