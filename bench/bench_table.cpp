// The program's speed in one table. The whole download through `zr60b download` against
// zr60b-sim --pace over a pseudo-terminal, in each way a line hands bytes over, next to a precise
// client written here and the floor the protocol sets; the CPU share of each; the log file read,
// write and `zr60b info`; and the chart window's figures from bench_chart. Rounds interleave the
// clients and modes so a busy moment of the machine hits them alike; min and median are given.
//   bench_table [--rounds N] [--modes bytes,block,groups:8,...] [--chart-rounds N]
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/DataBuffer.h"
#include "data/LogFileReader.h"
#include "data/LogFileWriter.h"
#include "sim/LineDelivery.h"
#include "sim/ModuleModel.h"
#include "support/SkipFailures.h"

// The environment posix_spawn passes on, so the spawned programs see this process's variables.
extern char** environ;

using namespace zr60b;

namespace {

constexpr int kBlocks = 512;
constexpr int kBlockLength = 64;
// The module's 2 ms wait, used by PreciseClient::pause and by floorSeconds.
constexpr qint64 kWaitNs = 2'000'000;
// Each reply must arrive whole within one second of the reply wait starting, or the precise client
// fails.
constexpr qint64 kReplyTimeoutNs = 1'000'000'000;
// How many times the log file is read, written and summarised.
constexpr int kFileRounds = 20;

// Monotonic nanoseconds; tv_sec is widened to qint64 before the multiply so a 32-bit time_t cannot
// overflow.
qint64 nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// CPU seconds from a rusage: this process's own in ownCpuSeconds, and a finished child's from
// wait4 in runProgram.
double cpuSeconds(const rusage& u) {
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec / 1e6;
}

double ownCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return cpuSeconds(u);
}

struct Sample {
    double wall = 0;  // seconds
    double cpu = 0;   // seconds
    bool ok = false;
};

// Gives 0 for no samples, so a row whose figures were skipped prints zeros.
double minOf(std::vector<double> v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// Nearest rank after sorting, at index p × (n − 1) rounded: with 300 steps the 99th percentile is
// index 296 (0.99 × 299 + 0.5 = 296.51), and with 4 values the median is index 2, the upper
// middle, not an average; the min keeps a p above 1 inside the vector.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

double median(const std::vector<double>& v) {
    return percentile(v, 0.5);
}

// The floor of the whole download on a 56000-baud line: every byte's line time where it holds
// the exchange up, and the 2 ms waits the module needs; a late module adds its delay per reply.
double floorSeconds(const sim::LineDelivery& d, int firmwareLength) {
    // Each exchange costs its bytes' line time, the delivery mode's reply delay and a trailing
    // wait, in the order download() runs them, so a late module adds its delay 515 times: once for
    // each of the three opening exchanges and once for each of the 512 blocks.
    const double byte = sim::kByteTimeNs / 1e9, wait = kWaitNs / 1e9;
    const double late = d.replyDelayNs / 1e9;
    const double resync = 3 * byte + late + wait;
    const double firmware = (3 + firmwareLength) * byte + late + wait;
    const double setAddress = 2 * wait + 3 * byte + late + wait;
    // A block: the wait after its request byte, 66 byte times, the delay, and the wait before the
    // next exchange.
    const double block = wait + (2 + kBlockLength) * byte + late + wait;
    return resync + firmware + setAddress + kBlocks * block;
}

// The straightforward precise client: exact sleeps on the steady clock, and a reply wait that
// polls the descriptor with what is left of the deadline.
class PreciseClient {
public:
    // Non-blocking, so a read never stalls and receive() waits with ppoll instead; if open fails,
    // m_fd stays -1 and download() reports failure at once.
    explicit PreciseClient(const QString& device) {
        m_fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0) return;
        termios raw{};
        tcgetattr(m_fd, &raw);
        cfmakeraw(&raw);
        tcsetattr(m_fd, TCSANOW, &raw);
    }
    ~PreciseClient() {
        if (m_fd >= 0) ::close(m_fd);
    }

    // Stale input is flushed before the clock starts; the steps run in order and stop at the first
    // failure: a 0x33 exchange with a 2-byte reply, 0x10 and the firmware reply, 0x14 0 0 with a
    // 4-byte reply, then 512 requests of 0x30 and the length, each with 66 bytes back.
    Sample download() {
        Sample s;
        if (m_fd < 0) return s;
        tcflush(m_fd, TCIFLUSH);
        const double cpu0 = ownCpuSeconds();
        const qint64 t0 = nowNs();
        bool ok = exchange({0x33}, 2) && pause();
        ok = ok && send(0x10) && readFirmware() && pause();
        ok = ok && exchange({0x14, 0, 0}, 4) && pause();
        for (int b = 0; ok && b < kBlocks; ++b)
            ok = exchange({0x30, kBlockLength}, 2 + kBlockLength) && pause();
        s.wall = (nowNs() - t0) / 1e9;
        s.cpu = ownCpuSeconds() - cpu0;
        s.ok = ok;
        return s;
    }

private:
    bool send(unsigned char b) { return ::write(m_fd, &b, 1) == 1; }
    // Returns true so it can chain in the && sequences; one carry suffices because tv_nsec and the
    // wait are each below one second, so their sum stays below two.
    static bool pause() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        t.tv_nsec += kWaitNs;
        if (t.tv_nsec >= 1'000'000'000) {
            t.tv_nsec -= 1'000'000'000;
            ++t.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
        }
        return true;
    }
    // Sends the bytes with a pause between successive ones but none before the first, then reads
    // the reply: {0x14, 0, 0} runs send, pause, send, pause, send, then receive 4.
    bool exchange(std::initializer_list<unsigned char> bytes, int reply) {
        bool first = true;
        for (unsigned char b : bytes) {
            if (!first) pause();
            first = false;
            if (!send(b)) return false;
        }
        return receive(reply);
    }
    // One deadline covers the whole reply, not each byte, and ppoll gets what is left of it; a
    // timeout, an interruption or a failed read loops back, and only the deadline check ends the
    // wait with false. Replies land at the start of m_buf, which holds 256 bytes.
    bool receive(int n) {
        const qint64 deadline = nowNs() + kReplyTimeoutNs;
        int got = 0;
        while (got < n) {
            const qint64 left = deadline - nowNs();
            if (left <= 0) return false;
            pollfd p{m_fd, POLLIN, 0};
            const timespec t{time_t(left / 1'000'000'000), long(left % 1'000'000'000)};
            if (ppoll(&p, 1, &t, nullptr) <= 0) continue;
            const ssize_t r = ::read(m_fd, m_buf + got, std::size_t(n - got));
            if (r > 0) got += int(r);
        }
        return true;
    }
    // Reads the firmware reply one byte at a time, each with its own one-second deadline, until a
    // byte of 13 arrives; 256 bytes without one count as failure.
    bool readFirmware() {
        for (int i = 0; i < 256; ++i) {
            if (!receive(1)) return false;
            if (m_buf[0] == 13) return true;
        }
        return false;
    }

    int m_fd = -1;
    unsigned char m_buf[256];
};

// Runs a program to its end; its wall time and the CPU time it used.
Sample runProgram(const QStringList& argv,
                  const QString& quietOutput = QStringLiteral("/dev/null")) {
    // The byte arrays stay alive in args while raw points into them; raw ends with nullptr, and
    // raw[0] is used as the path, so the program needs its full path.
    std::vector<QByteArray> args;
    for (const QString& a : argv) args.push_back(QFile::encodeName(a));
    std::vector<char*> raw;
    for (QByteArray& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const QByteArray out = QFile::encodeName(quietOutput);
    // The child's standard output goes to quietOutput so its printing stays out of the table;
    // standard error is left shared.
    posix_spawn_file_actions_addopen(&files, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    Sample s;
    pid_t pid = 0;
    const qint64 t0 = nowNs();
    if (posix_spawn(&pid, raw[0], &files, nullptr, raw.data(), environ) != 0) return s;
    int status = 0;
    rusage u{};
    // wait4 returns the child's own rusage, so the CPU figure is the child's alone; the wall time
    // includes starting the process.
    wait4(pid, &status, 0, &u);
    s.wall = (nowNs() - t0) / 1e9;
    s.cpu = cpuSeconds(u);
    // Counts as a success only on a normal exit with status 0.
    s.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&files);
    return s;
}

// Starts one simulator per mode and round; device is the first line the simulator prints, and
// stays empty if it does not start or prints nothing within 5 s. The destructor stops it and waits
// up to 3 s.
struct Simulator {
    explicit Simulator(const QString& bin, const QString& mode) {
        proc.start(bin + QStringLiteral("/zr60b-sim"),
                   {QStringLiteral("--pace"), QStringLiteral("--deliver"), mode});
        if (proc.waitForStarted() && proc.waitForReadyRead(5000))
            device = QString::fromLocal8Bit(proc.readLine()).trimmed();
    }
    ~Simulator() {
        proc.terminate();
        proc.waitForFinished(3000);
    }
    QProcess proc;
    QString device;
};

struct ModeFigures {
    QString mode;
    double floor = 0;
    // The Cpu vectors hold CPU-over-wall ratios, not seconds.
    std::vector<double> program, programCpu, precise, preciseCpu;
};

// min and median are multiplied by scale; 1e3 turns seconds into milliseconds.
void printRow(const char* what, const QString& detail, const std::vector<double>& v,
              const char* unit, double scale, const QString& note) {
    std::printf("%-28s %-10s %10.3f %10.3f %-3s %s\n", what, qPrintable(detail), minOf(v) * scale,
                median(v) * scale, unit, qPrintable(note));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString bin = QCoreApplication::applicationDirPath();
    int rounds = 3, chartRounds = 3;
    QStringList modes{QStringLiteral("bytes"), QStringLiteral("block"), QStringLiteral("groups:8"),
                      QStringLiteral("groups:16"), QStringLiteral("late:3")};
    const QStringList args = app.arguments();
    // Options are read as flag and value pairs: an unknown flag is skipped together with the word
    // after it, and a last flag with no value is ignored; round counts below 1 become 1.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--rounds")
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--chart-rounds")
            chartRounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--modes")
            modes = args[i + 1].split(u',');
    }

    QTemporaryDir dir;
    const QString logFile = dir.filePath(QStringLiteral("bench.log"));
    // The firmware length the floor counts, taken from a default-built module model.
    const int firmwareLength = int(sim::ModuleModel().firmware().size());
    std::vector<ModeFigures> figures;
    for (const QString& mode : modes) {
        // Every mode is parsed before any simulator starts, so a bad mode ends with exit 2 before
        // any run.
        const auto delivery = sim::LineDelivery::parse(mode);
        if (!delivery) {
            std::fprintf(stderr, "bench_table: unknown delivery mode %s\n", qPrintable(mode));
            return 2;
        }
        figures.push_back({mode, floorSeconds(*delivery, firmwareLength), {}, {}, {}, {}});
    }

    bool allOk = true;
    for (int round = 0; round < rounds; ++round) {
        for (ModeFigures& f : figures) {
            Simulator sim(bin, f.mode);
            if (sim.device.isEmpty()) {
                std::fprintf(stderr, "bench_table: cannot start zr60b-sim\n");
                return 1;
            }
            // Which client goes first alternates from round to round.
            for (int turn = 0; turn < 2; ++turn) {
                // Round 0 runs the precise client first, round 1 runs zr60b download first, and so
                // on.
                if ((turn + round) % 2 == 0) {
                    PreciseClient client(sim.device);
                    const Sample s = client.download();
                    if (!s.ok) std::fprintf(stderr, "bench_table: the precise client failed\n");
                    allOk = allOk && s.ok;
                    f.precise.push_back(s.wall);
                    f.preciseCpu.push_back(s.cpu / s.wall);
                } else {
                    // Each download overwrites logFile, so after the loops it holds the last
                    // download's output.
                    const Sample s =
                        runProgram({bin + QStringLiteral("/zr60b"), QStringLiteral("download"),
                                    QStringLiteral("--port"), sim.device,
                                    QStringLiteral("--output"), logFile});
                    if (!s.ok) std::fprintf(stderr, "bench_table: zr60b download failed\n");
                    allOk = allOk && s.ok;
                    f.program.push_back(s.wall);
                    f.programCpu.push_back(s.cpu / s.wall);
                }
            }
            std::fprintf(stderr, "round %d/%d %s done\n", round + 1, rounds, qPrintable(f.mode));
        }
    }

    // The log file the last download wrote: read, written and summarised.
    std::vector<double> reads, writes, infos;
    QFile file(logFile);
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // With no log file text, the file and chart figures are skipped and their rows print zeros.
    for (int i = 0; i < kFileRounds && !text.isEmpty(); ++i) {
        ProgramState state;
        clearDataBuffer(state);
        // Reading from memory keeps disk time out of the read figure; the write figure covers
        // opening, writing and closing the file.
        QBuffer in;
        in.setData(text);
        in.open(QIODevice::ReadOnly);
        QElapsedTimer t;
        t.start();
        const LogFileEnd end = LogFileReader::read(in, state, test::skipFailures);
        reads.push_back(t.nsecsElapsed() / 1e9);
        t.restart();
        QFile out(dir.filePath(QStringLiteral("written.log")));
        const bool written =
            out.open(QIODevice::WriteOnly) &&
            out.write(LogFileWriter::wholeFile(state, QStringLiteral("ZR60B"))) > 0;
        out.close();
        writes.push_back(t.nsecsElapsed() / 1e9);
        // zr60b info runs as a whole process each round, so its time includes start-up.
        const Sample info =
            runProgram({bin + QStringLiteral("/zr60b"), QStringLiteral("info"), logFile});
        if (end != LogFileEnd::Complete || !written || !info.ok) {
            std::fprintf(stderr, "bench_table: log file figures failed (%d %d %d)\n", int(end),
                         int(written), int(info.ok));
            allOk = false;
        }
        infos.push_back(info.wall);
    }

    // The chart window, each round in a fresh process so its peak memory is its own.
    std::vector<double> open, memory;
    std::vector<double> allSteps, allScales;
    for (int i = 0; i < chartRounds && !text.isEmpty(); ++i) {
        QProcess chart;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets bench_chart draw without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        chart.setProcessEnvironment(env);
        chart.start(bin + QStringLiteral("/bench_chart"), {logFile});
        chart.waitForFinished(120000);
        allOk = allOk && chart.exitCode() == 0;
        // Each line is a name followed by numbers; a line with fewer than two words, such as the
        // empty last one, is skipped. Step and scale times are pooled over all chart rounds.
        for (const QByteArray& line : chart.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() < 2) continue;
            std::vector<double> values;
            for (int k = 1; k < parts.size(); ++k) values.push_back(parts[k].toDouble());
            if (parts[0] == "open") open.push_back(values[0]);
            if (parts[0] == "memory") memory.push_back(values[0]);
            if (parts[0] == "step") allSteps.insert(allSteps.end(), values.begin(), values.end());
            if (parts[0] == "scale")
                allScales.insert(allScales.end(), values.begin(), values.end());
        }
    }

    std::printf(
        "\nZR60B Log benchmark: %d interleaved rounds, zr60b-sim --pace over a "
        "pseudo-terminal, min and median\n\n",
        rounds);
    std::printf("%-28s %-10s %10s %10s %-3s %s\n", "download (whole memory)", "delivery", "min",
                "median", "", "min vs precise / vs floor, CPU share of wall (median)");
    for (const ModeFigures& f : figures) {
        // The ratios compare minima: the program's fastest run against the precise client's
        // fastest run and against the floor.
        const double p = minOf(f.program), c = minOf(f.precise);
        // The floor goes in as a one-element vector, so its min and median are both the floor.
        printRow("  protocol floor", f.mode, {f.floor}, "s", 1, QString());
        printRow("  precise client", f.mode, f.precise, "s", 1,
                 QStringLiteral("%1 x floor, CPU %2 %")
                     .arg(c / f.floor, 0, 'f', 3)
                     .arg(100 * median(f.preciseCpu), 0, 'f', 1));
        printRow("  zr60b download", f.mode, f.program, "s", 1,
                 QStringLiteral("%1 x precise, %2 x floor, CPU %3 %")
                     .arg(p / c, 0, 'f', 3)
                     .arg(p / f.floor, 0, 'f', 3)
                     .arg(100 * median(f.programCpu), 0, 'f', 1));
    }
    std::printf("%-28s\n", "log file (4000 rows)");
    printRow("  read", QString(), reads, "ms", 1e3, QString());
    printRow("  write", QString(), writes, "ms", 1e3, QString());
    printRow("  zr60b info", QString(), infos, "ms", 1e3, QStringLiteral("whole process"));
    std::printf("%-28s\n", "chart window (offscreen)");
    printRow("  open a log to chart drawn", QString(), open, "ms", 1, QString());
    printRow("  marker step", QString(), allSteps, "ms", 1,
             QStringLiteral("99th percentile %1 ms of %2")
                 .arg(percentile(allSteps, 0.99), 0, 'f', 3)
                 .arg(allSteps.size()));
    printRow("  time-scale change", QString(), allScales, "ms", 1,
             QStringLiteral("99th percentile %1 ms of %2")
                 .arg(percentile(allScales, 0.99), 0, 'f', 3)
                 .arg(allScales.size()));
    printRow("  peak memory, chart open", QString(), memory, "MB", 1, QString());
    if (!allOk) std::printf("\nA RUN FAILED: the figures above are not valid\n");
    return allOk ? 0 : 1;
}
