// The conversions that turn pass-file fields into record values: texts, integers, numbers, dates.
#pragma once

#include <cstdint>
#include <string>

// The evaluator variable that holds the quantity read last, so that a price may be an expression
// of it.
inline constexpr char kQuantityVariable[] = "@QUAN";

// Appends the value, tabs at both ends removed, to the heap text of a record field. An empty value
// leaves the field as it is, except that a field without text becomes an empty text. Without a
// separator the field becomes a copy of the value; with one the value is appended, the separator
// standing between only when the field already holds a non-empty text.
// Example: "A" with "B" and "\n" gives "A\nB"; null with "" and "\n" gives "".
void AppendField(char** field, const char* value, const char* separator);

// AppendField without removing the tabs of the value.
void AppendText(char** field, const char* value, const char* separator);

// The leading decimal digits of the text, blanks and tabs at both ends ignored, as an integer (0
// without digits; the int range's end for more digits than it holds). Example: " 12ab" gives 12.
int ParseIntField(const char* text);

// The text, blanks and tabs at both ends ignored, evaluated as an expression (so "@QUAN" is the
// quantity read last); NoValue for an empty or invalid text. Stored at *number and returned.
double ParseNumberField(const char* text, double* number);

// The time value of a date and time text (ParseDateTime, read as UTC), 0 for an empty date, stored
// at *date and returned. A date or time it cannot read ends the run naming the label and the line.
std::uint32_t ParseDateField(std::uint32_t* date, const char* date_text, const char* time_text,
                             const char* label);
