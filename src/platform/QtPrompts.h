// The prompts as the technician sees them: QMessageBox for the styled boxes, QInputDialog for
// the input box, QFileDialog for the file choosers (starting where the user last chose a file)
// and QPrintDialog on the program's printer. A prompt always shows the ordinary pointer, even
// while a busy cursor is up behind it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Prompts.h"

class QPrinter;

namespace zr60b {

class FileDialogFolder;

class QtPrompts : public Prompts {
public:
    // `printer` is the program's shared printer: the set-up dialog changes it, reports print on it.
    // `folder`, when given, chooses where the file dialogs start and remembers the user's choice.
    explicit QtPrompts(QPrinter& printer, FileDialogFolder* folder = nullptr);

    // The window the boxes are centred on and kept above (the main window once it exists).
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    Answer messageBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    bool printerSetup(const QString& title) override;

    // The width a box needs so that the window's frame shows its whole title.
    static int widthForTitle(const QString& title, const QFont& font);

private:
    std::optional<QString> fileName(const FileDialogRequest& request, bool save);

    QPrinter& m_printer;
    FileDialogFolder* m_folder;
    QPointer<QWidget> m_parent;
};

}  // namespace zr60b
