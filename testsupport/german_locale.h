// Test helper: one locale category switched to German (decimal comma, German month and day
// names) for the scope, to show that a result does not depend on the user's locale. When the
// machine has no German locale, one is built from the system's locale sources into a temporary
// folder for this process; Active() tells whether either worked.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

class ScopedGermanLocale {
 public:
  explicit ScopedGermanLocale(int nCategory)
      : m_nCategory(nCategory), m_strSaved(std::setlocale(nCategory, nullptr)) {
    m_bActive = std::setlocale(nCategory, kName) != nullptr || (BuildLocale() && std::setlocale(nCategory, kName));
  }
  ScopedGermanLocale(const ScopedGermanLocale&) = delete;
  ScopedGermanLocale& operator=(const ScopedGermanLocale&) = delete;
  ~ScopedGermanLocale() { std::setlocale(m_nCategory, m_strSaved.c_str()); }

  bool Active() const { return m_bActive; }

 private:
  static constexpr const char* kName = "de_DE.UTF-8";

  // localedef comes with the C library; the German sources with Debian's "locales" package.
  static bool BuildLocale() {
    static const bool bBuilt = [] {
      const std::filesystem::path folder =
          std::filesystem::path(::testing::TempDir()) / ("locales-" + std::to_string(::getpid()));
      std::filesystem::create_directories(folder);
      const std::string command =
          "localedef -i de_DE -f UTF-8 '" + (folder / kName).string() + "' >/dev/null 2>&1";
      if (std::system(command.c_str()) != 0) return false;
      ::setenv("LOCPATH", folder.c_str(), 1);
      return true;
    }();
    return bBuilt;
  }

  int m_nCategory;
  std::string m_strSaved;
  bool m_bActive = false;
};
