/*
 * Plays prompts from a script. Tests queue expected boxes with their answers, and each box the
 * code shows is logged in m_shown, then matched against the front of the queue. A wrong kind, or a
 * box shown after the script is used up, throws ScriptViolation. So does a wrong text, style,
 * title or default text for messages and input boxes. File dialogs and printer setup are matched
 * by kind only. remaining() lists what was queued but never shown, so finding it empty proves
 * every scripted box appeared.
 */
#include "support/ScriptedPrompts.h"

namespace zr60b::test {

namespace {
QString describe(const ShownBox& box) {
    return QStringLiteral("%1 \"%2\" style %3 title \"%4\"")
        .arg(box.kind, box.text)
        .arg(box.style)
        .arg(box.title);
}
}  // namespace

void ScriptedPrompts::expectMessage(const QString& text, int style, const QString& title,
                                    Answer answer) {
    // The fields are the expected box, the answer, the reply, the accepted flag and the default
    // text.
    m_script.push_back({{QStringLiteral("message"), text, style, title}, answer, {}, false, {}});
}

// An error box is a message with the abort/retry/ignore and critical style bits combined and the
// title "Error".
void ScriptedPrompts::expectError(const QString& description, Answer answer) {
    expectMessage(description, Style::kAbortRetryIgnore + Style::kCritical, QStringLiteral("Error"),
                  answer);
}

void ScriptedPrompts::expectInput(const QString& prompt, const QString& title,
                                  const QString& defaultText, std::optional<QString> reply) {
    // Input boxes are expected with style 0, and the reply is handed back as given, an empty
    // optional included.
    m_script.push_back({{QStringLiteral("input"), prompt, 0, title},
                        Answer::Ok,
                        std::move(reply),
                        false,
                        defaultText});
}

void ScriptedPrompts::expectOpenFile(std::optional<QString> path) {
    m_script.push_back(
        {{QStringLiteral("open"), {}, 0, {}}, Answer::Ok, std::move(path), false, {}});
}

void ScriptedPrompts::expectSaveFile(std::optional<QString> path) {
    m_script.push_back(
        {{QStringLiteral("save"), {}, 0, {}}, Answer::Ok, std::move(path), false, {}});
}

void ScriptedPrompts::expectPrinterSetup(bool accepted) {
    m_script.push_back({{QStringLiteral("printer"), {}, 0, {}}, Answer::Ok, {}, accepted, {}});
}

// The kind is checked before popping, so a kind mismatch leaves the script unchanged. The thrown
// text names both the expected box and the one shown.
ScriptedPrompts::Expected ScriptedPrompts::take(const QString& kind, const QString& what) {
    if (m_script.empty())
        throw ScriptViolation(
            QStringLiteral("unexpected %1 \"%2\": the script expected nothing more")
                .arg(kind, what)
                .toStdString());
    Expected e = m_script.front();
    if (e.box.kind != kind)
        throw ScriptViolation(QStringLiteral("expected %1, got %2 \"%3\"")
                                  .arg(describe(e.box), kind, what)
                                  .toStdString());
    m_script.pop_front();
    return e;
}

Answer ScriptedPrompts::messageBox(const QString& text, int style, const QString& title) {
    ShownBox got{QStringLiteral("message"), text, style, title};
    // The box is logged before any check, so it appears in m_shown even when it breaks the script.
    m_shown.push_back(got);
    Expected e = take(got.kind, text);
    // take has already popped the entry, so a content mismatch still consumes it.
    if (e.box.text != text || e.box.style != style || e.box.title != title)
        throw ScriptViolation(QStringLiteral("expected %1, got %2")
                                  .arg(describe(e.box), describe(got))
                                  .toStdString());
    return e.answer;
}

std::optional<QString> ScriptedPrompts::inputBox(const QString& prompt, const QString& title,
                                                 const QString& defaultText) {
    ShownBox got{QStringLiteral("input"), prompt, 0, title};
    m_shown.push_back(got);
    Expected e = take(got.kind, prompt);
    const QString expectedDefault = e.defaultText;
    if (e.box.text != prompt || e.box.title != title || expectedDefault != defaultText)
        throw ScriptViolation(QStringLiteral("expected %1 default \"%2\", got %3 default \"%4\"")
                                  .arg(describe(e.box), expectedDefault, describe(got), defaultText)
                                  .toStdString());
    return e.reply;
}

std::optional<QString> ScriptedPrompts::openFileName(const FileDialogRequest& request) {
    m_lastFileRequest = request;
    // Only the kind is checked. The request is kept in m_lastFileRequest so a test can inspect its
    // fields.
    m_shown.push_back({QStringLiteral("open"), request.title, 0, request.title});
    return take(QStringLiteral("open"), request.title).reply;
}

std::optional<QString> ScriptedPrompts::saveFileName(const FileDialogRequest& request) {
    m_lastFileRequest = request;
    m_shown.push_back({QStringLiteral("save"), request.title, 0, request.title});
    return take(QStringLiteral("save"), request.title).reply;
}

bool ScriptedPrompts::printerSetup(const QString& title) {
    m_shown.push_back({QStringLiteral("printer"), title, 0, title});
    // Returns the accepted flag given to expectPrinterSetup.
    return take(QStringLiteral("printer"), title).accepted;
}

QStringList ScriptedPrompts::remaining() const {
    QStringList out;
    for (const Expected& e : m_script) out << describe(e.box);
    return out;
}

}  // namespace zr60b::test
