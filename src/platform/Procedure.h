// The recovery convention of the program's procedures: each statement that can raise a Failure
// (a module exchange, a port or file operation, a chart or printer call, a function that throws
// Failure) runs as a step; a failure shows the shared error prompt and the answer decides what
// happens next. Assignments, arithmetic, labels and message boxes cannot fail: they run as plain
// statements between the steps.
//
//   bool finished = runProcedure(prompts, [&] { port.close(); }, [&](Steps& s) {
//       s([&] { openPort(); });
//       count = s.get([&] { return readCount(); }, count);  // Ignore leaves count as it was
//       if (count > kLimit) s.raise(Failure::subscriptOutOfRange());
//   });
//
// Abort runs the clean-up and leaves the procedure (runProcedure returns false); Retry runs the
// failed step again; Ignore goes on with the next statement, and a value step gives its fallback.
// A failure outside any step, or thrown by the clean-up, reaches the caller, whose own step
// handles it (Retry there repeats the whole call). A procedure "without a handler" simply throws
// Failure and lets its caller handle it.
#pragma once

#include <functional>
#include <type_traits>

#include "platform/Failure.h"
#include "platform/Prompts.h"

namespace zr60b {

// What the answer to a failed step's prompt leads to.
enum class Recovery {
    // Abort runs the clean-up and leaves, Retry repeats the step, Ignore goes on.
    AbortRetryIgnore,
    // The procedure leaves after the one prompt whatever the answer; only Abort runs the
    // clean-up. For a read whose caller treats any failure as "no value" (the live status read).
    LeaveAfterPrompt,
};

class Steps {
public:
    explicit Steps(Prompts& prompts, Recovery recovery = Recovery::AbortRetryIgnore)
        : m_prompts(prompts), m_recovery(recovery) {}

    void operator()(const std::function<void()>& step);

    // A step that gives a value: what `step` returns, or `fallback` when its failure is
    // answered with Ignore.
    template <typename Step>
    std::invoke_result_t<Step&> get(Step&& step, std::invoke_result_t<Step&> fallback) {
        std::invoke_result_t<Step&> value = std::move(fallback);
        (*this)([&] { value = step(); });
        return value;
    }

    // Raises `failure` as a step of its own: Retry raises it again, Ignore goes on.
    void raise(const Failure& failure) {
        (*this)([&] { throw failure; });
    }

private:
    Prompts& m_prompts;
    Recovery m_recovery;
};

bool runProcedure(Prompts& prompts, const std::function<void()>& cleanup,
                  const std::function<void(Steps&)>& body,
                  Recovery recovery = Recovery::AbortRetryIgnore);

}  // namespace zr60b
