// Comma-separated integer lists.
#pragma once

// Reads at most count integers from a comma-separated text into values (an empty field gives 0;
// each number is read like atoi, leading blanks allowed). Afterwards a 0 is stored at index
// min(number read, count - 1), so when count numbers were read the last is replaced by 0. The number
// read goes to *number_read when given. Nothing is stored for a count below 1. Returns values.
int* ParseIntList(int* values, const char* text, int count, int* number_read);
