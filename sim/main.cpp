// zr60b-sim: the simulated ZR60B module on a pseudo-terminal. Prints the device path as the
// first line of standard output, then answers the program until it is interrupted.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "ProgramVersion.h"
#include "sim/LineDelivery.h"
#include "sim/ModuleModel.h"

using namespace zr60b::sim;

namespace {

// The handler only sets this flag. The main loop checks it once per pass, and a signal also cuts
// short the wait in ppoll.
volatile sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}

// The monotonic clock ignores wall-clock changes, so due times stay comparable.
qint64 monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void usage(FILE* to) {
    // Each line fits an 80-column terminal.
    std::fputs(
        "Usage: zr60b-sim [options]\n"
        "The simulated ZR60B module on a pseudo-terminal: prints the device path, then\n"
        "answers until interrupted.\n"
        "  --help                 this text\n"
        "  --version              the program's version\n"
        "  --link PATH            also make a symbolic link PATH to the pseudo-terminal\n"
        "  --pace                 keep the timing of a 56000-baud line (about 179 us a\n"
        "                         byte)\n"
        "  --image FILE           load a 32768-byte memory image instead of the default\n"
        "                         ride\n"
        "  --firmware TEXT        the firmware identification (default \"ZR60B V3.02\")\n"
        "  --deliver MODE         how the line hands bytes over: bytes (default, one at\n"
        "                         a time), block (the echoes alone, a reply's data at\n"
        "                         once), groups:N (packets of N bytes), late:MS (each\n"
        "                         reply's data MS ms late)\n"
        "  --log-received FILE    write every byte the program sends to FILE, as it\n"
        "                         comes\n"
        "faults; each may be limited as --fault=CMD[:AFTER[:TIMES]], CMD a command byte\n"
        "(0x30), AFTER the number of such commands answered properly first, TIMES how\n"
        "often it hits:\n"
        "  --silent               no answer at all, not even the echoes\n"
        "  --short-reply          the last reply byte is never sent\n"
        "  --wrong-ack            the acknowledge byte is 0x15 instead of 6\n"
        "  --extra-bytes          three stray bytes follow each reply\n"
        "  --late-byte            the last reply byte comes 1.5 s late\n"
        "  --empty-firmware       the identification is the echo and the carriage return\n"
        "                         only\n"
        "  --write-lost           a byte write is acknowledged but the memory keeps its\n"
        "                         value\n"
        "  --disconnect-after N   fall silent for good after N block reads\n"
        "  --stray-byte N         one extra byte in the middle of the reply to the N-th\n"
        "                         block read\n"
        "  --drop-byte N          one byte of the reply to the N-th block read is lost\n"
        "(line error events cannot travel over a pseudo-terminal; the tests raise them\n"
        "in process)\n",
        to);
}

// Accepts the bare name or name=CMD[:AFTER[:TIMES]], and returns false for any other text so that
// the caller tries the next name. Base 0 reads "0x30" as hex and "48" as decimal. A CMD that is
// not a number becomes 0. For example, --short-reply=0x30:2:1 hits only the third 0x30 command.
bool parseFault(const QString& arg, const QString& name, FaultKind kind, ModuleModel& model) {
    if (arg != name && !arg.startsWith(name + QLatin1Char('='))) return false;
    Fault f;
    f.kind = kind;
    if (arg.size() > name.size()) {
        const QStringList parts = arg.mid(name.size() + 1).split(QLatin1Char(':'));
        f.command = parts.value(0).toInt(nullptr, 0);
        if (parts.size() > 1) f.after = parts[1].toInt();
        if (parts.size() > 2) f.times = parts[2].toInt();
    }
    model.addFault(f);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The model exists first so that each option can change it while the arguments are read.
    ModuleModel model;
    bool pace = false;
    LineDelivery delivery;
    QString linkPath;
    QFile received;  // what the program sent, for tests that check the bytes on the wire
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // Consumes the next argument by advancing i. A trailing option with no value ends the
        // program with status 2.
        const auto value = [&]() -> QString {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zr60b-sim: %s needs a value\n", argv[i]);
                std::exit(2);
            }
            return QString::fromLocal8Bit(argv[++i]);
        };
        if (arg == QLatin1String("--pace")) {
            pace = true;
        } else if (arg == QLatin1String("--link")) {
            linkPath = value();
        } else if (arg == QLatin1String("--log-received")) {
            received.setFileName(value());
            // Appending keeps earlier contents, and Unbuffered sends each write to the file as it
            // happens.
            if (!received.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
                std::fprintf(stderr, "zr60b-sim: cannot write %s\n",
                             qPrintable(received.fileName()));
                return 2;
            }
        } else if (arg == QLatin1String("--firmware")) {
            model.setFirmware(value().toLatin1());
        } else if (arg == QLatin1String("--image")) {
            const QString path = value();
            QFile file(path);
            // A file that cannot be opened and an image of the wrong size are both rejected.
            if (!file.open(QIODevice::ReadOnly) || !model.loadImage(file.readAll())) {
                std::fprintf(stderr, "zr60b-sim: %s is not a readable 32768-byte memory image\n",
                             qPrintable(path));
                return 2;
            }
        } else if (arg == QLatin1String("--deliver")) {
            const QString mode = value();
            const auto parsed = LineDelivery::parse(mode);
            if (!parsed) {
                std::fprintf(stderr, "zr60b-sim: unknown delivery mode %s\n", qPrintable(mode));
                return 2;
            }
            delivery = *parsed;
            // Only the late mode sets a delay, and the model applies it, since handOver ignores
            // replyDelayNs.
            model.setReplyDelayNs(delivery.replyDelayNs);
        } else if (arg == QLatin1String("--disconnect-after")) {
            model.setDisconnectAfterBlocks(value().toInt());
        } else if (arg == QLatin1String("--stray-byte") || arg == QLatin1String("--drop-byte")) {
            const bool stray = arg == QLatin1String("--stray-byte");
            // AFTER is N-1 so that the fault hits the N-th block read once. For example, N=3 skips
            // two block reads.
            model.addFault({stray ? FaultKind::StrayByte : FaultKind::DroppedByte,
                            zr60b::protocol::kCmdReadFramBlock, value().toInt() - 1, 1});
        } else if (parseFault(arg, QStringLiteral("--silent"), FaultKind::Silence, model) ||
                   parseFault(arg, QStringLiteral("--short-reply"), FaultKind::ShortReply, model) ||
                   parseFault(arg, QStringLiteral("--wrong-ack"), FaultKind::WrongAck, model) ||
                   parseFault(arg, QStringLiteral("--extra-bytes"), FaultKind::ExtraBytes, model) ||
                   parseFault(arg, QStringLiteral("--late-byte"), FaultKind::LateByte, model) ||
                   parseFault(arg, QStringLiteral("--empty-firmware"), FaultKind::EmptyFirmware,
                              model) ||
                   parseFault(arg, QStringLiteral("--write-lost"), FaultKind::WriteLost, model)) {
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            usage(stdout);
            return 0;
        } else if (arg == QLatin1String("--version")) {
            std::printf("zr60b-sim %s\n", zr60b::kProgramVersion);
            return 0;
        } else {
            std::fprintf(stderr, "zr60b-sim: unknown option '%s'\n\n", argv[i]);
            usage(stderr);
            return 2;
        }
    }

    // The slave side can be opened only after grantpt and unlockpt succeed.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("zr60b-sim: pseudo-terminal");
        return 1;
    }
    // The path is copied at once into its own QByteArray.
    const QByteArray slavePath = ptsname(master);
    // Holding the other side open keeps the line alive while the program closes and reopens
    // its port between commands.
    const int slave = open(slavePath.constData(), O_RDWR | O_NOCTTY);
    if (slave < 0) {
        std::perror("zr60b-sim: open pseudo-terminal");
        return 1;
    }
    termios raw{};
    tcgetattr(slave, &raw);
    // Raw mode passes bytes through unchanged, with no echo, line editing or newline translation.
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    // Non-blocking, a full output buffer makes write fail with EAGAIN instead of stalling the
    // loop.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    if (!linkPath.isEmpty()) {
        const QByteArray l = QFile::encodeName(linkPath);
        // A link left by an earlier run is replaced; anything else at that path is kept.
        struct stat st {};
        // lstat looks at the link itself, not at its target.
        if (lstat(l.constData(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                std::fprintf(stderr, "zr60b-sim: %s exists and is not a symbolic link\n",
                             l.constData());
                return 2;
            }
            unlink(l.constData());
        }
        if (symlink(slavePath.constData(), l.constData()) != 0) {
            std::perror("zr60b-sim: --link");
            return 1;
        }
    }
    std::printf("%s\n", slavePath.constData());
    // Flushing lets a parent reading the pipe get the path at once, since piped stdout is
    // block-buffered.
    std::fflush(stdout);

    struct sigaction sa {};
    // The same handler serves interrupt, terminate and hang-up, so any of them ends the loop
    // cleanly and removes the link.
    sa.sa_handler = onSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);

#ifdef __linux__
    // Paced bytes are due every 179 us: the default 50 us timer slack would blur the line timing.
    if (pace) prctl(PR_SET_TIMERSLACK, 1UL);
#endif
    // Equal due times keep their insertion order, so bytes scheduled for the same moment leave in
    // the order they were queued.
    std::multimap<qint64, quint8> outgoing;  // due time (ns) -> byte
    // The times at which the line towards the module and the line back become free again. Paced
    // bytes queue behind them.
    qint64 rxFree = 0, txFree = 0;
    bool warnedLineError = false;
    while (!g_stop) {
        const qint64 now = monotonicNs();
        // Send what has fallen due, in one write.
        QByteArray due;
        while (!outgoing.empty() && outgoing.begin()->first <= now) {
            due.append(static_cast<char>(outgoing.begin()->second));
            outgoing.erase(outgoing.begin());
        }
        // A write error other than EAGAIN ends the loop.
        if (!due.isEmpty() && write(master, due.constData(), due.size()) < 0 && errno != EAGAIN)
            break;

        pollfd pfd{master, POLLIN, 0};
        // With nothing queued, the wait is at most 200 ms, so the stop flag is still checked.
        timespec wait{0, 200'000'000};
        if (!outgoing.empty()) {
            const qint64 left = std::max<qint64>(0, outgoing.begin()->first - monotonicNs());
            // For example, 1,500,000,000 ns left becomes {1 s, 500,000,000 ns}.
            wait = {time_t(left / 1'000'000'000), long(left % 1'000'000'000)};
        }
        const int ready = ppoll(&pfd, 1, &wait, nullptr);
        if (ready < 0 && errno != EINTR) break;
        // A timeout, an interrupt or no input all go back to the top of the loop, where due bytes
        // are sent.
        if (ready <= 0 || !(pfd.revents & POLLIN)) continue;
        unsigned char buf[256];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) continue;
        // A single timestamp serves every byte of this read.
        const qint64 at = monotonicNs();
        // Bytes are logged as the program sent them, before the model sees them.
        if (received.isOpen()) received.write(reinterpret_cast<const char*>(buf), n);
        for (ssize_t i = 0; i < n; ++i) {
            // Paced, each byte takes its time on the line towards the module and back.
            const qint64 received = pace ? (rxFree = std::max(at, rxFree) + kByteTimeNs) : at;
            std::vector<qint64> arrivals;
            QByteArray values;
            for (const Emission& e : model.receive(buf[i])) {
                // A pseudo-terminal has no way to signal a line error, so events are dropped, with
                // a single warning.
                if (e.event != 0) {
                    if (!warnedLineError)
                        std::fputs(
                            "zr60b-sim: line error events are not sent over a pseudo-terminal\n",
                            stderr);
                    warnedLineError = true;
                    continue;
                }
                qint64 when = received + e.extraDelayNs;
                // A paced byte starts no earlier than the moment the return line is free, and it
                // takes one byte time.
                if (pace) when = txFree = std::max(when, txFree) + kByteTimeNs;
                arrivals.push_back(when);
                values.append(static_cast<char>(e.value));
            }
            // arrivals and values stay index-aligned, so each regrouped time pairs with its byte.
            delivery.handOver(arrivals, kByteTimeNs);
            for (std::size_t k = 0; k < arrivals.size(); ++k)
                outgoing.emplace(arrivals[k], static_cast<quint8>(values[k]));
        }
    }
    if (!linkPath.isEmpty()) {
        // Only our own link goes: another run may have taken the path meanwhile.
        char target[4096] = {};
        const QByteArray l = QFile::encodeName(linkPath);
        // readlink adds no terminator: the zeroed buffer and the size-1 limit keep target a valid
        // string for the comparison.
        if (readlink(l.constData(), target, sizeof target - 1) > 0 && slavePath == target)
            unlink(l.constData());
    }
    // Closing the master ends the pseudo-terminal for any program still holding the slave.
    close(slave);
    close(master);
    return 0;
}
