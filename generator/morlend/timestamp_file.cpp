#include "generator/morlend/timestamp_file.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "contract/helpers/file_handle.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_reader.h"
#include "generator/readers/run_state.h"
#include "platform/replace_file.h"

namespace {

constexpr char kTrimmed[] = " \t";
constexpr char kTimeFormat[] = "%m-%d-%Y %H:%M:%S";
// Room of a formatted time: "mm-dd-yyyy hh:mm:ss" is 19 characters; years past 9999 cannot occur in
// a 32-bit time value.
constexpr std::size_t kTimeTextSize = 32;

using EntryIndex = std::unordered_map<std::string, std::size_t>;

// A later key replaces the value in place; a new one goes last.
void SetEntry(TimestampEntries& entries, EntryIndex& index, std::string key, std::string value) {
  const auto [found, is_new] = index.emplace(key, entries.size());
  if (is_new) {
    entries.emplace_back(std::move(key), std::move(value));
  } else {
    entries[found->second].second = std::move(value);
  }
}

// The entries of the file's text, with their index.
TimestampEntries ParseEntries(const std::string& text, EntryIndex& index) {
  TimestampEntries entries;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    const std::size_t comma = line.rfind(',');
    if (comma == std::string::npos) {
      SetEntry(entries, index, {}, TrimmedCopy(line.c_str(), kTrimmed));
    } else {
      SetEntry(entries, index, TrimmedCopy(line.substr(0, comma).c_str(), kTrimmed),
               TrimmedCopy(line.substr(comma + 1).c_str(), kTrimmed));
    }
  }
  return entries;
}

// The file's text with CR LF read as LF; empty for a missing file, none when it cannot be read.
bool ReadTimestampFile(const std::string& path, std::string& text) {
  FileHandle file(OpenTextFile(path.c_str()));
  if (!file) return errno == ENOENT;
  for (int c = std::fgetc(file.get()); c != EOF; c = std::fgetc(file.get())) text += static_cast<char>(c);
  return !std::ferror(file.get());
}

}  // namespace

TimestampEntries ParseTimestampText(const std::string& text) {
  EntryIndex index;
  return ParseEntries(text, index);
}

namespace {

std::string TimestampLine(const std::string& key, const std::string& value) { return key + ", " + value + "\r\n"; }

}  // namespace

std::string TimestampText(const TimestampEntries& entries) {
  std::string text;
  for (const auto& [key, value] : entries) text += TimestampLine(key, value);
  return text;
}

std::string TimestampTimeText(std::uint32_t time) {
  const std::time_t seconds = static_cast<std::time_t>(time);
  std::tm broken_down{};
  gmtime_r(&seconds, &broken_down);
  char text[kTimeTextSize];
  std::strftime(text, sizeof text, kTimeFormat, &broken_down);
  return text;
}

TimestampFile::~TimestampFile() {
  // Unwinding from an error: what was stamped is kept, and no second error is raised.
  if (m_bPending) Write();
}

bool TimestampFile::Write() {
  m_bPending = false;
  return WriteFileAtomically(m_strPath, TimestampText(m_Entries));
}

bool TimestampFile::Append(const std::string& line) const {
  FileHandle file(std::fopen(m_strPath.c_str(), "ab"));
  if (!file) return false;
  const bool written = std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
  return std::fclose(file.release()) == 0 && written;
}

void TimestampFile::Update(const char* contract_id, std::uint32_t time) {
  const bool first = !m_bRead;
  if (first) {
    std::string text;
    if (!ReadTimestampFile(m_strPath, text)) LogFatal("Unable to open Timestamp file %s.", m_strPath.c_str());
    m_Entries = ParseEntries(text, m_Index);
    m_bRead = true;
  }
  std::string id = contract_id != nullptr ? contract_id : "";
  std::string time_text = TimestampTimeText(time);
  const std::string line = TimestampLine(id, time_text);
  SetEntry(m_Entries, m_Index, std::move(id), std::move(time_text));
  m_bPending = true;
  if (first) {
    Finish();
  } else if (!Append(line)) {
    LogFatal("Unable to open Timestamp file %s.", m_strPath.c_str());
  }
}

void TimestampFile::Finish() {
  if (m_bPending && !Write()) LogFatal("Unable to open Timestamp file %s.", m_strPath.c_str());
}
