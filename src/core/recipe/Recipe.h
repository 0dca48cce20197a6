#pragma once

#include "core/recipe/CategoryCollection.h"
#include "core/recipe/IngredientCollection.h"
#include "core/recipe/NutritionInfo.h"
#include "core/recipe/ShownIngredient.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <string_view>
#include <vector>

class CAppContext;
class CMarkup;
class CRecipeDB;

namespace panlark
{
class CMailMessage;
struct CRecipeSite;
} // namespace panlark

// One recipe in memory: its Recipes row (the fields carry the column names), its ingredient lines,
// its categories and its nutrition totals. The main window holds the current recipe; importers,
// renderers and lists make their own.
class CRecipe
{
public:
    // Receives the lines an operation reports to an import's progress list.
    using ProgressLine = std::function<void(const wxString&)>;

    CRecipe(); // every field empty or 0, LastViewed now

    // Empties the record for another recipe: RecipeID -1, yield "1 Serving" (1.0 "Serving"), texts,
    // ratings and collections cleared. PictureAddress, RecipeBoxFile, ScaleMultiple, the minutes,
    // UniqueID, LastViewed, AllIngredientsText and AllCategoriesText keep their values.
    void Reset();

    // Stores the record as a new recipe of the box, with its lines and categories, in one
    // transaction (nested in the caller's): all of it or nothing. Refused as a duplicate when the
    // box holds a copy of it: the same title, whole instructions and ingredient lines, letter case
    // aside (the rule Eliminate Duplicates uses); the refusal is reported to progressLine as
    // "Duplicate found: <title>.  Not added.".
    // 0 when stored, the record's RecipeID then being the new id; -1 when refused or when the box
    // could not store it (the record is then unchanged).
    int SaveNew(CRecipeDB& box, const ProgressLine& progressLine = {});
    // The statement that stores a new recipe's row, and the values it takes for this record under
    // the given id (the texts and numbers as the box keeps them), the id first.
    static const wxString& InsertStatement();
    CDbParams RowValues(int recipeId) const;
    // The id of the box's recipe that SaveNew takes this record to be a copy of (the lowest when
    // several match); -1 when there is none or the query fails.
    int FindDuplicate(CRecipeDB& box) const;
    // How many of the box's recipes SaveNew takes this record to be a copy of; -1 when the query
    // fails.
    int CountDuplicates(CRecipeDB& box) const;

    // The recipe exchange document (.pkx) of the record (src/exchange/RecipeXml.cpp). The writer
    // leaves the record as it is; the source, picture file, scale, last view and nutrition are not
    // carried.
    wxString ToXml() const;
    // Fills the record from an exchange document: assigns its fields and appends its lines and
    // categories (so callers hand it a new or reset record), at most 400 lines and 50 categories,
    // saying so of any more. 0 when read; -1, after "Could not read Panlark Recipe.", when
    // the text is not well-formed, has no RECIPE element at its top or is too long, the record then
    // unchanged. References to no character read as U+FFFD. What was left out or read so goes to
    // *notes, for the import's report, or without notes is told in one message.
    int FromXml(const wxString& text, std::vector<wxString>* notes = nullptr);
    // The same from the document's bytes, UTF-8 that holds no byte of no character (ValidXmlBytes),
    // parsed as they are, each field's text made once; but -1 is told to no one, for the caller to
    // say in its own words.
    int FromXmlBytes(std::string_view utf8, std::vector<wxString>* notes = nullptr);
    // A rating as the exchange document writes it: a whole number, halves away from zero.
    static wxString FormatWholeNumber(double value);
    // Undoes the exchange document's tilde codes ("~~lt", "~~at;", "~~amp", "~quote",
    // "~doublequote") and makes doubled apostrophes single.
    static wxString UnescapeText(const wxString& text);

    // The recipe text block that other copies of the program read back (src/exchange/RecipeText.cpp):
    // CR LF line ends, none after the last line. It trims the sub-heading, measures, names and notes
    // in the record, and a scale of 0 or less becomes 1 once there are lines to write. A recipe
    // without a yield keeps its serving-size label with nothing after it. Its last lines name the
    // recipe web site.
    wxString ToClipboardText(const panlark::CRecipeSite& site);
    // The line's amount at the scale as every view shows it (ScaledAmountText): a range end by
    // end, the numbers within words, metric amounts with their decimal.
    static wxString FormatScaledQuantity(const CIngredientLine& line, double scale);
    // The recipe as plain text for reading, LF line ends, the instructions hard-wrapped with
    // WrapText at the width; its lines as the display settings show them, and a "Source: " line
    // when the recipe has a source.
    wxString ToPlainText(int width, const panlark::CLineDisplay& display = {}) const;

    // The recipe as HTML (core/view/RecipeHtml.cpp): mode 1 the small printed card, 2 the large
    // one (both below), any other mode the themed page: the template "recipetheme<theme>.htm" of
    // the themes folder with its @ZV_...@ placeholders filled and "<!--@ZVLOCAL-->" at its end.
    // Every text of the record is escaped for HTML. links: application links ("app:") on the title,
    // cuisine, main ingredient and categories. folder: "" for a page shown here (pictures and
    // stars from their own folders), else the relative folder of a published page's pictures, the
    // theme's too, with copyPictures copying the recipe's picture to that folder of the data
    // folder's Publish. published adds the published-page paragraphs; forPosting leaves out the
    // rate-it paragraph and the personal "@" tags; embedXml puts the exchange document into a
    // comment of the page.
    // nutrition recomputes the totals on the open box and fills the facts label and log. spare
    // is read by no form. The theme's text is kept in the context's template cache and read
    // again only when another theme is asked for. PictureFile1 is trimmed in the record.
    wxString ToHtml(CAppContext& app, int mode, bool nutrition, int spare, int theme, bool links,
                    const wxString& folder, bool copyPictures, bool published, bool forPosting,
                    bool embedXml);
    // Writes the published page (ToHtml with copyPictures and embedXml on, forPosting off) to the
    // file, replacing it; a file that cannot be written is reported to the user. Returns 0.
    int WriteHtmlFile(CAppContext& app, const wxString& path, int unused, int mode, bool nutrition, int spare,
                      int theme, bool links, const wxString& folder, bool published);

    // Recipe e-mail (core/exchange/RecipeMail.cpp). The page is the settings' recipe theme
    // (HTMLStyle, through the context's template cache) with its placeholders filled, every text
    // escaped for HTML; the stars of the taste rating and the picture are inline parts of the
    // message, added only for files that exist (the stars also for a rating of 0, which shows no
    // stars). The recipe's exchange file goes with the page as an attachment named after the
    // title ("\", "/", ".", ":", "*", "%" and blanks made "_", then made a plain file name, then
    // ".pkx"), written to the private temporary folder as well; when it cannot be written the
    // user is told "Could not create temporary file in " and the folder, and the message goes
    // without it. With includeNutrition the totals are computed again and the page carries the
    // facts label and the log. PictureFile1 is trimmed in the record.
    //
    // The message of the Email Recipe command: the typed message text (escaped, its line ends as
    // breaks), "<br/><br/>", then the page as the HTML body; the rating stars, the picture and
    // the attachment. Returns 0.
    int BuildMailKitMessage(CAppContext& app, const wxString& messageText, panlark::CMailMessage& email,
                            bool includeNutrition);
    // One message for several recipes: BuildSmtpMessage replaces the message's bodies by this
    // recipe's page (after the message text) and its plain text (ToPlainText), each page ending
    // with the footer that shows the program's badge (Content-ID "FTR"); AppendToSmtpMessage adds
    // a further recipe's page, text, pictures and attachment. The pictures' Content-IDs are
    // unique in the message. Both return 0.
    int BuildSmtpMessage(CAppContext& app, const wxString& messageText, panlark::CMailMessage& message,
                         bool includeNutrition);
    int AppendToSmtpMessage(CAppContext& app, panlark::CMailMessage& message, bool includeNutrition);
    // The filled page alone, as the message would carry it.
    wxString RenderMailPage(CAppContext& app, bool includeNutrition);

    // The printed cards (core/view/RecipePrint.cpp): a dashed card with the title, the yield line,
    // the ingredients in two columns and the directions wrapped to short lines, continued on
    // further cards when long. The row and card counters live in the record and run on from one
    // card and one recipe to the next: a page break follows every third small or second large
    // card. The cards' pictures (cleardot.gif, scissors.gif, panlarkstamp.gif) are named by their
    // folder's address, pictures (with its final "/"), followed by their names; by their names
    // alone when it is empty, and the page that holds the cards must then provide them. The page
    // provides the classes print_bodysmall3, print_subhd2 and print_body1. The ingredient lines
    // read as the display settings show them.
    wxString ToPrintHtmlSmall(const panlark::CLineDisplay& display = {}, const wxString& pictures = {});
    wxString ToPrintHtmlLarge(const panlark::CLineDisplay& display = {}, const wxString& pictures = {});
    // Starts a print run: no card on the page yet.
    void ResetPrintCardCount() { m_printCardCount = 0; }
    // The fragments that end a card (filler rows, and a page break when the page is full) and
    // that open the next card of a recipe too long for one.
    wxString BeginPrintCardSmall(const wxString& pictures = {});
    wxString BeginPrintCardLarge(const wxString& pictures = {});
    wxString EndPrintCardSmall(const wxString& pictures = {});
    wxString EndPrintCardLarge(const wxString& pictures = {});
    // Appends the text's printed lines: a line feed ends a line (empty ones too), carriage returns
    // are dropped, and a line of more than 70 characters ends after the next blank, ";", ",", "."
    // or "-". The rest is trimmed and appended unless empty.
    static void WrapText(const wxString& text, std::vector<wxString>& lines);

    // A yield of 0 is none: nothing to scale from, and nothing to tell the cook it makes.
    bool HasYield() const { return YieldNumber != 0.0; }

    wxString Title;
    int RecipeID = 0;
    CIngredientCollection Ingredients;
    CCategoryCollection Categories;
    CNutritionInfo Nutrition;
    wxString Instructions;
    wxString YieldText;
    wxString NutritionLog; // lines without nutrient information, built with the totals
    double YieldNumber = 0.0;
    wxString YieldUnit;
    double TasteRating = 0.0;
    double AppearanceRating = 0.0;
    double EffortRating = 0.0;
    double AffordableRating = 0.0;
    wxString PrimaryIngredient;
    wxString Cuisine;
    wxString PictureAddress; // the picture's address on the recipe web site (exchange files)
    wxString PictureFile1;   // a file name in the box's Pictures folder
    wxString RecipeBoxFile;  // the box of a meal-plan entry's recipe
    double ScaleMultiple = 0.0;
    wxString SubHead;
    wxString Notes;
    int ActiveMinutes = 0;
    int TotalMinutes = 0;
    long UniqueID = 0; // the recipe's id on the recipe web site; 0 when not linked
    wxString Source;   // stored whole
    wxDateTime LastViewed;
    wxString AllIngredientsText;
    wxString AllCategoriesText;

private:
    // Fills the record from the parsed document (FromXml); -1 when it has no RECIPE at its top.
    int ReadXml(CMarkup& xml, std::vector<wxString>* notes);

    wxString ToPrintHtml(bool large, const panlark::CLineDisplay& display, const wxString& pictures);
    wxString BeginPrintCard(bool large, const wxString& pictures);
    wxString EndPrintCard(bool large, const wxString& pictures);
    void PrintRowStep(bool large, const wxString& pictures, wxString& html);

    int m_printRowCount = 0;            // rows written on the card being printed
    int m_printCardCount = 0;           // cards written on the page being printed
    std::vector<wxString> m_printLines; // the wrapped direction lines of the last card
};
