// The error list's printout through the spooler.
#include "editor/core/error_printout.h"

#include "platform/file_print_device.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace editor;

// Prints a contract's header and two messages into a temporary file and compares every character,
// including the blank lines and the closing form feed. A missing call order leaves just its label.
TEST(PrintErrorList, TheContractsHeaderLinesThenEveryMessage) {
  CContract contract;
  contract.pszPrimeID = strdup("P01");
  contract.pszPrimeName = strdup("Prime Paving");
  contract.pszContractID = strdup("C-100");
  contract.pszLettingID = strdup("240117");
  contract.dLetingDate = 1700000000;  // 14 November 2023
  // No call order: it prints as nothing.
  ResetErrorList(true);
  AddError(kSeverityError, 2, 20, "Subcontractor Error: Subcontractor Entry #%d is incomplete", 3);
  AddError(kSeverityWarning, 0, 20, "Subcontractor Warning: %s not chosen", "Acme");
  int nEntries = 0;
  // The entries belong to the error list, so they must be printed before FreeErrorList is called
  // below.
  ErrorEntry* const* ppEntries = GetErrorList(&nEntries);

  std::FILE* pFile = std::tmpfile();
  ASSERT_NE(pFile, nullptr);
  FilePrintDevice device(pFile);
  EXPECT_TRUE(PrintErrorList(device, contract, ppEntries, nEntries));
  FreeErrorList();
  // The same stream was just written to, and C requires a repositioning before it may be read. It
  // also moves back to the start of the printout.
  std::rewind(pFile);
  std::string printed;
  // The character is kept as an int so that EOF stays distinct from every byte value.
  for (int c; (c = std::fgetc(pFile)) != EOF;) printed += static_cast<char>(c);
  std::fclose(pFile);
  EXPECT_EQ(printed,
            "\n"
            "    Prime ID: P01 - Prime Paving\n"
            " Contract ID: C-100\n"
            "  Letting ID: 240117\n"
            "Letting Date: 11-14-23\n"
            "  Call Order:\n"
            "\n\n\n"
            "Subcontractor Error: Subcontractor Entry #3 is incomplete\n"
            "Subcontractor Warning: Acme not chosen\n"
            "\f");
}

}  // namespace
