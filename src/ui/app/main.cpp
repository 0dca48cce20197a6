/*
 * Generates the program's entry point, which creates and runs a CLarderonApp.
 */
#include "ui/app/LarderonApp.h"

wxIMPLEMENT_APP(CLarderonApp);
