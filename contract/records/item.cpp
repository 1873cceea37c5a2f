/*
 * Frees and copies an item by walking kItemFields, the derived fExtension included.
 */
#include "contract/records/item.h"

#include "contract/records/field_copy.h"

CItem::~CItem() { records::FreeTexts(*this, records::kItemFields); }

void CItem::Copy(const CItem& other) { records::CopyFields(*this, other, records::kItemFields); }
