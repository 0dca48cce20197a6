#include "ui/controls/XInfoTip.h"

#include <wx/richtooltip.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace
{

constexpr int kShowDelayMs = 500;
constexpr int kShowTimeMs = 5500;

} // namespace

bool CXInfoTip::Create(wxWindow* parent)
{
    m_parent = parent;
    return parent != nullptr;
}

void CXInfoTip::Show(const wxString& text, const wxPoint* screenPoint)
{
    m_text = text;
    m_point = screenPoint ? *screenPoint : wxGetMousePosition();
    if (!m_parent || !m_parent->IsShownOnScreen())
        return;
    wxRichToolTip tip(wxString(), text);
    tip.SetIcon(m_icon);
    tip.SetTimeout(kShowTimeMs, kShowDelayMs);
    const wxRect at(m_parent->ScreenToClient(m_point), wxSize(1, 1));
    tip.ShowFor(m_parent, &at);
}
