// The search criteria's content test on files the tests write: a table of texts at and around the
// boundary of two pieces, in both modes, and the files that must never match.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "SearchTestSupport.h"
#include "support/Sandbox.h"
#include "support/Texts.h"
#include "tools/SearchOptions.h"

using testsupport::FreshDir;
using testsupport::Narrow;
using testsupport::WriteFileBytes;

namespace {

// Writes small files into fresh sandbox folders, asks SearchOptions::Matches about them and
// compares the answer with a verdict worked out by hand. TextOptions builds the criteria,
// FileMatches finds a path's folder item through ItemAt and hands it to Matches, and Utf16 gives a
// text's raw UTF-16 bytes without a byte order mark. The first two tests vary content and mode;
// the later ones cover the filter, folders, a file held open, 64-bit sizes and copies of the
// options. The size test reads a file from Fixtures(), which has to exist before the run.
std::string Utf16(const std::wstring& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// Leaves Filter as constructed, so until a test sets masks or bounds the content alone decides the
// match.
SearchOptions TextOptions(const wchar_t* text, bool unicode, bool caseSensitive) {
  SearchOptions options;
  options.ContainingText = 1;
  options.Unicode = unicode;
  options.CaseSensitive = caseSensitive;
  options.Text_Set(text);
  return options;
}

// A path without an item fails the test as well as returning false; otherwise a case that expects
// no match would pass merely because its file was not there. The expectation does not end the
// function, hence the second IsEmpty before the pointer is used.
bool FileMatches(const std::wstring& path, const SearchOptions& options) {
  FolderPtr item = ItemAt(path);
  EXPECT_FALSE(item.IsEmpty()) << Narrow(path);
  return !item.IsEmpty() && options.Matches(item.Folder_Get());
}

TEST(SearchOptions, TextAtEveryOffsetAroundAPieceBoundaryIsFound) {
  // The text from its own length before to its length after the end of the first piece: in 8-bit
  // mode at every offset, in UTF-16 only at even ones.
  std::wstring dir = FreshDir(L"search-boundary");
  const uint32_t boundary = SearchOptions::MinPieceSize;
  const std::wstring text = L"Needle";
  for (int unicode = 0; unicode <= 1; ++unicode) {
    std::string bytes = unicode ? Utf16(text) : Narrow(text);
    int pattern = static_cast<int>(bytes.size());
    SearchOptions options = TextOptions(text.c_str(), unicode, false);
    // "Needle" is 6 bytes in 8-bit mode, which makes 13 files: in the first the text ends exactly
    // at the boundary, in the last it starts 6 bytes past it. In UTF-16 it is 12 bytes, which
    // makes 25 files.
    for (int offset = static_cast<int>(boundary) - pattern; offset <= static_cast<int>(boundary) + pattern; ++offset) {
      // The 64 bytes past the boundary leave room for the furthest text: in UTF-16 it starts at
      // boundary + 12 and ends at boundary + 24, so the replacement does not lengthen the file.
      std::string content(boundary + 64, 'x');
      content.replace(static_cast<size_t>(offset), bytes.size(), bytes);
      std::wstring path = dir + L"\\f" + std::to_wstring(unicode) + L"_" + std::to_wstring(offset) + L".bin";
      WriteFileBytes(path, content);
      // Evenness counts from the start of the file: at an odd offset the text's bytes are all
      // there, but they straddle the 16-bit units.
      bool expected = !unicode || offset % 2 == 0;
      EXPECT_EQ(FileMatches(path, options), expected) << (unicode ? "UTF-16" : "8-bit") << " text at offset " << offset;
    }
  }
}

TEST(SearchOptions, ContentCases) {
  std::wstring dir = FreshDir(L"search-content");
  std::mt19937 random(7);
  std::string noise(300000, '\0');
  // At least a quarter of the bytes come out as NUL, so a test that treated the content as a C
  // string would stop long before the text. The fixed seed gives the same bytes on each run.
  for (char& c : noise) c = static_cast<char>(random() % 4 == 0 ? 0 : random() & 0xFF);
  std::string noiseWithText = noise;
  // Six bytes replace six, so the size stays 300000; the offset is odd, which 8-bit mode must not
  // mind.
  noiseWithText.replace(200001, 6, "needle");

  struct Case {
    const char* name;
    std::string content;
    const wchar_t* text;
    bool unicode;
    bool caseSensitive;
    bool expected;
  };
  // The two "ab at offset" rows are both 7 bytes long, 2 + 4 + 1 and 3 + 4, so alignment decides
  // between them and not the odd size. With case ignored README matches readme, yet \xC9 does not
  // match \xE9 in either mode. The 8-bit rows with accented letters need an ANSI code page that
  // places them as Windows-1252 does. "\xDF" "e" is split because the escape would otherwise take
  // the e as a further hex digit.
  const std::vector<Case> cases = {
      {"empty file", "", L"a", false, false, false},
      {"shorter than the text", "needl", L"needle", false, false, false},
      {"UTF-16 shorter than the text", Utf16(L"ab").substr(0, 3), L"ab", true, false, false},
      {"whole content", "needle", L"needle", false, false, true},
      {"whole content, UTF-16", Utf16(L"needle"), L"needle", true, false, true},
      {"last bytes", std::string(100000, 'z') + "needle", L"needle", false, false, true},
      {"UTF-16 ab at offset 2", std::string(2, '\0') + Utf16(L"ab") + std::string(1, '\0'), L"ab", true, false, true},
      {"UTF-16 ab at offset 3", std::string(3, '\0') + Utf16(L"ab"), L"ab", true, false, false},
      {"binary with NULs, text inside", noiseWithText, L"needle", false, true, true},
      {"README against readme", "see the README file", L"readme", false, false, true},
      {"README against readme with case", "see the README file", L"readme", false, true, false},
      {"README against readme in UTF-16", Utf16(L"see the README file"), L"readme", true, false, true},
      {"\xC9 against \xE9", "caf\xC9", L"caf\u00e9", false, false, false},
      {"\xC9 against \xE9 in UTF-16", Utf16(L"caf\u00c9"), L"caf\u00e9", true, false, false},
      {"8-bit text in the code page", "Gr\xF6\xDF" "e", L"Gr\u00f6\u00dfe", false, true, true},
      // A text the code page cannot hold has no 8-bit form: it finds neither the default
      // character nor a look-alike.
      {"non-ANSI text, 8-bit, default characters", "x??y", L"\u65e5\u672c", false, false, false},
      {"non-ANSI text, 8-bit, look-alike", "Amsterdam", L"\u0100msterdam", false, true, false},
      {"non-ANSI text in UTF-16", Utf16(L"x\u65e5\u672cy"), L"\u65e5\u672c", true, false, true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    std::wstring path = dir + L"\\case" + std::to_wstring(i) + L".bin";
    WriteFileBytes(path, c.content);
    EXPECT_EQ(FileMatches(path, TextOptions(c.text, c.unicode, c.caseSensitive)), c.expected) << c.name;
  }
}

TEST(SearchOptions, TheFilterDecidesFirstAndFoldersHaveNoContent) {
  std::wstring dir = FreshDir(L"search-filter");
  WriteFileBytes(dir + L"\\hit.txt", "the needle");
  // The folder's name holds the text and fits the later *.dir mask, so a false for it can come
  // only from its having no content.
  CreateDirectoryW((dir + L"\\needle.dir").c_str(), nullptr);

  SearchOptions options = TextOptions(L"needle", false, false);
  options.Filter.NameFilter.SetMasks(L"*.log");
  EXPECT_FALSE(FileMatches(dir + L"\\hit.txt", options)) << "the name filter fails first";
  options.Filter.NameFilter.SetMasks(L"*.txt;*.dir");
  EXPECT_TRUE(FileMatches(dir + L"\\hit.txt", options));
  EXPECT_FALSE(FileMatches(dir + L"\\needle.dir", options)) << "a folder has no content";

  // ContainingText is still 1 here: an empty text is enough to leave out the content test.
  options.Text_Set(L"");
  EXPECT_TRUE(FileMatches(dir + L"\\needle.dir", options)) << "without a text the filter alone decides";
  // The text is put back so that the switch is the one thing that turns the content test off.
  options.Text_Set(L"needle");
  options.ContainingText = 0;
  EXPECT_TRUE(FileMatches(dir + L"\\needle.dir", options)) << "with the switch off the filter alone decides";
}

TEST(SearchOptions, AFileHeldWithoutSharingDoesNotMatch) {
  std::wstring dir = FreshDir(L"search-locked");
  std::wstring path = dir + L"\\locked.txt";
  WriteFileBytes(path, "the needle");
  SearchOptions options = TextOptions(L"needle", false, false);
  // The match before the file is held shows that the later false comes from the open handle and
  // not from the criteria.
  ASSERT_TRUE(FileMatches(path, options));
  // Share mode 0 makes any further open for reading fail while this handle lives, even from the
  // same process.
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(FileMatches(path, options));
  CloseHandle(held);
}

TEST(SearchOptions, SizesPastFourGibibytes) {
  // A sparse file of 4 GiB + 7 bytes whose last 7 bytes are the text; its size bounds are 64-bit.
  std::wstring path = Fixtures() + L"\\big\\last.bin";
  SearchOptions options = TextOptions(L"needle7", false, false);
  // Cut to 32 bits the size would read as 7 and fall below this minimum. The match also needs the
  // content test to read on past 4 GiB, where the text lies.
  options.Filter.SizeFilter.MinSizeOn = 1;
  options.Filter.SizeFilter.MinSize = 4 * FileSize::GB;
  EXPECT_TRUE(FileMatches(path, options));
  // The minimum stays on; the file exceeds this maximum by just its last 7 bytes.
  options.Filter.SizeFilter.MaxSizeOn = 1;
  options.Filter.SizeFilter.MaxSize = 4 * FileSize::GB;
  EXPECT_FALSE(FileMatches(path, options)) << "the size bound sees the bytes past 4 GiB";
}

TEST(SearchOptions, CopiesKeepTheTextAndItsEightBitForm) {
  SearchOptions options;
  options.Text_Set(L"Gr\u00f6\u00dfe");
  // Five characters give five bytes, since the code page holds both accented letters in one byte
  // each.
  EXPECT_EQ(options.TextA_Get().Length_Get(), 5);
  EXPECT_EQ(std::string(options.TextA_Get().Text()), "Gr\xF6\xDF" "e");
  AddFolderPath(options.StartFolders, RootFolders::ThreadDesktop_Get());
  options.Filter.NameFilter.SetMasks(L"*.txt");
  SearchOptions copy(options);
  EXPECT_EQ(std::string(copy.TextA_Get().Text()), "Gr\xF6\xDF" "e");
  EXPECT_EQ(copy.StartFolders.Count_Get(), 1);
  EXPECT_EQ(copy.Filter.NameFilter.Patterns.Count_Get(), 1);
  // This character has no 8-bit form in the code page, so the copy's exact flag drops while the
  // original's must stay set.
  copy.Text_Set(L"\u65e5");
  EXPECT_FALSE(copy.TextAExact_Get());
  EXPECT_TRUE(options.TextAExact_Get()) << "the copy is a value of its own";
}

}  // namespace
