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
constexpr int kLineWidth = 79;  // so that an 80-column terminal never wraps a line itself

// `text` broken at its spaces (never inside a word, so --an-option stays whole) into lines of
// at most kLineWidth columns; the first goes on from `column`, the others start at `indent`.
QString wrapped(const QString& text, int column, int indent) {
    QString lines;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && column + 1 + word.size() > kLineWidth) {
            lines += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (!lines.isEmpty()) {
            lines += QLatin1Char(' ');
            ++column;
        }
        lines += word;
        column += int(word.size());
    }
    return lines;
}

QString optionLine(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) left += QLatin1Char(' ') + option.valueName();
    if (left.size() < kOptionColumn - 1) left = left.leftJustified(kOptionColumn - 1);
    left += QLatin1Char(' ');
    return left + wrapped(option.description(), int(left.size()), kOptionColumn) +
           QLatin1Char('\n');
}

}  // namespace

QString CliCommand::usage() const {
    QString text = QStringLiteral("Usage: zr60b %1 %2\n%3\n\nOptions:\n")
                       .arg(name, synopsis, wrapped(description, 0, 0));
    for (const QCommandLineOption& option : options) text += optionLine(option);
    return text + optionLine(kHelpOption);
}

}  // namespace zr60b
