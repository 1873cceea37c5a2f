// Creating and releasing compiled template records. While a piece is being compiled its records
// are held by these owners, so that an error half-way through leaks nothing.
#pragma once

#include <memory>
#include <string_view>

#include "report/templates/template_records.h"

// Each releases the record with everything it owns; null is allowed.
void FreeTemplateField(FIELD* pField);
void FreeTemplateCond(COND* pCond);

struct TemplateFieldDeleter {
  void operator()(FIELD* pField) const { FreeTemplateField(pField); }
};
struct TemplateCondDeleter {
  void operator()(COND* pCond) const { FreeTemplateCond(pCond); }
};
using FieldPtr = std::unique_ptr<FIELD, TemplateFieldDeleter>;
using CondPtr = std::unique_ptr<COND, TemplateCondDeleter>;

// New zeroed records; running out of memory is a compile error naming the record.
FieldPtr NewTemplateField();
CondPtr NewTemplateCond();
SEQ* NewTemplateSeq();
LINE* NewTemplateLine();
FIELD_OPTION* NewTemplateFieldOption();

// A malloc'd copy of the text, for a record of the named kind ("FIELD", "Field Option").
char* CopyTemplateText(std::string_view text, const char* pszRecord);
