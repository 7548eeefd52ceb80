/*
 * Holds a two-row grid of cell texts in one row-major vector, plus a width per column. setCols
 * must come first: with zero columns, every width or cell access throws the subscript failure.
 */
#include "stats/StatisticsGrid.h"

#include "platform/Failure.h"

namespace zr60b {

namespace {
Failure outOfRange() {
    return Failure::subscriptOutOfRange(QStringLiteral("frmStatistics"));
}
}  // namespace

void StatisticsGrid::setCols(int count) {
    if (count < 1) throw outOfRange();
    // Cells are rebuilt because each cell's index depends on the column count. Growing 2×3 to 2×5
    // moves cell (1,2) from index 5 to index 7.
    std::vector<QString> cells(std::size_t(kRows * count));
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < std::min(count, m_cols); ++col)
            cells[std::size_t(row * count + col)] = m_cells[std::size_t(row * m_cols + col)];
    m_cells = std::move(cells);
    // Existing widths are kept; added columns get width 0.
    m_widths.resize(std::size_t(count), 0);
    m_cols = count;
}

void StatisticsGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= m_cols) throw outOfRange();
    m_widths[std::size_t(col)] = width;
}

int StatisticsGrid::colWidth(int col) const {
    if (col < 0 || col >= m_cols) throw outOfRange();
    return m_widths[std::size_t(col)];
}

void StatisticsGrid::setTextArray(int index, const QString& text) {
    if (index < 0 || index >= int(m_cells.size())) throw outOfRange();
    m_cells[std::size_t(index)] = text;
}

const QString& StatisticsGrid::textArray(int index) const {
    if (index < 0 || index >= int(m_cells.size())) throw outOfRange();
    return m_cells[std::size_t(index)];
}

}  // namespace zr60b
