#include "core/settings/ApplicationSettings.h"

#include "core/files/FileUtils.h"
#include "core/prompt/UserPrompt.h"
#include "core/settings/RecipeSite.h"
#include "core/settings/RegistryStore.h"
#include "core/settings/RegistryValues.h"
#include "core/settings/SecretStore.h"
#include "core/settings/SettingNames.h"
#include "core/support/SupportDB.h"

#include <wx/stdpaths.h>

#include <algorithm>
#include <string>

using Settings = CApplicationSettings;

namespace
{

// How a stored number becomes a member.
enum class NumberRule
{
    Plain,
    Low16,              // the low 16 bits as a signed number
    ZeroBecomes,        // 0 takes the replacement; a negative number stays
    NotPositiveBecomes, // 0 or less takes the replacement
};

struct NumberSetting
{
    unsigned id;
    int Settings::*member;
    int defaultValue;
    NumberRule rule = NumberRule::Plain;
    int replacement = 0;
};

// How a stored number becomes a flag.
enum class FlagRule
{
    NotZero,
    ExactlyOne,
};

struct FlagSetting
{
    unsigned id;
    bool Settings::*member;
    int defaultValue;
    FlagRule rule;
};

struct UrlSetting
{
    unsigned id;
    wxString Settings::*member;
};

// Each setting's default and load rule, declared once; Load and Save both go by these tables.
const NumberSetting kColumnWidths[] = {
    {IDS_iColIngW1, &Settings::iColIngW1, 0},
    {IDS_iColIngW2, &Settings::iColIngW2, 0},
    {IDS_iColIngW3, &Settings::iColIngW3, 0},
    {IDS_iColIngW4, &Settings::iColIngW4, 0},
    {IDS_iColIngW5, &Settings::iColIngW5, 0},
    {IDS_iColIngW6, &Settings::iColIngW6, 0},
    {IDS_iColSLW1, &Settings::iColSLW1, 0},
    {IDS_iColSLW2, &Settings::iColSLW2, 0},
    {IDS_iColSLW3, &Settings::iColSLW3, 0},
    {IDS_iColSLW4, &Settings::iColSLW4, 0},
    {IDS_iColSLW5, &Settings::iColSLW5, 0},
    {IDS_iColMPBrkName, &Settings::iColMPBrkName, 0, NumberRule::NotPositiveBecomes, 150},
    {IDS_iColMPLunName, &Settings::iColMPLunName, 0, NumberRule::NotPositiveBecomes, 150},
    {IDS_iColMPDinName, &Settings::iColMPDinName, 0, NumberRule::NotPositiveBecomes, 150},
    {IDS_iColMPSnaName, &Settings::iColMPSnaName, 0, NumberRule::NotPositiveBecomes, 150},
    {IDS_iColMPBrkScale, &Settings::iColMPBrkScale, 0, NumberRule::NotPositiveBecomes, 90},
    {IDS_iColMPLunScale, &Settings::iColMPLunScale, 0, NumberRule::NotPositiveBecomes, 90},
    {IDS_iColMPDinScale, &Settings::iColMPDinScale, 0, NumberRule::NotPositiveBecomes, 90},
    {IDS_iColMPSnaScale, &Settings::iColMPSnaScale, 0, NumberRule::NotPositiveBecomes, 90},
};

const NumberSetting kNumbers[] = {
    {IDS_FilterDlgX, &Settings::FilterDlgX, 0, NumberRule::ZeroBecomes, 200},
    {IDS_FilterDlgY, &Settings::FilterDlgY, 0, NumberRule::ZeroBecomes, 100},
    {IDS_TipToShowNext, &Settings::TipToShowNext, 0, NumberRule::Low16},
    {IDS_HTMLStyle, &Settings::HTMLStyle, 0},
    {IDS_RatedRec, &Settings::RatedRec, 0},
    {IDS_ImportedRec, &Settings::ImportedRec, 0},
    {IDS_ImportTipShown, &Settings::ImportTipShown, 0},
    {IDS_ShopListTip, &Settings::ShopListTip, 0},
    {IDS_Port, &Settings::Port, 0, NumberRule::NotPositiveBecomes, 25},
    {IDS_DRPFmt, &Settings::DRPFmt, 0},
    {IDS_DZL, &Settings::DZL, 2},
};

const FlagSetting kFlags[] = {
    {IDS_bPageBreak, &Settings::bPageBreak, 1, FlagRule::NotZero},
    {IDS_SSL, &Settings::SSL, 0, FlagRule::ExactlyOne},
    {IDS_KeepPW, &Settings::KeepPW, 0, FlagRule::NotZero},
    {IDS_ShowInfoAtStart, &Settings::ShowInfoAtStart, 0, FlagRule::NotZero},
    {IDS_SoundsUI, &Settings::SoundsUI, 1, FlagRule::ExactlyOne},
    {IDS_StartupSound, &Settings::StartupSound, 1, FlagRule::ExactlyOne},
    {IDS_UILF, &Settings::UILF, 1, FlagRule::NotZero},
    {IDS_IncNutEmail, &Settings::IncNutEmail, 0, FlagRule::NotZero},
    {IDS_SWT, &Settings::SWT, 0, FlagRule::NotZero},
    {IDS_WOnline, &Settings::WOnline, 1, FlagRule::NotZero},
    {IDS_RecipeFormatWarn, &Settings::RecipeFormatWarn, 0, FlagRule::NotZero},
    {IDS_Metric, &Settings::Metric, 0, FlagRule::NotZero},
    {IDS_SPalm, &Settings::SPalm, 0, FlagRule::NotZero},
    {IDS_SWin, &Settings::SWin, 0, FlagRule::NotZero},
    {IDS_nutri, &Settings::nutri, 0, FlagRule::NotZero},
};

const UrlSetting kUrls[] = {
    {IDS_URL1, &Settings::URL1}, {IDS_URL2, &Settings::URL2}, {IDS_URL3, &Settings::URL3},
    {IDS_URL4, &Settings::URL4}, {IDS_URL5, &Settings::URL5},
};

// The defaults of the favourite addresses, in the order of kUrls: the recipe web site's recipe
// pages, then four other recipe sites (still to be chosen; reserved example names until then).
wxString DefaultUrl(size_t index, const wxString& siteBase)
{
    static const char* const kOtherSites[] = {"http://recipes-two.example/", "http://recipes-three.example/",
                                              "http://recipes-four.example/", "http://recipes-five.example/"};
    if (index == 0)
        return siteBase + "/recipes";
    return kOtherSites[index - 1];
}

// The name the e-mail password is kept under in the secret store.
const char* const kPasswordSecretName = "mail-password";

// The shift of the stored mail texts. Small enough that no byte of UTF-8 (none is above 0xF4)
// becomes 0, which would end the text in a registry value.
constexpr int kMailTextShift = 7;
// The mail texts stored shifted, each with the same shift; the password is not one of them.
const unsigned kShiftedMailTexts[] = {IDS_SMTPMailServer, IDS_EmailAddr, IDS_UserName};

const char* const kPasswordNotKept =
    "Panlark could not remember your e-mail password: no keyring (secret service) took it on this "
    "desktop.\n\nThe password is used until you close Panlark; you will need to type it again after that.";

const char* const kLocateDataFolderTitle = "Please locate the folder 'My Panlark Recipes':";

int LoadNumber(const NumberSetting& setting)
{
    const uint32_t stored = RegistryInt(setting.id).Read(static_cast<uint32_t>(setting.defaultValue));
    const int value = static_cast<int>(stored);
    switch (setting.rule)
    {
    case NumberRule::Plain:
        break;
    case NumberRule::Low16:
        return static_cast<int16_t>(stored & 0xFFFF);
    case NumberRule::ZeroBecomes:
        return value == 0 ? setting.replacement : value;
    case NumberRule::NotPositiveBecomes:
        return value <= 0 ? setting.replacement : value;
    }
    return value;
}

bool LoadFlag(const FlagSetting& setting)
{
    const uint32_t stored = RegistryInt(setting.id).Read(static_cast<uint32_t>(setting.defaultValue));
    return setting.rule == FlagRule::ExactlyOne ? stored == 1 : stored != 0;
}

void SaveNumber(unsigned id, int value)
{
    RegistryInt(id, static_cast<uint32_t>(value)).Write();
}

void SaveText(unsigned id, const wxString& text)
{
    RegistryString value(id);
    value.m_value = text;
    value.Write();
}

wxString LoadTrimmed(unsigned id, const wxString& defaultValue = wxString())
{
    wxString text = RegistryString(id).Read(defaultValue);
    text.Trim(true).Trim(false);
    return text;
}

bool IsShiftedMailText(unsigned id)
{
    return std::ranges::find(kShiftedMailTexts, id) != std::end(kShiftedMailTexts);
}

// The shift the stored mail texts have: 0 for texts stored plain, as they were before the shift
// was written beside them (MailTextShift); a number this program never writes reads as plain too.
int StoredMailTextShift()
{
    const int shift = static_cast<int>(RegistryInt(IDS_MailTextShift).Read(0));
    return shift > 0 && shift < 128 ? shift : 0;
}

wxString LoadMailText(unsigned id, int shift)
{
    const wxString stored = RegistryString(id).Read();
    return shift == 0 ? stored : Settings::ShiftText(stored, -shift);
}

void SaveMailText(unsigned id, const wxString& text, int shift)
{
    SaveText(id, shift == 0 ? text : Settings::ShiftText(text, shift));
}

// The date of three stored numbers at midnight; invalid unless they form a date.
wxDateTime DateOf(int year, int month, int day)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12)
        return wxDateTime();
    const auto calendarMonth = static_cast<wxDateTime::Month>(month - 1);
    if (day < 1 || day > wxDateTime::GetNumberOfDays(calendarMonth, year))
        return wxDateTime();
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), calendarMonth, year);
}

} // namespace

CApplicationSettings::CApplicationSettings(panlark::CSecretStore* secrets)
    : dtLastChecked(wxDateTime::Now()), m_secrets(secrets)
{
}

wxString CApplicationSettings::GetDefaultDataFolder()
{
    return panlark::JoinPath(wxStandardPaths::Get().GetDocumentsDir(), "My Panlark Recipes");
}

unsigned CApplicationSettings::CustomTagNameId(int number)
{
    // ck1-ck10, ck11-ck44, ck45-ck47 and ck48-ck50 lie in four runs of numbers.
    if (number <= 10)
        return 170 + number;
    if (number <= 44)
        return 186 + number;
    if (number <= 47)
        return 187 + number;
    return 188 + number;
}

int CApplicationSettings::Load()
{
    panlark::CRegistryWriteBatch batch;

    for (const NumberSetting& setting : kColumnWidths)
        this->*setting.member = LoadNumber(setting);
    for (const NumberSetting& setting : kNumbers)
        this->*setting.member = LoadNumber(setting);
    for (const FlagSetting& setting : kFlags)
        this->*setting.member = LoadFlag(setting);
    dtLastChecked = DateOf(static_cast<int>(RegistryInt(IDS_iLastCheckedYear).Read(0)),
                           static_cast<int>(RegistryInt(IDS_iLastCheckedMonth).Read(0)),
                           static_cast<int>(RegistryInt(IDS_iLastCheckedDay).Read(0)));

    const panlark::CRecipeSite defaultSite;
    SiteName = LoadTrimmed(IDS_SiteName, defaultSite.name);
    if (SiteName.empty())
        SiteName = defaultSite.name;
    SiteBase = LoadTrimmed(IDS_SiteBase, defaultSite.Address());
    std::optional<panlark::CRecipeSite> site = panlark::CRecipeSite::FromAddress(SiteBase, SiteName);
    if (!site)
    {
        site = defaultSite;
        site->name = SiteName;
    }
    SiteBase = site->Address();

    for (size_t index = 0; index < std::size(kUrls); ++index)
    {
        wxString& url = this->*kUrls[index].member;
        url = LoadTrimmed(kUrls[index].id);
        if (url.empty())
            url = DefaultUrl(index, SiteBase);
    }

    // An empty value is no folder: it takes the default as a missing one does (the documents
    // folder's, in place of a machine-wide value this platform does not have).
    MyPanlarkRecipes = LoadTrimmed(IDS_MyPanlarkRecipes);
    if (MyPanlarkRecipes.empty())
        MyPanlarkRecipes = GetDefaultDataFolder();
    if (MyPanlarkRecipes.Contains(CUserPrompt::NoFolder()))
    {
        MyPanlarkRecipes = BrowseForFolder(kLocateDataFolderTitle, GetDefaultDataFolder());
        // A folder without the program's data would fail the start: the default takes its place
        // (made from the program's own when missing).
        const bool cancelled = MyPanlarkRecipes == CUserPrompt::NoFolder();
        if (cancelled || !HoldsSupportDatabase(MyPanlarkRecipes))
        {
            const wxString why = cancelled ? wxString("Operation cancelled.")
                                           : "The folder " + MyPanlarkRecipes +
                                                 " does not hold Panlark's data: its Data folder has no "
                                                 "support.csy.";
            MyPanlarkRecipes = GetDefaultDataFolder();
            CUserPrompt::Get().Message(why + "  Defaulting to " + MyPanlarkRecipes,
                                       CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                       CUserPrompt::Icon::Warning);
        }
    }

    // Paths formed from an empty data folder would point into the current folder: they are
    // neither formed nor written back, as start-up ends anyway.
    const bool haveDataFolder = !IsDataFolderEmpty();
    CookbookPath = LoadTrimmed(IDS_CookbookPath);
    if (CookbookPath.empty() && haveDataFolder)
    {
        CookbookPath = panlark::JoinPath(panlark::JoinPath(GetRecipeBoxFolder(), "standard"), "standard.crb");
        SaveText(IDS_CookbookPath, CookbookPath);
    }
    StartCookbook = LoadTrimmed(IDS_StartCookbook);
    if (StartCookbook.empty() && !CookbookPath.empty())
    {
        StartCookbook = CookbookPath;
        SaveText(IDS_StartCookbook, StartCookbook);
    }
    SystemDatabasePath = LoadTrimmed(IDS_SystemDatabasePath);
    if (SystemDatabasePath.empty() || SystemDatabasePath.Contains(CUserPrompt::NoFolder()))
    {
        SystemDatabasePath = haveDataFolder ? panlark::JoinPath(GetDataFolder(), "system.mdw") : wxString();
        if (haveDataFolder)
            SaveText(IDS_SystemDatabasePath, SystemDatabasePath);
    }
    PalmDir = LoadTrimmed(IDS_PalmDir);
    if (PalmDir.empty() && haveDataFolder)
        PalmDir = panlark::JoinPath(GetDataFolder(), "Palm");

    const int mailShift = StoredMailTextShift();
    SMTPMailServer = LoadMailText(IDS_SMTPMailServer, mailShift);
    EmailAddr = LoadMailText(IDS_EmailAddr, mailShift);
    UserName = LoadMailText(IDS_UserName, mailShift);
    AuthMode = static_cast<int16_t>(RegistryInt(IDS_AuthMode).Read(0) & 0xFFFF);
    // Only a password the user asked to remember is looked for.
    m_keptKnown = false;
    m_kept.clear();
    UserInfo.clear();
    if (KeepPW && m_secrets)
    {
        if (std::optional<wxString> kept = m_secrets->Lookup(kPasswordSecretName))
        {
            UserInfo = *kept;
            m_kept = *kept;
            m_keptKnown = true;
        }
    }

    RC = static_cast<int>(RegistryInt(IDS_RC).Read(0));
    SaveNumber(IDS_RC, RC + 1);

    PicturePath = RegistryString(IDS_PicturePath).Read();
    MobileDir = RegistryString(IDS_MobileDir).Read();
    LoadCustomTags();
    return 0;
}

int CApplicationSettings::Save()
{
    panlark::CRegistryWriteBatch batch;

    SaveColumnWidths();
    for (const NumberSetting& setting : kNumbers)
        SaveNumber(setting.id, this->*setting.member);
    for (const FlagSetting& setting : kFlags)
        SaveNumber(setting.id, this->*setting.member ? 1 : 0);
    const bool dated = dtLastChecked.IsValid();
    SaveNumber(IDS_iLastCheckedMonth, dated ? dtLastChecked.GetMonth() + 1 : -1);
    SaveNumber(IDS_iLastCheckedDay, dated ? dtLastChecked.GetDay() : -1);
    SaveNumber(IDS_iLastCheckedYear, dated ? dtLastChecked.GetYear() : -1);

    SaveText(IDS_SiteBase, SiteBase);
    SaveText(IDS_SiteName, SiteName);
    for (const UrlSetting& setting : kUrls)
        SaveText(setting.id, this->*setting.member);
    SaveText(IDS_MyPanlarkRecipes, MyPanlarkRecipes);
    SaveText(IDS_CookbookPath, CookbookPath);
    SaveText(IDS_StartCookbook, StartCookbook);
    SaveText(IDS_SystemDatabasePath, SystemDatabasePath);
    SaveText(IDS_PalmDir, PalmDir);
    SaveText(IDS_MobileDir, MobileDir);
    SaveMailSettings();
    SaveCustomTags();
    return 0;
}

void CApplicationSettings::SaveColumnWidths()
{
    panlark::CRegistryWriteBatch batch;
    for (const NumberSetting& setting : kColumnWidths)
        SaveNumber(setting.id, this->*setting.member);
}

void CApplicationSettings::SaveMailSettings()
{
    panlark::CRegistryWriteBatch batch;
    // The texts and the mark of their form reach the file together.
    SaveMailText(IDS_SMTPMailServer, SMTPMailServer, kMailTextShift);
    SaveMailText(IDS_EmailAddr, EmailAddr, kMailTextShift);
    SaveMailText(IDS_UserName, UserName, kMailTextShift);
    SaveNumber(IDS_MailTextShift, kMailTextShift);
    SaveNumber(IDS_AuthMode, AuthMode);
    SaveNumber(IDS_KeepPW, KeepPW ? 1 : 0);
    KeepPassword();
    // No copy of the password may stay in the file, whoever put it there.
    panlark::DeleteRegistryValue(LoadSettingName(IDS_UserInfo));
    SaveText(IDS_PicturePath, PicturePath);
}

bool CApplicationSettings::KeepPassword()
{
    const wxString wanted = KeepPW ? UserInfo : wxString();
    if (!m_secrets)
        return wanted.empty();
    if (m_keptKnown && m_kept == wanted)
        return true;
    const bool done = wanted.empty() ? m_secrets->Remove(kPasswordSecretName)
                                     : m_secrets->Store(kPasswordSecretName, wanted);
    m_keptKnown = done;
    m_kept = done ? wanted : wxString();
    // A password that could not be forgotten is not looked for while KeepPW is off.
    return done || wanted.empty();
}

void CApplicationSettings::KeepPasswordOrSaySo(CUserPrompt& prompt)
{
    if (KeepPassword())
        return;
    KeepPW = false;
    prompt.Message(kPasswordNotKept, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                   CUserPrompt::Icon::Warning);
}

wxString CApplicationSettings::ShiftText(const wxString& text, int shift)
{
    if (shift == 0)
        return text;
    // The code moved, as a number: a char would be taken in the locale's encoding.
    const auto moved = [shift](unsigned code) { return static_cast<unsigned>(code + shift) & 0xFFu; };
    if (shift > 0)
    {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        wxString stored;
        stored.reserve(utf8.length());
        for (size_t i = 0; i < utf8.length(); ++i)
            stored += wxUniChar(moved(static_cast<unsigned char>(utf8.data()[i])));
        return stored;
    }
    std::string utf8;
    utf8.reserve(text.length());
    for (const wxUniChar character : text)
        utf8 += static_cast<char>(moved(character.GetValue()));
    return wxString::FromUTF8(utf8);
}

void CApplicationSettings::LoadCustomTags()
{
    for (int number = 1; number <= kCustomTagCount; ++number)
        ck[static_cast<size_t>(number - 1)] = RegistryString(CustomTagNameId(number)).Read();
}

void CApplicationSettings::SaveCustomTags()
{
    panlark::CRegistryWriteBatch batch;
    for (int number = 1; number <= kCustomTagCount; ++number)
        SaveText(CustomTagNameId(number), ck[static_cast<size_t>(number - 1)]);
}

wxString CApplicationSettings::GetDataFolder() const
{
    return panlark::JoinPath(MyPanlarkRecipes, "Data");
}

wxString CApplicationSettings::GetRecipeBoxFolder() const
{
    return panlark::JoinPath(MyPanlarkRecipes, "Rbox");
}

wxString CApplicationSettings::GetThemesFolder() const
{
    return panlark::JoinPath(MyPanlarkRecipes, "themes");
}

bool CApplicationSettings::IsDataFolderEmpty() const
{
    return wxString(MyPanlarkRecipes).Trim(true).Trim(false).empty();
}

int CApplicationSettings::DetectMobileSyncFolder()
{
    MobileDir = panlark::JoinPath(wxStandardPaths::Get().GetDocumentsDir(), "Panlark");
    return 0;
}

void CApplicationSettings::SaveRegistryInt(unsigned nameId, int value)
{
    SaveNumber(nameId, value);
}

wxString CApplicationSettings::LoadRegistryString(unsigned nameId)
{
    if (IsShiftedMailText(nameId))
        return LoadMailText(nameId, StoredMailTextShift());
    return RegistryString(nameId).Read();
}

void CApplicationSettings::SaveRegistryString(unsigned nameId, const wxString& text)
{
    // The password goes to the secret store only, through SaveMailSettings.
    if (nameId == IDS_UserInfo)
        return;
    // A mail text alone is written in the form its neighbours have.
    if (IsShiftedMailText(nameId))
        SaveMailText(nameId, text, StoredMailTextShift());
    else
        SaveText(nameId, text);
}

panlark::CRecipeSite CApplicationSettings::Site() const
{
    if (std::optional<panlark::CRecipeSite> site = panlark::CRecipeSite::FromAddress(SiteBase, SiteName))
        return *site;
    panlark::CRecipeSite site;
    if (!SiteName.empty())
        site.name = SiteName;
    return site;
}
