// The start-up test of the report templates: the generator prints no report, so the standard
// report sections are compiled and run once, measuring only, so that a faulty one stops the run
// before any contract file is written rather than when a user prints.
#pragma once

#include <cstdint>

class CContract;

// The sections tested, in their order.
inline constexpr const char* kTestedReportSections[] = {
    "Report Front",     "Report Back",          "Report Header",
    "Report Footer",    "Report Sub Start",     "Report Sub End",
    "Report SubItem List Header", "Report SubItem List Footer", "Report SubItem"};

// The template error level of the test: field names the field table lacks are errors too.
inline constexpr std::int32_t kTemplateTestErrorLevel = 2;
// The level of normal work.
inline constexpr std::int32_t kTemplateNormalErrorLevel = 1;

// Sets the template error level.
void TmplSetErrorLevel(std::int32_t level);

// Starts a standard report run on the contract and runs each tested section once, all at level 2
// with the spooler measuring (a missing section does nothing), then sets the level back to 1.
// Returns 0; a template error is raised as TemplateError after the report run and the spooler
// were closed.
int TestReportTemplates(CContract& contract);
