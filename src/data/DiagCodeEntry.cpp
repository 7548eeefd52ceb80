#include "data/DiagCodeEntry.h"

#include "data/LogNumberText.h"
#include "platform/Failure.h"

namespace zr60b {

DiagCodeEntry DiagCodeEntry::split(const QString& entry, const QString& source) {
    const qsizetype comma = entry.indexOf(QLatin1Char(','));
    if (comma < 0)
        throw Failure(Failure::kInvalidArgument, source,
                      QStringLiteral("Invalid procedure call or argument"));
    return {leadingNumber(QStringView(entry).left(comma)), entry.mid(comma + 1)};
}

}  // namespace zr60b
