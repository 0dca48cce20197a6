/*
 * Draws the program's bitmaps in code and keeps each one in a cache under its id. ResourceBitmap
 * is the way in: it answers from the cache, or else picks a builder by id, converts the image to a
 * bitmap and stores it. Square pictures come from a table that pairs an id with a painter and a
 * pixel size; strips, wide buttons, rating stars and the splash have builders of their own.
 * Painters work in design units, which Paint scales to pixels. A toolkit module empties the cache
 * at shutdown, and the id lists fix the order of groups of pictures.
 */
#include "ui/controls/ResourceArt.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/module.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

namespace panlark
{

namespace
{

using Painter = std::function<void(wxGraphicsContext&)>;

// Every picture is drawn on a 32 x 32 design grid and scaled to the size asked for.
wxImage Paint(int width, int height, double designWidth, double designHeight, const Painter& paint)
{
    // SetAlpha gives the image an alpha channel and the memset makes every pixel transparent, so
    // whatever the painter leaves untouched stays see-through.
    wxImage image(width, height);
    image.SetAlpha();
    std::memset(image.GetAlpha(), 0, static_cast<size_t>(width) * static_cast<size_t>(height));
    {
        // The context draws into its own surface and hands the pixels to the image when it is
        // destroyed. The inner block ends its life before the image is returned; without it the
        // returned image could lack the drawing.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (!gc)
            return image;
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        gc->Scale(width / designWidth, height / designHeight);
        paint(*gc);
    }
    return image;
}

wxImage PaintSquare(int size, const Painter& paint)
{
    return Paint(size, size, 32.0, 32.0, paint);
}

// A lightness of 100 leaves the colour as it is and lower values darken it. The calls here pass 50
// to 70, to get an outline or text line that matches its fill.
wxColour Shade(const wxColour& colour, int lightness)
{
    return colour.ChangeLightness(lightness);
}

// Sets the brush and pen but draws nothing. Both stay in the context for every later shape until
// something replaces them, so the order of calls within a painter matters.
void Fill(wxGraphicsContext& gc, const wxColour& fill, const wxColour& line, double width)
{
    gc.SetBrush(wxBrush(fill));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(line).Width(width)));
}

// A fill shading from one colour at (x1, y1) to another at (x2, y2), and a line of that width.
void GradientFill(wxGraphicsContext& gc, double x1, double y1, double x2, double y2, const wxColour& from,
                  const wxColour& to, const wxColour& line, double width)
{
    // The gradient's end points are in the painter's coordinates, not relative to a shape. Shapes
    // drawn one after another with this brush therefore share one continuous shading.
    gc.SetBrush(gc.CreateLinearGradientBrush(x1, y1, x2, y2, from, to));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(line).Width(width)));
}

// Leaves its round-capped pen in the context and does not touch the brush. A filled shape drawn
// afterwards gets this pen as its outline unless NoPen or another pen is set first.
void Line(wxGraphicsContext& gc, const wxColour& colour, double width, double x1, double y1, double x2,
          double y2)
{
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(colour).Width(width).Cap(wxCAP_ROUND)));
    gc.StrokeLine(x1, y1, x2, y2);
}

void NoPen(wxGraphicsContext& gc)
{
    gc.SetPen(*wxTRANSPARENT_PEN);
}

// ---- shapes shared by several pictures ----

void RecipeCard(wxGraphicsContext& gc, double x, double y, double w, double h, const wxColour& paper,
                const wxColour& band)
{
    Fill(gc, paper, wxColour(90, 80, 70), 1.2);
    gc.DrawRoundedRectangle(x, y, w, h, 1.5);
    NoPen(gc);
    gc.SetBrush(wxBrush(band));
    // The inset of 0.6 is half the outline's width of 1.2, so the band fills the card up to the
    // outline's inner edge without painting over it.
    gc.DrawRectangle(x + 0.6, y + 0.6, w - 1.2, h * 0.22);
    for (int i = 1; i <= 3; ++i)
    {
        const double ly = y + h * 0.22 + i * (h * 0.78) / 4.2;
        Line(gc, wxColour(150, 170, 200), 1.0, x + 2.5, ly, x + w - 2.5, ly);
    }
}

void Globe(wxGraphicsContext& gc, double cx, double cy, double r)
{
    // The gradient starts from a point up and left of the centre, which makes the light spot of a
    // ball. Line widths are fractions of r, so a small globe keeps the same look as a large one.
    gc.SetBrush(gc.CreateRadialGradientBrush(cx - r / 3, cy - r / 3, cx, cy, r, wxColour(140, 200, 255),
                                             wxColour(30, 100, 200)));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(20, 60, 130)).Width(r / 8)));
    gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    // The brush has to be cleared before the inner ellipse is drawn, or that ellipse would cover
    // the shaded ball instead of only outlining a meridian.
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(230, 245, 255)).Width(r / 10)));
    gc.DrawEllipse(cx - r * 0.45, cy - r, r * 0.9, 2 * r);
    gc.StrokeLine(cx - r, cy, cx + r, cy);
    // At half the radius above or below the centre the circle is 0.866 r wide to each side, so
    // 0.85 r ends the two parallels just inside the rim.
    gc.StrokeLine(cx - r * 0.85, cy - r * 0.5, cx + r * 0.85, cy - r * 0.5);
    gc.StrokeLine(cx - r * 0.85, cy + r * 0.5, cx + r * 0.85, cy + r * 0.5);
}

// The corner points lie in a square of side size whose top left is (x, y), but the stroke reaches
// past it by half its width. For size 24 the stroke is 5.33 wide, so allow about 2.7 units around.
void CheckMark(wxGraphicsContext& gc, double x, double y, double size, const wxColour& colour)
{
    wxGraphicsPath path = gc.CreatePath();
    path.MoveToPoint(x, y + size * 0.55);
    path.AddLineToPoint(x + size * 0.38, y + size);
    path.AddLineToPoint(x + size, y);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(colour).Width(size / 4.5).Cap(wxCAP_ROUND).Join(wxJOIN_ROUND)));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.StrokePath(path);
}

void Cart(wxGraphicsContext& gc, double x, double y, double s, const wxColour& body)
{
    // s is the cart's width; the picture is drawn in a box s wide and 0.8 s high.
    wxGraphicsPath basket = gc.CreatePath();
    // With the values ShoppingItem passes (x 1, y 4, s 30), the basket runs from x = 6.4 to 31 and
    // the wheels end at y = 28.6, so the cart just fits the 32-unit grid.
    basket.MoveToPoint(x + s * 0.18, y + s * 0.12);
    basket.AddLineToPoint(x + s, y + s * 0.12);
    basket.AddLineToPoint(x + s * 0.88, y + s * 0.52);
    basket.AddLineToPoint(x + s * 0.28, y + s * 0.52);
    basket.CloseSubpath();
    gc.SetBrush(wxBrush(body));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(Shade(body, 55)).Width(s / 16).Join(wxJOIN_ROUND)));
    gc.DrawPath(basket);
    // The handle starts at the box's top left corner and meets the basket's upper left one. The
    // next two lines carry the frame down from the basket and along above the wheels.
    Line(gc, wxColour(60, 60, 60), s / 14, x, y, x + s * 0.18, y + s * 0.12);
    Line(gc, wxColour(60, 60, 60), s / 14, x + s * 0.28, y + s * 0.52, x + s * 0.32, y + s * 0.64);
    Line(gc, wxColour(60, 60, 60), s / 14, x + s * 0.32, y + s * 0.64, x + s * 0.9, y + s * 0.64);
    gc.SetBrush(wxBrush(wxColour(40, 40, 40)));
    // The last Line left its grey pen set; without this the wheels would get an outline and grow
    // larger.
    NoPen(gc);
    gc.DrawEllipse(x + s * 0.3, y + s * 0.68, s * 0.14, s * 0.14);
    gc.DrawEllipse(x + s * 0.76, y + s * 0.68, s * 0.14, s * 0.14);
}

void CalendarPage(wxGraphicsContext& gc, double x, double y, double w, double h)
{
    Fill(gc, *wxWHITE, wxColour(80, 80, 90), 1.2);
    gc.DrawRoundedRectangle(x, y, w, h, 2);
    NoPen(gc);
    gc.SetBrush(wxBrush(wxColour(210, 50, 50)));
    gc.DrawRectangle(x + 0.6, y + 0.6, w - 1.2, h * 0.24);
    gc.SetBrush(wxBrush(wxColour(120, 120, 130)));
    // The 6 leaves a margin of 3 on both sides of the four columns. For w = 22 a cell is 4 wide
    // and its day box 2.5, the rest being the gap to the next one.
    const double cell = (w - 6) / 4;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            gc.DrawRectangle(x + 3 + col * cell + 0.5, y + h * 0.34 + row * (h * 0.2), cell - 1.5, h * 0.13);
    // The two binding rings stick out 1.5 above y, and their round caps a little more, so a caller
    // must leave room above the page.
    Line(gc, wxColour(70, 70, 70), 1.6, x + w * 0.28, y - 1.5, x + w * 0.28, y + 3);
    Line(gc, wxColour(70, 70, 70), 1.6, x + w * 0.72, y - 1.5, x + w * 0.72, y + 3);
}

void Apple(wxGraphicsContext& gc, double cx, double cy, double r)
{
    wxGraphicsPath path = gc.CreatePath();
    // The outline starts in the dip at the top and runs down the right side, along the bottom and
    // up the left, mirrored about cx. The control points lie as far out as 1.35 r, but the curve
    // itself stays just under r from cx, so r is close to the apple's half width.
    path.MoveToPoint(cx, cy - r * 0.55);
    path.AddCurveToPoint(cx + r * 0.9, cy - r * 1.05, cx + r * 1.35, cy + r * 0.2, cx + r * 0.55,
                         cy + r * 0.95);
    path.AddCurveToPoint(cx + r * 0.3, cy + r * 1.15, cx - r * 0.3, cy + r * 1.15, cx - r * 0.55,
                         cy + r * 0.95);
    path.AddCurveToPoint(cx - r * 1.35, cy + r * 0.2, cx - r * 0.9, cy - r * 1.05, cx, cy - r * 0.55);
    gc.SetBrush(gc.CreateRadialGradientBrush(cx - r * 0.4, cy - r * 0.3, cx, cy, r * 1.3,
                                             wxColour(255, 120, 100), wxColour(190, 20, 20)));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(120, 10, 10)).Width(r / 10)));
    gc.DrawPath(path);
    // The stem starts exactly in the dip where the outline begins and is drawn after the body, so
    // that it stands in front of the skin.
    Line(gc, wxColour(100, 60, 20), r / 6, cx, cy - r * 0.55, cx + r * 0.1, cy - r * 1.0);
    wxGraphicsPath leaf = gc.CreatePath();
    leaf.MoveToPoint(cx + r * 0.1, cy - r * 0.8);
    leaf.AddQuadCurveToPoint(cx + r * 0.5, cy - r * 1.25, cx + r * 0.85, cy - r * 0.95);
    leaf.AddQuadCurveToPoint(cx + r * 0.5, cy - r * 0.6, cx + r * 0.1, cy - r * 0.8);
    gc.SetBrush(wxBrush(wxColour(70, 160, 60)));
    NoPen(gc);
    gc.FillPath(leaf);
}

// Unlike the shapes above, the pot has fixed coordinates on the 32-unit grid. A caller that wants
// it elsewhere or smaller moves and scales the context first, as AboutPicture and SplashPicture
// do.
void Pot(wxGraphicsContext& gc)
{
    // steam
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (double x : {11.0, 16.0, 21.0})
    {
        wxGraphicsPath steam = gc.CreatePath();
        steam.MoveToPoint(x, 10);
        // The two control points lie on opposite sides of x, which bends the wisp into an S; with
        // both on one side it would be a plain bow.
        steam.AddCurveToPoint(x - 2, 8, x + 2, 6, x, 3);
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(110, 110, 125)).Width(1.6).Cap(wxCAP_ROUND)));
        gc.StrokePath(steam);
    }
    // One gradient from x = 5 to 27 serves both the body and the lid, so their shading lines up
    // although the lid is wider.
    GradientFill(gc, 5, 0, 27, 0, wxColour(90, 95, 105), wxColour(200, 205, 215), wxColour(50, 50, 60), 1.2);
    gc.DrawRoundedRectangle(6, 14, 20, 14, 3);
    gc.DrawRoundedRectangle(4, 11.5, 24, 3.5, 1.5);
    Line(gc, wxColour(50, 50, 60), 2.2, 1.5, 17, 6, 17);
    Line(gc, wxColour(50, 50, 60), 2.2, 26, 17, 30.5, 17);
}

void Plate(wxGraphicsContext& gc)
{
    gc.SetBrush(gc.CreateRadialGradientBrush(16, 16, 16, 16, 11, *wxWHITE, wxColour(205, 210, 220)));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(100, 100, 115)).Width(1.1)));
    gc.DrawEllipse(6, 6, 20, 20);
    // The inner ring is only an outline. With the plate's brush still set it would be filled and
    // hide nothing visibly, but the shading would be painted twice.
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.DrawEllipse(9.5, 9.5, 13, 13);
    // a carrot on the plate, the main ingredient
    wxGraphicsPath carrot = gc.CreatePath();
    // The carrot is a thin triangle with its point at the lower left. Its leaves are drawn
    // afterwards from the middle of the short upper side, so they sit on top of it.
    carrot.MoveToPoint(12, 20);
    carrot.AddLineToPoint(19.5, 12);
    carrot.AddLineToPoint(21, 14);
    carrot.CloseSubpath();
    gc.SetBrush(wxBrush(wxColour(240, 130, 30)));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(180, 80, 10)).Width(0.8)));
    gc.DrawPath(carrot);
    Line(gc, wxColour(60, 150, 50), 1.3, 20.2, 13, 22.5, 10.2);
    Line(gc, wxColour(60, 150, 50), 1.3, 20.2, 13, 23.2, 12.2);
    // fork and knife beside it
    Line(gc, wxColour(120, 120, 130), 1.6, 3, 9, 3, 27);
    Line(gc, wxColour(120, 120, 130), 0.9, 1.8, 5, 1.8, 10);
    Line(gc, wxColour(120, 120, 130), 0.9, 4.2, 5, 4.2, 10);
    Line(gc, wxColour(120, 120, 130), 2.0, 29, 5, 29, 27);
}

void CardBox(wxGraphicsContext& gc)
{
    // cards standing in the box
    RecipeCard(gc, 7, 4, 15, 14, *wxWHITE, wxColour(220, 70, 60));
    RecipeCard(gc, 11, 7, 15, 13, wxColour(255, 250, 215), wxColour(70, 140, 210));
    // the wooden box
    GradientFill(gc, 0, 14, 0, 29, wxColour(200, 140, 80), wxColour(140, 85, 40), wxColour(90, 50, 20), 1.2);
    gc.DrawRoundedRectangle(3, 15, 26, 14, 2);
    gc.SetBrush(wxBrush(wxColour(230, 200, 120)));
    gc.DrawRoundedRectangle(12, 19, 8, 3, 1);
}

void Magnifier(wxGraphicsContext& gc, double cx, double cy, double r)
{
    // The handle comes first so that the lens covers its round start. It begins 0.7 r right and
    // down of the centre, about 0.99 r away, which is right on the rim. In the toolbar's picture
    // (centre 13, r 8.5) it ends at 27.45 both ways.
    Line(gc, wxColour(90, 60, 30), r / 2.3, cx + r * 0.7, cy + r * 0.7, cx + r * 1.7, cy + r * 1.7);
    gc.SetBrush(gc.CreateRadialGradientBrush(cx - r / 3, cy - r / 3, cx, cy, r, wxColour(235, 248, 255),
                                             wxColour(150, 200, 235)));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(60, 60, 70)).Width(r / 4)));
    gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
}

void Envelope(wxGraphicsContext& gc)
{
    Fill(gc, wxColour(255, 252, 235), wxColour(110, 90, 60), 1.3);
    gc.DrawRoundedRectangle(3, 8, 26, 17, 1.5);
    wxGraphicsPath flap = gc.CreatePath();
    flap.MoveToPoint(3.5, 9);
    flap.AddLineToPoint(16, 18);
    flap.AddLineToPoint(28.5, 9);
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Strokes the flap with the pen that Fill set for the body, so both have the same line. The
    // path stays open because the envelope's top edge already closes it.
    gc.StrokePath(flap);
}

// A handheld organiser with a green screen written on by its stylus, and four round keys.
void Organiser(wxGraphicsContext& gc)
{
    // The horizontal gradient makes the case look rounded from left to right. The body ends at x =
    // 24, which leaves the strip to its right for the stylus drawn last.
    GradientFill(gc, 6, 0, 24, 0, wxColour(95, 100, 110), wxColour(55, 58, 66), wxColour(35, 35, 40), 1.1);
    gc.DrawRoundedRectangle(6, 2, 18, 28, 3.5);
    Fill(gc, wxColour(176, 196, 150), wxColour(60, 70, 50), 0.8);
    gc.DrawRectangle(8.5, 5, 13, 14);
    Line(gc, wxColour(70, 85, 60), 0.9, 10, 8.5, 17, 8.5);
    Line(gc, wxColour(70, 85, 60), 0.9, 10, 11.5, 19, 11.5);
    Line(gc, wxColour(70, 85, 60), 0.9, 10, 14.5, 15, 14.5);
    gc.SetBrush(wxBrush(wxColour(200, 205, 215)));
    NoPen(gc);
    for (double x : {8.5, 12.5, 16.5, 20.5})
        gc.DrawEllipse(x - 1.5, 23, 3, 3);
    Line(gc, wxColour(210, 190, 120), 1.4, 26, 4, 28.5, 24);
}

// A pocket computer: a silver body, a blue screen of coloured tiles and a round navigation key.
void PocketComputer(wxGraphicsContext& gc)
{
    GradientFill(gc, 5, 0, 27, 0, wxColour(225, 228, 235), wxColour(150, 155, 165), wxColour(70, 72, 80),
                 1.1);
    gc.DrawRoundedRectangle(6, 2, 20, 28, 4);
    Fill(gc, wxColour(40, 90, 170), wxColour(25, 40, 80), 0.8);
    gc.DrawRectangle(8.5, 5, 15, 16);
    const wxColour tiles[4] = {wxColour(230, 90, 60), wxColour(120, 200, 80), wxColour(70, 170, 230),
                               wxColour(250, 200, 60)};
    NoPen(gc);
    for (int i = 0; i < 4; ++i)
    {
        gc.SetBrush(wxBrush(tiles[i]));
        // The remainder gives the column and the whole-number division the row of a 2 x 2 block.
        // Tile 3 is column 1, row 1, and lands at (16.5, 13.5); all four stay inside the screen
        // drawn before them.
        gc.DrawRectangle(10 + (i % 2) * 6.5, 7 + (i / 2) * 6.5, 5, 5);
    }
    Fill(gc, wxColour(190, 195, 205), wxColour(80, 82, 90), 0.9);
    gc.DrawEllipse(13.5, 22.5, 5, 5);
}

void Printer(wxGraphicsContext& gc)
{
    // Order gives the depth: the blank sheet goes behind the body, which covers its lower end from
    // y = 12, and the printed sheet is drawn over the body's front as if coming out of it.
    Fill(gc, *wxWHITE, wxColour(80, 80, 80), 1.1);
    gc.DrawRectangle(9, 3, 14, 10);
    GradientFill(gc, 0, 12, 0, 25, wxColour(180, 185, 195), wxColour(110, 115, 125), wxColour(60, 60, 70),
                 1.2);
    gc.DrawRoundedRectangle(3, 12, 26, 12, 2.5);
    Fill(gc, *wxWHITE, wxColour(80, 80, 80), 1.1);
    gc.DrawRectangle(8, 20, 16, 9);
    Line(gc, wxColour(150, 150, 150), 1, 10.5, 23.5, 21.5, 23.5);
    Line(gc, wxColour(150, 150, 150), 1, 10.5, 26, 19, 26);
    gc.SetBrush(wxBrush(wxColour(60, 200, 60)));
    NoPen(gc);
    gc.DrawEllipse(24, 15, 2.5, 2.5);
}

void PlusBadge(wxGraphicsContext& gc, double cx, double cy, double r)
{
    gc.SetBrush(wxBrush(wxColour(40, 160, 60)));
    // The white ring separates the badge from the picture beneath it, so the badge must be drawn
    // after that picture, as the toolbar painters do.
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(*wxWHITE).Width(r / 4)));
    gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    Line(gc, *wxWHITE, r / 2.6, cx - r * 0.55, cy, cx + r * 0.55, cy);
    Line(gc, *wxWHITE, r / 2.6, cx, cy - r * 0.55, cx, cy + r * 0.55);
}

void Arrow(wxGraphicsContext& gc, bool right)
{
    wxGraphicsPath path = gc.CreatePath();
    const double dir = right ? 1 : -1;
    // Mirrors x about the grid's middle when the arrow points left: the tip at 29 moves to 3 and
    // the tail at 4 to 28. For a right arrow the value comes back unchanged. The gradient below
    // runs from top to bottom and so needs no mirroring.
    auto X = [&](double x) { return 16 + dir * (x - 16); };
    path.MoveToPoint(X(4), 12);
    path.AddLineToPoint(X(17), 12);
    path.AddLineToPoint(X(17), 5);
    path.AddLineToPoint(X(29), 16);
    path.AddLineToPoint(X(17), 27);
    path.AddLineToPoint(X(17), 20);
    path.AddLineToPoint(X(4), 20);
    path.CloseSubpath();
    gc.SetBrush(gc.CreateLinearGradientBrush(0, 5, 0, 27, wxColour(110, 190, 255), wxColour(20, 100, 200)));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(15, 60, 130)).Width(1.3).Join(wxJOIN_ROUND)));
    gc.DrawPath(path);
}

void People(wxGraphicsContext& gc)
{
    const wxColour colours[2] = {wxColour(230, 120, 40), wxColour(60, 130, 210)};
    const double xs[2] = {11, 21};
    // The second figure stands 2 units lower and overlaps the first between x = 14 and 18. Being
    // drawn later, it appears in front.
    for (int i = 0; i < 2; ++i)
    {
        gc.SetBrush(wxBrush(colours[i]));
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(Shade(colours[i], 50)).Width(1)));
        gc.DrawEllipse(xs[i] - 4, 6 + i * 2, 8, 8);
        gc.DrawRoundedRectangle(xs[i] - 7, 15 + i * 2, 14, 12, 5);
    }
}

// ---- the pictures by id ----

void ViewHighlight(wxGraphicsContext& gc)
{
    GradientFill(gc, 0, 0, 0, 32, wxColour(255, 244, 200), wxColour(255, 205, 110), wxColour(225, 150, 40),
                 1.2);
    gc.DrawRoundedRectangle(0.8, 0.8, 30.4, 30.4, 5);
}

// This and the next four functions fix the place and colours of a shared shape, which gives them
// the plain one-argument form that both Selected and the picture table accept.
void RecipesView(wxGraphicsContext& gc)
{
    RecipeCard(gc, 5, 7, 22, 18, *wxWHITE, wxColour(220, 70, 60));
}
void ShoppingView(wxGraphicsContext& gc)
{
    Cart(gc, 3, 6, 26, wxColour(90, 170, 80));
}
void CalendarView(wxGraphicsContext& gc)
{
    CalendarPage(gc, 5, 6, 22, 21);
}
void NutrientsView(wxGraphicsContext& gc)
{
    Apple(gc, 16, 17, 10);
}
void WebView(wxGraphicsContext& gc)
{
    Globe(gc, 16, 16, 11);
}

Painter Selected(void (*symbol)(wxGraphicsContext&))
{
    // The symbol is a pointer to an ordinary function, so the copy held by the painter stays valid
    // for as long as the table does. The panel has to be painted first, since it would cover the
    // symbol otherwise.
    return [symbol](wxGraphicsContext& gc)
    {
        ViewHighlight(gc);
        symbol(gc);
    };
}

// A small recipe card of the result list: its colour, and a red check when it is marked.
Painter SmallCard(const wxColour& paper, bool globe, bool checked)
{
    // Everything is captured by value because the painter is stored and runs long after this call
    // has returned; a reference to paper would be dangling by then.
    return [=](wxGraphicsContext& gc)
    {
        Fill(gc, paper, wxColour(80, 70, 60), 2.0);
        gc.DrawRoundedRectangle(2, 6, 28, 21, 2.5);
        Line(gc, Shade(paper, 70), 2.0, 7, 13, 25, 13);
        Line(gc, Shade(paper, 70), 2.0, 7, 18, 25, 18);
        Line(gc, Shade(paper, 70), 2.0, 7, 23, 19, 23);
        if (globe)
            Globe(gc, 22, 19, 7);
        // The check comes last so that it lies over both the card and the globe.
        if (checked)
            CheckMark(gc, 12, 1, 19, wxColour(220, 20, 20));
    };
}

// The filter button's pictures: a stack of cards (all recipes), a clock (the date filters) and, for
// the keyword button, a key.
void CardStack(wxGraphicsContext& gc)
{
    // Back to front, each card 4 units further left and 6 lower than the one before, so the bands
    // of the rear cards stay visible.
    RecipeCard(gc, 9, 2, 21, 16, wxColour(255, 250, 215), wxColour(70, 140, 210));
    RecipeCard(gc, 5, 8, 21, 16, wxColour(250, 245, 235), wxColour(110, 190, 100));
    RecipeCard(gc, 1, 14, 21, 16, *wxWHITE, wxColour(220, 70, 60));
}

void Clock(wxGraphicsContext& gc)
{
    gc.SetBrush(gc.CreateRadialGradientBrush(13, 12, 16, 16, 14, *wxWHITE, wxColour(215, 225, 240)));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(40, 70, 130)).Width(2.6)));
    gc.DrawEllipse(2.5, 2.5, 27, 27);
    for (int hour = 0; hour < 12; hour += 3)
    {
        // An hour is 30 degrees, and the step of 3 hours gives four marks. Sine goes to x and
        // minus cosine to y because y grows downwards and hour 0 is at the top. Hour 3 is 90
        // degrees: its mark runs from (25.5, 16) to (27.5, 16).
        const double angle = hour * M_PI / 6;
        Line(gc, wxColour(40, 70, 130), 1.8, 16 + 9.5 * std::sin(angle), 16 - 9.5 * std::cos(angle),
             16 + 11.5 * std::sin(angle), 16 - 11.5 * std::cos(angle));
    }
    Line(gc, wxColour(30, 30, 30), 2.6, 16, 16, 16, 8);
    Line(gc, wxColour(30, 30, 30), 2.2, 16, 16, 22, 19);
    Line(gc, wxColour(200, 30, 30), 1.0, 16, 16, 10, 24);
}

void Key(wxGraphicsContext& gc)
{
    const wxColour brass(215, 170, 50);
    const wxColour edge(130, 90, 20);
    // The dark line is laid down first and a narrower brass one over it, which leaves a border 1
    // unit wide on each side. The other order would hide the brass.
    Line(gc, edge, 5.5, 14, 18, 29, 18);
    Line(gc, brass, 3.5, 14, 18, 29, 18);
    Line(gc, edge, 3.0, 24, 19, 24, 25);
    Line(gc, edge, 3.0, 28, 19, 28, 24);
    gc.SetBrush(gc.CreateRadialGradientBrush(6, 14, 9, 18, 9, wxColour(250, 220, 120), brass));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(edge).Width(1.8)));
    gc.DrawEllipse(1.5, 10, 16, 16);
    // The hole in the key's bow is painted white and not cut out, so it stays white on a
    // background of another colour.
    gc.SetBrush(*wxWHITE);
    gc.DrawEllipse(5.5, 15, 5, 6);
}

// A five-pointed star centred at (cx, cy): its points lie outer from the centre, the corners between
// them inner.
wxGraphicsPath StarPath(wxGraphicsContext& gc, double cx, double cy, double outer, double inner)
{
    wxGraphicsPath path = gc.CreatePath();
    for (int i = 0; i < 10; ++i)
    {
        const double radius = i % 2 == 0 ? outer : inner;
        // Starts straight up at -90 degrees and turns 36 degrees a step, with even steps on the
        // outer radius and odd ones on the inner. For the centre (16, 17) and outer 14.5 the first
        // point is (16, 2.5). The function only builds the path; the caller sets the brush and pen
        // and draws it.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double x = cx + radius * std::cos(angle);
        const double y = cy + radius * std::sin(angle);
        if (i == 0)
            path.MoveToPoint(x, y);
        else
            path.AddLineToPoint(x, y);
    }
    path.CloseSubpath();
    return path;
}

// One star of a rating picture, gold from top to bottom.
void RatingStar(wxGraphicsContext& gc, double cx, double cy, double r)
{
    // The inner radius is a fixed part of the outer one, so the star keeps its shape at any size.
    const wxGraphicsPath path = StarPath(gc, cx, cy, r, r * 0.42);
    gc.SetBrush(gc.CreateLinearGradientBrush(cx, cy - r, cx, cy + r, wxColour(255, 235, 110),
                                             wxColour(240, 165, 10)));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(170, 100, 0)).Width(0.9).Join(wxJOIN_ROUND)));
    gc.DrawPath(path);
}

// A rating picture, 52 x 16: that many stars from the left; none for 0.
wxImage RatingStars(int stars)
{
    return Paint(52, 16, 52.0, 16.0,
                 [stars](wxGraphicsContext& gc)
                 {
                     // Star centres are 10.4 apart. The fifth lies at 46.8 and reaches 51.9, just
                     // inside the 52-unit width, so five is the most that fit. With 0 the loop
                     // does not run and the picture stays fully transparent.
                     for (int i = 0; i < stars; ++i)
                         RatingStar(gc, 5.2 + 10.4 * i, 8.4, 5.1);
                 });
}

void HeadingBar(wxGraphicsContext& gc, const wxColour& colour)
{
    gc.SetBrush(wxBrush(colour));
    NoPen(gc);
    gc.DrawRoundedRectangle(3, 9, 26, 14, 3);
    Line(gc, *wxWHITE, 2.4, 8, 16, 24, 16);
}

void Heading(wxGraphicsContext& gc)
{
    HeadingBar(gc, wxColour(60, 90, 160));
}

void ChainLink(wxGraphicsContext& gc, bool linked)
{
    const wxColour colour = linked ? wxColour(40, 150, 60) : wxColour(150, 150, 150);
    // Both rings must be outlines only, or the second would cover the part of the first that it
    // crosses.
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(colour).Width(3.2)));
    if (linked)
    {
        // The linked rings span 3 to 19 and 13 to 29 and so overlap by 6 units. The unlinked ones
        // end at 15 and start at 17 and are shifted by 2 units in height, so that they read as
        // apart even at 16 pixels.
        gc.DrawRoundedRectangle(3, 11, 16, 10, 5);
        gc.DrawRoundedRectangle(13, 11, 16, 10, 5);
    }
    else
    {
        gc.DrawRoundedRectangle(2, 12, 13, 10, 5);
        gc.DrawRoundedRectangle(17, 10, 13, 10, 5);
    }
}

// The recipe editor's buttons: a heading switch, up and down arrows, and a measure-system badge.
Painter HeadingSwitch(bool on)
{
    return [on](wxGraphicsContext& gc)
    { HeadingBar(gc, on ? wxColour(60, 90, 160) : wxColour(170, 180, 200)); };
}

Painter VerticalArrow(bool up)
{
    return [up](wxGraphicsContext& gc)
    {
        // Turns the picture about its middle: the last call applies to the points first, so the
        // centre goes to the origin, is rotated there and moved back. With y growing downwards a
        // negative angle turns the right arrow upwards. Rotating without the moves would swing it
        // off the grid.
        gc.Translate(16, 16);
        gc.Rotate(up ? -M_PI / 2 : M_PI / 2);
        gc.Translate(-16, -16);
        Arrow(gc, true);
    };
}

Painter MeasureBadge(const wxString& text, const wxColour& colour)
{
    // The text and colour are copied into the painter because the arguments are gone by the time
    // it runs.
    return [text, colour](wxGraphicsContext& gc)
    {
        gc.SetBrush(wxBrush(colour));
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(Shade(colour, 60)).Width(1.2)));
        gc.DrawRoundedRectangle(2, 5, 28, 22, 5);
        // The font has to be set before the text is measured, since GetTextExtent uses the current
        // one. The measured size then centres the text on (16, 16), whatever font the desktop
        // supplies.
        gc.SetFont(wxFont(wxFontInfo(13).Family(wxFONTFAMILY_SWISS).Bold()), *wxWHITE);
        double width = 0;
        double height = 0;
        gc.GetTextExtent(text, &width, &height);
        gc.DrawText(text, 16 - width / 2, 16 - height / 2);
    };
}

Painter ShoppingItem(bool highlighted)
{
    return [=](wxGraphicsContext& gc)
    {
        if (highlighted)
        {
            // The highlight fills the whole grid and goes down before the cart, which is the same
            // in both states.
            gc.SetBrush(wxBrush(wxColour(255, 225, 90)));
            NoPen(gc);
            gc.DrawRoundedRectangle(0, 0, 32, 32, 5);
        }
        Cart(gc, 1, 4, 30, wxColour(90, 170, 80));
    };
}

void TabEdit(wxGraphicsContext& gc)
{
    wxGraphicsPath pencil = gc.CreatePath();
    pencil.MoveToPoint(6, 22);
    pencil.AddLineToPoint(21, 7);
    pencil.AddLineToPoint(25, 11);
    pencil.AddLineToPoint(10, 26);
    pencil.AddLineToPoint(5, 27);
    pencil.CloseSubpath();
    gc.SetBrush(wxBrush(wxColour(245, 190, 40)));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(120, 80, 10)).Width(1.8).Join(wxJOIN_ROUND)));
    gc.DrawPath(pencil);
    // The eraser is drawn after the pencil and covers its upper end. The pen stays the pencil's,
    // so the outline matches.
    gc.SetBrush(wxBrush(wxColour(230, 110, 120)));
    gc.DrawRoundedRectangle(21, 4, 6, 6, 1);
}

void TabNotes(wxGraphicsContext& gc)
{
    // Strong enough to read at 16 x 16 on a light tab.
    Fill(gc, wxColour(255, 222, 80), wxColour(120, 85, 15), 2.4);
    gc.DrawRectangle(5, 3, 22, 26);
    for (int i = 0; i < 4; ++i)
        Line(gc, wxColour(120, 85, 15), 2.2, 9, 9.5 + i * 5, 23, 9.5 + i * 5);
}

void TabNutrition(wxGraphicsContext& gc)
{
    Apple(gc, 16, 17, 11);
}

void TabView(wxGraphicsContext& gc)
{
    gc.SetBrush(wxBrush(*wxWHITE));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(40, 70, 120)).Width(2.2)));
    wxGraphicsPath eye = gc.CreatePath();
    eye.MoveToPoint(2, 16);
    // A quadratic curve goes only halfway towards its control point. From y = 16 with the control
    // at 3 it peaks at 9.5, and the lower lid reaches 22.5, so the iris between 11 and 21 fits
    // inside the eye.
    eye.AddQuadCurveToPoint(16, 3, 30, 16);
    eye.AddQuadCurveToPoint(16, 29, 2, 16);
    gc.DrawPath(eye);
    // The white of the eye, the iris and the pupil are stacked in this order; each would be hidden
    // by the one before it if drawn earlier.
    gc.SetBrush(wxBrush(wxColour(40, 110, 190)));
    NoPen(gc);
    gc.DrawEllipse(11, 11, 10, 10);
    gc.SetBrush(wxBrush(wxColour(10, 20, 40)));
    gc.DrawEllipse(14, 14, 4, 4);
}

// ---- the web view's bar ----

// A closed path through the points, in the brush and pen set.
void Polygon(wxGraphicsContext& gc, std::initializer_list<wxPoint2DDouble> points)
{
    wxGraphicsPath path = gc.CreatePath();
    bool first = true;
    for (const wxPoint2DDouble& point : points)
    {
        // The first point only opens the path. The closing call draws the last side, so callers do
        // not repeat the first point.
        if (first)
            path.MoveToPoint(point);
        else
            path.AddLineToPoint(point);
        first = false;
    }
    path.CloseSubpath();
    gc.DrawPath(path);
}

void RefreshArrow(wxGraphicsContext& gc)
{
    // Most of a circle, run clockwise, with the arrowhead at its end.
    const wxColour green(40, 140, 60);
    // The angles are in radians and grow clockwise because y grows downwards. The arc runs from
    // about 20 to 309 degrees, which leaves a gap of some 71 degrees for the arrowhead.
    const double cx = 16, cy = 16, r = 10, start = 0.35, end = 5.4;
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(green).Width(4)));
    wxGraphicsPath arc = gc.CreatePath();
    arc.AddArc(cx, cy, r, start, end, true);
    gc.StrokePath(arc);
    const double x = cx + r * std::cos(end), y = cy + r * std::sin(end);
    const double tx = -std::sin(end), ty = std::cos(end); // the way the arc runs at its end
    wxGraphicsPath head = gc.CreatePath();
    // The tip lies 7 units ahead of the arc's end along its direction, and the two base corners 6
    // units to either side of it. At the end angle 5.4 the arc stops near (22.3, 8.3) and the tip
    // comes to about (27.8, 12.7). The head follows if the arc's angles change.
    head.MoveToPoint(x + 7 * tx, y + 7 * ty);
    head.AddLineToPoint(x - 6 * ty, y + 6 * tx);
    head.AddLineToPoint(x + 6 * ty, y - 6 * tx);
    head.CloseSubpath();
    gc.SetBrush(wxBrush(green));
    NoPen(gc);
    gc.FillPath(head);
}

void House(wxGraphicsContext& gc)
{
    // Roof, walls and door are drawn in that order. The walls start at y = 15, one unit above the
    // roof's base, and so cover the outline there; the door needs the wall behind it.
    Fill(gc, wxColour(215, 70, 55), wxColour(120, 30, 20), 1.5);
    Polygon(gc, {{2, 16}, {16, 3}, {30, 16}});
    Fill(gc, wxColour(250, 235, 200), wxColour(120, 90, 50), 1.5);
    gc.DrawRectangle(7, 15, 18, 14);
    Fill(gc, wxColour(120, 80, 40), wxColour(80, 50, 20), 1);
    gc.DrawRectangle(13.5, 20, 5, 9);
}

void SideArrows(wxGraphicsContext& gc)
{
    const wxColour blue(30, 90, 170);
    Line(gc, blue, 3, 6, 16, 26, 16);
    gc.SetBrush(wxBrush(blue));
    NoPen(gc);
    // One formula gives both heads. For -1 the tip is at x = 1 and the base at 9, for 1 they are
    // at 31 and 23. The shaft from 6 to 26 runs into both, so no gap shows.
    for (const double dir : {-1.0, 1.0})
        Polygon(gc, {{16 + dir * 15, 16}, {16 + dir * 7, 8}, {16 + dir * 7, 24}});
}

void ImportTray(wxGraphicsContext& gc)
{
    Fill(gc, wxColour(230, 230, 235), wxColour(90, 95, 110), 1.8);
    gc.DrawRoundedRectangle(3, 19, 26, 10, 2);
    Fill(gc, wxColour(60, 170, 80), wxColour(20, 90, 35), 1.3);
    // Seven points of a downward arrow whose tip at y = 23 lies below the tray's top edge at 19.
    // It is drawn after the tray and so appears to enter it.
    Polygon(gc, {{12, 2}, {20, 2}, {20, 12}, {26, 12}, {16, 23}, {6, 12}, {12, 12}});
}

void Star(wxGraphicsContext& gc)
{
    // The centre is at 17 and not 16 because a five-pointed star reaches less far down than up.
    // With an outer radius of 14.5 it spans 2.5 to about 28.7, which looks centred in the picture.
    const wxGraphicsPath star = StarPath(gc, 16, 17, 14.5, 6);
    Fill(gc, wxColour(250, 200, 40), wxColour(170, 110, 0), 1.5);
    gc.DrawPath(star);
}

// The post check's stars: lit (gold) and unlit (an empty outline).
void UnlitStar(wxGraphicsContext& gc)
{
    // Uses the same figures as Star, so swapping the lit and unlit pictures changes the colour and
    // not the outline. Keep the two in step.
    const wxGraphicsPath star = StarPath(gc, 16, 17, 14.5, 6);
    Fill(gc, wxColour(235, 235, 235), wxColour(150, 150, 150), 1.5);
    gc.DrawPath(star);
}

// The post check's marks of an area: complete (a green check) and incomplete (a red cross).
void AreaComplete(wxGraphicsContext& gc)
{
    CheckMark(gc, 4, 5, 24, wxColour(30, 150, 50));
}

void AreaIncomplete(wxGraphicsContext& gc)
{
    Line(gc, wxColour(210, 30, 30), 5, 7, 7, 25, 25);
    Line(gc, wxColour(210, 30, 30), 5, 25, 7, 7, 25);
}

Painter AddressBar(bool shown)
{
    return [shown](wxGraphicsContext& gc)
    {
        Fill(gc, *wxWHITE, wxColour(90, 95, 110), 1.8);
        gc.DrawRoundedRectangle(2, 6, 28, 12, 2);
        Line(gc, wxColour(30, 90, 170), 2, 6, 12, 18, 12);
        // With -1 the chevron's ends are at y = 28 and its middle at 22, so it points up; with 1
        // they trade places and it points down.
        const double dir = shown ? -1 : 1;
        wxGraphicsPath chevron = gc.CreatePath();
        chevron.MoveToPoint(10, 25 - dir * 3);
        chevron.AddLineToPoint(16, 25 + dir * 3);
        chevron.AddLineToPoint(22, 25 - dir * 3);
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(30, 90, 170)).Width(3).Cap(wxCAP_ROUND)));
        gc.StrokePath(chevron);
    };
}

void Heart(wxGraphicsContext& gc)
{
    wxGraphicsPath heart = gc.CreatePath();
    // Runs from the bottom point up the left side to the notch at (16, 11) and back down the
    // right. The right half mirrors the left about x = 16, so a change to one needs the matching
    // change to the other.
    heart.MoveToPoint(16, 28);
    heart.AddCurveToPoint(2, 18, 2, 6, 10, 6);
    heart.AddCurveToPoint(13, 6, 15, 8, 16, 11);
    heart.AddCurveToPoint(17, 8, 19, 6, 22, 6);
    heart.AddCurveToPoint(30, 6, 30, 18, 16, 28);
    heart.CloseSubpath();
    Fill(gc, wxColour(225, 60, 80), wxColour(130, 20, 35), 1.5);
    gc.DrawPath(heart);
}

// The eleven toolbar pictures, in button order.
const std::vector<Painter>& ToolbarPainters()
{
    // The position in this list is the position in the strip, so moving an entry changes which
    // button gets which picture. The list is built once, on the first call.
    static const std::vector<Painter> painters = {
        [](wxGraphicsContext& gc) { CardBox(gc); },
        [](wxGraphicsContext& gc) { Magnifier(gc, 13, 13, 8.5); },
        [](wxGraphicsContext& gc) { Envelope(gc); },
        [](wxGraphicsContext& gc) { Printer(gc); },
        [](wxGraphicsContext& gc)
        {
            RecipeCard(gc, 3, 6, 22, 19, *wxWHITE, wxColour(220, 70, 60));
            PlusBadge(gc, 24, 24, 6.5);
        },
        [](wxGraphicsContext& gc)
        {
            Cart(gc, 2, 6, 24, wxColour(90, 170, 80));
            PlusBadge(gc, 25, 24, 6.5);
        },
        [](wxGraphicsContext& gc)
        {
            CalendarPage(gc, 3, 5, 21, 20);
            PlusBadge(gc, 25, 24, 6.5);
        },
        [](wxGraphicsContext& gc) { Arrow(gc, false); },
        [](wxGraphicsContext& gc) { Arrow(gc, true); },
        [](wxGraphicsContext& gc)
        {
            RecipeCard(gc, 2, 8, 20, 18, *wxWHITE, wxColour(220, 70, 60));
            Globe(gc, 23, 10, 7.5);
        },
        [](wxGraphicsContext& gc) { People(gc); },
    };
    return painters;
}

wxImage ToolbarStrip(int kind)
{
    const auto& painters = ToolbarPainters();
    const int count = static_cast<int>(painters.size());
    // One row of 32-pixel cells, so eleven painters give a strip 352 pixels wide. Its alpha is
    // cleared as in Paint.
    wxImage strip(32 * count, 32);
    strip.SetAlpha();
    std::memset(strip.GetAlpha(), 0, static_cast<size_t>(strip.GetWidth()) * 32u);
    for (int i = 0; i < count; ++i)
    {
        wxImage image = PaintSquare(32, painters[static_cast<size_t>(i)]);
        // Both variants are made from the finished picture, so hot and disabled buttons cannot
        // differ in shape from the normal ones. Any kind other than these two keeps the picture as
        // drawn.
        if (kind == bmp::ToolbarHot)
            image = image.ChangeLightness(115);
        else if (kind == bmp::ToolbarDisabled)
            image = image.ConvertToDisabled();
        // The composing mode takes account of the alpha of both the picture and the strip, so the
        // picture's soft edges stay soft on the transparent ground.
        strip.Paste(image, 32 * i, 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
    }
    return strip;
}

wxImage ExpandButton(bool pagesExpanded)
{
    // A 10 x 52 grip with a chevron: pointing right brings the list back, left hides it.
    return Paint(
        10, 52, 10, 52,
        [pagesExpanded](wxGraphicsContext& gc)
        {
            GradientFill(gc, 0, 0, 10, 0, wxColour(250, 250, 252), wxColour(200, 205, 215),
                         wxColour(140, 145, 160), 1);
            gc.DrawRoundedRectangle(0.5, 0.5, 9, 51, 3);
            // With 1 the chevrons' tips are at x = 7 and they point right; with -1 the tips are at
            // 3 and they point left.
            const double dir = pagesExpanded ? 1 : -1;
            for (double y : {20.0, 28.0})
            {
                wxGraphicsPath chevron = gc.CreatePath();
                chevron.MoveToPoint(5 - 2 * dir, y - 3);
                chevron.AddLineToPoint(5 + 2 * dir, y);
                chevron.AddLineToPoint(5 - 2 * dir, y + 3);
                gc.SetBrush(*wxTRANSPARENT_BRUSH);
                gc.SetPen(gc.CreatePen(
                    wxGraphicsPenInfo(wxColour(50, 70, 120)).Width(1.6).Cap(wxCAP_ROUND).Join(wxJOIN_ROUND)));
                gc.StrokePath(chevron);
            }
        });
}

// The shopping page's buttons, 70 x 20: a picture and a word. Combine shows two short lists
// joining into one (highlighted while the button is down), Clear a list struck through.
wxImage ShoppingButton(int id)
{
    return Paint(70, 20, 70, 20,
                 [id](wxGraphicsContext& gc)
                 {
                     // ClearList is the one id that draws the struck list. Every other id gives
                     // the Combine picture, and CombineDown adds a yellow ground that has to be
                     // painted before the lines.
                     const bool clear = id == bmp::ClearList;
                     const wxColour ink = clear ? wxColour(170, 40, 30) : wxColour(40, 90, 160);
                     if (id == bmp::CombineDown)
                     {
                         gc.SetBrush(wxBrush(wxColour(255, 225, 90)));
                         NoPen(gc);
                         gc.DrawRoundedRectangle(1, 1, 18, 18, 3);
                     }
                     if (clear)
                     {
                         for (double y : {5.0, 10.0, 15.0})
                             Line(gc, wxColour(110, 110, 110), 1.6, 4, y, 16, y);
                         // The strike is drawn after the three grey lines so that it crosses over
                         // them.
                         Line(gc, ink, 2.2, 3, 16, 17, 4);
                     }
                     else
                     {
                         Line(gc, ink, 1.6, 3, 5, 8, 5);
                         Line(gc, ink, 1.6, 3, 15, 8, 15);
                         Line(gc, ink, 1.6, 8, 5, 12, 10);
                         Line(gc, ink, 1.6, 8, 15, 12, 10);
                         Line(gc, ink, 1.8, 12, 10, 17, 10);
                     }
                     // The word has the 48 pixels right of the picture; a wide desktop font is
                     // made smaller rather than cut at the button's edge.
                     const wxString word = clear ? "Clear" : "Combine";
                     double width = 0;
                     double height = 0;
                     // Tries 8 points and goes down by half a point until the word is at most 48
                     // wide. Each size is set before it is measured. If even 5 points is too wide
                     // the loop ends there, and the word is drawn at that size with its own
                     // measured width.
                     for (double points = 8; points >= 5; points -= 0.5)
                     {
                         gc.SetFont(wxFont(wxFontInfo(points).Bold()), wxColour(30, 30, 30));
                         gc.GetTextExtent(word, &width, &height);
                         if (width <= 48)
                             break;
                     }
                     // Centres the word in the 50 units right of the picture. A word of the full
                     // 48 starts at 21 and ends at 69, which leaves 1 unit at both ends.
                     gc.DrawText(word, 20 + (50 - width) / 2, (20 - height) / 2);
                 });
}

void ProgramIconPainter(wxGraphicsContext& gc)
{
    GradientFill(gc, 0, 0, 0, 32, wxColour(255, 190, 90), wxColour(230, 110, 30), wxColour(170, 70, 10), 1.2);
    gc.DrawRoundedRectangle(1, 1, 30, 30, 6);
    RecipeCard(gc, 6, 8, 20, 17, *wxWHITE, wxColour(60, 140, 70));
}

// The about box's picture: the recipe box on the program's warm panel, a pot steaming beside it.
void AboutPicture(wxGraphicsContext& gc)
{
    GradientFill(gc, 0, 0, 0, 32, wxColour(255, 200, 110), wxColour(230, 110, 30), wxColour(170, 70, 10),
                 0.6);
    gc.DrawRoundedRectangle(0.5, 0.5, 31, 31, 5);
    // Each small picture is drawn between a push and a pop, or the pot would inherit the box's
    // offset and scale. Translate comes before Scale, so the offsets count in this picture's own
    // units: the box fills 2 to 24.4 across, and the pot 17 to 31.4.
    gc.PushState();
    gc.Translate(2, 3);
    gc.Scale(0.7, 0.7);
    CardBox(gc);
    gc.PopState();
    gc.PushState();
    gc.Translate(17, 15);
    gc.Scale(0.45, 0.45);
    Pot(gc);
    gc.PopState();
}

// The tips' light bulb.
void LightBulb(wxGraphicsContext& gc)
{
    gc.SetBrush(
        gc.CreateRadialGradientBrush(14, 10, 16, 12, 11, wxColour(255, 255, 210), wxColour(250, 215, 60)));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(160, 120, 20)).Width(1.3)));
    wxGraphicsPath bulb = gc.CreatePath();
    bulb.MoveToPoint(11, 21);
    // The left side rises from the neck to the top and the right side mirrors it about x = 16. The
    // socket is drawn later, just below the neck at y = 21.
    bulb.AddCurveToPoint(11, 17, 5, 15, 5, 10.5);
    bulb.AddCurveToPoint(5, 5, 10, 1.5, 16, 1.5);
    bulb.AddCurveToPoint(22, 1.5, 27, 5, 27, 10.5);
    bulb.AddCurveToPoint(27, 15, 21, 17, 21, 21);
    bulb.CloseSubpath();
    gc.DrawPath(bulb);
    Line(gc, wxColour(200, 140, 30), 1.1, 13, 20, 14.5, 12);
    Line(gc, wxColour(200, 140, 30), 1.1, 19, 20, 17.5, 12);
    GradientFill(gc, 0, 21, 0, 29, wxColour(200, 200, 210), wxColour(120, 120, 130), wxColour(80, 80, 90), 1);
    gc.DrawRoundedRectangle(11, 21.5, 10, 7, 1.5);
    Line(gc, wxColour(80, 80, 90), 1, 11.5, 24, 20.5, 24);
    Line(gc, wxColour(80, 80, 90), 1, 11.5, 26.5, 20.5, 26.5);
    gc.SetBrush(wxBrush(wxColour(80, 80, 90)));
    NoPen(gc);
    gc.DrawEllipse(14, 28, 4, 3);
}

// The start-up picture: a rounded card on the splash screen's transparent colour, which cuts the
// window to the card's shape. The lower middle and right stay plain for the version and progress
// texts the splash screen writes there.
wxImage SplashPicture()
{
    constexpr int width = 620;
    constexpr int height = 400;
    wxImage image(width, height);
    // The picture has no alpha channel; this colour stands for the transparent part. It must be
    // laid down before the context is created, because the context starts from the image's pixels
    // at that moment. If no context can be made, this plain ground is what is returned.
    image.SetRGB(wxRect(0, 0, width, height), 255, 255, 239);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (!gc)
        return image;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);

    gc->SetBrush(
        gc->CreateLinearGradientBrush(0, 0, 0, height, wxColour(255, 252, 240), wxColour(246, 236, 212)));
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(wxColour(170, 120, 60)).Width(2)));
    gc->DrawRoundedRectangle(3, 3, width - 6, height - 6, 26);

    // the picture panel on the left
    gc->SetBrush(
        gc->CreateLinearGradientBrush(0, 0, 0, height, wxColour(255, 190, 90), wxColour(225, 105, 30)));
    gc->SetPen(*wxTRANSPARENT_PEN);
    wxGraphicsPath panel = gc->CreatePath();
    panel.AddRoundedRectangle(14, 14, 196, height - 28, 18);
    gc->FillPath(panel);
    // The caller's x and y are pixels because the move comes before the scaling, and the saved
    // state is restored so that the texts below are not scaled. CardBox at 4.4 spans about 53 to
    // 168 across, inside the panel that runs from 14 to 210.
    auto drawAt = [&gc](double x, double y, double scale, void (*paint)(wxGraphicsContext&))
    {
        gc->PushState();
        gc->Translate(x, y);
        gc->Scale(scale, scale);
        paint(*gc);
        gc->PopState();
    };
    drawAt(40, 40, 4.4, CardBox);
    drawAt(52, 210, 3.8, Pot);

    // the name and what it is for
    wxFont title(wxFontInfo(40).Family(wxFONTFAMILY_SWISS).Bold());
    gc->SetFont(title, wxColour(150, 70, 20));
    gc->DrawText("Panlark", 236, 60);
    wxFont tagline(wxFontInfo(13).Family(wxFONTFAMILY_SWISS).Italic());
    gc->SetFont(tagline, wxColour(110, 90, 70));
    gc->DrawText("Recipes, meal plans and shopping lists", 238, 140);
    Line(*gc, wxColour(215, 170, 110), 2, 236, 200, width - 30, 200);
    // Destroying the context writes the drawing to the image, so it has to happen before the
    // return. The drawAt lambda refers to the same pointer and must not be called after this.
    gc.reset();
    return image;
}

// One square picture. The painter is only stored here and runs when ResourceBitmap first needs the
// id; size is the side in pixels, while the painter keeps to the 32-unit grid.
struct Entry
{
    int id;
    Painter paint;
    int size;
};

// The square pictures: 32 x 32 for the bar, 16 x 16 for the lists and the tabs.
const std::map<int, Entry>& SquarePictures()
{
    // The table is filled by a lambda that runs once, on the first call, and is constant
    // afterwards. No picture is drawn while it is being filled.
    static const std::map<int, Entry> table = []
    {
        std::map<int, Entry> t;
        // Assigns through the key, so adding an id a second time would silently replace the
        // earlier picture.
        auto add = [&t](int id, Painter paint, int size) { t[id] = Entry{id, std::move(paint), size}; };
        // the five views, selected and normal
        add(245, Selected(RecipesView), 32);
        add(248, Selected(ShoppingView), 32);
        add(283, Selected(CalendarView), 32);
        add(266, Selected(NutrientsView), 32);
        add(418, Selected(WebView), 32);
        add(284, RecipesView, 32);
        add(285, ShoppingView, 32);
        add(286, CalendarView, 32);
        add(287, NutrientsView, 32);
        add(417, WebView, 32);
        add(291, Pot, 32);
        add(292, Plate, 32);
        add(247, CardBox, 32);
        // recipe cards by colour: white, white with a globe, olive, green, grey, purple, yellow
        const wxColour papers[7] = {*wxWHITE,
                                    *wxWHITE,
                                    wxColour(170, 170, 80),
                                    wxColour(110, 200, 110),
                                    wxColour(175, 175, 175),
                                    wxColour(180, 130, 220),
                                    wxColour(255, 230, 90)};
        // These two lists run parallel to papers: index 3 is the green card, with id 147 plain and
        // 148 checked. A new colour needs an entry at the same index in all three, and the loop's
        // bound raised.
        const int plain[7] = {362, 361, 130, 147, 136, 143, 138};
        const int checked[7] = {358, 359, 131, 148, 135, 142, 137};
        for (int i = 0; i < 7; ++i)
        {
            add(plain[i], SmallCard(papers[i], i == 1, false), 16);
            add(checked[i], SmallCard(papers[i], i == 1, true), 16);
        }
        add(175, Heading, 16);
        add(297, CardStack, 16);
        add(295, SmallCard(*wxWHITE, false, true), 16);
        add(312, Clock, 16);
        add(380, Key, 16);
        add(
            272, [](wxGraphicsContext& gc) { ChainLink(gc, false); }, 16);
        add(
            270, [](wxGraphicsContext& gc) { ChainLink(gc, true); }, 16);
        add(356, ShoppingItem(false), 16);
        add(357, ShoppingItem(true), 16);
        add(275, TabEdit, 16);
        add(274, TabNotes, 16);
        add(276, TabNutrition, 16);
        add(277, TabView, 16);
        // the web view's bar: each button's picture, shown alike hovered or not
        for (int id : {507, 508})
            add(
                id, [](wxGraphicsContext& gc) { Arrow(gc, false); }, 16);
        for (int id : {514, 513})
            add(
                id, [](wxGraphicsContext& gc) { Arrow(gc, true); }, 16);
        for (int id : {520, 519})
            add(id, RefreshArrow, 16);
        for (int id : {516, 373})
            add(id, House, 16);
        for (int id : {510, 509})
            add(id, SideArrows, 16);
        for (int id : {497, 496})
            add(id, ImportTray, 16);
        for (int id : {500, 501})
            add(id, Star, 16);
        add(406, AreaComplete, 16);
        add(407, AreaIncomplete, 16);
        add(409, Star, 16);
        add(410, UnlitStar, 16);
        // the rating dialog's stars, lit and not
        add(209, Star, 24);
        add(210, UnlitStar, 24);
        add(505, AddressBar(true), 16);
        add(506, AddressBar(false), 16);
        for (int id : {512, 511})
            add(id, Heart, 16);
        add(
            444, [](wxGraphicsContext& gc) { ChainLink(gc, true); }, 16);
        add(365, People, 16);
        add(397, HeadingSwitch(true), 16);
        add(396, HeadingSwitch(false), 16);
        for (int id : {301, 300})
            add(id, VerticalArrow(true), 16);
        for (int id : {302, 299})
            add(id, VerticalArrow(false), 16);
        add(363, MeasureBadge("US", wxColour(60, 110, 190)), 16);
        add(364, MeasureBadge("M", wxColour(40, 150, 90)), 16);
        // The same painter serves two sizes here and four more in ProgramIcons, so the program's
        // icon is changed in one place.
        add(488, ProgramIconPainter, 24);
        add(bmp::About, AboutPicture, 96);
        add(bmp::DidYouKnow, LightBulb, 32);
        add(bmp::ProgramIcon, ProgramIconPainter, 32);
        // the handheld publishing's device toggles
        add(464, Organiser, 32);
        add(462, PocketComputer, 32);
        return t;
    }();
    return table;
}

} // namespace

// Each id here has a 32-pixel entry in SquarePictures. An id added to this list needs one too,
// since ResourceBitmap gives an empty bitmap for an id it does not know.
const std::vector<int>& LargeImageIds()
{
    static const std::vector<int> ids = {245, 248, 283, 266, 418, 284, 285, 286, 287, 417, 291, 292, 247};
    return ids;
}

// All of these have 16-pixel entries. The first seven are the plain cards and the next seven the
// checked ones in the same colour order, so a card's checked picture is 7 places further on: green
// is at 3 and at 10.
const std::vector<int>& SmallImageIds()
{
    static const std::vector<int> ids = {362, 361, 130, 147, 136, 143, 138, 358, 359, 131,
                                         148, 135, 142, 137, 175, 272, 270, 356, 357};
    return ids;
}

// The place in this list is the number of stars drawn: 263 gives none and 258 gives five. The ids
// are not in numeric order, so the count cannot be worked out from the id, and sorting the list
// would change the pictures.
const std::vector<int>& RatingImageIds()
{
    static const std::vector<int> ids = {263, 259, 260, 261, 262, 258};
    return ids;
}

// Each of these has a 16-pixel entry in SquarePictures, so the tab pictures share one size.
const std::vector<int>& TabImageIds()
{
    static const std::vector<int> ids = {275, 274, 276, 277};
    return ids;
}

namespace
{

// Shared by ResourceBitmap, which fills it, and the module below, which empties it. As a local
// static it exists from its first use, whatever order other statics are set up in.
std::map<int, wxBitmap>& BitmapCache()
{
    static std::map<int, wxBitmap> cache;
    return cache;
}

// The drawn bitmaps go before the toolkit shuts down, not after it with the other statics.
class CResourceArtModule : public wxModule
{
public:
    // There is nothing to prepare, because the cache fills on demand; returning true lets the
    // toolkit's start-up go on.
    bool OnInit() override { return true; }
    void OnExit() override { BitmapCache().clear(); }

private:
    wxDECLARE_DYNAMIC_CLASS(CResourceArtModule);
};

// Registers the class with the toolkit, which then finds the module, creates it and calls OnInit
// and OnExit by itself. Nothing else refers to the class, so without this line the cache would not
// be cleared in time.
wxIMPLEMENT_DYNAMIC_CLASS(CResourceArtModule, wxModule);

} // namespace

wxBitmap ResourceBitmap(int id)
{
    // A bitmap is drawn on the first request for its id and shared after that. Copies of a
    // wxBitmap refer to the same data, so returning one by value costs little.
    auto& cache = BitmapCache();
    if (auto found = cache.find(id); found != cache.end())
        return found->second;

    wxImage image;
    if (id == bmp::ToolbarNormal || id == bmp::ToolbarHot || id == bmp::ToolbarDisabled)
        image = ToolbarStrip(id);
    else if (id == bmp::ExpandShowPages || id == bmp::ExpandShowList)
        image = ExpandButton(id == bmp::ExpandShowPages);
    else if (id == bmp::ClearList || id == bmp::CombineDown || id == bmp::CombineUp)
        image = ShoppingButton(id);
    else if (id == bmp::Splash)
        image = SplashPicture();
    else if (const auto rating = std::find(RatingImageIds().begin(), RatingImageIds().end(), id);
             rating != RatingImageIds().end())
        image = RatingStars(static_cast<int>(rating - RatingImageIds().begin()));
    else if (const auto& pictures = SquarePictures(); pictures.count(id))
    {
        // The count in the condition has already shown that the id is present, so at does not
        // throw here.
        const Entry& entry = pictures.at(id);
        image = PaintSquare(entry.size, entry.paint);
    }
    // An id that matched no branch leaves the image empty. The caller gets an invalid bitmap, and
    // nothing is stored for that id.
    if (!image.IsOk())
        return wxBitmap();
    wxBitmap bitmap(image);
    cache[id] = bitmap;
    return bitmap;
}

wxIconBundle ProgramIcons()
{
    wxIconBundle icons;
    // Each size is drawn afresh from the design and not scaled from another, so edges stay sharp:
    // the factor is 0.5 for 16 pixels and 2 for 64. These icons do not pass through the cache, so
    // each call draws all four again.
    for (int size : {16, 32, 48, 64})
    {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(PaintSquare(size, ProgramIconPainter)));
        icons.AddIcon(icon);
    }
    return icons;
}

} // namespace panlark
