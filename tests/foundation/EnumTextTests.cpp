// Enumeration texts: parsing of descriptions (decimal, "0x", implicit values), names, flags and
// numbers in both directions, and the hooks without a manager.
#include <gtest/gtest.h>

#include <string>

#include "foundation/EnumExManager.h"
#include "foundation/EnumKnownText.h"
#include "foundation/Holder.h"

namespace {

// The manager finds parsed data by the address of the description, so these are arrays that keep
// one address for the whole run.
const wchar_t kSides[] = L"None = 0, Left = 1, Top = 2, Right = 3, Bottom = 4";
const wchar_t kTools[] =
    L"None = 0, FolderBrowser = 0x1, Favorites = 0x2, History = 0x4, Search = 0x8, Viewer = 0x10, "
    L"MultiRename = 0x20, Links = 0x40";
const wchar_t kImplicit[] = L"None = 0, About, FileViewList";
// A name without a value gets the previous value plus one: B is 6 and D is 17.
const wchar_t kMixed[] = L"A = 5, B, C = 0x10, D";
const wchar_t kNoZero[] = L"One = 1, Two = 2";
// The tab and uneven spaces must not end up in the names. ReadWrite is a name for two bits that
// also have names of their own.
const wchar_t kCombined[] = L"\tRead = 1 , Write = 2,ReadWrite = 3 ";

std::wstring Text(const wchar_t* description, uint32_t value, int mode, bool* ok = nullptr) {
  // The old content lets a caller see whether the hook wrote to the text or left it alone.
  StringT<wchar_t> out(L"stale");
  bool r = EnumTextHooks::ValueToText(description, value, mode, out);
  if (ok) *ok = r;
  return out.Text();
}

struct ManagerTest : ::testing::Test {
  // Each test gets its own manager, which goes away with the fixture. The test without a manager
  // relies on none being left behind.
  AutoHolder<EnumExManager> manager;
  void SetUp() override { manager.Create(); }
};

TEST_F(ManagerTest, ParsesDecimalHexadecimalAndImplicitValues) {
  struct Case {
    const wchar_t* description;
    const wchar_t* name;
    uint32_t value;
  };
  const Case cases[] = {
      {kImplicit, L"About", 1}, {kImplicit, L"FileViewList", 2}, {kMixed, L"B", 6},      {kMixed, L"C", 16},
      {kMixed, L"D", 17},       {kTools, L"Links", 0x40},        {kSides, L"Bottom", 4}, {kCombined, L"Read", 1},
      {kCombined, L"ReadWrite", 3},
  };
  for (const Case& c : cases) {
    uint32_t v = 99;
    EXPECT_TRUE(EnumTextHooks::TextToValue(c.description, c.name, v));
    EXPECT_EQ(c.value, v) << std::string(c.name, c.name + wcslen(c.name));
    EXPECT_EQ(std::wstring(c.name), Text(c.description, c.value, 0));
  }
  // Greatest value first, zeros last.
  EnumExManager::EnumExData* data = manager->GetData(kMixed);
  // The order for this description is 17, 16, 6, 5. Greatest first puts a combined name such as
  // ReadWrite ahead of its parts, and lists 5 in kTools as "History|FolderBrowser".
  ASSERT_EQ(4, data->fields.Count_Get());
  EXPECT_EQ(17u, data->fields[0]->value);
  EXPECT_EQ(5u, data->fields[3]->value);
  EXPECT_EQ(data, manager->GetData(kMixed));  // parsed once, kept by address
}

TEST_F(ManagerTest, ValuesToText) {
  struct Case {
    const wchar_t* description;
    uint32_t value;
    int mode;
    bool ok;
    const wchar_t* text;
  };
  // Bit 0 of the mode allows a hexadecimal text when names do not cover the value. Without it 0x81
  // fails outright, although its lowest bit has a name. The number is the whole value, not the
  // unnamed rest. A zero without a name fails in either mode.
  const Case cases[] = {
      {kSides, 3, 0, true, L"Right"},
      {kSides, 0, 1, true, L"None"},
      {kTools, 5, 0, true, L"History|FolderBrowser"},
      {kTools, 0, 0, true, L"None"},
      {kTools, 0x80, 0, false, L""},
      {kTools, 0x81, 0, false, L""},
      {kTools, 0x80, 1, true, L"0x80"},
      {kTools, 0xABC00, 3, true, L"0xabc00"},  // only bit 0 of the mode counts
      {kNoZero, 0, 0, false, L""},
      {kNoZero, 0, 1, false, L""},
      {kCombined, 3, 0, true, L"ReadWrite"},
      {kSides, 0xFFFFFFFF, 1, true, L"0xffffffff"},
  };
  for (const Case& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(std::wstring(c.text), Text(c.description, c.value, c.mode, &ok)) << c.value;
    EXPECT_EQ(c.ok, ok) << c.value;
  }
}

TEST_F(ManagerTest, TextsToValues) {
  // known: what a reader that keeps its default for unknown text gets (KnownTextToValue).
  struct Case {
    const wchar_t* description;
    const wchar_t* text;
    bool ok;
    uint32_t value;
    bool known;
  };
  // The ok column says only that there was text to read, not that it was understood: "Bogus"
  // succeeds with 0. One unknown piece spoils the whole list, so "History|Nothing" gives 0 and not
  // 4. The known column is the stricter answer and also refuses "12x", whose leading digits still
  // read as 12.
  const Case cases[] = {
      {kSides, L"Top", true, 2, true},
      {kSides, L"top", true, 0, false},  // no name: read as a number
      {kSides, L"Bogus", true, 0, false},
      {kSides, L"0x1F", true, 31, true},
      {kSides, L"12", true, 12, true},
      {kSides, L"12x", true, 12, false},
      {kSides, L"0x", true, 0, false},
      {kSides, L"Top|", true, 0, false},  // the empty piece is no name
      {kSides, L"x0x10", true, 16, false},
      {kSides, L"", false, 0, false},
      {kSides, nullptr, false, 0, false},
      {kTools, L"FolderBrowser|History", true, 5, true},
      {kTools, L"History|FolderBrowser", true, 5, true},
      {kTools, L"History|Nothing", true, 0, false},
      {kTools, L"4294967295", true, 0xFFFFFFFF, true},
  };
  for (const Case& c : cases) {
    const std::wstring label = c.text ? c.text : L"(null)";
    uint32_t v = 77;
    EXPECT_EQ(c.ok, EnumTextHooks::TextToValue(c.description, c.text, v)) << label;
    // With a manager the value is overwritten even when the answer is false: empty and null text
    // turn 77 into 0.
    EXPECT_EQ(c.value, v) << label;
    v = 77;
    EXPECT_EQ(c.known, EnumKnownTextToValue(c.description, c.text, v)) << label;
    // Unknown text also sets the value to 0, so a reader that wants to keep its default must test
    // the result before using v.
    EXPECT_EQ(c.known ? c.value : 0u, v) << label;
  }
}

TEST(EnumTextHooks, AnswerFalseWithoutAManager) {
  EXPECT_EQ(nullptr, EnumTextHooks::Manager);
  uint32_t v = 5;
  bool ok = true;
  // Without a manager the hooks leave their outputs untouched, unlike a failure with one, which
  // empties the text.
  EXPECT_EQ(L"stale", Text(kSides, 3, 0, &ok));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(EnumTextHooks::TextToValue(kSides, L"Top", v));
  EXPECT_EQ(5u, v);
  {
    AutoHolder<EnumExManager> manager;
    manager.Create();
    EXPECT_EQ(manager.Peek(), EnumTextHooks::Manager);
  }
  // The static pointer must be cleared when the manager dies, or the next hook call would use a
  // destroyed object.
  EXPECT_EQ(nullptr, EnumTextHooks::Manager);
  EXPECT_FALSE(EnumTextHooks::TextToValue(kSides, L"Top", v));
}

}  // namespace
