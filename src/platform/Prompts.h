// The user prompts the program's logic may raise: message boxes, the input box, file choosers
// and the printer set-up. Logic shows nothing on screen except through this seam.
#pragma once

#include <QString>
#include <optional>

namespace zr60b {

// Message box style values: buttons plus icon, as the module's procedures name them.
namespace Style {
constexpr int kOk = 0;
constexpr int kOkCancel = 1;
constexpr int kAbortRetryIgnore = 2;
constexpr int kYesNoCancel = 3;
constexpr int kYesNo = 4;
constexpr int kRetryCancel = 5;
constexpr int kCritical = 16;
constexpr int kQuestion = 32;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
}  // namespace Style

// The answer a message box returns.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileDialogRequest {
    QString title;
    QString filter;         // e.g. "Log Files (*.log)"
    QString defaultSuffix;  // without the dot
    QString initialName;    // file name or folder to start in
};

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual Answer messageBox(const QString& text, int style, const QString& title) = 0;
    // The input box: std::nullopt when the user cancels (callers usually treat that as "").
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // File choosers: the chosen path, or std::nullopt on cancel. They never ask about
    // overwriting; the program asks that itself.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // Printer set-up; true when the user confirmed a printer.
    virtual bool printerSetup(const QString& title) = 0;
};

// The shared error prompt: the failure's description with Abort/Retry/Ignore.
Answer ShowErrorPrompt(Prompts& prompts, const QString& description);

}  // namespace zr60b
