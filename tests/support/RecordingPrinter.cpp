#include "support/RecordingPrinter.h"

namespace zr60b::test {

void RecordingPrinter::printLine(const std::vector<PrintItem>& items) {
    lines.push_back({y, items, fontName, fontSize});
    y += lineHeight();
}

QPainter* RecordingPrinter::deviceContext() {
    if (!m_painter) m_painter = std::make_unique<QPainter>(&m_picture);
    lastDeviceContext = m_painter.get();
    return m_painter.get();
}

void RecordingPrinter::endDoc() {
    if (m_painter) m_painter->end();
    m_painter.reset();
    ++documentsEnded;
}

}  // namespace zr60b::test
