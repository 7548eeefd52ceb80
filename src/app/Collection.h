// Items of the program's 1-based text collections (SplashSettings, BrandingLines, ...): asking
// for an item that is not there is the "Subscript out of range" failure.
#pragma once

#include <QStringList>

#include "platform/Failure.h"

namespace zr60b {

class Collection {
public:
    static const QString& item(const QStringList& list, int index) {
        if (index < 1 || index > list.size()) throw Failure::subscriptOutOfRange();
        return list.at(index - 1);
    }
};

}  // namespace zr60b
