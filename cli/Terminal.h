// The person at the terminal, when there is one: the clear commands ask them to confirm and the
// statistics clear asks for the access code without echo. Ctrl+C ends the live readout.
#pragma once

#include <QString>
#include <optional>

namespace zr60b {

class Terminal {
public:
    virtual ~Terminal() = default;
    // Whether someone can answer: standard input and standard error are a terminal.
    virtual bool interactive() const = 0;
    // Shows the question and reads one line; empty when the input ended. Without echo the
    // typed characters are not shown.
    virtual std::optional<QString> ask(const QString& question, bool echo) = 0;
};

// No one to ask: scripts, pipes, tests.
class NoTerminal : public Terminal {
public:
    bool interactive() const override { return false; }
    std::optional<QString> ask(const QString&, bool) override { return std::nullopt; }
};

// Standard input and standard error of the process.
class ProcessTerminal : public Terminal {
public:
    bool interactive() const override;
    std::optional<QString> ask(const QString& question, bool echo) override;
};

// Ctrl+C (SIGINT) and SIGTERM: set a flag that the live readout tests between polls, so that
// it ends cleanly with the port closed.
namespace Interrupt {
void install();
bool requested();
void clear();
}  // namespace Interrupt

}  // namespace zr60b
