#pragma once

#include <wx/panel.h>

// The "Email Format" page: made with the options sheet's pages but never shown in it.
class CPropPageServerPreferences : public wxPanel
{
public:
    explicit CPropPageServerPreferences(wxWindow* parent);
};
