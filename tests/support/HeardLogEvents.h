// The log events a main window would hear, written down: what the data commands told it.
#pragma once

#include <QStringList>

#include "data/LogEvents.h"

namespace zr60b::test {

class HeardLogEvents : public LogEvents {
public:
    HeardLogEvents() {
        connect(this, &LogEvents::emptied, [this] { heard << QStringLiteral("empty"); });
        connect(this, &LogEvents::downloaded, [this] { heard << QStringLiteral("downloaded"); });
        connect(this, &LogEvents::fileUsed, [this](const QString& name) {
            heard << name;
            files << name;
        });
        connect(this, &LogEvents::chartWanted, [this] {
            heard << QStringLiteral("chart");
            ++charts;
        });
    }

    QStringList heard;  // in order: "empty", "downloaded", a file's name, "chart"
    QStringList files;  // the file names a caption would show
    int charts = 0;     // View Chart wanted
};

}  // namespace zr60b::test
