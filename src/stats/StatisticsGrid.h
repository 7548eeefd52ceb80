// One band grid of the statistics window as the window's logic fills it: a number of columns
// with their widths, two rows, and cell texts addressed by one cell index (row x columns +
// column). Row 0 and column 0 are the heading cells. The window copies it onto its table.
#pragma once

#include <QString>
#include <vector>

namespace zr60b {

class StatisticsGrid {
public:
    static constexpr int kRows = 2;

    // Keeps the texts of the cells that remain; new cells are empty.
    void setCols(int count);
    int cols() const { return m_cols; }
    // A column or cell outside the grid is the "Subscript out of range" failure.
    void setColWidth(int col, int width);
    int colWidth(int col) const;
    void setTextArray(int index, const QString& text);
    const QString& textArray(int index) const;
    const QString& text(int row, int col) const { return textArray(row * m_cols + col); }

private:
    int m_cols = 0;
    std::vector<int> m_widths;
    std::vector<QString> m_cells;
};

}  // namespace zr60b
