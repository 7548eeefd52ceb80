// The recovery convention of the program's procedures: each statement that may fail runs as a
// step; a failure shows the shared error prompt and the answer decides what happens next.
//
//   bool finished = runProcedure(prompts, [&] { port.close(); }, [&](Steps& s) {
//       s([&] { openPort(); });
//       s([&] { sendCommand(); });
//   });
//
// Abort runs the clean-up and leaves the procedure (runProcedure returns false); Retry runs the
// failed step again; Ignore goes on with the next step. A failure outside any step, or thrown by
// the clean-up, reaches the caller, whose own step handles it (Retry there repeats the whole
// call). A procedure "without a handler" simply throws Failure and lets its caller handle it.
#pragma once

#include <functional>

#include "platform/Failure.h"
#include "platform/Prompts.h"

namespace zr60b {

class Steps {
public:
    explicit Steps(Prompts& prompts) : m_prompts(prompts) {}
    void operator()(const std::function<void()>& step);

private:
    Prompts& m_prompts;
};

bool runProcedure(Prompts& prompts, const std::function<void()>& cleanup,
                  const std::function<void(Steps&)>& body);

}  // namespace zr60b
