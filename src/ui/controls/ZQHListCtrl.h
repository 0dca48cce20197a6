#pragma once

#include <wx/dataview.h>

// A list whose rows carry their rating as the text of the second column: the third column shows
// the rating as zero to five stars, the same pictures as the result list's, for the texts "0" to
// "5" (blanks around them allowed) and nothing for any other text. It runs no queries. Delete
// says "You pressed the delete key", then the list handles the key as usual.
class CZQHListCtrl : public wxDataViewListCtrl
{
public:
    // The columns: the caller's two text columns, then the stars.
    enum Column
    {
        TextColumn = 0,
        RatingTextColumn = 1,
        StarsColumn = 2,
    };

    CZQHListCtrl(wxWindow* parent, wxWindowID id, const wxString& firstHeading, const wxString& ratingHeading,
                 const wxString& starsHeading);

private:
    void OnKeyDown(wxKeyEvent& event);
};
