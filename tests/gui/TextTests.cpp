// Text measuring and layout. The tables run with a fixed-pitch font, so widths are counted in
// characters; one smoke test draws with a real proportional font, and TruncateText is held
// against a literal transcription of its one-character loop.
#include <gtest/gtest.h>

#include <cwchar>
#include <random>
#include <string>

#include "DrawTestSupport.h"
#include "foundation/HeapedBox.h"
#include "gui/draw/PlainExtents.h"

using drawtest::Canvas;

namespace {

LogFont FixedPitch() {
  LogFont lf;
  lf.lf.lfHeight = -13;
  lf.lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  lf.SetFaceName(L"Courier New");
  return lf;
}

// A canvas with the fixed-pitch font selected; w is one character's width.
struct FixedText : Canvas {
  Font font;
  GdiObject* previous;
  int w;
  FixedText() : Canvas(400, 60), font(FixedPitch()) {
    previous = dc.SelectObject(&font);
    w = dc.GetTextExtent(L"x", -1).cx;
  }
  ~FixedText() { dc.SelectObject(previous); }
};

std::string Narrow(const String& s) {
  std::string out;
  for (int i = 0; i < s.Length_Get(); ++i) out += static_cast<char>(s[i]);
  return out;
}

TEST(TextFixed, TheFontIsFixedPitch) {
  FixedText t;
  ASSERT_GT(t.w, 0);
  EXPECT_EQ(t.w, t.dc.GetTextExtent(L"W", -1).cx);
  EXPECT_EQ(t.w, t.dc.GetTextExtent(L".", -1).cx);
  EXPECT_EQ(10 * t.w, t.dc.GetTextExtent(L"iiiiiWWWWW", -1).cx);
}

TEST(TextFixed, TruncateTextCutsAtTheEndWithTwoDots) {
  FixedText t;
  const struct { const wchar_t* text; int chars; const char* out; bool cut; } cases[] = {
      {L"abcdefgh", 7, "abcde..", true}, {L"abcdef", 6, "abcdef", false}, {L"abcdef", 3, "a..", true},
      {L"abcdef", 2, "..", true},       {L"abcdef", 1, ".", true},        {L"abcdef", 0, "", true},
      {L"abcdef", -4, "", true},        {L"", 0, "", false},              {L"a&b&c&d", 3, "a&..", true},
  };
  for (const auto& c : cases) {
    String out(L"stale");
    bool cut = t.dc.TruncateText(String(c.text), nullptr, c.chars * t.w, out);
    EXPECT_EQ(c.cut, cut) << c.chars;
    EXPECT_EQ(c.out, Narrow(out)) << Narrow(String(c.text)) << " in " << c.chars;
  }
  DC empty;
  String out(L"stale");
  EXPECT_FALSE(empty.TruncateText(String(L"abc"), nullptr, 1, out));
  EXPECT_TRUE(out.IsEmpty());
}

TEST(TextFixed, CompactPathKeepsTheEndsAndDropsTheMiddle) {
  FixedText t;
  const struct { const wchar_t* path; int chars; const char* out; } cases[] = {
      {L"abcdefgh", 3, "abcdefgh"},                                 // no backslash: unchanged
      {L"C:\\x", 2, "...\\x"},                                      // one backslash
      {L"C:\\aaaa\\bbbb\\cccc\\d.txt", 23, "C:\\aaaa\\bbbb\\cccc\\d.txt"},  // fits
      {L"C:\\aaaa\\bbbb\\cccc\\d.txt", 22, "C:\\aaaa\\...\\cccc\\d.txt"},  // the middle one goes first
      {L"C:\\aaaa\\bbbb\\cccc\\d.txt", 20, "C:\\...\\cccc\\d.txt"},        // even count: left first
      {L"C:\\aaaa\\bbbb\\cccc\\d.txt", 16, "C:\\...\\d.txt"},
      {L"C:\\aaaa\\bbbb\\cccc\\d.txt", 5, "C:\\...\\d.txt"},  // first and last components stay
      {L"aaa\\bbbb\\cccc\\dddd", 17, "aaa\\...\\cccc\\dddd"},
      {L"aaa\\bbbb\\cccc\\dddd", 12, "aaa\\...\\dddd"},        // odd count: right first
  };
  for (const auto& c : cases) {
    String text(c.path);
    t.dc.CompactPath(text, c.chars * t.w);
    EXPECT_EQ(c.out, Narrow(text)) << Narrow(String(c.path)) << " in " << c.chars;
  }
}

TEST(TextFixed, CharIndexAtXFindsTheNearestBoundary) {
  FixedText t;
  const int w = t.w;
  const struct { int x; int index; } cases[] = {
      {0, 0}, {-5, 0}, {w / 2 - 1, 0}, {w / 2, 1}, {w + 1, 1}, {2 * w + w / 2, 3}, {4 * w, 4}, {99 * w, 4}};
  for (const auto& c : cases) EXPECT_EQ(c.index, t.dc.CharIndexAtX(L"abcd", -1, 0, 0, c.x)) << c.x;
  EXPECT_EQ(0, t.dc.CharIndexAtX(L"abcd", 0, 0, 0, 10));
  DC empty;
  EXPECT_EQ(-1, empty.CharIndexAtX(L"abcd", -1, 0, 0, 10));
}

TEST(TextFixed, WrapTextBreaksParagraphsAtSpaces) {
  FixedText t;
  const struct { const wchar_t* text; int chars; bool compact; std::vector<std::string> lines; } cases[] = {
      {L"a\r\n\r\nb", 10, false, {"a", "", "b"}},
      {L"a\nb\n", 10, false, {"a", "b", ""}},
      {L"one two three", 7, false, {"one two", "three"}},
      {L"averyveryverylongword", 5, false, {"averyveryverylongword"}},
      {L"  lead  trail  ", 40, false, {"lead  trail"}},
      {L"see C:\\aaaa\\bbbb\\cccc\\d.txt now", 16, false, {"see", "C:\\aaaa\\bbbb\\cccc\\d.txt", "now"}},
      {L"see C:\\aaaa\\bbbb\\cccc\\d.txt now", 16, true, {"see", "C:\\...\\d.txt", "now"}},
  };
  for (const auto& c : cases) {
    HeapedBoxList<String> lines, paragraphs;
    t.dc.WrapText(String(c.text), nullptr, lines, c.compact, RECT{5, 0, 5 + c.chars * t.w, 1}, paragraphs);
    std::vector<std::string> got;
    for (int i = 0; i < lines.Count_Get(); ++i) got.push_back(Narrow(lines[i]));
    EXPECT_EQ(c.lines, got) << Narrow(String(c.text));
  }
}

// The loop as it stands, one character at a time.
bool LiteralTruncate(DC& dc, const String& text, int maxWidth, String& out, UINT flags) {
  out = text;
  if (text.IsEmpty()) return false;
  if (maxWidth < 0) maxWidth = 0;
  if (dc.GetTextExtent(text.Text(), text.Length_Get(), nullptr, flags).cx <= maxWidth) return false;
  out.Append(L"..");
  for (;;) {
    int len = out.Length_Get();
    out.Remove(len < 3 ? 0 : len - 3, 1);
    if (out.IsEmpty() || dc.GetTextExtent(out.Text(), out.Length_Get(), nullptr, flags).cx <= maxWidth) break;
  }
  return true;
}

TEST(TextReal, ProportionalFontDrawsMeasuresAndTruncatesAsTheLoopDoes) {
  Canvas canvas(300, 40);
  Font font(-14);  // Arial, substituted
  RECT r{0, 0, 300, 40};
  canvas.dc.DrawText(L"Korvane Wg", -1, r, RGB(0, 0, 0), DT_SINGLELINE | DT_VCENTER, 0, &font);
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 300; ++x) ink += canvas.At(x, y) != RGB(255, 255, 255);
  EXPECT_GT(ink, 50);
  SIZE wide = canvas.dc.GetTextExtent(L"WWWW", -1, &font), thin = canvas.dc.GetTextExtent(L"iiii", -1, &font);
  EXPECT_GT(wide.cx, thin.cx);
  EXPECT_GT(canvas.dc.GetTextHeight(&font), 8);
  EXPECT_EQ(wide.cx, Font::GetTextExtent(&font, L"WWWW", 0).cx);

  // Names with marks that break the adding-up of widths (&, tabs, line breaks, Arabic) included.
  std::mt19937 random(17);
  const wchar_t alphabet[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ._-()[]&&\t\x00e9\x0436\x0639";
  GdiObject* previous = canvas.dc.SelectObject(&font);
  int checked = 0;
  for (int n = 0; n < 300; ++n) {
    String name;
    int length = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i) {
      wchar_t ch = alphabet[random() % (sizeof(alphabet) / sizeof(wchar_t) - 1)];
      name.Append(1, &ch);
    }
    if (n % 50 == 0) name.Append(L"\r\nsecond line");
    UINT flags = n % 3 == 0 ? DT_NOPREFIX : 0;
    int maxWidth = static_cast<int>(random() % 320) - 10;
    String fast, slow;
    bool a = canvas.dc.TruncateText(name, nullptr, maxWidth, fast, flags);
    bool b = LiteralTruncate(canvas.dc, name, maxWidth, slow, flags);
    ASSERT_EQ(b, a) << n;
    ASSERT_TRUE(slow.Equals(fast.Text()) || (slow.IsEmpty() && fast.IsEmpty())) << n << " width " << maxWidth;
    ++checked;
  }
  canvas.dc.SelectObject(previous);
  EXPECT_EQ(300, checked);
}

// The rightmost column that holds ink (any pixel not white); -1 for none.
int RightmostInk(Canvas& c, int width, int height) {
  int right = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (c.At(x, y) != RGB(255, 255, 255) && x > right) right = x;
  return right;
}

// A wrapped line is drawn whole in the box it was wrapped to: what is drawn into the box's width
// is what is drawn without a limit. Under Wine the GUI font draws some glyphs past their measured
// advance, so lines measured to the exact width were cut ("widtl").
TEST(TextReal, WrappedLinesAreDrawnWhole) {
  Font gui(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  Font arial(-14);
  const wchar_t* texts[] = {L"A long message that wraps at the width of the label, word by word.",
                            L"itself and the rest of the text wraps off the edge of the box here"};
  for (Font* font : {&gui, &arial}) {
    for (const wchar_t* text : texts) {
      for (int width = 60; width <= 240; width += 7) {
        Canvas probe(10, 10);
        HeapedBoxList<String> lines;
        probe.dc.WrapText(String(text), font, lines, false, RECT{0, 0, width, 1});
        for (int i = 0; i < lines.Count_Get(); ++i) {
          Canvas narrow(400, 30), wide(400, 30);
          narrow.dc.DrawText(lines[i].Text(), -1, RECT{0, 0, width, 30}, RGB(0, 0, 0), 0, 0, font);
          wide.dc.DrawText(lines[i].Text(), -1, RECT{0, 0, 400, 30}, RGB(0, 0, 0), 0, 0, font);
          int measured = probe.dc.GetTextExtent(lines[i].Text(), -1, font).cx;
          int a = RightmostInk(narrow, 400, 30), b = RightmostInk(wide, 400, 30);
          if (measured > width) continue;  // a single word too wide for the box is cut by design
          EXPECT_EQ(b, a) << "width " << width << " measured " << measured << " line " << i;
        }
      }
    }
  }
  // The labels' case: the first line measures the whole 190 pixels, and its "h" was cut.
  Canvas probe(10, 10);
  HeapedBoxList<String> lines;
  probe.dc.WrapText(String(texts[0]), &gui, lines, false, RECT{10, 10, 200, 80});
  ASSERT_GE(lines.Count_Get(), 2);
  Canvas whole(400, 30);
  whole.dc.DrawText(lines[0].Text(), -1, RECT{0, 0, 400, 30}, RGB(0, 0, 0), 0, 0, &gui);
  EXPECT_LT(RightmostInk(whole, 400, 30), 190);
}

// Widths added up from the characters' advances are the system's extents: Latin text is added
// up, everything else (marks, shaped scripts, surrogates, controls) goes to the system, and so
// does a DC that spaces its characters.
TEST(TextReal, PlainExtentsAreTheSystemsExtents) {
  Canvas canvas(20, 20);
  LogFont boldItalic;
  boldItalic.lf.lfHeight = -15;
  boldItalic.lf.lfWeight = FW_BOLD;
  boldItalic.lf.lfItalic = TRUE;
  Font regular(-14), slanted(boldItalic);
  const wchar_t* texts[] = {
      L"folder-000123", L"Program Files (x86)", L"a", L"WWWW iiii", L"Caf\x00e9 \x00c6\x0153 \x0141\x00f3d\x017a", L"soft\x00adhyphen",
      L"\x0414\x043e\x043a\x0443\x043c\x0435\x043d\x0442\x044b", L"e\x0301e\x0308", L"\x0639\x0631\x0628\x064a",
      L"\x6587\x4ef6\x5939", L"\xd83d\xdcc1 x", L"tab\there", L"&amp;&", L"  spaces  ", L"\x0250\x024f",
  };
  for (Font* font : {&regular, &slanted}) {
    for (int extra : {0, 2}) {
      GdiObject* previous = canvas.dc.SelectObject(font);
      SetTextCharacterExtra(canvas.dc.Handle_Get(), extra);
      PlainExtents extents(canvas.dc.Handle_Get());
      for (int pass = 0; pass < 2; ++pass)  // the second pass reads the advances kept by the first
        for (size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i) {
          const wchar_t* text = texts[i];
          int length = static_cast<int>(std::wcslen(text));
          SIZE system{0, 0};
          GetTextExtentPoint32W(canvas.dc.Handle_Get(), text, length, &system);
          EXPECT_EQ(system.cx, extents.Width(text, length)) << "text " << i << " extra " << extra;
        }
      EXPECT_EQ(0, extents.Width(L"", 0));
      SetTextCharacterExtra(canvas.dc.Handle_Get(), 0);
      canvas.dc.SelectObject(previous);
    }
  }
}

}  // namespace
