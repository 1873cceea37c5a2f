// The command-line option parser: options declared by one specification string, an argument vector
// or command line parsed against them, and queries by option name. One option block per process,
// kept between ArgBuildBlk and ArgFreeBlk. Not thread-safe.
//
// Specification: blank-separated entries, each an optional '*' (the name may be abbreviated to a
// unique prefix), an optional '^' (the name compares without regard to case), the name and one type
// character of "@$=:?-%#&" or a blank (a plain switch), as in
// "? *^Cfg% *^Encrypt *^ContID% *^Timestamp% *^Log% *^Var:". Options begin with '/' or '-'.
#pragma once

#include <deque>
#include <string>
#include <vector>

// Error codes of the option parser; ArgErrorTexts holds their texts.
enum : int {
  kArgNoError = 0,
  kArgUnknown = 1,
  kArgBadForm = 2,
  kArgNotBuilt = 3,
  kArgEndBeforeName = 4,
  kArgValueExpected = 5,
  kArgNotDefined = 6,
  kArgAmbiguous = 7,
  kArgBadTypeFlag = 8,
  kArgNotEntered = 9,
  kArgIndexTooLarge = 10,
};
inline constexpr int kArgErrorCount = 11;

extern const char* const ArgErrorTexts[kArgErrorCount];

// One value of an option (no text for a switch) or one plain argument.
struct ArgEntry {
  int m_iItem = 0;  // the item counter at the item that gave it: argv's index after ArgParse
  bool m_bHasText = false;  // false for a switch
  std::string m_strText;
};

// One declared option with the values given for it, in order.
struct ArgOption {
  std::string m_strName;
  bool m_bAbbrev = false;         // '*': may be given as a unique prefix
  bool m_bNoCase = false;         // '^': compares without regard to case
  char m_cType = ' ';             // one of "@$=:?-%#&" or ' '
  std::deque<ArgEntry> m_Values;  // a deque keeps earlier texts in place as values are added
};

// Builds the option rows from the specification (at most 511 characters; a leading double quote and
// the last character are dropped) and empties the values and plain arguments. Returns the error
// code: 3 for a null specification, 4 for an entry without a name at the end.
int ArgBuildBlk(const char* specification);

// Takes the first element as the program path, joins the others into one command line (quoting
// those with blanks, and paths that begin with '/') and parses it. Returns the error code.
int ArgParse(const char* const* argv);

// Parses a command line against the option rows, adding to the values already given. On an error
// the options parsed before it keep their values. Returns the error code (3 before ArgBuildBlk).
int ArgParseLine(const char* line);

// Number of values given for the option (a switch counts once per occurrence), or with a null name
// the number of plain arguments; 0 with error 6 for an undeclared name, 3 before ArgBuildBlk.
int ArgCount(const char* name);

// Value i of the option, or plain argument i for a null name; -1 asks for the last. Null for a
// switch, and null with error 9 when the option has no value i, 6 for an undeclared name or a
// missing plain argument, 3 before ArgBuildBlk.
const char* ArgGetValue(const char* name, int i);

// The program path: the first element given to ArgParse (empty before).
const char* ArgGetProgram();

// The last error code and its text, "text of the code : \"offending text\"".
int ArgGetError();
const char* ArgGetErrorText();

// The option rows and the plain arguments (either address may be null); returns the built flag.
bool ArgGetBlk(const std::vector<ArgOption>** rows, const std::deque<ArgEntry>** plain);

// Records the code and the error text formed from its text and the offending text (null: empty; at
// most 126 characters kept). Returns the code.
int ArgSetError(int code, const char* text);

// Frees the option rows with their values and the plain arguments; queries then find nothing while
// the block stays built. A second call does nothing.
void ArgFreeBlk();
