#pragma once

#include <wx/string.h>

class CPage;
class CRecipeDB;

// The pages drawn on the page-layout printing classes. No command of the program prints them:
// everything the user prints goes through the print preview.
namespace panlark
{

// The picture and title of the two copies of the fixed form.
inline const char* const kFormPicture = "MyBitmap.bmp";
inline const char* const kFormTitle = "Form Title";
inline const char* const kSecondFormPicture = "/Zapotec.bmp";
inline const char* const kSecondFormTitle = "Recipe";

// The fixed form: the picture, the title, a "Customer Information" box with "Name" and
// "Location", and a five-column item table with one filled row. A picture that cannot be read is
// left out.
void PrintFixedForm(CPage& page, const wxString& picturePath, const wxString& title);

// One recipe of the box on a page: its title and yield text centred, its ingredient lines, and an
// inch below them a box of its instructions (cut at the page's bottom). A recipe the box lacks
// prints nothing.
void PrintRecipePage(CPage& page, CRecipeDB& box, int recipeId);

} // namespace panlark
