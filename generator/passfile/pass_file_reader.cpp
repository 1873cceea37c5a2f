// The pass file's header and its contracts' lines.
#include "generator/passfile/pass_file_reader.h"

#include <algorithm>
#include <iterator>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/helpers/text_reader.h"
#include "contract/records/contract.h"
#include "generator/passfile/contract_end.h"
#include "generator/passfile/csv_field.h"
#include "generator/passfile/item_descriptions.h"
#include "generator/passfile/line_table.h"
#include "generator/readers/blanks.h"
#include "generator/readers/run_state.h"
#include "generator/readers/split_delimited.h"

namespace {

// Room of a data line: its first 511 characters are used, the rest is dropped.
constexpr int kPassLineSize = 512;
// Room of the header's first field.
constexpr std::size_t kRecordTypeSize = 4096;

constexpr char kHeaderName[] = "Contract Pass File";
// The record names of the older export format, which has no header; codes 1 to 24.
constexpr const char* kOlderRecordNames[] = {
    "PR1", "PR2", "PR3", "PR4", "PRC", "PRL", "PRR", "PRD", "PRS", "PRN", "PRU", "PRJ",
    "AMD", "SEC", "SCD", "IT1", "IT2", "ITS", "ITL", "BD1", "BD2", "BD3", "BD4", "END"};
// The version of a file in the older format.
constexpr int kOlderFormatVersion = 100;

// The header's version number as the run keeps it: times 100, truncated; 0 for no number or one
// too large to be any version.
int VersionOf(double number) {
  constexpr double kLargest = 1e6;
  if (!HasValue(number) || number <= -kLargest || number >= kLargest) return 0;
  return static_cast<int>(number * 100);
}

// Skips blanks, tabs and line ends before the next character.
void SkipToField(TextModeFile& file) {
  int c;
  while ((c = GetCharCounted(file)) == ' ' || c == '\t' || c == '\n') {
  }
  UngetCharCounted(c, file);
}

void SkipRestOfLine(TextModeFile& file) { ReadToDelimiter(file, nullptr, "\n", 0, true); }

}  // namespace

unsigned long PassLineNumber() { return static_cast<unsigned long>(g_lLineNumber - 1); }

int ReadRecordType(TextModeFile& file, int* type) {
  SkipToField(file);
  char field[kRecordTypeSize];
  const int code = ReadCsvField(file, field, sizeof field, kCsvEndCode);
  if (code == 1) return code;
  readers::TrimBothEnds(field);
  if (EqualsNoCase(field, kHeaderName)) {
    *type = 0;
    return code;
  }
  for (std::size_t i = 0; i < std::size(kOlderRecordNames); ++i) {
    if (EqualsNoCase(field, kOlderRecordNames[i])) {
      *type = static_cast<int>(i) + 1;
      return code;
    }
  }
  ReportWarning("Skipping Unknown Line:%s, Line %lu", field, static_cast<unsigned long>(g_lLineNumber));
  if (code == 0) SkipRestOfLine(file);
  return -1;
}

int ReadPassHeader(TextModeFile& file, CContract& contract) {
  const long start = file.Tell();
  const std::int32_t start_line = g_lLineNumber;
  int type = -1;
  const int code = ReadRecordType(file, &type);
  if (code == 1) return 0;
  if (code == -1) FatalError("File Not an ZVT Pass File");
  if (type != 0) {
    // The older format has no header: its first line is data.
    file.Seek(start, SEEK_SET);
    g_lLineNumber = start_line;
    contract.iPassFileVersion = kOlderFormatVersion;
    return 1;
  }
  // A header without its version (the name alone on its line) has none of the versions read.
  double number = NoValue();
  const int end = code == 0 ? ReadNumberField(file, &number, kCsvEndChar) : '\n';
  if (end == ',') SkipRestOfLine(file);
  contract.iPassFileVersion = VersionOf(number);
  return 1;
}

int ReadContractLines(PassFileReader& reader, TextModeFile& file, CContract& contract) {
  ResetDescriptionParts(reader);
  reader.m_strSubItemKey.clear();
  bool known_line_seen = false;
  char text[kPassLineSize];
  DelimitedFields split(",", true, false);
  int length;
  while ((length = ReadTextLine(file, text, ";", kPassLineSize)) != -1) {
    if (IsBlank(text)) continue;
    split.Split(text, static_cast<std::size_t>(length));
    const int count = split.Count();
    char** fields = split.Fields();
    if (count == 0) continue;
    const PassFileLineType* row = FindLineType(fields[0]);
    if (row == nullptr) continue;
    known_line_seen = true;
    if (count < row->nMinFields)
      FatalError("Not enough columns for line type %s line %lu", fields[0], PassLineNumber());
    if (count > row->nMinFields)
      ReportWarning("Too many columns for line type %s line %lu", fields[0], PassLineNumber());
    const PassLine line{row->iType, fields, count};
    const int result = row->pfnHandler(reader, contract, line);
    if (row->iType == kLineEnd) return result;
  }
  return known_line_seen ? FinishUnendedContract(reader, contract) : kPassFileEnded;
}

int ReadContract(PassFileReader& reader, TextModeFile& file, CContract& contract, bool first_call) {
  if (first_call) {
    if (ReadPassHeader(file, contract) == 0) return kPassFileEnded;
    reader.m_iVersion = contract.iPassFileVersion;
  }
  if (std::find(std::begin(kPassFileVersions), std::end(kPassFileVersions), reader.m_iVersion) ==
      std::end(kPassFileVersions))
    return kPassFileEnded;
  contract.iPassFileVersion = reader.m_iVersion;
  return ReadContractLines(reader, file, contract);
}
