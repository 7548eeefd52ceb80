// A script of the boxes a test expects, in order, with canned answers. An unexpected box, or one
// whose text, style or title differ, throws ScriptViolation and so fails the test; remaining()
// tells what the script expected but the code never showed.
#pragma once

#include <QStringList>
#include <deque>
#include <stdexcept>

#include "platform/Prompts.h"

namespace zr60b::test {

struct ScriptViolation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ShownBox {
    QString kind;  // "message", "input", "open", "save", "printer"
    QString text;  // message text, input prompt, or dialog title
    int style = 0;
    QString title;
};

class ScriptedPrompts : public Prompts {
public:
    void expectMessage(const QString& text, int style, const QString& title,
                       Answer answer = Answer::Ok);
    void expectError(const QString& description, Answer answer);  // the shared error prompt
    void expectInput(const QString& prompt, const QString& title, const QString& defaultText,
                     std::optional<QString> reply);
    void expectOpenFile(std::optional<QString> path);
    void expectSaveFile(std::optional<QString> path);
    void expectPrinterSetup(bool accepted);

    Answer messageBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    bool printerSetup(const QString& title) override;

    // Expected boxes not yet shown, described for a failure message; empty when all were shown.
    QStringList remaining() const;
    const std::vector<ShownBox>& shown() const { return m_shown; }
    // The last file-dialog request, for tests that check its title and filter.
    const FileDialogRequest& lastFileRequest() const { return m_lastFileRequest; }

private:
    struct Expected {
        ShownBox box;
        Answer answer = Answer::Ok;
        std::optional<QString> reply;
        bool accepted = false;
        QString defaultText;
    };
    Expected take(const QString& kind, const QString& what);

    std::deque<Expected> m_script;
    std::vector<ShownBox> m_shown;
    FileDialogRequest m_lastFileRequest;
};

}  // namespace zr60b::test
