#include "cli/CliCommand.h"

#include <QStringList>

namespace zr60b {

const QCommandLineOption kHelpOption({QStringLiteral("h"), QStringLiteral("help")},
                                     QStringLiteral("this text"));
const QCommandLineOption kJsonOption(QStringLiteral("json"), QStringLiteral("print JSON"));
const QCommandLineOption kPortOption(QStringLiteral("port"),
                                     QStringLiteral("the serial device, or ComN (see zr60b "
                                                    "--help)"),
                                     QStringLiteral("P"));

namespace {

constexpr int kOptionColumn = 24;

QString optionLine(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) left += QLatin1Char(' ') + option.valueName();
    if (left.size() < kOptionColumn - 1) left = left.leftJustified(kOptionColumn - 1);
    return left + QLatin1Char(' ') + option.description() + QLatin1Char('\n');
}

}  // namespace

QString CliCommand::usage() const {
    QString text =
        QStringLiteral("Usage: zr60b %1 %2\n%3\n\nOptions:\n").arg(name, synopsis, description);
    for (const QCommandLineOption& option : options) text += optionLine(option);
    return text + optionLine(kHelpOption);
}

}  // namespace zr60b
