#include "platform/Procedure.h"

namespace zr60b {

namespace {
// Thrown by a step when the user answers Abort; caught only by the procedure that owns the step.
struct AbortProcedure {
    const Steps* owner;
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
            switch (ShowErrorPrompt(m_prompts, failure.description())) {
                case Answer::Retry:
                    continue;
                case Answer::Ignore:
                    return;
                default:
                    throw AbortProcedure{this};
            }
        }
    }
}

bool runProcedure(Prompts& prompts, const std::function<void()>& cleanup,
                  const std::function<void(Steps&)>& body) {
    Steps steps(prompts);
    try {
        body(steps);
        return true;
    } catch (const AbortProcedure& abort) {
        if (abort.owner != &steps) throw;
    }
    if (cleanup) cleanup();
    return false;
}

}  // namespace zr60b
