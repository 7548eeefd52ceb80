#include "chart/DiagnosticText.h"


#include "data/NumberFormat.h"
#include "data/LogNumberText.h"
#include "platform/Failure.h"

namespace zr60b {

QString engineStatusText(float statusFlags) {
    const int status = toInt16(statusFlags);
    if (status & kStatusEngineOff) return QStringLiteral("Off");
    if (status & kStatusBankAngle) return QStringLiteral("Bank Angle Error");
    return QStringLiteral("Running");
}

std::optional<QString> diagnosticDescription(const QStringList& diagCodeList, float code) {
    for (const QString& entry : diagCodeList) {
        const qsizetype comma = entry.indexOf(QLatin1Char(','));
        if (comma < 0) throw Failure::invalidProcedureCall(QStringLiteral("frmChart1"));
        if (toInt16(leadingNumber(entry.left(comma))) == code) return entry.mid(comma + 1);
    }
    return std::nullopt;
}

}  // namespace zr60b
