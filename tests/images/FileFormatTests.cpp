// The two extension groups: lookups ignore case and nothing else.
#include <gtest/gtest.h>

#include "foundation/FileFormatManager.h"

// Runs a table of extensions through FindByName of both groups and compares hit or miss with each
// row's flags, then pins the size of the two lists.
TEST(FileFormats, GroupsFindExtensionsIgnoringCaseOnly) {
  FileFormatManager* formats = FileFormatManager::Instance();
  ASSERT_TRUE(formats);
  EXPECT_STREQ(formats->Images.Name.Text(), L"Images");
  EXPECT_STREQ(formats->Texts.Name.Text(), L"Texts");
  // A trailing space in "jpg " and a leading dot in ".png" must miss in both groups, as must the
  // empty string, because the lookup neither trims nor strips a dot.
  struct Case {
    const wchar_t* extension;
    bool image;
    bool text;
  } cases[] = {
      {L"JPG", true, false}, {L"jpg ", false, false}, {L"", false, false},  {L"tif", true, false},
      {L"TIFF", true, false}, {L"html", false, false}, {L"Log", false, true}, {L".png", false, false},
  };
  for (const Case& c : cases) {
    FileFormatInfo* image = formats->Images.FindByName(c.extension);
    EXPECT_EQ(image != nullptr, c.image) << "extension \"" << testing::PrintToString(std::wstring(c.extension)) << "\"";
    if (image) {
      EXPECT_TRUE(image->Extension.EqualsNoCase(c.extension));
    }
    EXPECT_EQ(formats->Texts.FindByName(c.extension) != nullptr, c.text)
        << "extension " << testing::PrintToString(std::wstring(c.extension));
  }
  EXPECT_EQ(formats->Images.Formats.Count_Get(), 10);
  EXPECT_EQ(formats->Texts.Formats.Count_Get(), 7);
}
