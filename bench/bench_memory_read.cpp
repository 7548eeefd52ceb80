// Times the whole-memory read against zr60b-sim --pace over a pseudo-terminal: once through the
// program's link (QSerialPort and the Qt clock), once by a bare client that sleeps exactly and
// reads blocking, and compares both with the floor the protocol sets on a 56000-baud line.
#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "link/ModuleLink.h"
#include "link/PortBinding.h"
#include "platform/QtClock.h"
#include "platform/QtSerialPort.h"

using namespace zr60b;

namespace {

// The whole memory is read as 512 blocks; the precise client's loop and the floor both use this
// count.
constexpr int kBlocks = 512;
// Ten bit times per byte on the line, about 178.6 µs, so the floor comes to 512 × (0.004 + 66 ×
// 0.0001786) ≈ 8.08 s.
constexpr double kByteS = 10.0 / 56000.0;
// Per block: a 2 ms wait, the length byte out and 65 reply bytes back, a 2 ms wait.
constexpr double kFloorS = kBlocks * (0.002 + 66 * kByteS + 0.002);

// Prints every message box to standard error and answers it with Abort; every question, file
// dialog and printer setup gets no answer, so the link never waits on a person during the timed
// read.
class PrintingPrompts : public Prompts {
public:
    Answer messageBox(const QString& text, int, const QString& title) override {
        std::fprintf(stderr, "box \"%s\": %s\n", qPrintable(title), qPrintable(text));
        return Answer::Abort;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return {}; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return {}; }
    bool printerSetup(const QString&) override { return false; }
};

// Keeps settings in a hash keyed "section/key" instead of a store on disk, so the benchmark's port
// binding leaves stored settings alone; read gives the default when a key is absent.
class MemorySettings : public SettingsStore {
public:
    QString read(const QString& s, const QString& k, const QString& d) const override {
        return m_values.value(s + '/' + k, d);
    }
    void write(const QString& s, const QString& k, const QString& v) override {
        m_values[s + '/' + k] = v;
    }

private:
    QHash<QString, QString> m_values;
};

// User plus system CPU time of this process so far; a run's CPU is the difference before and
// after, which covers the link's own work but not the simulator's, a separate process.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec / 1e6;
}

struct Run {
    double wall = 0;
    double cpu = 0;
    bool ok = false;
};

// Only readMemory is timed: building the port, the clock and the link falls outside both the wall
// clock and the CPU difference.
Run programLink(const QString& device) {
    ProgramState state;
    QtSerialPort port;
    QtClock clock;
    PrintingPrompts prompts;
    MemorySettings settings;
    PortBinding::bind(settings, 1, device);
    ModuleLink link(state, port, clock, prompts, settings);
    Run run;
    QElapsedTimer wall;
    const double cpu0 = cpuSeconds();
    wall.start();
    run.ok = link.readMemory(state.data.ModuleImage);
    run.wall = wall.nsecsElapsed() / 1e9;
    run.cpu = cpuSeconds() - cpu0;
    return run;
}

// Sleeps to an absolute deadline on the monotonic clock, so a sleep cut short goes on toward the
// same instant instead of starting the whole wait again; the loop carries nanoseconds past a
// second into the seconds field.
void sleepExactly(qint64 ns) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    t.tv_nsec += ns;
    while (t.tv_nsec >= 1'000'000'000) {
        t.tv_nsec -= 1'000'000'000;
        ++t.tv_sec;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
    }
}

// Reads until n bytes have arrived, since the pseudo-terminal may hand a reply over in pieces; end
// of file or an error gives false.
bool readExactly(int fd, unsigned char* buf, int n) {
    int got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, buf + got, n - got);
        if (r <= 0) return false;
        got += static_cast<int>(r);
    }
    return true;
}

// The same exchanges with nothing in the way: exact sleeps and blocking reads.
Run preciseClient(const QString& device) {
    Run run;
    // O_NOCTTY keeps the pseudo-terminal from becoming this process's controlling terminal.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY);
    if (fd < 0) return run;
    termios raw{};
    tcgetattr(fd, &raw);
    // Raw mode passes the binary replies through unchanged; VMIN 1 with VTIME 0 makes each read
    // block until at least one byte arrives, with no timeout.
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &raw);
    // Drops input left over from an earlier run so it is not taken as this run's reply.
    tcflush(fd, TCIFLUSH);
    unsigned char buf[80];
    const auto send = [&](unsigned char b) { return ::write(fd, &b, 1) == 1; };
    QElapsedTimer wall;
    const double cpu0 = cpuSeconds();
    wall.start();
    // The opening exchange: three bytes 2 ms apart, then a 4-byte reply.
    bool ok = send(0x14);
    sleepExactly(2'000'000);
    ok = ok && send(0);
    sleepExactly(2'000'000);
    ok = ok && send(0) && readExactly(fd, buf, 4);
    sleepExactly(2'000'000);
    // Each block: the request byte, a 2 ms wait, the length 64, the 66-byte reply and a 2 ms wait;
    // the loop stops at the first failure.
    for (int b = 0; ok && b < kBlocks; ++b) {
        ok = send(0x30);
        sleepExactly(2'000'000);
        ok = ok && send(64) && readExactly(fd, buf, 66);
        sleepExactly(2'000'000);
    }
    run.wall = wall.nsecsElapsed() / 1e9;
    run.cpu = cpuSeconds() - cpu0;
    run.ok = ok;
    ::close(fd);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString sim = QCoreApplication::applicationDirPath() + QStringLiteral("/zr60b-sim");
    QProcess proc;
    proc.start(sim, {QStringLiteral("--pace")});
    if (!proc.waitForStarted() || !proc.waitForReadyRead(5000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(sim));
        return 1;
    }
    const QString device = QString::fromLocal8Bit(proc.readLine()).trimmed();

    // Two rounds, alternating, so that a busy moment of the machine hits both clients alike.
    constexpr int kRounds = 2;
    // Each round adds its value divided by kRounds, so the totals end as means.
    Run precise, program;
    bool ok = true;
    for (int round = 0; round < kRounds; ++round) {
        const Run p = preciseClient(device);
        const Run q = programLink(device);
        ok = ok && p.ok && q.ok;
        precise.wall += p.wall / kRounds;
        precise.cpu += p.cpu / kRounds;
        program.wall += q.wall / kRounds;
        program.cpu += q.cpu / kRounds;
    }
    std::printf("whole-memory read, 512 blocks, zr60b-sim --pace on %s, mean of %d rounds\n",
                qPrintable(device), kRounds);
    std::printf("protocol floor       %7.3f s\n", kFloorS);
    // The CPU share is CPU time over wall time; the ratio to the floor shows how close a client
    // comes to the protocol's limit.
    std::printf("precise client       %7.3f s wall  %6.3f s CPU  %5.1f %% CPU  %.3f x floor\n",
                precise.wall, precise.cpu, 100 * precise.cpu / precise.wall,
                precise.wall / kFloorS);
    std::printf(
        "program link         %7.3f s wall  %6.3f s CPU  %5.1f %% CPU  %.3f x floor  %.3f x "
        "precise\n",
        program.wall, program.cpu, 100 * program.cpu / program.wall, program.wall / kFloorS,
        program.wall / precise.wall);
    if (!ok) std::printf("A READ FAILED: the figures are not valid\n");
    proc.terminate();
    proc.waitForFinished(3000);
    return ok ? 0 : 1;
}
