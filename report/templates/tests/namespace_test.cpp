// Generic names that another subsystem may declare at global scope, declared here before every
// header of the library: this file compiles and links only while the library keeps its records,
// tables and tokens in its own namespace and its public functions name them from there.
struct LINE {
  const char* m_pszText;
};
struct SEQ;
struct COND;
struct FIELD;
struct COUNTER;
struct Symbol {
  const char* m_pszName;
};
enum MacroToken { DROP, ADD, STRING, TEMPLATE };
using LineList = int;

#include <gtest/gtest.h>

#include "report/templates/compiled_section.h"
#include "report/templates/cond_token_table.h"
#include "report/templates/current_records.h"
#include "report/templates/field_format.h"
#include "report/templates/field_name_resolution.h"
#include "report/templates/field_option_parser.h"
#include "report/templates/field_option_table.h"
#include "report/templates/field_options.h"
#include "report/templates/field_value.h"
#include "report/templates/integer_format_check.h"
#include "report/templates/report_context.h"
#include "report/templates/report_driver.h"
#include "report/templates/report_walk.h"
#include "report/templates/template_compile_error.h"
#include "report/templates/template_compiler.h"
#include "report/templates/template_conditions.h"
#include "report/templates/template_counters.h"
#include "report/templates/template_error.h"
#include "report/templates/template_field_table.h"
#include "report/templates/template_field_text.h"
#include "report/templates/template_line_reader.h"
#include "report/templates/template_literal.h"
#include "report/templates/template_record_owners.h"
#include "report/templates/template_records.h"
#include "report/templates/template_runner.h"

namespace {

TEST(TemplateNamespace, LeavesTheGlobalNamesToOthers) {
  const LINE macroLine{"ADD"};
  const Symbol symbol{"DROP"};
  EXPECT_STREQ(macroLine.m_pszText, "ADD");
  EXPECT_STREQ(symbol.m_pszName, "DROP");
  EXPECT_EQ(ADD, 1);

  const tmpl::LineList lines = TmplCompile(nullptr, "{DROP}\n", "Sec");
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->m_pSeq->m_pThen->m_nId, tmpl::kFieldIdDrop);
}

}  // namespace
