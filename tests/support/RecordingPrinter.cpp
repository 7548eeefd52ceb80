/*
 * Records each printed line at the current y, hands out one reusable painter over an in-memory
 * picture, and throws a "Printer error" failure on demand.
 */
#include "support/RecordingPrinter.h"

#include "platform/Failure.h"

namespace zr60b::test {

namespace {
Failure printerError() {
    return Failure(482, QStringLiteral("Printer"), QStringLiteral("Printer error"));
}
}  // namespace

void RecordingPrinter::printLine(const std::vector<PrintItem>& items) {
    // With failAtLine 3, the throw comes once two lines are stored, before the third is recorded
    // or y moves.
    if (failAtLine > 0 && int(lines.size()) + 1 == failAtLine) throw printerError();
    lines.push_back({y, items, fontName, fontSize});
    y += lineHeight();
}

QPainter* RecordingPrinter::deviceContext() {
    if (deviceContextFails) throw printerError();
    if (!m_painter) m_painter = std::make_unique<QPainter>(&m_picture);
    lastDeviceContext = m_painter.get();
    return m_painter.get();
}

void RecordingPrinter::endDoc() {
    // Ending the painter here means the next deviceContext call starts a new one.
    if (m_painter) m_painter->end();
    m_painter.reset();
    ++documentsEnded;
}

}  // namespace zr60b::test
