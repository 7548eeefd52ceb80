// zr60b ports: the serial adapters of this machine, as lines of tab-separated fields or as JSON.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/CliCommand.h"
#include "cli/CommandContext.h"
#include "cli/TextEscape.h"

namespace zr60b {

namespace {

int ports(CommandContext& context, const QCommandLineParser& p) {
    QTextStream& out = context.out();
    const QList<SerialAdapter> adapters = context.adapters().list();
    // With --json, every adapter becomes one object in an indented array, and neither tab lines
    // nor the empty-list note are written.
    if (p.isSet(kJsonOption)) {
        QJsonArray list;
        for (const SerialAdapter& a : adapters) {
            QJsonObject o{{QStringLiteral("device"), a.device},
                          {QStringLiteral("stableName"), a.stableName},
                          {QStringLiteral("description"), a.description},
                          {QStringLiteral("manufacturer"), a.manufacturer},
                          {QStringLiteral("serialNumber"), a.serialNumber}};
            // Adapters that are not USB get null here instead of their usbIds() text.
            o.insert(QStringLiteral("usbIds"),
                     a.isUsb() ? QJsonValue(a.usbIds()) : QJsonValue(QJsonValue::Null));
            list << o;
        }
        out << QJsonDocument(list).toJson(QJsonDocument::Indented) << Qt::flush;
        return kExitSuccess;
    }
    // Empty fields become '-' so every line keeps four tab-separated columns; other fields have
    // control characters escaped, so a tab or newline inside one cannot shift the columns.
    const auto field = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("-") : TextEscape::controls(text);
    };
    for (const SerialAdapter& a : adapters)
        out << field(a.device) << '\t' << field(a.stableName) << '\t' << field(a.description)
            << '\t' << field(a.usbIds()) << '\n';
    out << Qt::flush;
    // The note goes to standard error, so standard output stays empty when no adapter is found,
    // and the exit code still reports success.
    if (adapters.isEmpty()) context.err() << "No serial adapters found." << Qt::endl;
    return kExitSuccess;
}

}  // namespace

// Built on the first call; the static keeps the command alive for the rest of the program.
const CliCommand& portsCommand() {
    static const CliCommand command{
        .name = QStringLiteral("ports"),
        .synopsis = QStringLiteral("[--json]"),
        .description =
            QStringLiteral("Lists the serial adapters of this machine, one per line: device, "
                           "stable name, description and USB ids, separated by tabs ('-' where "
                           "the system gives none)."),
        .options = {kJsonOption},
        .positionals = 0,
        .run = &ports,
    };
    return command;
}

}  // namespace zr60b
