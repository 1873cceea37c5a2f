// Wildcard matching of whole texts: '*' matches any run of characters (none included), '?' exactly
// one character, every other pattern character an equal text character (ASCII case folded unless
// case_sensitive). A null text or pattern matches nothing.
#pragma once

// Runs in O(text length x pattern length) time at worst, whatever the number of '*'.
bool WildcardMatch(const char* text, const char* pattern, bool case_sensitive);

// True when the text matches any pattern of a ';'-separated list. Blanks and tabs before a pattern
// are skipped, blanks after it belong to it; a trailing ';' adds no pattern, while "a; " ends with an
// empty pattern, which matches only an empty text. Patterns of any length are matched in full.
bool MatchWildcardList(const char* text, const char* list, bool case_sensitive);
