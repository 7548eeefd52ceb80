/*
 * Checks a new scroll value against the current range, raising the invalid-property failure
 * outside it, and runs the change handler only when the value really changes.
 */
#include "chart/ScrollBarModel.h"

#include "platform/Failure.h"

namespace zr60b {

namespace {
constexpr long kInvalidPropertyValue = 380;
}

void ScrollBarModel::setValue(int value) {
    if (value < m_minimum || value > m_maximum)
        throw Failure(kInvalidPropertyValue, QStringLiteral("scrChart2D1"),
                      QStringLiteral("Invalid property value"));
    if (value == m_value) return;
    m_value = value;
    m_changed();
}

}  // namespace zr60b
