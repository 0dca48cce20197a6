#pragma once

#include "core/recipe/Recipe.h"

#include <wx/string.h>

#include <optional>
#include <string>

// The generated recipes of the killed-import tests and the files that hold them: recipe n (from 1)
// is "Crash Recipe 0000n" with two categories, n % 4 + 2 ingredient lines and one direction, so
// that a recipe found in the box shows whether it landed whole.
namespace panlark::test
{

enum class CrashFormat
{
    MealMaster,
    MasterCookText,
    MasterCookXml,
    PkxCollection,
    // Another recipe box, whose recipes the "Import Recipes" window copies: not a text file.
    RecipeBox
};

// The batch every killed import commits in: far smaller than the program's, so that kills land
// between its commits.
constexpr int kChildBatchSize = 1000;

inline const char* CrashFormatName(CrashFormat format)
{
    switch (format)
    {
    case CrashFormat::MealMaster:
        return "mealmaster";
    case CrashFormat::MasterCookText:
        return "mxp";
    case CrashFormat::MasterCookXml:
        return "mx2";
    case CrashFormat::PkxCollection:
        return "pkx";
    case CrashFormat::RecipeBox:
        return "crb";
    }
    return "";
}

inline std::optional<CrashFormat> CrashFormatNamed(const std::string& name)
{
    for (const CrashFormat format :
         {CrashFormat::MealMaster, CrashFormat::MasterCookText, CrashFormat::MasterCookXml,
          CrashFormat::PkxCollection, CrashFormat::RecipeBox})
        if (name == CrashFormatName(format))
            return format;
    return std::nullopt;
}

inline wxString CrashTitle(int n)
{
    return wxString::Format("Crash Recipe %05d", n);
}

inline int CrashLineCount(int n)
{
    return n % 4 + 2;
}

// Recipe n as a record.
inline CRecipe CrashRecipe(int n)
{
    CRecipe recipe;
    recipe.Title = CrashTitle(n);
    recipe.YieldNumber = 4;
    recipe.Instructions = wxString::Format("Mix recipe %d well.", n);
    recipe.Categories.Add("Soups");
    recipe.Categories.Add(wxString::Format("Batch%d", n % 7));
    for (int i = 1; i <= CrashLineCount(n); ++i)
        recipe.Ingredients.AddLine(false, wxString::Format("%d", i % 9 + 1), "cup",
                                   wxString::Format("flour number %d", i), "", i % 9 + 1, -1, 0, -1, false);
    return recipe;
}

inline std::string CrashRecipeText(CrashFormat format, int n)
{
    const std::string title = CrashTitle(n).ToStdString();
    std::string text;
    switch (format)
    {
    case CrashFormat::MealMaster:
        text = "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n      Title: " + title +
               "\r\n Categories: Soups, Batch" + std::to_string(n % 7) +
               "\r\n      Yield: 4 servings\r\n\r\n";
        for (int i = 1; i <= CrashLineCount(n); ++i)
            text += "      " + std::to_string(i % 9 + 1) + " c  flour number " + std::to_string(i) + "\r\n";
        text += "\r\n  Mix recipe " + std::to_string(n) + " well.\r\n\r\nMMMMM\r\n\r\n";
        break;
    case CrashFormat::MasterCookText:
        text = "                     *  Exported from  MasterCook  *\r\n\r\n                            " +
               title +
               "\r\n\r\nRecipe By     : Test Kitchen\r\nServing Size  : 4     Preparation Time :0:10\r\n"
               "Categories    : Soups                            Batch" +
               std::to_string(n % 7) +
               "\r\n\r\n  Amount  Measure       Ingredient -- Preparation Method\r\n"
               "--------  ------------  --------------------------------\r\n";
        for (int i = 1; i <= CrashLineCount(n); ++i)
            text += "   " + std::to_string(i % 9 + 1) + "      cup           flour number " +
                    std::to_string(i) + "\r\n";
        text += "\r\nMix recipe " + std::to_string(n) + " well.\r\n\r\n\r\n";
        break;
    case CrashFormat::MasterCookXml:
        text = "<RcpE name=\"" + title +
               "\" author=\"Test Kitchen\">\r\n<Serv qty=\"4\"/>\r\n<CatS><CatT>Soups</CatT>"
               "<CatT>Batch" +
               std::to_string(n % 7) + "</CatT></CatS>\r\n";
        for (int i = 1; i <= CrashLineCount(n); ++i)
            text += "<IngR name=\"flour number " + std::to_string(i) + "\" unit=\"cup\" qty=\"" +
                    std::to_string(i % 9 + 1) + "\"/>\r\n";
        text += "<DirS><DirT>Mix recipe " + std::to_string(n) + " well.</DirT></DirS>\r\n</RcpE>\r\n";
        break;
    case CrashFormat::PkxCollection:
        text = CrashRecipe(n).ToXml().utf8_string();
        break;
    case CrashFormat::RecipeBox:
        break; // stored into a box, not written as text
    }
    return text;
}

// The whole file of count recipes.
inline std::string CrashFileText(CrashFormat format, int count)
{
    std::string text;
    if (format == CrashFormat::MasterCookXml)
        text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<mx2 source=\"MasterCook\">\r\n";
    else if (format == CrashFormat::PkxCollection)
        text = "<PKX>\r\n";
    for (int n = 1; n <= count; ++n)
        text += CrashRecipeText(format, n);
    if (format == CrashFormat::MasterCookXml)
        text += "</mx2>\r\n";
    else if (format == CrashFormat::PkxCollection)
        text += "</PKX>\r\n";
    return text;
}

} // namespace panlark::test
