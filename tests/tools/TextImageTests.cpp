// The two line readers over one table of byte strings: line breaks, marks, empty texts, half a
// UTF-16 character, a multi-byte code page and a cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/viewer/TextImage.h"

namespace {

// Feeds byte strings to TextImage and compares the status and the lines it leaves with the
// expected ones. Each table row goes into a fresh image through Load, without a progress callback,
// and its status counts only as success or not; Lines then copies the result out for comparison.
// The other two tests stand outside the table: one calls LoadAnsi directly under a code page it
// sets for that call, the other passes a callback that is already cancelled.
struct Case {
  const char* name;
  std::string bytes;
  bool ok;
  std::vector<std::wstring> lines;
};

// Writes each unit low byte first behind the mark FF FE, so U+0416 becomes 16 04. It relies on the
// 16-bit wchar_t of Windows: a surrogate pair is two units and gives four bytes.
std::string Utf16(const std::wstring& text, bool mark = true) {
  std::string bytes = mark ? std::string("\xFF\xFE", 2) : std::string();
  for (wchar_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::vector<std::wstring> Lines(const TextImage& image) {
  std::vector<std::wstring> lines;
  for (int i = 0; i < image.LineCount_Get(); ++i) lines.emplace_back(image.Line(i), image.LineLength(i));
  return lines;
}

TEST(TextImageTest, ReadersFollowTheLineRules) {
  // Literals are split after a hex escape because a following letter such as a would be read as
  // another hex digit. The two rows with foreign marks expect a code page that maps those bytes to
  // characters of the same number, as 1252 does.
  const Case cases[] = {
      {"ansi a CR LF b", "a\r\nb", true, {L"a", L"b"}},
      {"utf16 a CR LF b", Utf16(L"a\r\nb"), true, {L"a", L"b"}},
      {"ansi a LF ends with an empty line", "a\n", true, {L"a", L""}},
      {"utf16 a LF has no empty last line", Utf16(L"a\n"), true, {L"a"}},
      {"ansi empty text is one empty line", "", true, {L""}},
      {"utf16 mark alone has no lines", Utf16(L""), true, {}},
      {"ansi lone CR stays in the line", "a\rb", true, {L"a\rb"}},
      {"utf16 lone CR stays in the line", Utf16(L"a\rb"), true, {L"a\rb"}},
      {"ansi CR at the end ends the line", "x\na\r", true, {L"x", L"a"}},
      {"utf16 CR at the end ends the line", Utf16(L"x\na\r"), true, {L"x", L"a"}},
      {"ansi tabs stay", "a\tb\n\tc", true, {L"a\tb", L"\tc"}},
      {"utf16 odd byte fails", Utf16(L"ab") + "c", false, {}},
      {"big-endian mark reads as 8-bit", "\xFE\xFF" "a", true, {L"\xFE\xFF" L"a"}},
      {"UTF-8 mark reads as 8-bit", "\xEF\xBB\xBF" "a", true, {L"\xEF\xBB\xBF" L"a"}},
      {"utf16 Cyrillic and a surrogate pair", Utf16(L"\x0416\x0436\n\xD83D\xDE00"), true, {L"\x0416\x0436", L"\xD83D\xDE00"}},
  };
  for (const Case& c : cases) {
    TextImage image;
    Result out;
    image.Load(out, reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), nullptr);
    EXPECT_EQ(out.status == Result::StatusSuccess, c.ok) << c.name;
    // Checked for failed loads too: the odd-byte row has 7 bytes, and even its whole characters
    // must not remain as a line.
    EXPECT_EQ(Lines(image), c.lines) << c.name;
  }
}

// A line of a multi-byte code page has fewer characters than bytes: it is read, not refused.
TEST(TextImageTest, MultiByteLinesAreConvertedAsTheyAre) {
  // The code page is static, so it is restored right after the load, before an ASSERT can leave
  // the test early.
  unsigned saved = TextImage::AnsiCodePage;
  TextImage::AnsiCodePage = 932;
  TextImage image;
  Result out;
  std::string bytes = "a\x82\xa0" "b\r\nxy";
  image.LoadAnsi(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr);
  TextImage::AnsiCodePage = saved;
  ASSERT_EQ(out.status, Result::StatusSuccess);
  std::vector<std::wstring> lines = Lines(image);
  ASSERT_EQ(lines.size(), 2u);
  // The four bytes a, 82, A0, b make three characters, since 82 A0 is a single one in code page
  // 932.
  EXPECT_EQ(lines[0], L"a\x3042" L"b");
  EXPECT_EQ(lines[1], L"xy");
}

TEST(TextImageTest, ACancelEndsTheReadWithNoLines) {
  StreamProgressCallback progress;
  progress.Cancelled_Set(true);
  std::string ansi = "one\ntwo\nthree";
  std::string wide = Utf16(L"one\ntwo");
  TextImage image;
  Result out;
  image.Load(out, reinterpret_cast<const unsigned char*>(ansi.data()), ansi.size(), &progress);
  EXPECT_EQ(out.status, Result::StatusCancelled);
  EXPECT_EQ(image.LineCount_Get(), 0);
  // The same image and result serve again; the mark at the start of these bytes sends them to the
  // UTF-16 reader.
  image.Load(out, reinterpret_cast<const unsigned char*>(wide.data()), wide.size(), &progress);
  EXPECT_EQ(out.status, Result::StatusCancelled);
  EXPECT_EQ(image.LineCount_Get(), 0);
}

}  // namespace
