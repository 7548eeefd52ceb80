// The prompts as the technician sees them: QMessageBox for the styled boxes, QInputDialog for
// the input box, QFileDialog for the log file choosers and QPrintDialog on the program's printer.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Prompts.h"

class QPrinter;

namespace zr60b {

class QtPrompts : public Prompts {
public:
    // `printer` is the program's shared printer: the set-up dialog changes it, reports print on it.
    explicit QtPrompts(QPrinter& printer);

    // The window the boxes are centred on and kept above (the main window once it exists).
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    Answer messageBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    bool printerSetup(const QString& title) override;

private:
    std::optional<QString> fileName(const FileDialogRequest& request, bool save);

    QPrinter& m_printer;
    QPointer<QWidget> m_parent;
};

}  // namespace zr60b
