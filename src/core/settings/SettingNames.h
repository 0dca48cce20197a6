/*
 * Holds the settings' names and numbers as one macro list that is expanded twice: here into the
 * IDS_ constants and in SettingNames.cpp into the switch of LoadSettingName. The program passes a
 * number, LoadSettingName gives the name, and the store is searched by that name, so the number
 * itself is not stored. Renaming an entry therefore leaves the user's old value behind under the
 * old name, and the setting reads as its default. A new entry needs a number and a name not yet in
 * the list, and a backslash at the end of every line but the last. The constants below fix the
 * place of the store.
 */
#pragma once

#include <wx/string.h>

// The names of the stored settings, each with the number the program has always known it by.
// This list is the one place where the value names are written; the program's settings reach
// them through the numbers (IDS_ followed by the name).
#define PANLARK_SETTING_NAMES(X)                                                                             \
    X(105, SMTPMailServer)                                                                                   \
    X(106, EmailAddr)                                                                                        \
    X(107, UserName)                                                                                         \
    X(108, UserInfo)                                                                                         \
    X(109, AuthMode)                                                                                         \
    X(110, KeepPW)                                                                                           \
    X(114, PicturePath)                                                                                      \
    X(115, CookbookPath)                                                                                     \
    X(116, FilterDlgX)                                                                                       \
    X(117, FilterDlgY)                                                                                       \
    X(118, SystemDatabasePath)                                                                               \
    X(119, TipToShowNext)                                                                                    \
    X(120, ShowInfoAtStart)                                                                                  \
    X(122, RC)                                                                                               \
    X(125, iColIngW1)                                                                                        \
    X(126, iColIngW2)                                                                                        \
    X(127, iColIngW3)                                                                                        \
    X(128, iColIngW4)                                                                                        \
    X(129, iColIngW5)                                                                                        \
    X(130, iColIngW6)                                                                                        \
    X(131, iColSLW1)                                                                                         \
    X(132, iColSLW2)                                                                                         \
    X(133, iColSLW3)                                                                                         \
    X(134, iColSLW4)                                                                                         \
    X(135, iColSLW5)                                                                                         \
    X(136, HTMLStyle)                                                                                        \
    X(137, iColMPBrkName)                                                                                    \
    X(138, iColMPLunName)                                                                                    \
    X(139, iColMPDinName)                                                                                    \
    X(140, iColMPSnaName)                                                                                    \
    X(141, iColMPBrkScale)                                                                                   \
    X(142, iColMPLunScale)                                                                                   \
    X(143, iColMPDinScale)                                                                                   \
    X(144, iColMPSnaScale)                                                                                   \
    X(146, SoundsUI)                                                                                         \
    X(148, iLastCheckedMonth)                                                                                \
    X(149, iLastCheckedYear)                                                                                 \
    X(150, iLastCheckedDay)                                                                                  \
    X(152, StartupSound)                                                                                     \
    X(153, RatedRec)                                                                                         \
    X(154, ImportedRec)                                                                                      \
    X(155, URL1)                                                                                             \
    X(156, URL2)                                                                                             \
    X(157, UILF)                                                                                             \
    X(161, MyPanlarkRecipes)                                                                                 \
    X(162, SWT)                                                                                              \
    X(163, WOnline)                                                                                          \
    X(164, MobileDir)                                                                                        \
    X(165, ImportTipShown)                                                                                   \
    X(166, RecipeFormatWarn)                                                                                 \
    X(167, ShopListTip)                                                                                      \
    X(168, Metric)                                                                                           \
    X(170, StartCookbook)                                                                                    \
    X(171, ck1)                                                                                              \
    X(172, ck2)                                                                                              \
    X(173, ck3)                                                                                              \
    X(174, ck4)                                                                                              \
    X(175, ck5)                                                                                              \
    X(176, ck6)                                                                                              \
    X(177, ck7)                                                                                              \
    X(178, ck8)                                                                                              \
    X(179, ck9)                                                                                              \
    X(180, ck10)                                                                                             \
    X(182, Port)                                                                                             \
    X(184, DRPFmt)                                                                                           \
    X(185, DZL)                                                                                              \
    X(187, PalmDir)                                                                                          \
    X(188, SWin)                                                                                             \
    X(189, SPalm)                                                                                            \
    X(197, ck11)                                                                                             \
    X(198, ck12)                                                                                             \
    X(199, ck13)                                                                                             \
    X(200, ck14)                                                                                             \
    X(201, ck15)                                                                                             \
    X(202, ck16)                                                                                             \
    X(203, ck17)                                                                                             \
    X(204, ck18)                                                                                             \
    X(205, ck19)                                                                                             \
    X(206, ck20)                                                                                             \
    X(207, ck21)                                                                                             \
    X(208, ck22)                                                                                             \
    X(209, ck23)                                                                                             \
    X(210, ck24)                                                                                             \
    X(211, ck25)                                                                                             \
    X(212, ck26)                                                                                             \
    X(213, ck27)                                                                                             \
    X(214, ck28)                                                                                             \
    X(215, ck29)                                                                                             \
    X(216, ck30)                                                                                             \
    X(217, ck31)                                                                                             \
    X(218, ck32)                                                                                             \
    X(219, ck33)                                                                                             \
    X(220, ck34)                                                                                             \
    X(221, ck35)                                                                                             \
    X(222, ck36)                                                                                             \
    X(223, ck37)                                                                                             \
    X(224, ck38)                                                                                             \
    X(225, ck39)                                                                                             \
    X(226, ck40)                                                                                             \
    X(227, ck41)                                                                                             \
    X(228, ck42)                                                                                             \
    X(229, ck43)                                                                                             \
    X(230, ck44)                                                                                             \
    X(232, ck45)                                                                                             \
    X(233, ck46)                                                                                             \
    X(234, ck47)                                                                                             \
    X(236, ck48)                                                                                             \
    X(237, ck49)                                                                                             \
    X(238, ck50)                                                                                             \
    X(239, nutri)                                                                                            \
    X(240, IncNutEmail)                                                                                      \
    X(241, bPageBreak)                                                                                       \
    X(243, SiteBase)                                                                                         \
    X(244, SiteName)                                                                                         \
    X(245, SSL)                                                                                              \
    X(372, URL3)                                                                                             \
    X(373, URL4)                                                                                             \
    X(374, URL5)                                                                                             \
    X(375, LastBackupFolder)                                                                                 \
    X(376, MailTextShift)

// The numbers are not evenly spaced, so one must not be worked out from another. Custom tags 1 to
// 10 are 170 plus the tag's number, 11 to 44 are 186 plus it, 45 to 47 are 187 plus it and 48 to
// 50 are 188 plus it: ck44 is 230, but ck45 is 232, and 231 names nothing. URL2 is 156, while 157
// is UILF and URL3 is 372. The date of the last check runs month, year, day (148 to 150). The enum
// is unscoped with unsigned as its type, so a constant passes without a cast to the functions that
// take an unsigned nameId.
enum SettingNameId : unsigned
{
// X(182, Port) becomes "IDS_Port = 182,". The prefix keeps short names such as RC, SSL and Port
// from clashing with other global names, and a name listed twice fails to compile as a repeated
// enumerator. Because the name is pasted into an identifier, it can hold letters, digits and
// underscores but no backslash, so every listed setting lies directly below the product key; a
// value in a subkey has to be reached by its name through RegReadString and its companions. The
// helper macro is undefined again after use, while the list macro must stay defined for
// SettingNames.cpp.
#define PANLARK_SETTING_ID(id, name) IDS_##name = id,
    PANLARK_SETTING_NAMES(PANLARK_SETTING_ID)
#undef PANLARK_SETTING_ID
};

// The value name of a setting's number; empty for a number that names no setting.
wxString LoadSettingName(unsigned id);

namespace panlark
{

// The key the settings live under: the product's key of the current user in the registry, the
// settings file elsewhere.
inline const char* const kProductKey = "Software\\Quillharbor\\Panlark";
// On Windows OpenUserStore passes this and kProductName to wxRegConfig, which builds the user's
// key from "Software", the vendor and the product. The three constants must agree: kProductKey has
// to stay "Software", kVendorName and kProductName joined by backslashes, or it would no longer
// name the key that is really opened. StorePath would not show the difference, since it only cuts
// kProductKey off again.
inline const char* const kVendorName = "Quillharbor";
// A change here moves the Windows store to another key, where the values saved so far are not
// found and the defaults apply. Elsewhere it has no effect on the place of the settings:
// SettingsFilePath and UserDataFolder write their folder name out themselves, in small letters,
// and would have to be changed separately.
inline const char* const kProductName = "Panlark";

} // namespace panlark
