// The font setting: the font rule of its setter, sharing of the handle, and its XML form.
#include <gtest/gtest.h>

#include "settings/guiitems/ConfigItemFont.h"
#include "foundation/Holder.h"
#include "foundation/XmlNode.h"

namespace {

// Runs each test with a FontManager of its own, from which the use counts of font handles are
// asked. The tests put Font values into a ConfigItemFont and follow both the change count and the
// sharing of the handle, then carry the font to a second item by Assign and by WriteXml and
// ReadXml. TearDown comes after the test body, so the local fonts and items are gone before the
// manager's reference is released.
class ConfigItemFontTest : public ::testing::Test {
protected:
  void SetUp() override { fonts = new FontManager(); }
  void TearDown() override { fonts->ReleaseRef(); }
  FontManager* fonts = nullptr;
};

TEST_F(ConfigItemFontTest, SetterCountsOnlyRealChangesAndSharesTheHandle) {
  Holder<ConfigItemFont> item;
  EXPECT_TRUE(item->Name_Get().Equals(L"FileListFont"));
  EXPECT_EQ(nullptr, item->Value_Get().Handle_Get());
  const auto start = item->ChangeCount_Get();
  Font font(-13);
  HFONT handle = font.GetFontHandle();
  item->Value_Set(font);
  EXPECT_EQ(start + 1, item->ChangeCount_Get());
  EXPECT_EQ(handle, item->Value_Get().Handle_Get());
  // The two uses are the local font and the item's value: the item took over the existing handle
  // and made none of its own.
  EXPECT_EQ(2, fonts->UseCount(handle));
  item->Value_Set(font);           // the same handle, owned the same way
  item->Value_Set(Font(-13));      // an equal LOGFONT
  EXPECT_EQ(start + 1, item->ChangeCount_Get());
  Font arial(-13);
  arial.SetFaceName(L"arial");     // face names compare with case
  item->Value_Set(arial);
  EXPECT_EQ(start + 2, item->ChangeCount_Get());
  // Taking arial made the item give up the first handle, so only the local font still uses it.
  EXPECT_EQ(1, fonts->UseCount(handle));

  Holder<ConfigItemFont> copy;
  copy->Assign(*item);
  EXPECT_TRUE(copy->Value_Get().LogFont_Get().Equals(arial.LogFont_Get()));
}

TEST_F(ConfigItemFontTest, XmlFormWithoutVersionAndFreshDefaults) {
  Holder<ConfigItemFont> item;
  LogFont lf;
  lf.SetFaceName(L"Tahoma");
  lf.lf.lfHeight = -12;
  lf.lf.lfWeight = FW_BOLD;
  lf.lf.lfItalic = 1;
  item->Value_Set(Font(lf));
  XmlNode element;
  item->WriteXml(&element);
  EXPECT_EQ(nullptr, XmlNode::FindItem(element.attributes, L"Version"));
  ASSERT_NE(nullptr, XmlNode::FindItem(element.attributes, L"Bold"));
  EXPECT_TRUE(XmlNode::FindItem(element.attributes, L"Bold")->value.Equals(L"True"));

  Holder<ConfigItemFont> back;
  back->ReadXml(&element);
  EXPECT_TRUE(back->Value_Get().LogFont_Get().Equals(lf));

  // With no attributes at all the item falls back to the defaults checked below, whereas a bool or
  // int item keeps its value when its attribute is absent.
  XmlNode bare;
  back->ReadXml(&bare);  // nothing kept from the bold italic Tahoma
  const LOGFONTW& read = back->Value_Get().LogFont_Get().lf;
  EXPECT_EQ(0, wcscmp(read.lfFaceName, L"MS Shell Dlg"));
  EXPECT_EQ(-11, read.lfHeight);
  EXPECT_EQ(0, read.lfWeight);
  EXPECT_EQ(0, read.lfItalic);
}

}  // namespace
