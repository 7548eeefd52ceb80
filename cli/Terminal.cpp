/*
 * Implements the process terminal over standard input and standard error, plus an interrupt flag
 * for SIGINT and SIGTERM: the handler only sets the flag, requested() reads it and clear() resets
 * it.
 */
#include "cli/Terminal.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace zr60b {

bool ProcessTerminal::interactive() const {
    return isatty(STDIN_FILENO) != 0 && isatty(STDERR_FILENO) != 0;
}

std::optional<QString> ProcessTerminal::ask(const QString& question, bool echo) {
    std::fputs(question.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    termios saved{};
    // Echo is turned off only when the input's terminal settings can be read; otherwise the line
    // is read as typed.
    const bool hide = !echo && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hide) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    if (hide) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputc('\n', stderr);  // the Enter the terminal did not show
    }
    // An empty line returns an empty text; only end of input with nothing typed gives no answer.
    if (c == EOF && line.empty()) return std::nullopt;
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

namespace {
volatile sig_atomic_t g_interrupted = 0;
void onInterrupt(int) {
    g_interrupted = 1;
}
}  // namespace

namespace Interrupt {
void install() {
    struct sigaction sa {};
    sa.sa_handler = onInterrupt;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
bool requested() {
    return g_interrupted != 0;
}
void clear() {
    g_interrupted = 0;
}
}  // namespace Interrupt

}  // namespace zr60b
