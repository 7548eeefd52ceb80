// One entry of the branding file's diagnostic code list, "code,description": the code is the
// leading number of the text before the first comma, the description all after it. Each
// reader rounds the code its own way, as its window always has.
#pragma once

#include <QString>

namespace zr60b {

struct DiagCodeEntry {
    double code = 0;
    QString description;

    // An entry without a comma cannot be split: an invalid-argument failure raised from
    // `source`, the window whose code list reader met it.
    static DiagCodeEntry split(const QString& entry, const QString& source);
};

}  // namespace zr60b
