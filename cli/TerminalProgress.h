// The memory read's progress as a bar on a terminal: one line rewritten in place.
#pragma once

#include <QString>
#include <QTextStream>

namespace zr60b {

class TerminalProgress {
public:
    explicit TerminalProgress(QTextStream& stream) : m_stream(stream) {}
    void showProgress(const QString& caption);
    void setProgress(int percent);
    void hideProgress();

private:
    QTextStream& m_stream;
    QString m_caption;
    int m_shown = -1;
    bool m_visible = false;
};

}  // namespace zr60b
