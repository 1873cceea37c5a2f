/*
 * Pins down how ProfileFile reads and edits INI text in memory, and how the path-based functions
 * do the same on a file. The in-memory tests build a profile from a string, apply a change and
 * compare the whole text, so a stray byte anywhere fails them. The disk tests tell missing and
 * unreadable files apart: the first counts as an empty profile, the second refuses changes.
 */
#include "platform/profile_file.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The lines stand for separate rules: a key before the first section, padded names, a repeated
// key, a key without '=', a second section whose name differs in case and blanks, and a last line
// with no line end. Two tests read this text, so an edit here changes the expected values of both.
const char kLookupText[] =
    "orphan=before any section\r\n"
    "[Alpha]\r\n"
    "; comment=not a key\r\n"
    "  Name  =  spaced value  \r\n"
    "name=second, shadowed\r\n"
    "Empty=\r\n"
    "bare line\r\n"
    "eq=a=b\r\n"
    "[ alpha ]\r\n"
    "Later=in the second alpha\r\n"
    "[Beta]\r\n"
    "k=v";

TEST(ProfileFile, LookupFollowsProfileRules) {
  const ProfileFile profile(kLookupText);
  const struct {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  } cases[] = {
      {"alpha", "NAME", "spaced value"},     // case-insensitive, value trimmed, first key wins
      {" ALPHA ", " name ", "spaced value"},  // asked names trimmed too
      {"Alpha", "Empty", ""},
      {"Alpha", "bare line", ""},  // a line without '=' is a key without value
      {"Alpha", "eq", "a=b"},      // split at the first '='
      {"Alpha", "; comment", std::nullopt},
      {"Alpha", "Later", std::nullopt},  // the second section of the name is never seen
      {"Alpha", "orphan", std::nullopt},
      {"Beta", "k", "v"},  // last line without line end
      {"Beta", "orphan", std::nullopt},
      {"Gamma", "k", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(profile.GetValue(c.section, c.key), c.expected) << c.section << " / " << c.key;
  }
}

TEST(ProfileFile, EntriesInFileOrderOncePerName) {
  // The lookup text has no final line end, so the added CR LF first closes "k=v". The new section
  // then holds just a comment and gives an empty list, unlike an absent section, which gives
  // nullopt.
  const ProfileFile profile(std::string(kLookupText) + "\r\n[Empty section]\r\n; only a comment\r\n");
  const ProfileEntries expected = {{"Name", "spaced value"}, {"Empty", ""}, {"bare line", ""}, {"eq", "a=b"}};
  EXPECT_EQ(profile.GetEntries("ALPHA"), expected);
  EXPECT_EQ(profile.GetEntries("empty section"), ProfileEntries());
  EXPECT_EQ(profile.GetEntries("Gamma"), std::nullopt);
  EXPECT_TRUE(profile.HasSection("beta"));
  EXPECT_FALSE(profile.HasSection("Gamma"));
}

// Every change rewrites only its own lines; the rest, CR LF ends and comments included, stays.
TEST(ProfileFile, ChangesKeepEveryOtherByte) {
  // The last line has no line end on purpose: an addition to B must first supply one, giving
  // "y=2\r\nz=3\r\n".
  const std::string kText =
      "; settings\r\n"
      "[A]\r\n"
      "x = 1 \r\n"
      "; keep me\r\n"
      "\r\n"
      "[B]\r\n"
      "y=2";
  const struct {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so a row can carry its own
    // edit.
    bool (*change)(ProfileFile&);
    // Adding a section that exists still gives true, as the section is there afterwards; deleting
    // a missing one gives false.
    bool result;
    std::string expected;
  } cases[] = {
      {"replace a key", [](ProfileFile& p) { return p.SetValue("a", "X", "9"); }, true,
       "; settings\r\n[A]\r\nx=9\r\n; keep me\r\n\r\n[B]\r\ny=2"},
      {"add after the last key", [](ProfileFile& p) { return p.SetValue("A", "new", "v"); }, true,
       "; settings\r\n[A]\r\nx = 1 \r\nnew=v\r\n; keep me\r\n\r\n[B]\r\ny=2"},
      {"add after an unended line", [](ProfileFile& p) { return p.SetValue("B", "z", "3"); }, true,
       "; settings\r\n[A]\r\nx = 1 \r\n; keep me\r\n\r\n[B]\r\ny=2\r\nz=3\r\n"},
      {"add a section", [](ProfileFile& p) { return p.SetValue("C", "k", " v "); }, true,
       kText + "\r\n[C]\r\nk= v \r\n"},
      {"add an empty section", [](ProfileFile& p) { return p.AddSection("D"); }, true, kText + "\r\n[D]\r\n"},
      {"add an existing section", [](ProfileFile& p) { return p.AddSection(" a "); }, true, kText},
      {"delete the last section", [](ProfileFile& p) { return p.DeleteSection("b"); }, true,
       "; settings\r\n[A]\r\nx = 1 \r\n; keep me\r\n\r\n"},
      {"delete a section with its comments", [](ProfileFile& p) { return p.DeleteSection("A"); }, true,
       "; settings\r\n[B]\r\ny=2"},
      {"delete a missing section", [](ProfileFile& p) { return p.DeleteSection("C"); }, false, kText},
  };
  for (const auto& c : cases) {
    // A fresh profile per row keeps one edit from showing up in the next row's text.
    ProfileFile profile(kText);
    EXPECT_EQ(c.change(profile), c.result) << c.what;
    EXPECT_EQ(profile.Text(), c.expected) << c.what;
  }
}

TEST(ProfileFile, NewLinesAndDuplicateSections) {
  ProfileFile profile;
  // An empty profile has no line end to follow, so new lines get a bare LF, while the CR LF text
  // of the previous test got CR LF.
  ASSERT_TRUE(profile.SetValue("S", "k", "v"));
  EXPECT_EQ(profile.Text(), "[S]\nk=v\n");

  ProfileFile commented("[S]\n; about T\n[T]\n");
  // S has no keys yet, so the new one goes directly under its header and the comment stays next to
  // [T].
  ASSERT_TRUE(commented.SetValue("S", "k", "v"));
  EXPECT_EQ(commented.Text(), "[S]\nk=v\n; about T\n[T]\n");

  ProfileFile duplicates("[S]\na=1\n[T]\nb=2\n[s]\nc=3\n");
  // Both sections named S go, the one spelled [s] included. If the second stayed, lookups that
  // used to stop at the first would begin to find c=3.
  EXPECT_TRUE(duplicates.DeleteSection("S"));
  EXPECT_EQ(duplicates.Text(), "[T]\nb=2\n");
}

// These names and values would read back as something else: "a=b" would split at its first '=',
// ";x" would be a comment, and a line break would start another line. A refusal must leave the
// text as it was, not partly edited.
TEST(ProfileFile, RefusesWhatTheFileCouldNotHold) {
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"S", "a=b", "v"}, {"S", ";x", "v"}, {"S", " [x", "v"},   {"S", "", "v"},
      {"S", "  ", "v"},  {"S", "k\n", "v"}, {"S", "k", "a\nb"}, {"S", "k", "a\r"},
      {"S\n[T]", "k", "v"},
  };
  const std::string kText = "[S]\nk=old\n";
  for (const auto& c : cases) {
    ProfileFile profile(kText);
    EXPECT_FALSE(profile.SetValue(c.section, c.key, c.value)) << c.key << " = " << c.value;
    EXPECT_EQ(profile.Text(), kText) << c.key << " = " << c.value;
  }
  ProfileFile profile(kText);
  EXPECT_FALSE(profile.AddSection("A\r\n[B]"));
  EXPECT_EQ(profile.Text(), kText);
}

TEST(ProfileFileOnDisk, ChangesGoToTheFile) {
  TempFolder folder;
  const std::string path = folder / "s.ini";
  EXPECT_EQ(GetProfileValue(path, "S", "k"), std::nullopt);  // missing file: empty profile
  // Deleting from a missing file reports false and must not create the file as a side effect.
  EXPECT_FALSE(DeleteProfileSection(path, "S"));
  EXPECT_FALSE(std::filesystem::exists(path));

  WriteBytes(path, "; head\r\n[S]\r\nk=1\r\n[T]\r\nm=2\r\n");
  // The key "K" finds the stored "k", which keeps its spelling while the value changes to 3.
  EXPECT_TRUE(SetProfileValue(path, "s", "K", "3"));
  EXPECT_TRUE(AddProfileSection(path, "U"));
  EXPECT_EQ(ReadBytes(path), "; head\r\n[S]\r\nk=3\r\n[T]\r\nm=2\r\n[U]\r\n");
  EXPECT_EQ(GetProfileEntries(path, "T"), (ProfileEntries{{"m", "2"}}));
  EXPECT_TRUE(DeleteProfileSection(path, "t"));
  EXPECT_EQ(ReadBytes(path), "; head\r\n[S]\r\nk=3\r\n[U]\r\n");
}

TEST(ProfileFileOnDisk, UnreadableFileIsNeitherReadNorReplaced) {
  TempFolder folder;
  const std::string path = folder / "folder.ini";
  std::filesystem::create_directory(path);
  // The folder takes the place of a file that exists but cannot be read as one; this inner entry
  // shows afterwards that nothing was removed or swapped.
  std::filesystem::create_directory(folder / "folder.ini/inside");
  ProfileFile profile;
  EXPECT_FALSE(profile.Load(path));
  EXPECT_FALSE(SetProfileValue(path, "S", "k", "v"));
  EXPECT_FALSE(AddProfileSection(path, "S"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.ini/inside"));
}

}  // namespace
