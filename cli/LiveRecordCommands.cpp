// zr60b live and zr60b record: the live display's poll cycle on a terminal, one line per poll
// as text or CSV, or recorded into a CSV file for a number of seconds; Ctrl+C ends either.
#include <QSaveFile>

#include "cli/CliCommand.h"
#include "cli/CliPrompts.h"
#include "cli/CommandContext.h"
#include "cli/LiveReadout.h"
#include "cli/ModuleSession.h"
#include "realtime/GaugeUnits.h"
#include "realtime/RealTimeDisplay.h"

namespace zr60b {

namespace {

// 0, the default, means polling goes on until Ctrl+C.
const QCommandLineOption kCount(QStringLiteral("count"),
                                QStringLiteral("stop after N polls (default: until Ctrl+C)"),
                                QStringLiteral("N"));
const QCommandLineOption kInterval(QStringLiteral("interval"),
                                   QStringLiteral("seconds from one poll to the next (default "
                                                  "0.5, as the live display)"),
                                   QStringLiteral("S"));
// A flag with no value, so it is never required.
const QCommandLineOption kCsv(QStringLiteral("csv"),
                              QStringLiteral("comma-separated lines, after a header line"));
const QCommandLineOption kOutputCsv(QStringLiteral("output"),
                                    QStringLiteral("the CSV file to write"),
                                    QStringLiteral("FILE"));
// Required by record, and checked to be positive there.
const QCommandLineOption kDuration(QStringLiteral("duration"),
                                   QStringLiteral("how many seconds to record"),
                                   QStringLiteral("S"));

constexpr double kDefaultPollSeconds = 0.5;
// Shorter intervals are refused as usage errors.
constexpr double kShortestPollSeconds = 0.1;
// Waits are pumped in slices of at most 50 ms, so Ctrl+C is noticed within about that time.
constexpr qint64 kInterruptCheckUs = 50'000;
constexpr double kUsPerSecond = 1e6;
constexpr int kPercent = 100;

// Polls the live values: count polls (0: until Ctrl+C), or for `seconds` (0: unbounded).
int poll(CommandContext& context, const QCommandLineParser& p, int count, double seconds,
         QTextStream& lines, bool csv) {
    bool ok = true;
    const double interval =
        p.isSet(kInterval) ? p.value(kInterval).toDouble(&ok) : kDefaultPollSeconds;
    // A non-number or an interval under 0.1 s is a usage error, shown with the calling command's
    // usage: record passes seconds > 0 and live passes 0.
    if (!ok || interval < kShortestPollSeconds)
        return context.usageError(
            QStringLiteral("--interval needs at least %1 seconds").arg(kShortestPollSeconds),
            (seconds > 0 ? recordCommand() : liveCommand()).usage());
    CliPrompts prompts(context.out(), context.err());
    const auto session = context.openSession(p, prompts);
    if (!session) return kExitFailure;
    ProgramState& state = session->state;
    // The link is checked once, under the display's title and no-link message, before the display
    // is opened.
    if (!session->link.establishLink(RealTimeDisplay::kTitle, RealTimeDisplay::kNoLinkMessage))
        return kExitFailure;
    LiveReadout readout(metricSpeed(state.shell), metricPressure(state.shell));
    RealTimeDisplay display(state, session->link, session->clock, prompts, readout);
    display.open();
    // Installed just before the loop and cleared after the display closes, so Ctrl+C ends polling
    // rather than the process.
    Interrupt::install();
    // A progress bar is shown only when recording with a duration and standard error is a
    // terminal.
    const bool showProgress = seconds > 0 && context.errIsTerminal();
    if (showProgress) session->progress.showProgress(QStringLiteral("Recording"));
    if (csv) lines << readout.csvHeader() << Qt::endl;
    const qint64 startUs = session->clock.nowUs();
    int code = kExitSuccess;
    for (int polls = 0; !Interrupt::requested();) {
        // The time stamp is taken before the poll, in seconds since the start.
        const double at = double(session->clock.nowUs() - startUs) / kUsPerSecond;
        readout.startPoll();
        display.pollOnce();
        // pollOnce clears RealTimeActive when the status read fails.
        if (!state.shell.RealTimeActive) {
            code = kExitFailure;  // the status read failed: the display closed, as in the window
            break;
        }
        lines << (csv ? readout.csvLine(at) : readout.textLine()) << Qt::endl;
        ++polls;
        if (count > 0 && polls >= count) break;
        // The next poll is timed from the start rather than from the last poll, so delays do not
        // add up; an interval of 0.5 aims at 0.5 s, 1.0 s, 1.5 s and so on.
        const qint64 nextUs = startUs + qint64(polls * interval * kUsPerSecond);
        // Recording stops once the next poll would fall at or past the duration; 2 s at 0.5 s
        // gives polls at 0, 0.5, 1.0 and 1.5, four in all.
        if (seconds > 0 && double(nextUs - startUs) / kUsPerSecond >= seconds) break;
        while (!Interrupt::requested() && session->clock.nowUs() < nextUs) {
            // Never pumps past the next poll time, and never for more than one interrupt-check
            // slice.
            session->clock.pumpFor(std::min(kInterruptCheckUs, nextUs - session->clock.nowUs()));
            if (showProgress)
                session->progress.setProgress(int(double(session->clock.nowUs() - startUs) /
                                                  kUsPerSecond / seconds * kPercent));
        }
    }
    // Cleanup also runs after a failed poll, which leaves the loop with break.
    if (showProgress) session->progress.hideProgress();
    display.close();
    Interrupt::clear();
    return code;
}

int live(CommandContext& context, const QCommandLineParser& p) {
    bool ok = true;
    // 0 or no --count polls until Ctrl+C; a negative or non-integer value is a usage error.
    const int count = p.isSet(kCount) ? p.value(kCount).toInt(&ok) : 0;
    if (!ok || count < 0)
        return context.usageError(QStringLiteral("--count needs a whole number of polls"),
                                  liveCommand().usage());
    // live writes its lines to standard output, with CSV only when --csv is given.
    return poll(context, p, count, 0, context.out(), p.isSet(kCsv));
}

int record(CommandContext& context, const QCommandLineParser& p) {
    bool ok = false;
    // --output and --duration are required, so runCommand has already rejected their absence.
    const double seconds = p.value(kDuration).toDouble(&ok);
    if (!ok || seconds <= 0)
        return context.usageError(QStringLiteral("--duration needs a number of seconds"),
                                  recordCommand().usage());
    const QString output = p.value(kOutputCsv);
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return context.failure(
            QStringLiteral("cannot write the file %1: %2").arg(output, file.errorString()));
    QTextStream lines(&file);
    // CSV is always used, and count 0 leaves only the duration or Ctrl+C to end the recording.
    const int code = poll(context, p, 0, seconds, lines, true);
    // Flushed so that file.size() counts what the stream still held in its buffer.
    lines.flush();
    // Nothing recorded (a wrong option, no port, no module): the file that was there stays.
    if (file.size() == 0) return code;
    // What was recorded is kept, even when the module stopped answering.
    if (!file.commit())
        return context.failure(
            QStringLiteral("cannot write the file %1: %2").arg(output, file.errorString()));
    // After a successful commit, the poll's code still decides the exit status, so a module that
    // stopped answering gives failure with the file kept.
    return code;
}

}  // namespace

const CliCommand& liveCommand() {
    static const CliCommand command{
        .name = QStringLiteral("live"),
        .synopsis = QStringLiteral("--port P [--count N] [--interval S] [--csv]"),
        .description = QStringLiteral(
            "Polls the module's live values as the live display does and prints one line per "
            "poll: engine speed, speed, MAP, front and rear spark advance, battery, status "
            "and diagnostic code, in the units chosen in the desktop program. Ctrl+C ends it."),
        .options = {kPortOption, kCount, kInterval, kCsv},
        .positionals = 0,
        .run = &live,
    };
    return command;
}

const CliCommand& recordCommand() {
    static const CliCommand command{
        .name = QStringLiteral("record"),
        .synopsis = QStringLiteral("--port P --output FILE --duration S [--interval S]"),
        .description = QStringLiteral(
            "Records the live values into a CSV file (the columns of 'live --csv') for S "
            "seconds or until Ctrl+C."),
        .options = {kPortOption, kOutputCsv, kDuration, kInterval},
        .positionals = 0,
        .run = &record,
    };
    return command;
}

}  // namespace zr60b
