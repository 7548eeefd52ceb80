#include "platform/QtPrompts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <algorithm>

#include "platform/FileDialogFolder.h"

namespace zr60b {

namespace {

constexpr int kButtonsMask = 0x07;
constexpr int kIconMask = 0x70;
// What the window frame takes beside the title: its icon, its buttons and margins.
constexpr int kTitleBarDecoration = 150;
constexpr int kInputBoxMinimumWidth = 420;

// The ordinary pointer over a prompt shown while a busy cursor is up (the link check), and the
// busy one back when the prompt closes.
class NormalCursor {
public:
    NormalCursor() : m_busy(QApplication::overrideCursor() != nullptr) {
        if (m_busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalCursor() {
        if (m_busy) QApplication::restoreOverrideCursor();
    }
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

private:
    bool m_busy;
};

QMessageBox::StandardButtons buttonsFor(int style) {
    switch (style & kButtonsMask) {
        case Style::kOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Style::kAbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case Style::kYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Style::kYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Style::kRetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconFor(int style) {
    switch (style & kIconMask) {
        case Style::kCritical:
            return QMessageBox::Critical;
        case Style::kQuestion:
            return QMessageBox::Question;
        case Style::kExclamation:
            return QMessageBox::Warning;
        case Style::kInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The style value names no other default, so Enter presses the first button.
QMessageBox::StandardButton defaultFor(int style) {
    switch (style & kButtonsMask) {
        case Style::kAbortRetryIgnore:
            return QMessageBox::Abort;
        case Style::kYesNoCancel:
        case Style::kYesNo:
            return QMessageBox::Yes;
        case Style::kRetryCancel:
            return QMessageBox::Retry;
        default:
            return QMessageBox::Ok;
    }
}

Answer answerFor(int button) {
    switch (button) {
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Abort:
            return Answer::Abort;
        case QMessageBox::Retry:
            return Answer::Retry;
        case QMessageBox::Ignore:
            return Answer::Ignore;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Ok;
    }
}

}  // namespace

QtPrompts::QtPrompts(QPrinter& printer, FileDialogFolder* folder)
    : m_printer(printer), m_folder(folder) {}

int QtPrompts::widthForTitle(const QString& title, const QFont& font) {
    QFont bold = font;
    bold.setBold(true);  // window managers mostly draw titles bold
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarDecoration;
}

Answer QtPrompts::messageBox(const QString& text, int style, const QString& title) {
    const NormalCursor pointer;
    QMessageBox box(iconFor(style), title, text, buttonsFor(style), m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultFor(style));
    // A short text must not cut the title: the box sizes itself to its text, so an empty row
    // as wide as the title holds it open.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(widthForTitle(title, box.font()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // Closing a box that has no Cancel must still give one of its own answers: the first button
    // for OK-only boxes, Abort for the error prompt.
    if ((style & kButtonsMask) == Style::kAbortRetryIgnore) box.setEscapeButton(QMessageBox::Abort);
    if ((style & kButtonsMask) == Style::kYesNo) box.setEscapeButton(QMessageBox::No);
    return answerFor(box.exec());
}

std::optional<QString> QtPrompts::inputBox(const QString& prompt, const QString& title,
                                           const QString& defaultText) {
    const NormalCursor pointer;
    QInputDialog dialog(m_parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    const int width = std::max(
        {dialog.sizeHint().width(), kInputBoxMinimumWidth, widthForTitle(title, dialog.font())});
    dialog.resize(width, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompts::openFileName(const FileDialogRequest& request) {
    return fileName(request, false);
}

std::optional<QString> QtPrompts::saveFileName(const FileDialogRequest& request) {
    return fileName(request, true);
}

std::optional<QString> QtPrompts::fileName(const FileDialogRequest& request, bool save) {
    const NormalCursor pointer;
    const QString start = m_folder ? m_folder->startPath(request.initialName) : request.initialName;
    QFileDialog dialog(m_parent, request.title, start, request.filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks about an existing file itself, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (m_folder) m_folder->remember(chosen);
    return chosen;
}

bool QtPrompts::printerSetup(const QString& title) {
    // Where the system has no printer, the set-up offers printing to a PDF file.
    const QString previousFile = m_printer.outputFileName();
    if (QPrinterInfo::availablePrinters().isEmpty() && previousFile.isEmpty())
        m_printer.setOutputFileName(QDir::home().filePath(QStringLiteral("ZR60B_Log.pdf")));
    QPrintDialog dialog(&m_printer, m_parent);
    dialog.setWindowTitle(title);
    // Set-up only: the choice of printer and paper, not what to print.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The set-up prints nothing: its confirm button says what it does instead of "Print".
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QStringLiteral("&Use Printer"));
    if (dialog.exec() == QDialog::Accepted) return true;
    m_printer.setOutputFileName(previousFile);
    return false;
}

}  // namespace zr60b
