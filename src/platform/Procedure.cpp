/*
 * Runs a procedure body whose steps each catch a Failure, show the shared error prompt and act on
 * the answer. A step that must leave throws LeaveProcedure tagged with its own Steps object.
 * runProcedure catches it, decides whether the clean-up runs, and returns false.
 */
#include "platform/Procedure.h"

namespace zr60b {

namespace {
// Thrown by a step to leave its procedure (Abort, or any answer after a leave-after-prompt
// failure); caught only by the procedure that owns the step.
struct LeaveProcedure {
    // Tells nested procedures apart, so each leave stops only at the runProcedure that created its
    // Steps.
    const Steps* owner;
    Answer answer;
};
}  // namespace

Answer ShowErrorPrompt(Prompts& prompts, const QString& description) {
    return prompts.messageBox(description, Style::kAbortRetryIgnore + Style::kCritical,
                              QStringLiteral("Error"));
}

void Steps::operator()(const std::function<void()>& step) {
    for (;;) {
        try {
            step();
            return;
        } catch (const Failure& failure) {
            const Answer answer = ShowErrorPrompt(m_prompts, failure.description());
            // Under LeaveAfterPrompt, Retry and Ignore are not acted on here; runProcedure gets
            // the answer and runs the clean-up only for Abort.
            if (m_recovery == Recovery::LeaveAfterPrompt) throw LeaveProcedure{this, answer};
            switch (answer) {
                case Answer::Retry:
                    continue;
                case Answer::Ignore:
                    return;
                default:
                    throw LeaveProcedure{this, answer};
            }
        }
    }
}

bool runProcedure(Prompts& prompts, const std::function<void()>& cleanup,
                  const std::function<void(Steps&)>& body, Recovery recovery) {
    Steps steps(prompts, recovery);
    Answer answer = Answer::Abort;
    try {
        body(steps);
        return true;
    } catch (const LeaveProcedure& leave) {
        // A leave thrown by another procedure's Steps object passes through to the procedure that
        // owns it, without running this clean-up.
        if (leave.owner != &steps) throw;
        answer = leave.answer;
    }
    // Under AbortRetryIgnore, every leave runs the clean-up. Any failure thrown by the clean-up
    // itself reaches the caller.
    const bool aborted = recovery == Recovery::AbortRetryIgnore || answer == Answer::Abort;
    if (aborted && cleanup) cleanup();
    return false;
}

}  // namespace zr60b
