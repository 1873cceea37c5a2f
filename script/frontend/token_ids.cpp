// The token table of the macro language.
#include "script/frontend/token_ids.h"

#include "contract/helpers/fatal_error.h"
#include "script/frontend/type_chain.h"

namespace script {

// The array length is fixed by kKeywordCount, so a new row needs a higher count. A count larger
// than the number of rows would leave trailing rows with id 0 and a null text.
const KeywordRow kKeywordTable[kKeywordCount] = {
    {1, "<"}, {2, ">"}, {3, "<="}, {4, ">="}, {5, "=="}, {6, "!="}, {7, "="}, {8, "+="},
    {9, "-="}, {10, "*="}, {11, "/="}, {12, "%="}, {13, ">>="}, {14, "<<="}, {15, "&="},
    {16, "^="}, {17, "|="}, {18, "||"}, {19, "&&"}, {20, "!"}, {21, "&"}, {22, "|"}, {23, "^"},
    {24, ">>"}, {25, "<<"}, {26, "~"}, {27, "++"}, {28, "--"}, {29, "->"}, {30, "/"}, {31, "%"},
    {32, "*"}, {33, "-"}, {34, "+"}, {35, "/*"}, {36, "*/"}, {37, "//"}, {38, "@"}, {39, "#"},
    {40, "$"}, {41, "\\"}, {42, "("}, {43, ")"}, {44, "["}, {45, "]"}, {46, "{"}, {47, "}"},
    {48, "'"}, {49, "\""}, {50, ","}, {51, "."}, {52, "?"}, {53, ":"}, {54, ";"},
    {55, "if"}, {56, "else"}, {57, "for"}, {58, "while"}, {59, "switch"}, {60, "case"},
    {61, "default"}, {62, "break"}, {63, "continue"}, {64, "return"}, {65, "typedef"},
    {66, "sizeof"}, {67, "void"}, {68, "char"}, {69, "short"}, {70, "int"}, {71, "long"},
    {72, "float"}, {73, "string"}, {74, "struct"}, {75, "union"}, {76, "#include"},
    {77, "#define"}, {78, "#dumpsym"}, {79, " identifier"}, {80, " char literal"},
    {81, " short literal"}, {82, " long literal"}, {83, " int literal"}, {84, " float literal"},
    {85, " string literal"}, {86, " decl list"}, {87, " comp stmt"}, {88, " expression"},
    {89, " function"}, {90, " variable"}, {91, " literal"}, {92, " FtoW"}, {93, " WtoF"},
};

// Ids without a row, such as 0 and the node kinds 94 to 100, give "unknown", so the result can be
// printed directly. The text is static and must not be freed.
const char* TokenText(std::int32_t id) {
  for (const KeywordRow& row : kKeywordTable) {
    if (row.id == id) return row.text;
  }
  return "unknown";
}

// Struct and union share one kind, so a caller that must tell them apart has to keep the token id.
// The string kind is not meant for a chain node; BasicType turns it into pointer -> char.
std::int32_t TokIDToDataType(std::int32_t id) {
  switch (id) {
    case kTokVoid: return kKindVoid;
    case kTokChar: case kTokCharLit: return kKindChar;
    case kTokShort: case kTokShortLit: return kKindShort;
    case kTokInt: case kTokLong: case kTokLongLit: case kTokIntLit: return kKindLong;
    case kTokFloat: case kTokFloatLit: return kKindFloat;
    case kTokString: case kTokStringLit: return kKindString;
    case kTokStruct: case kTokUnion: return kKindStruct;
    // No value is returned on this path, so it depends on FatalError not coming back.
    default: FatalError("internal: TokIDToDataType [%d]", id);
  }
}

// This relies on the ids 67 to 73 staying contiguous; struct (74) and union (75) fall outside the
// range.
bool IsBasicTypeToken(std::int32_t id) { return id >= kTokVoid && id <= kTokString; }

}  // namespace script
