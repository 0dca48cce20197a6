// Must not compile: a table name that is not in the schema cannot reach SQL.
#include "core/support/SupportDB.h"

long UnknownDbNameProbe(CSupportDB& db)
{
    return db.GetMaxId("Recipes; DROP TABLE Recipes", "RecipeID");
}
