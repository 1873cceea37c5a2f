// Owning map of named text lists (exact, case-sensitive names) in the hashed name order.
#pragma once

#include "contract/records/data_map.h"
#include "contract/records/string_list.h"

class CStringArrayMap : public CNamedRecordMap<CSAStringArray> {
 public:
  // Stores a copy of every list of the other map under its name, replacing a list stored there.
  void Copy(const CStringArrayMap& other) {
    CopyFrom(other, [](CSAStringArray& target, const CSAStringArray& source) { target.AppendAll(source); });
  }
};
