/*
 * Shows one rating value twice, as text and as stars. Both columns read the same model column, so
 * a changed rating text changes both. One CRatingTextRenderer serves all rows: SetValue puts the
 * current cell's text in m_text, and Render paints from it.
 */
#include "ui/controls/ZQHListCtrl.h"

#include "core/prompt/UserPrompt.h"
#include "core/view/ResultListModel.h"
#include "ui/controls/ResourceArt.h"

#include <wx/dc.h>

namespace
{

constexpr int kStarsWidth = 52;
constexpr int kStarsHeight = 16;

// The stars of the row's rating text: the column shows the second column's value in pictures.
class CRatingTextRenderer : public wxDataViewCustomRenderer
{
public:
    CRatingTextRenderer() : wxDataViewCustomRenderer("string", wxDATAVIEW_CELL_INERT, wxALIGN_LEFT) {}

    bool SetValue(const wxVariant& value) override
    {
        m_text = value.GetString();
        return true;
    }
    bool GetValue(wxVariant& value) const override
    {
        value = m_text;
        return true;
    }
    wxSize GetSize() const override { return wxSize(kStarsWidth, kStarsHeight); }
    bool Render(wxRect cell, wxDC* dc, int) override
    {
        const int stars = panlark::RatingStarCountOfText(m_text);
        // A text that is no rating gives a negative count. It has to leave here, as the cast below
        // would turn -1 into a huge index.
        if (stars < 0)
            return true;
        const wxBitmap picture =
            panlark::ResourceBitmap(panlark::RatingImageIds()[static_cast<size_t>(stars)]);
        if (picture.IsOk())
            dc->DrawBitmap(picture, cell.GetTopLeft(), true);
        return true;
    }

private:
    wxString m_text;
};

} // namespace

CZQHListCtrl::CZQHListCtrl(wxWindow* parent, wxWindowID id, const wxString& firstHeading,
                           const wxString& ratingHeading, const wxString& starsHeading)
    : wxDataViewListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxDV_SINGLE | wxDV_ROW_LINES)
{
    SetName("CZQHListCtrl");
    // The two calls add store columns 0 and 1 in this order, which the Column enum relies on. The
    // qualified wxDataViewCtrl call below adds none to the store, so a row is appended with two
    // values.
    AppendTextColumn(firstHeading, wxDATAVIEW_CELL_INERT, 160);
    AppendTextColumn(ratingHeading, wxDATAVIEW_CELL_INERT, 60);
    // No column of its own in the rows: the stars are drawn from the rating text.
    wxDataViewCtrl::AppendColumn(
        new wxDataViewColumn(starsHeading, new CRatingTextRenderer, RatingTextColumn, kStarsWidth + 16));
    Bind(wxEVT_KEY_DOWN, &CZQHListCtrl::OnKeyDown, this);
}

void CZQHListCtrl::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE)
        CUserPrompt::Get().Message("You pressed the delete key", CUserPrompt::DefaultCaption(),
                                   CUserPrompt::Buttons::Ok, CUserPrompt::Icon::None);
    event.Skip();
}
