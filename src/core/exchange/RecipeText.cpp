// The recipe as plain text: the text block other copies of the program read back
// (CRecipe::ToClipboardText) and the reading-only rendering (CRecipe::ToPlainText).

#include "core/recipe/Recipe.h"

#include "core/exchange/RecipeTextBlock.h"
#include "core/exchange/TextLayout.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipe/Utils.h"
#include "core/settings/RecipeSite.h"

#include <algorithm>

using panlark::TrimInPlace;

namespace
{

// The block's labels and widths are read back by the recipe text reader; they are fixed.
constexpr const char* kBlockEnd = "\r\n";
// The width the title is centred in, not the column of its middle: a title of 20 characters gets
// (70 - 20) / 2 = 25 blanks before it.
constexpr int kTitleCentre = 70;

// An empty line comes out as a bare CR LF, which the reader tells apart from a line of blanks:
// only the bare one ends the ingredients.
void AddBlockLine(wxString& block, const wxString& line)
{
    block << line << kBlockEnd;
}

} // namespace

namespace panlark::recipe_text
{

wxString HeaderText()
{
    return wxString(kHeaderMark) + " " + kHeaderWords + " =-";
}

// The reader searches for this label and takes the id from its last blank on, so the blank must
// stay.
wxString IdLabel(const CRecipeSite& site)
{
    return site.HostText() + " ID= ";
}

} // namespace panlark::recipe_text

wxString CRecipe::FormatScaledQuantity(const CIngredientLine& line, double scale)
{
    return panlark::ScaledAmountText(line, scale);
}

// Writes the lines in the order the reader's states expect them. It is not const: SubHead and the
// ingredients' measures, names and notes are trimmed in the recipe itself.
wxString CRecipe::ToClipboardText(const panlark::CRecipeSite& site)
{
    wxString block;
    AddBlockLine(block, wxString(' ', 22) + panlark::recipe_text::HeaderText());
    AddBlockLine(block, wxString());
    // A title over 70 characters makes this negative, and the cast to size_t would turn that into
    // a huge count of blanks; hence the max with 0.
    const int indent = (kTitleCentre - static_cast<int>(Title.length())) / 2;
    AddBlockLine(block, wxString(' ', static_cast<size_t>(std::max(indent, 0))) + Title);
    if (!TrimInPlace(SubHead).empty())
    {
        AddBlockLine(block, wxString());
        AddBlockLine(block, SubHead);
    }
    AddBlockLine(block, wxString());
    // Written even when Source is empty, since this label ends the sub-heading for the reader.
    AddBlockLine(block, wxString(panlark::recipe_text::kSourceLabel) + " " + Source);
    // Readers know the block by its labels, so the label stays when there is no yield to give.
    AddBlockLine(block, wxString(panlark::recipe_text::kServingLabel) + " " +
                            (HasYield() ? FormatFraction(YieldNumber * ScaleMultiple, 16) : wxString()));
    AddBlockLine(block, wxString(panlark::recipe_text::kCuisineLabel) + " " + Cuisine);
    AddBlockLine(block, wxString(panlark::recipe_text::kMainIngredientLabel) + " " + PrimaryIngredient);

    // Names beginning with "@" are the user's own tags, which stay private.
    wxString categories;
    // Each name is trimmed in a copy. The comma depends on what is already collected, so "@mine",
    // "Soup", "Thai" gives "Soup, Thai" with no comma in front.
    for (int i = 0; i < Categories.GetCount(); ++i)
    {
        wxString name = Categories[i];
        if (TrimInPlace(name).StartsWith("@"))
            continue;
        categories << (categories.empty() ? "" : ", ") << name;
    }
    if (!categories.empty())
        AddBlockLine(block, wxString(panlark::recipe_text::kCategoriesLabel) + " " + categories);
    else
        AddBlockLine(block, wxString());
    AddBlockLine(block, wxString());

    AddBlockLine(block, panlark::recipe_text::kIngredientsHeading);
    for (int i = 0; i < Ingredients.GetCount(); ++i)
    {
        if (ScaleMultiple <= 0.0)
            ScaleMultiple = 1.0;
        CIngredientLine& line = Ingredients[i];
        wxString text;
        if (const wxString quantity = FormatScaledQuantity(line, ScaleMultiple); !quantity.empty())
            text << quantity << ' ';
        if (!TrimInPlace(line.Measure).empty())
            text << line.Measure << ' ';
        // A line of 2, "cups", "flour" and "sifted" reads "2 cups flour ; sifted". The blank after
        // a plain name also keeps a line with no content from being empty, which would end the
        // ingredients on reading.
        if (line.bHeading)
            text << "~~ " << TrimInPlace(line.Name) << " ~~";
        else
            text << TrimInPlace(line.Name) << ' ';
        if (!TrimInPlace(line.PrepNotes).empty())
            text << "; " << line.PrepNotes;
        AddBlockLine(block, text);
    }
    // This empty line moves the reader from the ingredients to the instructions.
    AddBlockLine(block, wxString());
    AddBlockLine(block, panlark::recipe_text::kInstructionsHeading);
    block << Instructions << kBlockEnd << kBlockEnd << kBlockEnd;
    // With the id 1234 the line ends in " ID= 1234 **"; the reader takes what stands between the
    // label and the next asterisk. Without an id there is no label, and the reader keeps none.
    if (UniqueID > 0)
        AddBlockLine(block, wxString(panlark::recipe_text::kPasteLine) + " " +
                                panlark::recipe_text::IdLabel(site) + wxString::Format("%ld", UniqueID) +
                                " **");
    else
        AddBlockLine(block, wxString(panlark::recipe_text::kPasteLine) + "     **");
    // The reader completes the recipe at this line, so it has to come last; no line end follows
    // it.
    block << panlark::recipe_text::kAdvertLine << site.Address() << "    **";
    return block;
}

// Leaves the recipe unchanged, so the source is trimmed in a copy. The width applies to the
// instructions alone; the ingredient lines are not wrapped here.
wxString CRecipe::ToPlainText(int width, const panlark::CLineDisplay& display) const
{
    const wxString rule('=', 46);
    wxString text;
    text << rule << '\n' << Title << '\n' << rule << '\n';
    text << "Yields: " << FormatFraction(YieldNumber * ScaleMultiple, 12) << ' ' << YieldUnit << '\n';
    text << "Cuisine: " << Cuisine << '\n';
    text << "Main Ingredient: " << PrimaryIngredient << '\n';
    // Where the recipe comes from travels with it.
    if (wxString source = Source; !TrimInPlace(source).empty())
        text << "Source: " << source << '\n';
    if (Categories.GetCount() > 0)
    {
        text << "Keywords: ";
        for (int i = 0; i < Categories.GetCount(); ++i)
            text << ' ' << Categories[i] << ' ';
        text << '\n';
    }
    text << '\n';
    for (const panlark::CShownIngredient& line :
         panlark::ShownIngredients(Ingredients, ScaleMultiple, display))
        text << line.Text(false) << '\n';
    text << '\n' << ::WrapText(Instructions, width); // the free hard wrap, not the cards' one
    return text;
}
