// The comment the technician attaches to the held log: one prompt, asked from the Edit menu
// and again before each printout.
#pragma once

#include "platform/Prompts.h"
#include "state/ProgramState.h"

namespace zr60b {

// Asks for the comment with the current one as default text; Cancel erases it.
void editLogComment(Prompts& prompts, ShellState& shell);

}  // namespace zr60b
