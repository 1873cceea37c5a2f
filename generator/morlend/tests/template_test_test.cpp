// The start-up test of the report sections: which sections it runs, at which error level, and what
// it leaves behind.
#include <gtest/gtest.h>

#include "contract/records/contract.h"
#include "generator/morlend/template_test.h"
#include "report/templates/template_error.h"

namespace {

// The plate's unknown field would raise a template error if its section were run, so the 0 and the
// empty output show that it was passed over.
TEST(TemplateTest, WithoutTheStandardSectionsItPassesSilently) {
  CContract contract;
  contract.AddPlate("Subcontractor Summary", "Name {NO_SUCH_FIELD}\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(TestReportTemplates(contract), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(g_nTmplErrorLevel, kTemplateNormalErrorLevel);
}

TEST(TemplateTest, AnUnknownFieldOfAnyTestedSectionIsAnErrorAndTheLevelGoesBack) {
  // A fresh contract per section leaves that section as the only possible source of the error.
  for (const char* section : kTestedReportSections) {
    SCOPED_TRACE(section);
    CContract contract;
    contract.AddPlate(section, "Value {NO_SUCH_FIELD}\n");
    try {
      TestReportTemplates(contract);
      // Unlike FAIL, this does not return from the test, so the remaining sections are still
      // tried.
      ADD_FAILURE() << "no template error";
    } catch (const TemplateError& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("Unknown Field Name NO_SUCH_FIELD in template [") + section + "]");
    }
    // Checked after the catch: the global level must be restored even when an exception leaves the
    // call.
    EXPECT_EQ(g_nTmplErrorLevel, kTemplateNormalErrorLevel);
  }
}

}  // namespace
