// ZR60B Log: the desktop companion of the ZR60B ignition module.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app/Application.h"
#include "app/LogCommandLine.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help, version and a command line it cannot use end the program with their text.
int answered(const zr60b::LogCommandLine& line) {
    const bool failed = line.action == zr60b::LogCommandLine::Action::Fail;
    std::fputs(line.text.toLocal8Bit().constData(), failed ? stderr : stdout);
    return failed ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    using zr60b::LogCommandLine;
    const QString version = QStringLiteral(ZR60B_VERSION);
    const QString startFolder = QDir::currentPath();
    // --help and --version answer before a display is needed.
    const LogCommandLine early =
        LogCommandLine::parse(argumentsOf(argc, argv), version, startFolder);
    if (early.action == LogCommandLine::Action::ShowHelp ||
        early.action == LogCommandLine::Action::ShowVersion)
        return answered(early);

    QApplication qtApp(argc, argv);
    QCoreApplication::setApplicationVersion(version);
    // The toolkit has taken its own options out by now.
    const LogCommandLine line =
        LogCommandLine::parse(QCoreApplication::arguments(), version, startFolder);
    if (line.action != LogCommandLine::Action::Run) return answered(line);
    zr60b::Application application;
    application.start(line.file);
    return qtApp.exec();
}
