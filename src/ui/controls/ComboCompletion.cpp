/*
 * Builds the native completing combo box, always with an edit field, and copies items between item
 * containers.
 */
#include "ui/controls/ComboCompletion.h"

#include <wx/ctrlsub.h>

CComboCompletion::CComboCompletion(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                   const wxSize& size, long style)
    : TCompletingCombo(parent, id, value, pos, size, 0, nullptr, (style & ~wxCB_READONLY) | wxCB_DROPDOWN)
{
}

int CopyComboContents(const wxItemContainer& source, wxItemContainer& target)
{
    target.Clear();
    for (unsigned i = 0; i < source.GetCount(); ++i)
    {
        // A sorted target may place the item elsewhere, so the data goes to the index Append
        // returned.
        const int index = target.Append(source.GetString(i));
        if (source.HasClientUntypedData())
            target.SetClientData(index, source.GetClientData(i));
    }
    return 0;
}
