// zr60b, the command-line companion: "download" reads a module over a serial device into a log
// file, "info" opens a log file as the desktop program does and prints what it holds. Exit 0 on
// success, 1 on failure, 2 on a usage error.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace zr60b {

class CommandLine {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kFailure = 1;
    static constexpr int kUsageError = 2;

    // `programFolder` holds the branding file; `errIsTerminal` turns the progress bar on.
    CommandLine(QTextStream& out, QTextStream& err, QString programFolder, bool errIsTerminal);

    // arguments[0] is the program's name.
    int run(const QStringList& arguments);

private:
    int download(const QStringList& args);
    int info(const QStringList& args);
    int usageError(const QString& problem, const QString& usage);

    QTextStream& m_out;
    QTextStream& m_err;
    QString m_programFolder;
    bool m_errIsTerminal;
};

}  // namespace zr60b
