// The texts of the marker readout that come from a log record: the engine status from its
// status flags, and the description of its diagnostic code from the branding file's code list
// (entries "code,description").
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zr60b {

// "Off", "Bank Angle Error" or "Running".
QString engineStatusText(float statusFlags);

// The description of the first entry whose code equals `code`; std::nullopt when none does.
// An entry without a comma cannot be split and is an invalid-argument failure.
std::optional<QString> diagnosticDescription(const QStringList& diagCodeList, float code);

}  // namespace zr60b
