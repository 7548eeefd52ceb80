/*
 * Prompts for the log comment with the current text filled in; a cancelled box gives no value,
 * which becomes an empty comment.
 */
#include "data/CommentPrompt.h"

namespace zr60b {

void editLogComment(Prompts& prompts, ShellState& shell) {
    shell.LogComment =
        prompts
            .inputBox(QStringLiteral("Enter or edit comment. Cancel will erase any comment."),
                      QStringLiteral("Optional Information Entry/Edit"), shell.LogComment)
            .value_or(QString());
}

}  // namespace zr60b
