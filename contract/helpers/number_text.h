// Reading numbers typed into texts and writing the plain fixed-point form, both in the C locale
// whatever the process locale is.
#pragma once

#include <string>

// The number at the start of the text as the C library's strtod reads it: leading white space,
// an optional sign, then digits with an optional point and exponent (also in hexadecimal after
// "0x"), or "inf", "nan"; the rest of the text is ignored. 0 for a null text, when no number
// starts there, or when the number is out of the range of a double.
double ReadLeadingNumber(const char* pszText);

// The value as "%.*f" writes it (six decimals: "%f"), correctly rounded; decimals below 0 count as 0.
std::string FixedText(double value, int decimals = 6);

// A new heap copy (malloc) of the text without '$' and ','; the caller frees it. Null for null.
char* StripMoneyChars(const char* pszText);
