#pragma once

#include <wx/string.h>

#include <vector>

class wxDC;
class wxStringTokenizer;

// Appends the words the tokenizer gives to the lines, as many to a line as fit the width in the
// DC's font; a word wider than the width stands on a line of its own. The last line is appended
// even when empty.
void AppendWrappedWords(const wxDC& dc, wxStringTokenizer& words, int width, std::vector<wxString>& lines);
