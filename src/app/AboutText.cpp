/*
 * Builds the About box text from the first branding line plus the program's name and revision, the
 * notice line, an empty line, then each further branding line.
 */
#include "app/AboutText.h"

namespace zr60b {

QString AboutText::notice() {
    return QStringLiteral("Copyright (C) Brannick Orvane LLC. All rights reserved.");
}

QString AboutText::build(const QStringList& brandingLines) {
    const QString newLine = QStringLiteral("\n");
    // value(0) gives an empty prefix when no branding lines are given, where at(0) would not be
    // valid.
    QString text = brandingLines.value(0) +
                   QStringLiteral(" ZR60B Data Logging Program Revision 3.03") + newLine +
                   notice() + newLine + newLine;
    for (qsizetype i = 1; i < brandingLines.size(); ++i) text += brandingLines.at(i) + newLine;
    return text;
}

}  // namespace zr60b
