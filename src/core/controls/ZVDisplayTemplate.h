#pragma once

#include <wx/string.h>

// The name of a display template, kept for a window that shows recipes through one; empty until
// set.
class CZVDisplayTemplate
{
public:
    virtual ~CZVDisplayTemplate() = default;

    wxString m_strName;
};
