// The timestamp file: one line per contract ID telling when its contract file was made, as
// "ID, mm-dd-yyyy hh:mm:ss" with a CR LF line end.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Where the timestamp file is unless "Timestamp" names another (relative to the current folder).
inline constexpr char kDefaultTimestampFile[] = "ContTime.csv";

// The entries of a timestamp file in the order they were first met: contract ID and time text.
using TimestampEntries = std::vector<std::pair<std::string, std::string>>;

// The entries of the file's text: each line split at its last comma (an ID may hold commas, a
// time never does) into key and value, both trimmed of blanks and tabs; empty lines skipped; a line
// without a comma gives an empty key and the whole line as value; a later key replaces the earlier
// value in place.
TimestampEntries ParseTimestampText(const std::string& text);

// The file's bytes for the entries: "key, value" and CR LF each.
std::string TimestampText(const TimestampEntries& entries);

// A time value (wall-clock time read as UTC) as "%m-%d-%Y %H:%M:%S", e.g. "07-04-2009 16:30:00".
std::string TimestampTimeText(std::uint32_t time);

// The timestamp file of one run: read when the first contract is stamped, kept as entries with an
// index by ID, and rewritten whole then (so that a file that cannot be read or written ends the run
// at once, before any contract file). Each later stamp appends its one line, which replaces the
// ID's earlier line for every reader of the file, so the file on disk is current after every
// contract without a rewrite per contract (that grew with the square of the contracts). The end of
// the run, or a run ended by an error as it unwinds, rewrites it with one line per ID.
class TimestampFile {
 public:
  explicit TimestampFile(std::string path) : m_strPath(std::move(path)) {}
  TimestampFile(const TimestampFile&) = delete;
  TimestampFile& operator=(const TimestampFile&) = delete;
  ~TimestampFile();

  // Sets the contract ID's entry to the time. Ends the run with "Unable to open Timestamp file
  // <path>." when the file cannot be read or written.
  void Update(const char* contract_id, std::uint32_t time);

  // Rewrites the file with one line per ID, through a replacement file, when a stamp was appended
  // since; ends the run as Update does.
  void Finish();

 private:
  bool Write();
  bool Append(const std::string& line) const;

  std::string m_strPath;
  bool m_bRead = false;
  bool m_bPending = false;
  TimestampEntries m_Entries;
  std::unordered_map<std::string, std::size_t> m_Index;  // ID -> place in m_Entries
};
