/*
 * Checks the matching of a text against one pattern with '*' and '?', and against a list of
 * patterns separated by ';'. Fixed cases pin the rules down, and a plain recursive matcher serves
 * as the reference for all short pairs over a small alphabet. Further tests hold the matcher to a
 * time limit on a pattern of many stars and check that long list entries are not cut.
 */
#include "contract/helpers/wildcard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// A direct transcription of the recursive matching rules, kept as the reference.
bool RecursiveMatch(const char* text, const char* pattern, bool case_sensitive) {
  // Folds ASCII letters only, so bytes such as \xE9 and \xC9 stay different even when case is
  // ignored.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  for (;;) {
    if (*pattern == '\0') return *text == '\0';
    if (*pattern == '*') {
      ++pattern;
      if (*pattern == '\0') return true;
      // Tries the rest of the pattern at each remaining character. The empty remainder is not
      // tried here: the text is moved to its end and the outer loop goes on, so "*?" fails on ""
      // while a further '*' still matches.
      for (const char* from = text; *from != '\0'; ++from) {
        if (RecursiveMatch(from, pattern, case_sensitive)) return true;
      }
      text += std::char_traits<char>::length(text);
      continue;
    }
    if (*text == '\0') return false;
    if (*pattern != '?' &&
        (case_sensitive ? *pattern != *text : upper(*pattern) != upper(*text))) {
      return false;
    }
    ++pattern;
    ++text;
  }
}

// Also used for the list tests, where pattern holds the whole list.
struct MatchCase {
  const char* text;
  const char* pattern;
  bool case_sensitive;
  bool expected;
};

// A backslash is no escape: in a\*b it is compared as a character, so the text a*b does not match.
const MatchCase kMatchCases[] = {
    {"abc", "A*C", false, true},   {"abc", "A*C", true, false},  {"", "*", false, true},
    {"", "?", false, false},       {"a", "a**", false, true},    {"ab", "*b*", false, true},
    {"abc", "abc", true, true},    {"abc", "ab", false, false},  {"ab", "abc", false, false},
    {"abc", "a?c", false, true},   {"ac", "a?c", false, false},  {"", "", false, true},
    {"a", "", false, false},       {"abcbc", "*bc", false, true}, {"abcbd", "*bc", false, false},
    {"mississippi", "m*iss*ppi", false, true}, {"mississippi", "m*iss*ipp", false, false},
    {"X1234.CON", "x*.con", false, true},      {"X1234.CON", "x*.con", true, false},
    {"a*b", "a\\*b", false, false},            {"a*b", "a*b", true, true},
    {"\xE9t\xE9", "\xC9*", false, false},      {"\xE9t\xE9", "\xE9*", false, true},
    {"aaa", "*?", false, true},    {"", "*?", false, false},     {"abc", "***", false, true},
    {"abc", "*a*b*c*", false, true},           {"abc", "*c*b*", false, false},
};

TEST(WildcardMatch, Table) {
  for (const MatchCase& c : kMatchCases) {
    EXPECT_EQ(WildcardMatch(c.text, c.pattern, c.case_sensitive), c.expected)
        << '"' << c.text << "\" ~ \"" << c.pattern << "\" case " << c.case_sensitive;
  }
}

TEST(WildcardMatch, AgreesWithTheRecursiveRulesOnEveryShortPair) {
  const char alphabet[] = {'a', 'B', '*', '?'};
  std::vector<std::string> words{""};
  for (std::size_t length = 1; length <= 5; ++length) {
    const std::size_t first = words.size();
    for (std::size_t i = 0; i < first; ++i) {
      // The scan covers all words so far but extends only the longest, so no word is made twice.
      // In the end there are 1365 patterns and, up to length 4, 341 texts.
      if (words[i].size() != length - 1) continue;
      for (char c : alphabet) words.push_back(words[i] + c);
    }
  }
  std::vector<std::string> texts;
  for (const std::string& word : words) {
    if (word.size() <= 4) texts.push_back(word);  // texts may hold '*' and '?' too
  }
  for (const std::string& pattern : words) {
    for (const std::string& text : texts) {
      for (bool case_sensitive : {false, true}) {
        ASSERT_EQ(WildcardMatch(text.c_str(), pattern.c_str(), case_sensitive),
                  RecursiveMatch(text.c_str(), pattern.c_str(), case_sensitive))
            << '"' << text << "\" ~ \"" << pattern << '"';
      }
    }
  }
}

TEST(WildcardMatch, ManyStarsStayFast) {
  const std::string text(5000, 'a');
  std::string pattern;
  // The text has no 'b', so the match must fail, but a matcher that tried every placement of the
  // 200 stars would not finish in any useful time.
  for (int i = 0; i < 200; ++i) pattern += "*a";
  pattern += "*b";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(WildcardMatch(text.c_str(), pattern.c_str(), false));
  // With a 'b' at the end the same pattern matches, so the quick answer above is not just a
  // refusal of long patterns.
  EXPECT_TRUE(WildcardMatch((text + "b").c_str(), pattern.c_str(), false));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(WildcardMatch, NullMatchesNothing) {
  // Null differs from the empty text, which "*" does match.
  EXPECT_FALSE(WildcardMatch(nullptr, "*", false));
  EXPECT_FALSE(WildcardMatch("a", nullptr, false));
}

TEST(MatchWildcardList, Table) {
  const MatchCase cases[] = {
      {"beta", "alpha*; beta", false, true},  // the blank before the second pattern is skipped
      {"BETA", "alpha*;\tbeta", false, true},
      {"BETA", "alpha*; beta", true, false},
      {"alphabet", "alpha*; beta", false, true},
      {"gamma", "alpha*; beta", false, false},
      {"", "a; ", false, true},                // "a; " ends with an empty pattern
      {"b", "a; ", false, false},
      {"", "a;", false, false},                // a trailing ';' adds no pattern
      {"a ", "a ;b", false, true},             // blanks after a pattern belong to it
      {"a", "a ;b", false, false},
      {"", "", false, false},
      {"x", ";;x", false, true},
  };
  // An empty list holds no pattern, so even the empty text fails, whereas a single empty pattern
  // matches it. Empty entries do not end the search: ";;x" still finds x.
  for (const MatchCase& c : cases) {
    EXPECT_EQ(MatchWildcardList(c.text, c.pattern, c.case_sensitive), c.expected)
        << '"' << c.text << "\" in \"" << c.pattern << '"';
  }
  EXPECT_FALSE(MatchWildcardList("a", nullptr, false));
}

TEST(MatchWildcardList, LongPatternsAreMatchedInFull) {
  const std::string long_name(300, 'q');
  const std::string list = "x;" + long_name + "z*;y";
  EXPECT_TRUE(MatchWildcardList((long_name + "z1").c_str(), list.c_str(), false));
  // Must fail for want of the 'z'. If the pattern were cut to its 300 q's, this text would match,
  // and the 79 characters below would match one cut to that length.
  EXPECT_FALSE(MatchWildcardList(long_name.c_str(), list.c_str(), false));
  EXPECT_FALSE(MatchWildcardList(long_name.substr(0, 79).c_str(), list.c_str(), false));
  // The entry after the long one is still reached.
  EXPECT_TRUE(MatchWildcardList("y", list.c_str(), false));
}

}  // namespace
