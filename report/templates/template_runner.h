// The template runner: prints a named template section against a report run, through the page
// spooler.
//
// A section is found in the run's template map first, then among the contract's own sections. It
// is compiled once and the compiled form kept in the section; a text of kLongSectionText characters
// or more is compiled and run a line at a time instead. Every run of a section, also an included
// one, starts with fresh counters (template_counters.h).
//
// A line is run in passes while one of its pieces asks for more ("REPEAT", "MINLINES"); a line
// whose fields stop moving on but that still asks for passes raises "Stuck in an endless loop in
// template: <section>" after kStuckPasses such passes. Sections that include one another deeper
// than kMaxIncludeDepth raise a template error. Errors are raised as TemplateError
// (template_error.h).
#pragma once

#include <cstddef>
#include <cstdint>

struct ReportContext;

// The number of newlines and form feeds the section and the sections it includes printed (or
// counted, while the spooler measures); 0 for a null context or name and for a missing section.
int RunTemplateSection(ReportContext* pContext, const char* pszSection);

namespace tmpl {

struct SEQ;

inline constexpr std::size_t kLongSectionText = 1024;
inline constexpr std::int32_t kStuckPasses = 500;
inline constexpr int kMaxIncludeDepth = 32;

// Results of TmplRunSeqText.
enum SeqTextResult : int {
  kSeqNothing = 0,
  kSeqText = 1,     // the buffer holds the piece's text
  kSeqInclude = 2,  // the buffer holds the name of a section to run in its place
};

// Line ends of one template line, over all its passes. The context's pass count is the line's
// while it runs and is given back to the caller's line afterwards.
int TmplRunLine(ReportContext* pContext, SEQ* pSeqs, const char* pszSection);

// Line ends printed by one piece; *pbMore tells whether it asks for another pass over its line.
int TmplRunSeq(ReportContext* pContext, SEQ* pSeq, bool* pbMore);

// The piece's text or include name in the buffer (at most nSize - 1 characters).
SeqTextResult TmplRunSeqText(char* pszBuffer, std::size_t nSize, ReportContext* pContext, SEQ* pSeq,
                             bool* pbMore);

}  // namespace tmpl
