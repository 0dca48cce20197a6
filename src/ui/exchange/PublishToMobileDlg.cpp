/*
 * Gathers a folder and a set of ticks and hands them to CHandheldPublishing, which does the
 * writing. The constructor builds three framed groups and binds the handlers; the values come
 * later, in OnInitDialog. The application settings are the shared state: the folder buttons work
 * on them at once, while a folder typed by hand and the device toggles reach them in OnOK. The
 * dialog closes with wxID_OK only when publishing reports success.
 */
#include "ui/exchange/PublishToMobileDlg.h"

#include "core/app/AppContext.h"
#include "core/exchange/HandheldPublishing.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

// The device pictures of the toggles.
constexpr int kPalmIcon = 464;
constexpr int kWindowsMobileIcon = 462;

// Makes one device button. In check box mode a click flips the state and leaves it there, so OnOK
// can read it later with GetCheck. Nothing links the two buttons: both, one or neither may be
// down.
CButtonST* DeviceToggle(wxWindow* parent, const wxString& caption, int icon)
{
    auto* button = new CButtonST(parent, wxID_ANY, caption);
    button->SetCheckBoxMode(true);
    button->SetFlat(false);
    button->SetBitmaps(icon, wxNullColour);
    // Room for the picture beside the whole caption, which the button draws with a margin of its own.
    button->SetMinSize(button->GetBestSize() + wxSize(24, 8));
    return button;
}

} // namespace

// The rows are taken by value and moved into m_rows, so the dialog publishes from its own list and
// the caller's may change or go away meanwhile.
CPublishToMobileDlg::CPublishToMobileDlg(wxWindow* parent, CAppContext& context,
                                         std::vector<panlark::CSelectedRecipe> rows)
    : wxDialog(parent, wxID_ANY, "Publish to Mobile Device"), m_context(context), m_rows(std::move(rows))
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* folderBox = new wxStaticBoxSizer(wxVERTICAL, this, "Mobile device folder");
    // The controls of a group are children of its static box, not of the dialog, as
    // wxStaticBoxSizer expects; the sizer only places them.
    wxWindow* folderFrame = folderBox->GetStaticBox();
    wxSizer* folderContents = panlark::BoxContents(folderBox);
    folderContents->Add(
        new wxStaticText(folderFrame, wxID_ANY,
                         "Recipes are saved into this folder; your device's synchronization software "
                         "copies them to the device."),
        wxSizerFlags().Border(wxALL, 4));
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    m_folderEdit = new wxTextCtrl(folderFrame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(320, -1));
    // Proportion 1 gives the edit all the spare width of the row; the two buttons keep their own
    // size.
    folderRow->Add(m_folderEdit, wxSizerFlags(1).CentreVertical());
    auto* browse =
        new wxButton(folderFrame, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    folderRow->Add(browse, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
    auto* autoFolder =
        new wxButton(folderFrame, wxID_ANY, "Auto", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    folderRow->Add(autoFolder, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
    folderContents->Add(folderRow, wxSizerFlags().Expand().Border(wxALL, 4));
    m_clearFirst =
        new wxCheckBox(folderFrame, wxID_ANY, "First, clear previously saved recipes (recommended)");
    folderContents->Add(m_clearFirst, wxSizerFlags().Border(wxALL, 4));
    top->Add(folderBox, wxSizerFlags().Expand().Border(wxALL, 10));

    auto* whatBox = new wxStaticBoxSizer(wxVERTICAL, this, "Publish");
    wxWindow* whatFrame = whatBox->GetStaticBox();
    wxSizer* whatContents = panlark::BoxContents(whatBox);
    m_selectedRecipes = new wxCheckBox(whatFrame, wxID_ANY, "Selected recipes from recipe results window");
    m_shoppingList = new wxCheckBox(whatFrame, wxID_ANY, "Current Shopping List");
    m_markedRecipes = new wxCheckBox(whatFrame, wxID_ANY, "Marked Recipes");
    m_mealPlan = new wxCheckBox(whatFrame, wxID_ANY, "Any recipes on your meal plan for next 14 days");
    for (wxCheckBox* box : {m_selectedRecipes, m_shoppingList, m_markedRecipes, m_mealPlan})
        whatContents->Add(box, wxSizerFlags().Border(wxALL, 4));
    // Hidden before SetSizerAndFit, so the sizer leaves no gap for it. OnInitDialog does not tick
    // this box and OnOK does not read it.
    m_markedRecipes->Hide();
    top->Add(whatBox, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));

    auto* deviceBox = new wxStaticBoxSizer(wxVERTICAL, this, "Your device");
    wxWindow* deviceFrame = deviceBox->GetStaticBox();
    wxSizer* deviceContents = panlark::BoxContents(deviceBox);
    deviceContents->Add(
        new wxStaticText(deviceFrame, wxID_ANY,
                         "Choose the kind of device you have; it needs the Panlark Mobile Software."),
        wxSizerFlags().Border(wxALL, 4));
    auto* devices = new wxBoxSizer(wxHORIZONTAL);
    m_palmButton = DeviceToggle(deviceFrame, "Palm OS Compatible", kPalmIcon);
    m_windowsMobileButton = DeviceToggle(deviceFrame, "Windows Mobile", kWindowsMobileIcon);
    devices->Add(m_palmButton, wxSizerFlags().Border(wxALL, 4));
    devices->Add(m_windowsMobileButton, wxSizerFlags().Border(wxALL, 4));
    devices->AddStretchSpacer();
    auto* links = new wxBoxSizer(wxVERTICAL);
    auto* software = new wxButton(deviceFrame, wxID_ANY, "Panlark Mobile Software");
    auto* store = new wxButton(deviceFrame, wxID_ANY, "Shop for Handheld Devices");
    links->Add(software, wxSizerFlags().Expand().Border(wxBOTTOM, 4));
    links->Add(store, wxSizerFlags().Expand());
    devices->Add(links, wxSizerFlags().CentreVertical().Border(wxALL, 4));
    deviceContents->Add(devices, wxSizerFlags().Expand().Border(wxBOTTOM, 4));
    top->Add(deviceBox, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "Publish to Mobile Device");
    ok->SetDefault();
    buttons->Add(ok);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), wxSizerFlags().Border(wxLEFT, 8));
    top->Add(buttons, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
    SetSizerAndFit(top);
    CentreOnParent();

    // Neither of the two dialog handlers calls Skip, so they take the place of wxDialog's own
    // handling: the OK button closes the dialog only through OnOK. Cancel is not bound here and
    // keeps its standard behaviour.
    Bind(wxEVT_INIT_DIALOG, &CPublishToMobileDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CPublishToMobileDlg::OnOK, this, wxID_OK);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseFolder(); });
    autoFolder->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAutoFolder(); });
    software->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMobileSoftware(); });
    store->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeviceStore(); });
}

void CPublishToMobileDlg::OnInitDialog(wxInitDialogEvent&)
{
    CApplicationSettings& settings = m_context.Settings();
    m_palmButton->SetCheck(settings.SPalm);
    m_windowsMobileButton->SetCheck(settings.SWin);
    // These four start ticked each time the dialog is initialised; unlike the device toggles,
    // their last state is not taken from the settings.
    for (wxCheckBox* box : {m_mealPlan, m_clearFirst, m_selectedRecipes, m_shoppingList})
        box->SetValue(true);
    // The edit is filled only after PrepareFolders has had the settings, so it shows MobileDir as
    // that call leaves it.
    panlark::CHandheldPublishing::PrepareFolders(settings);
    m_folderEdit->ChangeValue(settings.MobileDir);
}

// Starts the picker from the text now in the edit, even one typed and not yet stored. A picked
// folder goes into the settings straight away, so Cancel does not take it back.
void CPublishToMobileDlg::OnBrowseFolder()
{
    const wxString folder = m_context.BrowseForFolder("Pick a Directory", m_folderEdit->GetValue());
    // NoFolder() is the answer for nothing picked; the edit and the settings then stay as they
    // were.
    if (folder == CUserPrompt::NoFolder())
        return;
    m_folderEdit->ChangeValue(folder);
    m_context.Settings().MobileDir = folder;
}

// Lets DetectFolder work on the settings, then copies MobileDir back into the edit. A folder typed
// there but not yet stored is therefore replaced, whatever the detection came to.
void CPublishToMobileDlg::OnAutoFolder()
{
    panlark::CHandheldPublishing::DetectFolder(m_context.Settings());
    m_folderEdit->ChangeValue(m_context.Settings().MobileDir);
}

void CPublishToMobileDlg::OnMobileSoftware()
{
    m_context.Hooks().OpenInUserBrowser(m_context.Settings().Site().Address() + "/software");
}

void CPublishToMobileDlg::OnDeviceStore()
{
    m_context.Hooks().OpenInUserBrowser(m_context.Settings().Site().Address() + "/devices");
}

// Stores the toggles and the folder before publishing, so the settings hold them even when
// publishing fails and the user then cancels. The toggles are not among the choices handed over;
// only the four ticks are.
void CPublishToMobileDlg::OnOK(wxCommandEvent&)
{
    CApplicationSettings& settings = m_context.Settings();
    settings.SPalm = m_palmButton->GetCheck() != 0;
    settings.SWin = m_windowsMobileButton->GetCheck() != 0;
    panlark::CHandheldChoices choices;
    choices.clearFirst = m_clearFirst->GetValue();
    choices.selectedRecipes = m_selectedRecipes->GetValue();
    choices.shoppingList = m_shoppingList->GetValue();
    choices.mealPlan = m_mealPlan->GetValue();
    // The folder as typed is the one the dialog shows next time.
    settings.MobileDir = m_folderEdit->GetValue();
    // On false the dialog stays open with its controls untouched, so the user can change the
    // folder or the ticks and press the button again.
    if (!panlark::CHandheldPublishing(m_context, m_rows).PublishToBothFolders(settings.MobileDir, choices))
        return;
    // EndDialog passes the code on only for a modal dialog and merely hides a modeless one, so the
    // code is also set by itself.
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
