// The recipe exchange document: CRecipe::ToXml and CRecipe::FromXml.

#include "core/recipe/Recipe.h"

#include "core/prompt/MessageValue.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Utils.h"
#include "core/xml/Markup.h"
#include "core/xml/MarkupFieldReader.h"
#include "core/xml/TildeCodes.h"

#include <wx/arrstr.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{

// DBLQTY is written with four decimals.
constexpr double kFileQuantitySlack = 0.00005 + 1e-12;

wxString IntText(long value)
{
    return wxString::Format("%ld", value);
}

// The recipe's fields, with its texts in the recipe exchange file's tilde codes.
class CFieldReader : public CMarkupFieldReader
{
public:
    using CMarkupFieldReader::CMarkupFieldReader;

    // Takes the text as it stands, without decoding tilde codes. When Data gives nothing, the
    // field keeps the value it had, so callers set their defaults first.
    void Raw(const char* name, wxString& field)
    {
        if (const std::optional<wxString> text = Data(name))
            field = *text;
    }
    // As Raw, but with the tilde codes decoded.
    void Text(const char* name, wxString& field)
    {
        if (const std::optional<wxString> text = Data(name))
            field = CRecipe::UnescapeText(*text);
    }
};

// The number kept is the collection's limit, passed in by the caller. One left out gives "1 more
// was left out", three give "3 more were left out".
wxString LeftOutText(const char* what, int kept, const wxString& title, int leftOut)
{
    return wxString::Format("Only the first %d %s of \"%s\" were read; %d more %s left out.", kept, what,
                            panlark::MessageValue(title), leftOut, leftOut == 1 ? "was" : "were");
}

// Lines and categories beyond what a recipe holds are dropped, but not without a word. A reader
// that keeps notes (an import, whose report lists them) gets the words; otherwise the user is told
// at once. A collection of many such recipes so costs one report, not a message box a recipe.
void ReportLeftOut(const wxString& title, int linesLeftOut, int categoriesLeftOut,
                   const std::vector<wxString>& refused, const wxString& references,
                   std::vector<wxString>* notes)
{
    wxArrayString texts;
    // Each refused entry is the middle of a sentence, completed here by the title before it and
    // "and was not kept." after it.
    for (const wxString& value : refused)
        texts.Add(wxString::Format("\"%s\": %s and was not kept.", panlark::MessageValue(title), value));
    if (!references.empty())
        texts.Add(references);
    if (linesLeftOut > 0)
        texts.Add(LeftOutText("ingredient lines", CIngredientCollection::kMaxLines, title, linesLeftOut));
    if (categoriesLeftOut > 0)
        texts.Add(LeftOutText("categories", CCategoryCollection::kMaxCategories, title, categoriesLeftOut));
    // Notes are appended after those the caller already has, and then no box is shown. Without
    // notes, all the texts go into one box, or none when there is nothing to tell. The '\0' turns
    // off wxJoin's escaping, so the texts are joined as they are.
    if (notes)
        notes->insert(notes->end(), texts.begin(), texts.end());
    else if (!texts.empty())
        CUserPrompt::Get().Message(wxJoin(texts, '\n', '\0'), CUserPrompt::DefaultCaption(),
                                   CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
}

} // namespace

wxString CRecipe::FormatWholeNumber(double value)
{
    return panlark::FormatFixed(value, 0);
}

wxString CRecipe::UnescapeText(const wxString& text)
{
    return panlark::DecodeRecipeTildeCodes(text);
}

// Writes the recipe as stored: ScaleMultiple is applied neither to the yield nor to the ingredient
// quantities. Every IntoElem needs its OutOfElem, or the elements after a list would land inside
// it.
wxString CRecipe::ToXml() const
{
    using panlark::EncodeAmpersandTildeCode;
    using panlark::EncodeRecipeTildeCodes;
    using panlark::FormatFixed;

    CMarkup xml;
    xml.AddElem("RECIPE");
    xml.IntoElem();
    // Must stay the first child, because ReadXml takes the title from the first element without
    // looking at its name.
    xml.AddElem("TITLE", Title);
    // Two decimals are kept, so a yield of one third is written as 0.33 and read back as that.
    xml.AddElem("YIELDQTY", FormatFixed(YieldNumber, 2));
    xml.AddElem("INSTRUCTIONS", EncodeRecipeTildeCodes(Instructions));
    xml.AddElem("CUISINE", EncodeRecipeTildeCodes(Cuisine));
    xml.AddElem("MAININGREDIENT", EncodeRecipeTildeCodes(PrimaryIngredient));
    xml.AddElem("YIELDTEXT", EncodeRecipeTildeCodes(YieldText));
    xml.AddElem("YIELDUNIT", EncodeRecipeTildeCodes(YieldUnit));
    xml.AddElem("SUBHEAD", EncodeRecipeTildeCodes(SubHead));
    // The recipe's Notes travel under this name; ReadXml puts them back into Notes.
    xml.AddElem("VARIATIONS", EncodeRecipeTildeCodes(Notes));
    xml.AddElem("TASTERATING", FormatWholeNumber(TasteRating));
    xml.AddElem("EFFORTRATING", FormatWholeNumber(EffortRating));
    xml.AddElem("APPEARANCERATING", FormatWholeNumber(AppearanceRating));
    xml.AddElem("AFFORDABLERATING", FormatWholeNumber(AffordableRating));

    xml.AddElem("INGREDIENTLIST");
    xml.IntoElem();
    for (int i = 0; i < Ingredients.GetCount(); ++i)
    {
        const CIngredientLine& line = Ingredients[i];
        xml.AddElem("INGREDIENTLINE");
        xml.IntoElem();
        // Headings are written "1"; the reader takes "1" as well as the "TRUE" of other writers.
        xml.AddElem("BHEADING", line.bHeading ? "1" : "0");
        xml.AddElem("TEXTQTY", EncodeAmpersandTildeCode(line.TextQty));
        xml.AddElem("MEASURE", EncodeAmpersandTildeCode(line.Measure));
        xml.AddElem("NAME", EncodeAmpersandTildeCode(line.Name));
        xml.AddElem("PREPNOTES", EncodeAmpersandTildeCode(line.PrepNotes));
        // Four decimals lose a little: 1/3 becomes 0.3333, off by about 0.000033. ReadXml allows
        // for 0.00005, so the text "1/3" still agrees with the number on reading.
        xml.AddElem("DBLQTY", FormatFixed(line.DblQty, 4));
        // The place is counted from 1 in the order of the collection; the line's own LineOrder is
        // not written.
        xml.AddElem("LINEORDER", IntText(i + 1));
        // An id of 0 or below is written as -1, which is also what ReadXml assumes when the
        // element is missing.
        xml.AddElem("NUTRIENTID", IntText(line.NutrientID > 0 ? line.NutrientID : -1));
        xml.AddElem("DBBASERECIPEGMWT", FormatFixed(line.BaseRecipeGramWeight, 6));
        xml.OutOfElem();
    }
    xml.OutOfElem();

    xml.AddElem("ACTIVEMINUTES", IntText(ActiveMinutes));
    xml.AddElem("TOTALMINUTES", IntText(TotalMinutes));
    xml.AddElem("CATEGORIES");
    xml.IntoElem();
    for (int i = 0; i < Categories.GetCount(); ++i)
        xml.AddElem("CATEGORYNAME", Categories[i]);
    xml.OutOfElem();
    xml.AddElem("UNIQUEID", IntText(UniqueID));
    xml.OutOfElem();
    return xml.GetDoc();
}

// Returns 0 when read and -1 when the text is no document or has no RECIPE element. A failure is
// shown in a box even when notes are given, as the notes take only what was left out of a recipe
// that was read.
int CRecipe::FromXml(const wxString& text, std::vector<wxString>* notes)
{
    CMarkup xml;
    if (!xml.SetDoc(text) || ReadXml(xml, notes) != 0)
    {
        CUserPrompt::Get().Message("Could not read Panlark Recipe.", CUserPrompt::DefaultCaption(),
                                   CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
        return -1;
    }
    return 0;
}

// Reads UTF-8 bytes with the same results as FromXml, but a failure shows nothing: telling the
// user is up to the caller.
int CRecipe::FromXmlBytes(std::string_view utf8, std::vector<wxString>* notes)
{
    CMarkup xml;
    return xml.SetDocUtf8(utf8) ? ReadXml(xml, notes) : -1;
}

// Fills this recipe without clearing it first: a field whose element is missing keeps its value,
// and lines and categories are added to those already held. The one failure, no RECIPE element,
// comes before anything is changed.
int CRecipe::ReadXml(CMarkup& xml, std::vector<wxString>* notes)
{
    if (!xml.FindElem("RECIPE"))
        return -1;
    xml.IntoElem();
    // The title is the first child whatever its name.
    if (xml.FindElem())
        Title = UnescapeText(xml.GetData()).Trim(true).Trim(false);

    // This reader works at xml's current position, so it also serves the ingredient lines once xml
    // has entered them. It gathers the refused values of the whole recipe for the report at the
    // end.
    CFieldReader read(xml);
    read.Number("YIELDQTY", YieldNumber);
    read.Text("INSTRUCTIONS", Instructions);
    read.Text("CUISINE", Cuisine);
    read.Text("MAININGREDIENT", PrimaryIngredient);
    read.Text("YIELDTEXT", YieldText);
    read.Text("YIELDUNIT", YieldUnit);
    read.Text("SUBHEAD", SubHead);
    read.Text("VARIATIONS", Notes);
    read.Number("TASTERATING", TasteRating);
    read.Number("EFFORTRATING", EffortRating);
    read.Number("APPEARANCERATING", AppearanceRating);
    read.Number("AFFORDABLERATING", AffordableRating);

    int linesLeftOut = 0;
    if (xml.FindElem("INGREDIENTLIST"))
    {
        xml.IntoElem();
        while (xml.FindElem("INGREDIENTLINE"))
        {
            xml.IntoElem();
            // Declared inside the loop so that each line starts from these defaults and takes
            // nothing over from the line before.
            wxString heading, quantityText, measure, name, prepNotes;
            double quantity = 0.0, gramWeight = 0.0;
            int lineOrder = 0, nutrientId = -1;
            read.Raw("BHEADING", heading);
            read.Raw("TEXTQTY", quantityText);
            read.Text("MEASURE", measure);
            read.Text("NAME", name);
            read.Text("PREPNOTES", prepNotes);
            read.Number("DBLQTY", quantity);
            // A place not kept is the line's place in the file.
            const bool placeKept = read.Integer("LINEORDER", lineOrder);
            read.Integer("NUTRIENTID", nutrientId);
            read.Number("DBBASERECIPEGMWT", gramWeight);
            xml.OutOfElem();

            // Lines past the limit are still walked through, to be counted. The check comes after
            // OutOfElem, so continue leaves xml ready to find the next line.
            if (Ingredients.GetCount() >= CIngredientCollection::kMaxLines)
            {
                ++linesLeftOut;
                continue;
            }
            // Blanks and case do not matter: " true " makes a heading, while "0" or a missing
            // element makes an ordinary line.
            heading.Trim(true).Trim(false).MakeUpper();
            // AddLine returns the new number of lines, so the line just added is at count - 1.
            const int count = Ingredients.AddLine(heading == L"TRUE" || heading == L"1", quantityText,
                                                  measure, name, prepNotes, quantity, -1, gramWeight,
                                                  nutrientId, IsMetricMeasure(measure));
            CIngredientLine& line = Ingredients[count - 1];
            // Without a usable LINEORDER the line keeps the place AddLine gave it.
            if (placeKept)
                line.LineOrder = lineOrder;
            // The quantity text as written where the number agrees with it to the file's four
            // decimals (a range keeps its second end), or is what the text was once read as (its
            // number then the text's), or it is in words; else made from the number.
            const panlark::CAmount written = panlark::CAmount::Read(quantityText);
            // This runs after AddLine to put back the text of the file. Words keep the number
            // already set on the line; otherwise DblQty takes what StoredNumber returns. When
            // neither case holds, the line stays as AddLine made it.
            if (written.IsWords())
            {
                line.TextQty = written.Text();
            }
            else if (const std::optional<double> stored = written.StoredNumber(quantity, kFileQuantitySlack))
            {
                line.TextQty = written.Text();
                line.DblQty = *stored;
            }
        }
        xml.OutOfElem();
    }

    // A time is never below 0.
    read.Integer("ACTIVEMINUTES", ActiveMinutes, 0);
    read.Integer("TOTALMINUTES", TotalMinutes, 0);

    int categoriesLeftOut = 0;
    if (xml.FindElem("CATEGORIES"))
    {
        xml.IntoElem();
        while (xml.FindElem("CATEGORYNAME"))
        {
            const wxString category = UnescapeText(xml.GetData());
            // Once the collection is full, only a name that is neither blank nor already held
            // counts as left out; dropping a blank or a repeat loses nothing. The trimming is done
            // on a copy.
            if (Categories.GetCount() >= CCategoryCollection::kMaxCategories &&
                !wxString(category).Trim(true).Trim(false).empty() && !Categories.Contains(category))
                ++categoriesLeftOut;
            else
                Categories.Add(category);
        }
        xml.OutOfElem();
    }

    // ToXml does not write this element, so the address is set only from documents that carry it.
    read.Text("PRIMARYIMAGEURL", PictureAddress);
    read.Integer("UNIQUEID", UniqueID);

    const wxString references = xml.ReplacedReferences().count > 0
                                    ? panlark::ReplacedReferencesText(Title, xml.ReplacedReferences())
                                    : wxString();
    // Called last, when the title and all counts are known. What was left out or refused does not
    // make the reading fail: the result is still 0.
    ReportLeftOut(Title, linesLeftOut, categoriesLeftOut, read.refused, references, notes);
    return 0;
}
