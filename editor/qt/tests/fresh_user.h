// What every window test starts from: empty home and settings folders and UI services without
// scripted answers.
#pragma once

#include "editor/core/scripted_ui_services.h"
#include "testsupport/temp_folder.h"

#include <memory>

class FreshUserFixture {
 protected:
  // Before each test.
  void StartFresh() {
    m_user = std::make_unique<TempUserFolders>();
    m_ui = editor::ScriptedUiServices();
  }
  // After each test.
  void EndFresh() { m_user.reset(); }

  std::unique_ptr<TempUserFolders> m_user;
  editor::ScriptedUiServices m_ui;
};
