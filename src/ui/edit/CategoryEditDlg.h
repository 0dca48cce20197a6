#pragma once

#include "core/edit/TagsDialogModel.h"

#include <wx/dialog.h>

#include <array>

class CAppContext;
class CComboCompletion;
class wxCheckListBox;
class wxMouseEvent;

// "Tags for This Recipe": the current recipe's tags as check boxes in the lists of four keyword
// groups and "Other", with a box and "Add" for a new tag (Enter in the box adds it). OK stores the
// checked names as the recipe's tags and shows the recipe; Cancel leaves the recipe as it was
// (panlark::CTagsDialogModel).
class CCategoryEditDlg : public wxDialog
{
public:
    enum
    {
        kCourseList = 1021,
        kSeasonList = 1022,
        kSpecialList = 1023,
        kOtherList = 1024,
        kMethodList = 1192,
        kOtherBox = 1270,
        kAddButton = 1271,
    };
    using List = panlark::CTagsDialogModel::List;

    CCategoryEditDlg(CAppContext& context, wxWindow* parent);

    panlark::CTagsDialogModel& GetModel() { return m_model; }
    wxCheckListBox* GetList(List list) const { return m_lists[list]; }
    CComboCompletion* GetOtherBox() const { return m_otherBox; }

    // The Add button, and Enter in the Other box: the typed tag checked in Other (at its top when
    // new, and the box is then emptied).
    void OnAdd();
    // OK: the checked names stored (panlark::CTagsDialogModel::Ok).
    bool TransferDataFromWindow() override;

private:
    void ShowList(List list);
    void OnListClick(List list, wxMouseEvent& event);

    panlark::CTagsDialogModel m_model;
    std::array<wxCheckListBox*, panlark::CTagsDialogModel::kListCount> m_lists{};
    CComboCompletion* m_otherBox = nullptr;
};
