/*
 * Prints three printouts (a fixed form, one recipe, a shopping list) to PDF files and looks for
 * the expected words in the text read back, then draws pictures on an in-memory canvas and checks
 * single pixels. The printed pages go through PrintToPdf, which answers the printer dialog, runs
 * the print job and waits for the finished file before reading it. The recipe has to be saved in a
 * box first, because its printout is made from the box and the recipe's id. Page images are also
 * written to the build folder, where they outlast the temporary folder.
 */
#include "core/exchange/Page.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/ShoppingList.h"
#include "support/PdfPrinting.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "ui/exchange/DcPrinter.h"
#include "ui/exchange/PagePrintout.h"
#include "ui/exchange/PrintRecipe.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "TestPaths.h"
#include <memory>

namespace page_printing_ui_test
{

namespace
{

// Prints the printout through the print job on US Letter paper (the form is laid out for its 8 inches
// across), its printer dialog answered with the file printer; the PDF's text (empty when nothing
// was printed).
wxString PrintToPdf(wxPrintout& printout, const wxString& pdf, bool& printed)
{
    // The answer has to be in place before the job opens its dialog, and it lives until the
    // function returns.
    panlark::test::CPrintDialogAnswer answer(pdf);
    wxPrintDialogData data;
    data.GetPrintData().SetPaperId(wxPAPER_LETTER);
    printed = panlark::RunPrintJob(nullptr, printout, data);
    EXPECT_TRUE(answer.Answered());
    // Without a print there is no file to wait for. The empty text then fails the callers'
    // searches for words.
    if (!printed)
        return wxString();
    EXPECT_EQ(panlark::test::WaitForPdf(pdf), 1) << "one page";
    return panlark::test::PdfText(pdf);
}

// The text with every run of blanks made one, as the page's layout puts blanks apart.
wxString Squeezed(wxString text)
{
    // Replace returns how many pairs it changed, so the loop ends on the first pass that finds
    // none: four blanks become two, then one, then nothing is left to replace.
    while (text.Replace("  ", " "))
    {
    }
    return text;
}

} // namespace

// The three printouts share the printed flag, which each call of PrintToPdf sets anew. The
// temporary folder is declared first and so destroyed last, after the box and the printouts made
// from it.
TEST(PagePrinting, FormRecipeAndListToPdf)
{
    panlark::test::CTempDir temp;
    panlark::test::CScriptedPrompt prompt;
    bool printed = false;

    // The fixed form, which still says that it prints.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "in OnPrint");
    PrintRecipe form(prompt);
    const wxString formText = PrintToPdf(form, temp.File("form.pdf"), printed);
    EXPECT_TRUE(printed);
    for (const char* part : {"Form Title", "Customer Information", "Name", "Location", "Item #", "Desc.",
                             "#Items", "Ext Cost", "123-009", "SmallCray Computer", "22.10", "44.20"})
        EXPECT_TRUE(formText.Contains(part)) << part << " in " << formText;
    EXPECT_TRUE(panlark::test::PdfPageToPng(temp.File("form.pdf"), 1, PANLARK_BINARY_DIR "/print-form.png"));
    // Checked here, before the other printouts, so that the message is tied to the form alone.
    prompt.VerifyAllMet();

    // One recipe of a box: title, yield, ingredient lines and instructions.
    const wxString boxPath = temp.File("Box.crb");
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(boxPath));
    CRecipeDB box;
    box.SetDatabasePath(boxPath);
    ASSERT_TRUE(box.Open(box.GetConnectionString()));
    CRecipe recipe;
    recipe.Reset();
    recipe.Title = "Harvest Loaf";
    recipe.YieldText = "Makes 2 loaves";
    recipe.Instructions = "Knead the dough for ten minutes and bake it at 400 F until it sounds hollow.";
    // Each amount is given both as text and as a number, here "3" with 3.0 and below "1 1/2" with
    // 1.5, and the two have to agree.
    recipe.Ingredients.AddLine(false, "3", "c", "flour", "", 3.0, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "1 1/2", "ts", "salt", "", 1.5, 0, 0.0, -1, false);
    // Saving comes before the printout is made, as the printout looks the recipe up by its id.
    ASSERT_EQ(recipe.SaveNew(box), 0);
    std::unique_ptr<wxPrintout> recipePage(panlark::NewRecipePrintout(box, recipe.RecipeID));
    EXPECT_EQ(recipePage->GetTitle(), "Recipe Output");
    const wxString recipeText = PrintToPdf(*recipePage, temp.File("recipe.pdf"), printed);
    for (const char* part :
         {"Harvest Loaf", "Makes 2 loaves", "3 c flour", "1 1/2 ts salt", "Knead the dough"})
        EXPECT_TRUE(recipeText.Contains(part)) << part << " in " << recipeText;
    // A missing text gives npos, the largest position, so a lost second text would still pass this
    // comparison. The Contains checks above rule that out.
    EXPECT_LT(recipeText.find("3 c flour"), recipeText.find("1 1/2 ts salt"));
    EXPECT_LT(recipeText.find("1 1/2 ts salt"), recipeText.find("Knead"));
    EXPECT_TRUE(
        panlark::test::PdfPageToPng(temp.File("recipe.pdf"), 1, PANLARK_BINARY_DIR "/print-recipe.png"));

    // The shopping list.
    CShoppingList list;
    // The amounts go in as plain numbers, 2.0 and 0.5, and are expected on paper as "2" and "1/2".
    list.AddLine(1, 2.0, "lb", "flour", "Baking", "", "- Added Manually -", -1, -1, "", -1, "", 0);
    list.AddLine(2, 0.5, "gal", "milk", "Dairy", "", "- Added Manually -", -1, -1, "", -1, "", 0);
    std::unique_ptr<wxPrintout> listPage(panlark::NewShoppingListPrintout(list));
    const wxString listText = PrintToPdf(*listPage, temp.File("list.pdf"), printed);
    EXPECT_TRUE(listText.Contains("Shopping List")) << listText;
    // Each amount as the list shows it everywhere.
    EXPECT_TRUE(Squeezed(listText).Contains("2 lb flour Baking")) << listText;
    EXPECT_TRUE(Squeezed(listText).Contains("1/2 gal milk Dairy")) << listText;
    EXPECT_TRUE(panlark::test::PdfPageToPng(temp.File("list.pdf"), 1, PANLARK_BINARY_DIR "/print-list.png"));

    // Cancelling the printer dialog prints nothing.
    std::unique_ptr<wxPrintout> cancelled(panlark::NewShoppingListPrintout(list));
    // An empty path makes the answer a cancel. The braces matter: with round brackets the line
    // would declare a function.
    panlark::test::CPrintDialogAnswer cancel{wxString()};
    wxPrintDialogData data;
    EXPECT_FALSE(panlark::RunPrintJob(nullptr, *cancelled, data));
    EXPECT_TRUE(cancel.Answered());
}

// Two unreadable pictures and one good one are drawn at different places on one canvas, so a
// single look at the pixels afterwards covers all three.
TEST(PagePrinting, PicturesAreReadByTheImageLibrary)
{
    panlark::test::CTempDir temp;
    wxImage red(4, 4);
    red.SetRGB(wxRect(0, 0, 4, 4), 255, 0, 0);
    ASSERT_TRUE(red.SaveFile(temp.File("red.bmp"), wxBITMAP_TYPE_BMP));
    // A file that says it is a picture of a million pixels square and holds nothing of it.
    temp.Write("broken.bmp",
               std::string("BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x40\x42\x0f\0\x40\x42\x0f\0", 26));

    wxBitmap canvas(100, 100);
    wxMemoryDC dc(canvas);
    // A new bitmap's pixels are undefined, and the checks for white below need a known background.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CDcPrinter printer(dc, wxSize(100, 100));
    CPage page(printer, 0, 0, 100, 100, panlark::kMapText);
    // Both failing pictures aim at the top left quarter, where pixel (20, 20) must still be white
    // at the end.
    EXPECT_FALSE(printer.DrawPicture(temp.File("broken.bmp"), {0, 0, 50, 50}));
    EXPECT_FALSE(printer.DrawPicture(temp.File("missing.bmp"), {0, 0, 50, 50}));
    page.PrintPicture(temp.File("red.bmp"), {50, 50, 90, 90});
    // The bitmap has to leave the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);

    const wxImage drawn = canvas.ConvertToImage();
    EXPECT_EQ(wxColour(drawn.GetRed(20, 20), drawn.GetGreen(20, 20), drawn.GetBlue(20, 20)), *wxWHITE);
    // The picture is 4 pixels wide, so unstretched it would end near 54. Red at (70, 70), the
    // middle of the 50 to 90 rectangle, shows that it was scaled.
    EXPECT_EQ(wxColour(drawn.GetRed(70, 70), drawn.GetGreen(70, 70), drawn.GetBlue(70, 70)), *wxRED)
        << "stretched over its rectangle";
    // Just past the rectangle's far corner at 90, so the stretched picture must not spill over.
    EXPECT_EQ(wxColour(drawn.GetRed(95, 95), drawn.GetGreen(95, 95), drawn.GetBlue(95, 95)), *wxWHITE);
}

} // namespace page_printing_ui_test
