/*
 * Turns a record's status flags and diagnostic code into marker readout texts, with the code
 * looked up in the branding file's code list.
 */
#include "chart/DiagnosticText.h"

#include "data/DiagCodeEntry.h"
#include "data/NumberFormat.h"
#include "link/Protocol.h"

namespace zr60b {

using protocol::kStatusBankAngle;
using protocol::kStatusEngineOff;

QString engineStatusText(float statusFlags) {
    const int status = toInt16(statusFlags);
    // Engine-off is tested before bank angle, so a record with both bits set reads Off.
    if (status & kStatusEngineOff) return QStringLiteral("Off");
    if (status & kStatusBankAngle) return QStringLiteral("Bank Angle Error");
    return QStringLiteral("Running");
}

std::optional<QString> diagnosticDescription(const QStringList& diagCodeList, float code) {
    for (const QString& entry : diagCodeList) {
        DiagCodeEntry e = DiagCodeEntry::split(entry, QStringLiteral("frmChart1"));
        if (toInt16(e.code) == code) return std::move(e.description);
    }
    return std::nullopt;
}

}  // namespace zr60b
