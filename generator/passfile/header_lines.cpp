// The handlers of the letting, contract, site, project, amendment and prime lines.
#include "contract/helpers/dates.h"
#include "contract/helpers/fatal_error.h"
#include "contract/helpers/string_helpers.h"
#include "generator/passfile/line_handlers.h"

namespace passfile {

namespace {

// Dates of sites and amendment notes are stored at noon.
constexpr char kNoon[] = "12:00PM";

// An empty list means the line that opens such a record has not come yet, so the run ends with
// missing_line naming that opener.
template <class T>
T& LastRecord(CDataArray<T>& records, const char* missing_line) {
  T* record = records.GetAt(-1);
  if (record == nullptr) FatalError("No %s line found line %lu", missing_line, PassLineNumber());
  return *record;
}

}  // namespace

// Its table row still makes the line a known one, so the field count is checked and the contract
// counts as begun.
int NothingLine(PassFileReader&, CContract&, const PassLine&) { return 0; }

int LettingDateLine(PassFileReader&, CContract& contract, const PassLine& line) {
  ParseDateField(&contract.dLetingDate, line.Field(2), line.Field(3), "Letting Date");
  return 0;
}

// The ID is set, so a repeated line replaces it, while alternate IDs accumulate: "A" and "B" in
// fields 3 and 4 give "A\nB".
int ContractIdLine(PassFileReader&, CContract& contract, const PassLine& line) {
  AppendField(&contract.pszContractID, line.Field(2), nullptr);
  AppendField(&contract.pszAltContractIDs, line.Field(3), kLineEndSeparator);
  AppendField(&contract.pszAltContractIDs, line.Field(4), kLineEndSeparator);
  return 0;
}

// Highway numbers of repeated lines gather in one text, but the amount is overwritten each time,
// with NoValue when field 7 is empty.
int HighwayLine(PassFileReader&, CContract& contract, const PassLine& line) {
  AppendField(&contract.pszHighwayNumber, line.Field(2), kLineEndSeparator);
  ParseNumberField(line.Field(7), &contract.fExtraAmount);
  return 0;
}

// Takes the time of the run; the line's own fields are ignored.
int GeneratedLine(PassFileReader&, CContract& contract, const PassLine&) {
  contract.dDateGenerated = CurrentTimeValue();
  return 0;
}

int CountyLine(PassFileReader&, CContract& contract, const PassLine& line) {
  // Only a line with both fields blank adds no county; an ID or a name alone is enough for a row.
  if (IsBlank(line.Field(2)) && IsBlank(line.Field(3))) return 0;
  CCounty* county = contract.m_Counties.AddNew(-1);
  AppendField(&county->pszCountyID, line.Field(2), nullptr);
  AppendField(&county->pszCountyName, line.Field(3), nullptr);
  return 0;
}

// The new row goes to the end of the list, where LastRecord finds it for the site lines that
// follow.
int SiteLine(PassFileReader&, CContract& contract, const PassLine& line) {
  AppendField(&contract.m_Sites.AddNew(-1)->pszDescription, line.Field(2), nullptr);
  return 0;
}

int SiteDatesLine(PassFileReader&, CContract& contract, const PassLine& line) {
  CSite& site = LastRecord(contract.m_Sites, "CONTSITE01");
  // An empty date is stored as 0, without the noon time; an unreadable one ends the run.
  ParseDateField(&site.dStartDate, line.Field(2), kNoon, "Site Start Date");
  ParseDateField(&site.dEndDate, line.Field(3), kNoon, "Site End Date");
  site.iEstimatedDays = ParseIntField(line.Field(4));
  ParseNumberField(line.Field(5), &site.fDamages);
  return 0;
}

int SiteTypeDaysLine(PassFileReader&, CContract& contract, const PassLine& line) {
  AppendField(&LastRecord(contract.m_Sites, "CONTSITE01").pszTypeDays, line.Field(2), nullptr);
  return 0;
}

int NoteLine(PassFileReader&, CContract& contract, const PassLine& line) {
  CNote* note = contract.m_Notes.AddNew(-1);
  note->iNumber = ParseIntField(line.Field(2));
  ParseDateField(&note->dDate, line.Field(3), kNoon, "Amendment note Date");
  return 0;
}

// Repeated lines build one text, a line each; an empty field adds no separator.
int NoteTextLine(PassFileReader&, CContract& contract, const PassLine& line) {
  AppendField(&LastRecord(contract.m_Notes, "ADDEND01").pszText, line.Field(2), kLineEndSeparator);
  return 0;
}

}  // namespace passfile
