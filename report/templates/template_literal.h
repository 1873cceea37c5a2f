// Literal text of a template line: escapes and the backslash that joins a line to the next.
#pragma once

#include <string>

// The value of the two hexadecimal digits at the start of the text (either case; a character
// that is no hexadecimal digit counts 0); 0 for a null or empty text or when the second character
// is the end.
int ParseHexByte(const char* pszText);

namespace tmpl {

// Reads literal text from the cursor up to the next '{' or the end, resolving backslash escapes,
// and moves the cursor past it. A backslash before '{' gives a '{' that starts no field. An escape
// never reads past the end of the text: a backslash at the very end stands for itself, and '\x'
// takes only the characters that are there. A byte value 0 is dropped.
std::string ReadTemplateLiteral(const char** ppszCursor);

// When the text, read backwards over blanks, tabs and newlines, ends in a backslash, cuts it
// there, so that the line joins the next one; true when it did.
bool CutLineContinuation(char* pszText);

}  // namespace tmpl
