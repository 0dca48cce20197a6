/*
 * Hands control to CLarderonApp: the wxWidgets macro supplies the entry point.
 */
#include "app/LarderonApp.h"

wxIMPLEMENT_APP(CLarderonApp);
