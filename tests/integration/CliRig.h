// zr60b against zr60b-sim over a pseudo-terminal: the simulator started with its switches and a
// log of every byte it received, zr60b run with its own settings folder, and what each printed.
#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace zr60b::test {

inline QString binaryPath(const QString& name) {
    QString bin = qEnvironmentVariable("ZR60B_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return bin + QLatin1Char('/') + name;
}

struct CliRun {
    int code = -1;
    QString out, err;
};

class CliRig {
public:
    static bool built() {
        return QFileInfo::exists(binaryPath(QStringLiteral("zr60b"))) &&
               QFileInfo::exists(binaryPath(QStringLiteral("zr60b-sim")));
    }

    // Starts the simulator; its pseudo-terminal is reachable as tty() (a link in the folder).
    bool startSimulator(const QStringList& simArgs = {}) {
        m_sim.start(binaryPath(QStringLiteral("zr60b-sim")),
                    QStringList{"--firmware", "ZR60B TEST 1.0", "--link", tty(), "--log-received",
                                path(QStringLiteral("received.bin"))} +
                        simArgs);
        return m_sim.waitForStarted() && m_sim.waitForReadyRead(5000);
    }
    ~CliRig() {
        if (m_sim.state() != QProcess::NotRunning) {
            m_sim.terminate();
            m_sim.waitForFinished(5000);
        }
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString tty() const { return path(QStringLiteral("ttyZR60B")); }
    // The bytes the simulated module received from zr60b so far.
    QByteArray received() const {
        QFile f(path(QStringLiteral("received.bin")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString settingsFile() const { return path(QStringLiteral("config/ZR60B_Log/ZR60B_Log.ini")); }

    // zr60b in the rig's folder, with a settings folder of its own and no terminal.
    CliRun run(const QStringList& args, int timeoutMs = 30000) const {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        cli.setProcessEnvironment(env);
        cli.setWorkingDirectory(m_dir.path());
        cli.setStandardInputFile(QProcess::nullDevice());
        cli.start(binaryPath(QStringLiteral("zr60b")), args);
        CliRun r;
        if (!cli.waitForFinished(timeoutMs) || cli.exitStatus() != QProcess::NormalExit) return r;
        r.code = cli.exitCode();
        r.out = QString::fromLocal8Bit(cli.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(cli.readAllStandardError());
        return r;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_sim;
};

}  // namespace zr60b::test
