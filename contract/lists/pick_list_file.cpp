/*
 * Loads text and compressed list files into the pick lists of a contract. Both loaders mark the
 * path as tried, pass each record through TakeRecord into a local collection, and call
 * StoreRecords only after the whole file was read without error. PickListKey trims the names of
 * records and of requests alike, so that the two match.
 */
#include "contract/lists/pick_list_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "contract/lists/pack_file.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_reader.h"
#include "platform/codec_types.h"

namespace {

constexpr const char* kWhiteSpace = " \t\r\n\v\f";
constexpr std::size_t kKeyLength = 8;
constexpr std::size_t kPackBufferSize = 4096;

// Records are collected first and stored only once the whole file was read, so that a file
// that fails part way leaves no partial lists behind.
using Records = std::vector<std::pair<std::string, std::string>>;

// "TRADE   Plumber" has TRADE and three blanks as its first 8 characters, which gives the key
// TRADE and the value Plumber. The key is cut before trimming, so the value's start does not
// depend on the name's length.
void TakeRecord(const char* pszRecord, Records& records) {
  std::string record = pszRecord;
  if (!record.empty() && record.back() == '\r') record.pop_back();
  if (IsBlank(record.c_str())) return;
  // A record shorter than its key has an empty value.
  records.emplace_back(PickListKey(record.substr(0, kKeyLength).c_str()),
                       record.size() > kKeyLength ? record.substr(kKeyLength) : std::string());
}

CSAStringArray* StoreRecords(CContract& contract, const Records& records, const char* pszListName) {
  // Values are added in file order with duplicates kept, and they join a list of the same name
  // that the contract already has.
  for (const auto& [key, value] : records) {
    CSAStringArray* list = contract.GetStringArray(key.c_str(), kPickLists);
    if (list == nullptr) list = contract.NewStringArray(key.c_str(), kPickLists);
    list->Add(value.c_str());
  }
  return contract.GetStringArray(PickListKey(pszListName).c_str(), kPickLists);
}

void CannotOpen(char* pszError, std::size_t nErrorSize, const char* pszPath) {
  if (pszError != nullptr && nErrorSize > 0)
    std::snprintf(pszError, nErrorSize, "Cannot open the file '%s'", pszPath);
}

void CannotRead(char* pszError, std::size_t nErrorSize, const char* pszPath, const char* pszWhy) {
  if (pszError == nullptr || nErrorSize == 0) return;
  if (pszWhy != nullptr)
    std::snprintf(pszError, nErrorSize, "Cannot read the file '%s': %s", pszPath, pszWhy);
  else
    std::snprintf(pszError, nErrorSize, "Cannot read the file '%s'", pszPath);
}

}  // namespace

std::string PickListKey(const char* pszName) {
  std::string key = pszName != nullptr ? pszName : "";
  TrimLeading(TrimTrailing(key.data(), kWhiteSpace), kWhiteSpace);
  // Trimming works inside the string's own buffer and leaves size() unchanged; without the resize
  // the key would keep characters behind its new NUL and compare unequal.
  key.resize(std::strlen(key.c_str()));
  return key;
}

CSAStringArray* LoadTextPickList(CContract* pContract, const char* pszListName, char* pszError,
                                 std::size_t nErrorSize, const char* pszPath) {
  if (pContract == nullptr || pszPath == nullptr) return nullptr;
  pContract->m_LoadedListFiles[pszPath] = 1;
  std::FILE* file = OpenTextFile(pszPath);
  if (file == nullptr) {
    CannotOpen(pszError, nErrorSize, pszPath);
    return nullptr;
  }
  Records records;
  char line[kPickListRecordSize];
  while (ReadTextLine(file, line, ";", static_cast<int>(sizeof line)) >= 0) TakeRecord(line, records);
  // The error state must be read before fclose, after which the FILE may no longer be used.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    CannotRead(pszError, nErrorSize, pszPath, nullptr);
    return nullptr;
  }
  return StoreRecords(*pContract, records, pszListName);
}

CSAStringArray* LoadBinPickList(CContract* pContract, const char* pszListName, char* pszError,
                                std::size_t nErrorSize, const char* pszPath) {
  if (pContract == nullptr || pszPath == nullptr) return nullptr;
  pContract->m_LoadedListFiles[pszPath] = 1;
  // The result needs no test here: if the work area cannot be allocated, the module stays unready,
  // PackFileOpen returns null and the file is reported as one that cannot be opened.
  PackFileInit(nullptr, kCodecBinary, 4096);
  const PackFileHandle handle(PackFileOpen(pszPath, "rb", nullptr, kPackBufferSize));
  PackFile* stream = handle.get();
  if (stream == nullptr) {
    CannotOpen(pszError, nErrorSize, pszPath);
    return nullptr;
  }
  const std::uint16_t count = PackFileReadWord(stream);
  Records records;
  std::size_t read = 0;
  char record[kPickListRecordSize];
  // The stream stops at a damaged block as at its end; only its status tells a cut list from a
  // whole one, and a whole list never makes the stream read past its last record.
  if (PackFileLastStatus(stream) == kPackOk) {
    while (read < count && PackFileRead(stream, record, 0, sizeof record) > 0) {
      // Blank records count too, although TakeRecord drops them, because the file's count is
      // compared with the records read, not with those kept.
      ++read;
      TakeRecord(record, records);
    }
  }
  const int status = PackFileLastStatus(stream);
  // A last record cut off by the end of the data still raises read to count, but by then the
  // status is no longer kPackOk, so the file is refused.
  if (status != kPackOk || read < count) {
    CannotRead(pszError, nErrorSize, pszPath, PackFileStatusText(status));
    return nullptr;
  }
  return StoreRecords(*pContract, records, pszListName);
}
