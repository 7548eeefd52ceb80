// What happens to the held log that the window shows: emptied, downloaded, saved to or opened
// from a file, and the chart wanted once a log is in. The data commands tell it here; the main
// window listens and sets its caption or opens the chart. Where no window listens (the command
// line), nothing needs to.
#pragma once

#include <QObject>
#include <QString>

namespace zr60b {

class LogEvents : public QObject {
    Q_OBJECT
signals:
    // No log is held any more.
    void emptied();
    // A log has just been read from the module.
    void downloaded();
    // The held log is the one in this file: its name, the text after the last path separator.
    void fileUsed(const QString& fileName);
    // The log is in: show it on the chart (View Chart).
    void chartWanted();
};

}  // namespace zr60b
