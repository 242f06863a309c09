// The text tables: their sizes and ids, the texts that must keep their exact letters, the registry
// by id while the tables live and after they go, the refusal of a duplicate id with the roll-back
// of a half-built set of tables, and the texts other parts of the program reach by id.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "settings/texts/LangApi.h"
#include "settings/texts/LangGui.h"
#include "folders/ftp/FtpTexts.h"
#include "foundation/ConfigStorage.h"
#include "support/ServiceStack.h"
#include "support/Texts.h"

namespace {

// Every text of every table.
const int AllTexts = 508;

// The application's text services, made in the order of start-up: LangApi with the application
// services, LangGui first of the GUI services.
class TextTables : public ::testing::Test {
protected:
  void SetUp() override { Build(); }
  void Build() {
    services.Add<LangApi>();
    gui = services.Add<LangGui>();
  }
  void Release() {
    services.Clear();
    gui = nullptr;
  }

  testsupport::ServiceStack services;
  LangGui* gui = nullptr;
};

std::wstring TextOf(int id) {
  const LangItem* item = LangItem::Find(id);
  return item ? std::wstring(item->Text_Get().Text()) : std::wstring(L"<none>");
}

int Occurrences(const std::wstring& text, const std::wstring& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(TextTables, CountsAndIdRangesPerTable) {
  struct Case {
    const char* table;
    const LangFolder* folder;
    int count;
    int first;
    int last;
  } cases[] = {
      {"LangCommandsNames", &gui->Commands.Names, 92, 1001, 1096},
      {"LangCommandsDescriptions", &gui->Commands.Descriptions, 92, 2001, 2096},
      {"LangCommandCategoryNames", &gui->Commands.CategoryNames, 6, 2901, 2906},
      {"LangMenu", &gui->Menu, 11, 3001, 3012},
      {"LangPref", &gui->Pref, 85, 4001, 4198},
      {"LangCommon", &gui->Common, 20, 5001, 5020},
      {"LangFileView", &gui->FileView, 8, 6001, 6008},
      {"LangFilterSearch", &gui->FilterSearch, 23, 8001, 8024},
      {"LangOperate", &gui->Operate, 69, 9001, 9076},
      {"LangEditors", &gui->Editors, 6, 10001, 10006},
      {"LangGeneral", &gui->General, 37, 11001, 11037},
      {"LangGuiTools", &gui->GuiTools, 52, 7001, 7053},
      {"LangFolderHotlist", &gui->FolderHotlist, 4, 12001, 12004},
      {"LangTips", &gui->Tips, 3, 13001, 13003},
  };
  int total = 0;
  for (const Case& c : cases) {
    const ArrayList<LangItem>& items = c.folder->Items;
    ASSERT_EQ(items.Count_Get(), c.count) << c.table;
    int low = items[0]->Id_Get(), high = low;
    for (int i = 0; i < items.Count_Get(); ++i) {
      int id = items[i]->Id_Get();
      low = std::min(low, id);
      high = std::max(high, id);
      // Ascending ids, except the hints, which follow the captions' order.
      if (i > 0 && c.folder != &gui->Commands.Descriptions) {
        EXPECT_GT(id, items[i - 1]->Id_Get()) << c.table;
      }
      EXPECT_EQ(LangItem::Find(id), items[i]) << c.table << " " << id;
    }
    EXPECT_EQ(low, c.first) << c.table;
    EXPECT_EQ(high, c.last) << c.table;
    total += c.count;
  }
  EXPECT_EQ(total, AllTexts);
  EXPECT_EQ(LangItem::Count_Get(), AllTexts);
  EXPECT_EQ(gui->Folders.Count_Get(), 12);
  EXPECT_EQ(gui->Commands.Folders.Count_Get(), 3);
  EXPECT_EQ(LangGui::Instance(), gui);
  EXPECT_NE(LangApi::Instance(), nullptr);
}

TEST_F(TextTables, GapsAndUnknownIdsFindNothing) {
  for (int id : {0, -1, 1000, 1014, 1015, 1061, 1069, 1097, 2014, 2015, 2061, 2069, 2907, 3010, 4077, 5021, 6009,
                 7016, 7054, 8011, 9064, 10007, 11038, 12005, 13004, 0x7FFFFFFF})
    EXPECT_EQ(LangItem::Find(id), nullptr) << id;
  EXPECT_EQ(LangItem::Find(13001), &gui->Tips.TipOpenDirCurPanel);
}

TEST_F(TextTables, TextsKeepTheirExactLetters) {
  // Code points, not what a console would show.
  std::wstring icons = TextOf(2004);
  EXPECT_EQ(icons, std::wstring(L"Icons") + wchar_t(0x20));
  EXPECT_EQ(TextOf(4017), L"Inactive se&le&cted background:");
  std::wstring warning = TextOf(9063);
  size_t lf = warning.find(wchar_t(10));
  ASSERT_NE(lf, std::wstring::npos);
  EXPECT_EQ(Occurrences(warning, std::wstring(1, wchar_t(10))), 1);
  EXPECT_EQ(warning[lf - 1], 0x20);
  EXPECT_EQ(warning[lf + 1], 0x20);
  EXPECT_EQ(warning.substr(0, lf), L"Warning: the total size of unpacked files (%s) is larger than 2 GB. ");
  EXPECT_NE(warning.find(L"if larger than 2 GB"), std::wstring::npos);
  EXPECT_EQ(TextOf(9005), L"Are you sure you want to delete the file \"%s\"?");
  EXPECT_EQ(TextOf(9047), L"Enter password for encrypted file: \"%s\"");
  EXPECT_EQ(Occurrences(TextOf(9030), L"%s"), 2);
  EXPECT_EQ(Occurrences(TextOf(11011), L"%s"), 6);
  EXPECT_EQ(Occurrences(TextOf(11012), L"%s"), 3);
  EXPECT_EQ(Occurrences(TextOf(11013), L"%s"), 1);
  EXPECT_EQ(Occurrences(TextOf(11014), L"%s"), 2);
  EXPECT_EQ(Occurrences(TextOf(11015), L"%s"), 4);
  // The storage speaks before the tables exist too, with the same words.
  EXPECT_EQ(TextOf(ConfigStorage::KeptUnreadTextId), ConfigStorage::KeptUnreadText);
  EXPECT_EQ(TextOf(ConfigStorage::KeptOtherVersionTextId), ConfigStorage::KeptOtherVersionText);
  EXPECT_EQ(TextOf(ConfigStorage::KeptNoVersionTextId), ConfigStorage::KeptNoVersionText);
  EXPECT_EQ(TextOf(ConfigStorage::KeptOtherRootTextId), ConfigStorage::KeptOtherRootText);
  EXPECT_EQ(Occurrences(TextOf(4197), L"%s"), 3);
  EXPECT_EQ(Occurrences(TextOf(4198), L"%s"), 3);
  EXPECT_EQ(Occurrences(TextOf(11016), L"%s"), 2);
  EXPECT_EQ(Occurrences(TextOf(11017), L"%s"), 3);
  // The FTP listing speaks before the tables exist too, with the same words.
  for (const FtpText& t : FtpTexts::All) EXPECT_EQ(TextOf(t.id), t.text) << t.id;
  EXPECT_NE(TextOf(4045).find(L"wasn't loaded corrently last time"), std::wstring::npos);
  for (int id : {2051, 7030, 7034}) EXPECT_NE(TextOf(id).find(L"xtention"), std::wstring::npos) << id;
  EXPECT_EQ(TextOf(2068), L"Got to Homepage");
  EXPECT_EQ(TextOf(5019), L"Add");
  EXPECT_NE(LangItem::Find(5019), LangItem::Find(5006));
  // Equal texts in different tables are items of their own.
  std::vector<const LangItem*> names = {&gui->FileView.Name, &gui->Pref.Name, &gui->GuiTools.Name, &gui->FolderHotlist.Name};
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(std::wstring(names[i]->Text_Get().Text()), L"Name");
    for (size_t j = 0; j < i; ++j) EXPECT_NE(names[i], names[j]);
  }
  EXPECT_EQ(TextOf(1096), L"&Links");
  EXPECT_EQ(TextOf(2096), L"&Links");
  // The question-box buttons follow the button bits 1, 2, 4 ... 8192.
  EXPECT_EQ(TextOf(9012), L"&OK");
  EXPECT_EQ(TextOf(9025), L"&Cancel");
  // Every text is plain ASCII: none was mangled on its way in.
  for (int id = 0; id < 14000; ++id) {
    const LangItem* item = LangItem::Find(id);
    for (const wchar_t* p = item ? item->Text_Get().Text() : L""; *p; ++p) {
      EXPECT_TRUE(*p == 10 || (*p >= 0x20 && *p < 0x7F)) << id;
    }
  }
}

TEST_F(TextTables, CommandTextsFollowTheCommandIds) {
  struct Case {
    int command;
    int caption;  // 0: no texts
    int hint;
  } cases[] = {
      {1, 1001, 2001}, {13, 1013, 2013}, {14, 0, 0}, {15, 0, 0}, {16, 1016, 2016}, {21, 1021, 2021},
      {22, 1024, 2022}, {23, 1025, 2023}, {24, 1026, 2024}, {25, 1022, 2025}, {26, 1023, 2026}, {27, 1027, 2027},
      {61, 0, 0}, {69, 0, 0}, {96, 1096, 2096}, {0, 0, 0}, {97, 0, 0}, {901, 0, 0},
  };
  for (const Case& c : cases) {
    const LangItem* caption = gui->Commands.Name_Get(c.command);
    const LangItem* hint = gui->Commands.Description_Get(c.command);
    EXPECT_EQ(caption ? caption->Id_Get() : 0, c.caption) << c.command;
    EXPECT_EQ(hint ? hint->Id_Get() : 0, c.hint) << c.command;
  }
  EXPECT_EQ(std::wstring(gui->Commands.Name_Get(22)->Text_Get().Text()), L"&Close tab");
  EXPECT_EQ(std::wstring(gui->Commands.Description_Get(22)->Text_Get().Text()), L"Close current folder tab");
}

TEST_F(TextTables, EveryIdOtherPartsUseIsThere) {
  std::vector<int> ids = {4045, 2901, 2902, 2903, 2904, 2905, 2906, 5014, 4070, 4071, 5004, 5005, 5011, 5012, 5015,
                          7009, 7010, 7044, 7045, 7046, 8005, 11004, 11005, 11006, 11007, 11010, 13001};
  for (int id = 5001; id <= 5010; ++id) ids.push_back(id);
  for (int id = 9001; id <= 9063; ++id) ids.push_back(id);
  for (int id = 1022; id <= 1026; ++id) ids.push_back(id);
  // Commands with texts: the caption at 1000 or 2000 plus the id (the tab commands apart).
  for (int command = 1; command <= 96; ++command) {
    if (command == 14 || command == 15 || command == 61 || command == 69) continue;
    ids.push_back(2000 + command);
    if (command < 22 || command > 26) ids.push_back(1000 + command);
  }
  for (int id : ids) EXPECT_NE(LangItem::Find(id), nullptr) << id;
  // The configuration storage asks its load question with this text.
  EXPECT_EQ(LangItem::Find(ConfigStorage::DiscardTextId), &gui->Pref.DiscardDamagedConfig);
}

TEST_F(TextTables, ReleaseEmptiesTheRegistryAndTheTablesCanBeBuiltAgain) {
  Release();
  EXPECT_EQ(LangGui::Instance(), nullptr);
  EXPECT_EQ(LangApi::Instance(), nullptr);
  EXPECT_EQ(LangItem::Count_Get(), 0);
  for (int id : {1001, 4045, 9063, 13003}) EXPECT_EQ(LangItem::Find(id), nullptr) << id;
  // Any of the ids is free again.
  {
    LangItem item(4045, nullptr);
    EXPECT_EQ(LangItem::Find(4045), &item);
    EXPECT_TRUE(item.Text_Get().IsEmpty());
  }
  Build();
  EXPECT_EQ(LangItem::Count_Get(), AllTexts);
  EXPECT_EQ(LangItem::Find(4045), &gui->Pref.DiscardDamagedConfig);
}

TEST_F(TextTables, ADuplicateIdIsRefusedAndUndoesTheHalfBuiltTables) {
  const std::string duplicate = "LangItem::LangItem(int id): that id already exists";
  try {
    LangItem twin(1001, L"twin");
    ADD_FAILURE() << "a duplicate id was accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(testsupport::Narrow(e.Message_Get()), duplicate);
  }
  EXPECT_EQ(LangItem::Find(1001), &gui->Commands.Names.About);
  EXPECT_EQ(LangItem::Count_Get(), AllTexts);

  // A second set of tables is refused before it builds anything.
  try {
    delete new LangGui();
    ADD_FAILURE() << "a second LangGui was built";
  } catch (const Exception& e) {
    EXPECT_EQ(testsupport::Narrow(e.Message_Get()),
              "ObjectSingleton<Class>::ObjectSingleton<Class>(void): only 1 instance allowed");
  }
  EXPECT_EQ(LangGui::Instance(), gui);
  EXPECT_EQ(LangItem::Count_Get(), AllTexts);

  // An id taken before the tables are built stops them half-way; what they built goes again.
  Release();
  LangItem blocker(9030, L"blocker");
  try {
    new LangGui();
    ADD_FAILURE() << "the tables took a duplicate id";
  } catch (const Exception& e) {
    EXPECT_EQ(testsupport::Narrow(e.Message_Get()), duplicate);
  }
  EXPECT_EQ(LangGui::Instance(), nullptr);
  EXPECT_EQ(LangItem::Count_Get(), 1);
  EXPECT_EQ(LangItem::Find(9030), &blocker);
  for (int id : {1001, 4045, 9029, 9031, 13003}) EXPECT_EQ(LangItem::Find(id), nullptr) << id;
}
