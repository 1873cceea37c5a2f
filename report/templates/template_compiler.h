// The template compiler: turns the text of a report template section into linked records
// (template_records.h) that the runner prints.
//
// A section is plain text in which pieces between braces are replaced by contract data:
//   {NAME,OPTION=value,...}        a field with options
//   {"literal"} {#"1 + 2"} {[Other Section]}   a quoted literal, a computed number, an include
//   {A == B ? X : Y}               a condition (&&, ||, >, <, >=, <=, !=, ==, =, parentheses)
// Outside braces a backslash escapes the next character, and a backslash at the end of a line
// joins it to the next line.
//
// Errors are raised through TmplError (template_error.h): compiling stops at the first
// one. At error level 0, where messages are dropped, a line with an error compiles to no pieces.
#pragma once

#include <memory>

#include "report/templates/template_records.h"

class CContract;

// Release a compiled section, or a single line's pieces, with all they own; null is allowed.
void TmplFree(tmpl::LINE* pLines);
void TmplFree(tmpl::SEQ* pSeqs);

namespace tmpl {

// A compiled section and a compiled line: each frees what it holds when it goes.
using LineList = std::unique_ptr<LINE, RecordDeleter<LINE, TmplFree>>;
using SeqList = std::unique_ptr<SEQ, RecordDeleter<SEQ, TmplFree>>;

}  // namespace tmpl

// The section's lines, or none for a null or empty text. Each line is compiled with its newline;
// the contract's subcontracting layers supply user field names (null: none); the section name is
// for messages.
tmpl::LineList TmplCompile(const CContract* pContract, const char* pszText, const char* pszSection);

// Compiles one line into seqs (releasing what it held first) and returns the number of pieces.
int TmplCompileLine(const CContract* pContract, tmpl::SeqList& seqs, const char* pszLine, const char* pszSection);
