// The timestamp file: one line per contract ID telling when its contract file was made, as
// "ID, mm-dd-yyyy hh:mm:ss" with a CR LF line end.
#pragma once

#include <cstdint>
#include <string>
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

// Sets the contract ID's entry of the file at the path to the time and rewrites the whole file
// through a replacement file; a missing file is created. Ends the run with "Unable to open
// Timestamp file <path>." when the file cannot be read or written.
void UpdateTimestampFile(const std::string& path, const char* contract_id, std::uint32_t time);
