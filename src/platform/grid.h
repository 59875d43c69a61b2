// A string grid: a table of CP1250 cells with fixed (header) rows, editable in
// place when editing is switched on. The cells are the truth; a cell being
// typed into already holds what has been typed, as the class library's grid did.
// Arrows and Enter move between the cells; Tab moves to the next control
// unless the grid is asked to take it.
#pragma once

#include <string>
#include <vector>

#include "platform/form.h"

namespace plat {

class TStringGrid : public TControl {
public:
    TStringGrid(TWinContainer* parent, std::string name);
    int RowCount() const { return rows_; }
    void SetColCount(int n);
    void SetRowCount(int n);
    // Outside the grid: the empty text.
    std::string Cells(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);
    // The width inside the frame and the vertical scroll bar (when the rows need it).
    int ClientWidth() const;
    // Tab and Shift+Tab move between the cells instead of out of the grid.
    void SetTabs(bool on);
    int ColWidth(int col) const;
    void SetColWidth(int col, int w);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int h);
    void SetEditing(bool on);
    // The cell the keys go to.
    void SetCurrentCell(int col, int row);
    int Col() const;
    int Row() const;

private:
    void resize();
    bool heading() const { return rows_ > 0; }
    std::string& cell(int col, int row) { return cells_[static_cast<std::size_t>(row * cols_ + col)]; }
    static constexpr int FixedRows = 1;   // never edited; it stays in sight as the heading
    int cols_ = 0, rows_ = 0;
    int headHeight_ = -1;   // the heading's height once set
    bool editing_ = false;
    std::vector<std::string> cells_;
};

}  // namespace plat
