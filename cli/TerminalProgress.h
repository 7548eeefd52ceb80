// The memory read's progress as a bar on a terminal: one line rewritten in place.
#pragma once

#include <QTextStream>

#include "link/ProgressView.h"

namespace zr60b {

class TerminalProgress : public ProgressView {
public:
    explicit TerminalProgress(QTextStream& stream) : m_stream(stream) {}
    void showProgress(const QString& caption) override;
    void setProgress(int percent) override;
    void hideProgress() override;

private:
    QTextStream& m_stream;
    QString m_caption;
    int m_shown = -1;
    bool m_visible = false;
};

}  // namespace zr60b
