// Errors of the libraries and the report engine are shown and the editor goes on.
#include "editor/core/guarded_step.h"

#include "contract/helpers/fatal_error.h"
#include "editor/core/scripted_ui_services.h"
#include "report/templates/template_error.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

// The first step succeeds and shows nothing, so two messages are expected. The template error ends
// its step before the return of true is reached, hence the false result. A fatal error's text gets
// "Error: " in front; a template error's is shown as it is.
TEST(RunGuarded, AFatalOrTemplateErrorIsShownAndTheStepCountsAsFailed) {
  ScriptedUiServices ui;
  EXPECT_TRUE(RunGuarded(ui, [] { return true; }));
  EXPECT_FALSE(RunGuarded(ui, []() -> bool { FatalError("Out of memory in %s", "the packer"); }));
  EXPECT_FALSE(RunGuarded(ui, []() -> bool {
    TmplError("Unknown field name '%s'", "SUBX");
    return true;
  }));
  ASSERT_EQ(ui.Messages().size(), 2u);
  EXPECT_EQ(ui.Messages()[0].text, "Error: Out of memory in the packer");
  EXPECT_EQ(ui.Messages()[0].icon, MessageIcon::Error);
  EXPECT_EQ(ui.Messages()[1].text, "Unknown field name 'SUBX'");
}

}  // namespace
