// Writes the sample contract that the end-to-end test opens in the editor.
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/records/contract.h"
#include "editor/qt/tests/e2e/nested_subcontractors.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: editor_sample_contract FILE\n", stderr);
    return 2;
  }
  CContract contract;
  FillNestedSampleContract(contract);
  const int nStatus = WriteCon(contract, argv[1]);
  if (nStatus != kConOk) std::fprintf(stderr, "%s\n", ConErrorText(nStatus, false));
  return nStatus == kConOk ? 0 : 1;
}
