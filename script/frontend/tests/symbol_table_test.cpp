// The hash rule, the placement of new records and the keyword table.
#include <gtest/gtest.h>

#include "script/frontend/compile_context.h"

namespace script {
namespace {

TEST(SymHash, DoublesAndXorsSignedBytes) {
  EXPECT_EQ(SymHash("a"), 97);
  EXPECT_EQ(SymHash("ab"), 160);    // (97 * 2) ^ 98
  EXPECT_EQ(SymHash("\xff"), 0);    // 0xFFFFFFFF is 257 * 16711935
  EXPECT_EQ(SymHash("\x80"), 130);  // 0xFFFFFF80 = 0xFFFFFFFF - 127
}

TEST(SymAdd, HeadRecordsHideAndTailRecordsDoNot) {
  CompileContext ctx;
  Symbol* first = SymAdd(ctx, "x", false);
  // Appended records go behind those already in the bucket, so this one does not change what a
  // search for x returns.
  Symbol* member = SymAdd(ctx, "x", true);
  EXPECT_EQ(SymFind(ctx, "x"), first);
  Symbol* hiding = SymAdd(ctx, "x", false);
  EXPECT_EQ(SymFind(ctx, "x"), hiding);
  EXPECT_EQ(hiding->hashNext, first);
  // The chain is now hiding, first, member: newest head first, the appended record still last.
  EXPECT_EQ(first->hashNext, member);
  EXPECT_EQ(SymFind(ctx, "X"), nullptr);
}

TEST(Keywords, EveryRowIsFoundByItsText) {
  KeywordHash table;
  LinkKeywords(table);
  // Comparing addresses also proves that no two rows share a text.
  for (const KeywordRow& row : kKeywordTable) EXPECT_EQ(FindKeyword(table, row.text), &row) << row.text;
  // The table text of this token starts with a blank, so a script may use the plain word as a
  // name.
  EXPECT_EQ(FindKeyword(table, "identifier"), nullptr);
  EXPECT_STREQ(TokenText(kTokIdentifier), " identifier");
  EXPECT_STREQ(TokenText(kNodeDeref), "unknown");
}

}  // namespace
}  // namespace script
