// The text of the About box: the brand heading with the revision, our notice line, an empty
// line, then the further branding lines (address, telephone, web...).
#pragma once

#include <QStringList>

namespace zr60b {

class AboutText {
public:
    static QString notice();
    static QString build(const QStringList& brandingLines);
};

}  // namespace zr60b
