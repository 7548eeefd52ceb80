/*
 * Draws the bar on one line: showProgress starts it, setProgress redraws only when the percentage
 * changes, and hideProgress ends the line.
 */
#include "cli/TerminalProgress.h"

#include <algorithm>

namespace zr60b {

namespace {
constexpr int kBarWidth = 40;
}

void TerminalProgress::showProgress(const QString& caption) {
    m_caption = caption;
    m_shown = -1;
    m_visible = true;
    setProgress(0);
}

void TerminalProgress::setProgress(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (!m_visible || percent == m_shown) return;
    m_shown = percent;
    // At 57%, 57*40/100 rounds down to 22 filled marks and 18 dots.
    const int filled = percent * kBarWidth / 100;
    m_stream << '\r' << m_caption << " [" << QString(filled, u'#')
             << QString(kBarWidth - filled, u'.') << "] " << percent << '%' << Qt::flush;
}

void TerminalProgress::hideProgress() {
    if (!m_visible) return;
    m_visible = false;
    m_stream << Qt::endl;
}

}  // namespace zr60b
