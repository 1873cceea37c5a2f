// An item's short and long descriptions, built from the parts its description lines collect in
// the order the configuration's description formats name them.
#pragma once

class CItem;
struct PassFileReader;

// Releases the collected part texts and makes the current item none.
void ResetDescriptionParts(PassFileReader& reader);

// When the item (or none) is not the current item, the current item's descriptions are built and
// the parts reset. The item becomes the current item and, when given, the text is appended with a
// blank to the part of the line type (ITEM04 to ITEM10 collect PISUPDES to EXTRA).
void AddDescriptionPart(PassFileReader& reader, CItem* item, const char* text, int line_type);
