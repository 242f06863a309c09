// Fonts: shared handles counted by FontManager, LogFont comparison and its XML form.
#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "foundation/XmlNode.h"

namespace {

// GetObjectType gives 0 for a deleted handle, so the comparison fails for a dead font as well as
// for an object of another type.
bool IsLive(HGDIOBJ handle) { return GetObjectType(handle) == OBJ_FONT; }

TEST(Font, CopiesShareOneHandleUntilTheLastLetsGo) {
  FontManager* manager = FontManager::Instance();
  ASSERT_NE(nullptr, manager);
  // Both counts are taken before the first font exists; the block below must bring them back, or a
  // record or a map entry has been left behind.
  const int records = manager->Count_Get(), entries = GdiHandleMap::Count_Get();
  HFONT handle;
  {
    Font* first = new Font(-12);
    handle = first->GetFontHandle();
    ASSERT_NE(nullptr, handle);
    Font copy(*first);
    EXPECT_EQ(handle, copy.Handle_Get());
    EXPECT_EQ(2, manager->UseCount(handle));
    Font assigned(-20);
    // Gives this font a handle of its own first, so that the assignment has to let go of one
    // handle and take a share in another. If the old one were kept, the record count at the end
    // would be too high.
    assigned.GetHandle();
    assigned = copy;
    EXPECT_EQ(3, manager->UseCount(handle));
    delete first;
    EXPECT_TRUE(IsLive(handle));
    EXPECT_EQ(2, manager->UseCount(handle));
    assigned.SetBold();  // a description change lets go of the shared handle
    EXPECT_EQ(nullptr, assigned.Handle_Get());
    EXPECT_EQ(1, manager->UseCount(handle));
    // The copy keeps its own description: making the other font bold changed neither its height
    // nor its handle.
    EXPECT_EQ(-12, copy.LogFont_Get().lf.lfHeight);
  }
  EXPECT_FALSE(IsLive(handle));
  EXPECT_EQ(records, manager->Count_Get());
  EXPECT_EQ(entries, GdiHandleMap::Count_Get());
}

TEST(Font, BorrowedCopiesNeverDeleteTheHandle) {
  HFONT system = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  {
    Font borrowed(system);
    EXPECT_TRUE(borrowed.Borrowed_Get());
    EXPECT_NE(0, borrowed.LogFont_Get().lf.lfHeight);
    Font copy(borrowed);
    EXPECT_TRUE(copy.Borrowed_Get());
    EXPECT_EQ(system, copy.Handle_Get());
    // A borrowed handle is not entered in the manager's counting, so its use count stays 0 however
    // many fonts hold it.
    EXPECT_EQ(0, FontManager::Instance()->UseCount(system));
  }
  EXPECT_TRUE(IsLive(system));
}

TEST(Font, SettersDropTheHandleOnlyOnChange) {
  Font font(-12);
  HGDIOBJ h = font.GetHandle();
  font.SetHeight(-12);
  // The handle survives this call, so a font built from a height alone must already have the face
  // Arial. Setting the same value again is no change, and neither is an equal LogFont.
  font.SetFaceName(L"Arial");
  LogFont same = font.LogFont_Get();
  font.SetLogFont(same);
  EXPECT_EQ(h, font.Handle_Get());
  font.SetFaceName(L"arial");
  EXPECT_EQ(nullptr, font.Handle_Get());
}

TEST(LogFont, FaceNamesAreCutAndComparedWithCase) {
  LogFont a;
  // lfFaceName has room for 32 characters with the terminator, so this name of 40 is cut to 31.
  a.SetFaceName(L"0123456789012345678901234567890123456789");
  EXPECT_EQ(31u, wcslen(a.lf.lfFaceName));
  EXPECT_EQ(0, wcscmp(a.lf.lfFaceName, L"0123456789012345678901234567890"));
  LogFont arial, lower;
  arial.SetFaceName(L"Arial");
  lower.SetFaceName(L"arial");
  EXPECT_FALSE(arial.Equals(lower));
  lower.SetFaceName(L"Arial");
  EXPECT_TRUE(arial.Equals(lower));
  lower.lf.lfCharSet = 2;
  EXPECT_FALSE(arial.Equals(lower));
}

TEST(LogFont, XmlRoundTripDefaultsAndBooleans) {
  XmlNode element;
  LogFont saved;
  saved.SetFaceName(L"Tahoma");
  saved.lf.lfHeight = -13;
  saved.lf.lfWeight = FW_BOLD;
  saved.lf.lfUnderline = 1;
  saved.SaveXml(&element);
  // The names label failures and give the order in which SaveXml must add its attributes, since
  // the values are checked by position.
  const char* names[] = {"Name", "Height", "Bold", "Italic", "Underline"};
  const wchar_t* values[] = {L"Tahoma", L"-13", L"True", L"False", L"True"};
  ASSERT_EQ(5, element.attributes.Count_Get());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(element.attributes[i]->value.Equals(values[i])) << names[i];
  LogFont loaded;
  loaded.LoadXml(&element);
  EXPECT_TRUE(saved.Equals(loaded));

  XmlNode bare;
  LogFont kept;
  kept.lf.lfWeight = 600;
  kept.lf.lfItalic = 1;
  // An element without attributes resets face and height to their defaults but leaves weight and
  // italic as they were: 600 and 1 stay.
  kept.LoadXml(&bare);
  EXPECT_EQ(0, wcscmp(kept.lf.lfFaceName, L"MS Shell Dlg"));
  EXPECT_EQ(-11, kept.lf.lfHeight);
  EXPECT_EQ(600, kept.lf.lfWeight);
  EXPECT_EQ(1, kept.lf.lfItalic);

  // The word "True" counts in upper or lower case; other texts, "1" and the empty one among them,
  // mean false. A Bold that is present sets the weight to 700 or 400.
  const struct { const wchar_t* value; int weight; int flag; } booleans[] = {
      {L"True", 700, 1}, {L"tRuE", 700, 1}, {L"yes", 400, 0}, {L"", 400, 0}, {L"1", 400, 0}};
  for (const auto& b : booleans) {
    XmlNode e;
    XmlNode::SetAttribute(e.attributes, L"Bold", b.value);
    XmlNode::SetAttribute(e.attributes, L"Italic", b.value);
    XmlNode::SetAttribute(e.attributes, L"Underline", b.value);
    // A height that is no number reads as 0, not as the -11 used when the attribute is absent.
    XmlNode::SetAttribute(e.attributes, L"Height", L"twelve");
    LogFont f;
    f.LoadXml(&e);
    EXPECT_EQ(b.weight, f.lf.lfWeight);
    EXPECT_EQ(b.flag, f.lf.lfItalic);
    EXPECT_EQ(b.flag, f.lf.lfUnderline);
    EXPECT_EQ(0, f.lf.lfHeight);
  }
}

TEST(LogFont, PointSizesRoundHalvesUp) {
  DC screen(ScreenMeasureDc());
  const int dpi = GetDeviceCaps(screen.Handle_Get(), LOGPIXELSY);
  // The expected points hold at 96 dots per inch, where points are height * 72 / 96 without the
  // sign: 11 gives 8.25 and so 8, 13 gives 9.75 and so 10.
  ASSERT_EQ(96, dpi);
  const struct { int height, points; } cases[] = {{-11, 8}, {-12, 9}, {-16, 12}, {13, 10}, {0, 0}};
  for (const auto& c : cases) {
    LogFont lf;
    lf.lf.lfHeight = c.height;
    EXPECT_EQ(c.points, GetPointSize(screen.Handle_Get(), lf)) << c.height;
  }
  EXPECT_EQ(0, GetPointSize(nullptr, LogFont()));
}

}  // namespace
