#pragma once

#include <wx/string.h>

#include <array>
#include <memory>

class CPrintTable;

// One column of a printed table: its width, its heading and the fill of its cells.
struct PrintTableColumn
{
    double width = 0.0;
    wxString heading;
    int fillFlags = 0;

    void Set(double columnWidth, const wxString& columnHeading, int columnFill = 0);
};

// The description of a printed table (CPage::CreateTable): its grid, its rows and columns and its
// place, in page units or in inches. The table made from it is owned by it.
struct PrintTableDef
{
    static constexpr int kMaxColumns = 25;

    PrintTableDef();
    ~PrintTableDef();
    PrintTableDef(const PrintTableDef&) = delete;
    PrintTableDef& operator=(const PrintTableDef&) = delete;

    // Sets column index (0-based, below kMaxColumns).
    void SetColumn(int index, double width, const wxString& heading, int fillFlags = 0);

    int rowGrouping = 0; // a line under every row (0) or under every n-th row
    bool inInches = false;
    bool equalWidths = true;
    int headingFill = 0;
    int pointSize = 10;
    int gridPenWidth = 1;
    int columns = 2; // at most kMaxColumns
    int rows = 2;
    bool outerBorder = true;
    bool verticalLines = true;
    bool horizontalLines = true;
    bool noGrid = false;
    bool noHeading = false;
    int headingRows = 1;
    int linesPerRow = 1;
    double top = 0.0;
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0; // set when the table is made
    std::array<PrintTableColumn, kMaxColumns> column;
    std::unique_ptr<CPrintTable> table;
};
