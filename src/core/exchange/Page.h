#pragma once

#include "core/exchange/PrintState.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class CPrinter;
class CPrintRegion;
struct PrintTableDef;

// A printed page laid out by position: texts, lines, boxes, check boxes, pictures, regions and
// tables, drawn through one CPrinter. Positions are in the page's units (device pixels in the
// text mapping mode, else a 1000 x 1000 window over the printable rectangle) or, in the twin
// operations taking doubles, in inches; points are (row, column), rectangles (top, left, bottom,
// right). Each drawing operation works on a copy of the state, so only the setters change what
// later calls start from. Text operations return the next row: the bottom of the text drawn,
// plus the extra of a line spacing above 1.
class CPage
{
public:
    // The printable rectangle in device pixels. A mapping mode other than the two known becomes
    // the text mode. orientation: 0 when the device is no printer, 1 portrait, 2 landscape; the
    // page is centred on paper wider than it is laid out for.
    CPage(CPrinter& printer, int left, int top, int right, int bottom, int mapMode, int orientation = 0);
    ~CPage();
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    CPrinter& Printer() { return m_printer; }
    const PrintState& State() const { return m_state; }
    int MapMode() const { return m_mapMode; }
    double PageWidthInches() const { return m_pageWidthInches; }
    double PageHeightInches() const { return m_pageHeightInches; }

    // --- Units --------------------------------------------------------------------------------
    // Inches to units: 0 for 0 or less; truncated toward zero.
    int InchesToUnitsX(double inches) const;
    int InchesToUnitsY(double inches) const;
    // Units to inches: 0.0 below 1.
    double UnitsToInchesX(int units) const;
    double UnitsToInchesY(int units) const;

    // --- The state ----------------------------------------------------------------------------
    // Saves a copy of the state; the stack grows as needed.
    void SaveState();
    // Takes the last saved state back; nothing happens when none is saved.
    void RestoreState();
    int SavedStateCount() const { return static_cast<int>(m_saved.size()); }

    // The text printed for a value by the value operations; without one they print nothing.
    void SetValueFormatter(std::function<wxString(double)> formatter);
    // Values of 0 or less are ignored. The old spacing.
    double SetLineSpacing(double spacing);
    // An empty face only reads the face. The old face.
    wxString SetFontFace(const wxString& face = wxString());
    uint32_t SetTextColour(uint32_t colour);
    int SetPointSize(int size);
    // A positive value sets the limit, -1 restores the page's edge; anything else keeps it. The
    // old limit.
    int SetRightLimit(int units);
    double SetRightLimit(double inches);
    int SetBottomLimit(int units);
    double SetBottomLimit(double inches);
    // Where the next text on the line may start: the right edge of the last text, optionally plus
    // the widest character of its font.
    int GetNextColumn(bool plusMaxChar = false) const;
    double GetNextColumnInches(bool plusMaxChar = false) const;

    // --- Texts on the page --------------------------------------------------------------------
    // A flags argument of printtext::kKeepFlags and a size of 0 or less keep the current ones.
    // Nothing is printed when the column is right of the right limit or the row below the bottom
    // limit; the row is then returned as it came.
    int Print(int row, int column, const wxString& text, int flags = panlark::printtext::kKeepFlags,
              int size = 0);
    double Print(double row, double column, const wxString& text, int flags = panlark::printtext::kKeepFlags,
                 int size = 0);
    // Print, and the column moves to the end of the text.
    int PrintAdvance(int row, int& column, const wxString& text, int flags = panlark::printtext::kKeepFlags,
                     int size = 0);
    double PrintAdvance(double row, double& column, const wxString& text,
                        int flags = panlark::printtext::kKeepFlags, int size = 0);
    // Print of the formatter's text for the value.
    int PrintValue(int row, int column, double value, int flags = panlark::printtext::kKeepFlags,
                   int size = 0);
    double PrintValue(double row, double column, double value, int flags = panlark::printtext::kKeepFlags,
                      int size = 0);
    // A text in a rectangle of the page; nothing when it starts right of or below the limits.
    int PrintInRect(const panlark::CPrintRect& rect, const wxString& text,
                    int flags = panlark::printtext::kKeepFlags, int size = 0);
    double PrintInRect(double top, double left, double bottom, double right, const wxString& text,
                       int flags = panlark::printtext::kKeepFlags, int size = 0);
    int PrintValueInRect(const panlark::CPrintRect& rect, double value,
                         int flags = panlark::printtext::kKeepFlags, int size = 0);
    // A text turned by the angle (tenths of a degree) with its start at the rectangle's corner.
    int PrintRotated(const panlark::CPrintRect& rect, const wxString& text, int angle,
                     int flags = panlark::printtext::kKeepFlags, int size = 0);
    double PrintRotated(double top, double left, double bottom, double right, const wxString& text, int angle,
                        int flags = panlark::printtext::kKeepFlags, int size = 0);

    // --- Texts in a region: positions from its inner corner, clipped to it ----------------------
    // The height the text took in the region.
    int PrintInRegion(CPrintRegion& region, int row, int column, const wxString& text,
                      int flags = panlark::printtext::kKeepFlags, int size = 0);
    double PrintInRegion(CPrintRegion& region, double row, double column, const wxString& text,
                         int flags = panlark::printtext::kKeepFlags, int size = 0);
    int PrintValueInRegion(CPrintRegion& region, int row, int column, double value,
                           int flags = panlark::printtext::kKeepFlags, int size = 0);
    int PrintInRegionRect(CPrintRegion& region, const panlark::CPrintRect& rect, const wxString& text,
                          int flags = panlark::printtext::kKeepFlags, int size = 0);

    // --- Lines, boxes, check boxes, pictures -------------------------------------------------
    void Line(int top, int left, int bottom, int right, int penWidth = 1, int penFlags = 0);
    void Line(double top, double left, double bottom, double right, int penWidth = 1, int penFlags = 0);
    void LineInRegion(CPrintRegion& region, int top, int left, int bottom, int right, int penWidth = 1,
                      int penFlags = 0);
    void Box(const panlark::CPrintRect& rect, int penWidth = 1, int fillFlags = 0, int penFlags = 0);
    void Box(double top, double left, double bottom, double right, int penWidth = 1, int fillFlags = 0,
             int penFlags = 0);
    void BoxInRegion(CPrintRegion& region, const panlark::CPrintRect& rect, int penWidth = 1,
                     int fillFlags = 0, int penFlags = 0);
    // The label, then a square as high as its point size beside it (or the square first); a checked
    // square is filled with the fill, or crossed by its diagonals when the fill is hollow.
    void CheckBox(int row, int column, const wxString& label, bool checked, bool boxFirst = false,
                  int fillFlags = 0, int flags = panlark::printtext::kKeepFlags, int size = 0);
    void CheckBox(double row, double column, const wxString& label, bool checked, bool boxFirst = false,
                  int fillFlags = 0, int flags = panlark::printtext::kKeepFlags, int size = 0);
    // The same at an offset from the region's inner corner, on the region's background.
    void CheckBoxInRegion(CPrintRegion& region, int row, int column, const wxString& label, bool checked,
                          bool boxFirst = false, int flags = panlark::printtext::kKeepFlags, int size = 0);
    // A picture file stretched into the rectangle; a file that cannot be read is skipped.
    void PrintPicture(const wxString& path, const panlark::CPrintRect& rect);
    void PrintPicture(const wxString& path, double top, double left, double bottom, double right);

    // --- Regions and tables -------------------------------------------------------------------
    // A region owned by the page; nullptr when it does not fit the page.
    CPrintRegion* CreateRegion(int top, int left, int bottom, int right, int fillFlags = 0);
    CPrintRegion* CreateRegion(double top, double left, double bottom, double right, int fillFlags = 0);
    // A region inside another, its position from the other's inner corner.
    CPrintRegion* CreateRegion(CPrintRegion& outer, int top, int left, int bottom, int right,
                               int fillFlags = 0);
    CPrintRegion* CreateRegion(CPrintRegion& outer, double top, double left, double bottom, double right,
                               int fillFlags = 0);
    // Makes and draws the definition's table when its right edge is not beyond the right limit, and
    // stores the table's bottom in the definition (in inches when it is in inches). A definition
    // without heading row gets none.
    void CreateTable(PrintTableDef& def);
    // A text in a cell of the definition's table (nothing when the table was not made).
    int PrintTableCell(PrintTableDef& def, int row, int column, const wxString& text, int size = 0,
                       int flags = panlark::printtext::kKeepFlags);

    // --- For the regions and tables -----------------------------------------------------------
    // Draws a text in the rectangle on a copy of the state, with the flags and size (kept as
    // above), the fill (-1 keeps it) and the colour (-1 keeps it); returns the rectangle it took,
    // and the next text on the line may start at its right edge.
    panlark::CPrintRect DrawTextIn(const panlark::CPrintRect& rect, const wxString& text, int flags, int size,
                                   int fillFlags = -1, long long colour = -1);
    // The rectangle the text would take there; nothing is drawn.
    panlark::CPrintRect MeasureTextIn(const panlark::CPrintRect& rect, const wxString& text, int flags,
                                      int size);
    // The printer's drawing in page units, with the horizontal offset added.
    void DrawLineUnits(int x1, int y1, int x2, int y2, int penWidth, panlark::EPrintPen pen,
                       const panlark::CPrintRect* clip = nullptr);
    void DrawBoxUnits(const panlark::CPrintRect& rect, int penWidth, int fillFlags, panlark::EPrintPen pen,
                      const panlark::CPrintRect* clip = nullptr);
    void FillRectUnits(const panlark::CPrintRect& rect, int fillFlags);

private:
    // The next row after a text whose rectangle ended at bottom, in the given point size.
    int NextRow(int bottom, int size) const;
    panlark::CPrintRect Shifted(const panlark::CPrintRect& rect) const;
    int TextAt(const panlark::CPrintRect& rect, const wxString& text, int flags, int size);
    // The state with the text, rectangle, flags and size of a text operation.
    PrintState TextState(const panlark::CPrintRect& rect, const wxString& text, int flags, int size) const;
    CPrintRegion* AddRegion(int top, int left, int bottom, int right, int fillFlags);
    // A check box whose label is drawn on labelFill (-1: the current fill).
    void CheckBoxAt(int row, int column, const wxString& label, bool checked, bool boxFirst, int fillFlags,
                    int flags, int size, int labelFill);

    CPrinter& m_printer;
    PrintState m_state;
    std::vector<PrintState> m_saved;
    int m_mapMode;
    int m_pixelsPerInchX;
    int m_pixelsPerInchY;
    int m_lastRight = 0;
    int m_maxCharWidth = 0;
    int m_orientation;
    std::function<wxString(double)> m_formatter;
    double m_lineSpacing = 1.0;
    double m_pageWidthInches = 0.0;
    double m_pageHeightInches = 0.0;
    std::vector<std::unique_ptr<CPrintRegion>> m_regions;
};
