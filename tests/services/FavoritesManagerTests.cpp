/*
 * Builds small trees of favorites and checks them from outside: reading from XML, lookup by path
 * and by folder, sort order, removal with its change event, and a save and reload through the
 * configuration file. Many checks flatten the tree with Shape and compare one string, which covers
 * nesting, order and captions together. A second manager cannot be constructed while one is alive,
 * so each manager lives in a scope of its own. Change events arrive only when messages are pumped,
 * so a test pumps before it reads a counter.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "folders/FolderDesktop.h"
#include "folders/FolderPath.h"
#include "folders/RootFolders.h"
#include "foundation/ConfigStorage.h"
#include "foundation/Exception.h"
#include "support/Pump.h"
#include "support/Sandbox.h"
#include "services/FavoritesManager.h"

namespace {

// The returned reference decides how long the manager lives; once it goes out of scope another one
// can be constructed.
RefPtr<FavoritesManager> NewManager() {
  RefPtr<FavoritesManager> made;
  made.Attach(new FavoritesManager());
  return made;
}

// The tree as text: "name(children)" per item, a folder entry as "name=caption".
std::string Shape(FavoriteGroup* group) {
  // Walks the tree recursively. A group gets parentheses even when empty, which tells it from a
  // folder entry, and an entry with no folder prints "-". Group g holding entry w on folder work
  // gives "g(w=work)". The name of the group passed in is not part of the text, so an empty tree
  // gives "".
  std::string out;
  for (int i = 0; i < group->Count_Get(); ++i) {
    FavoriteItem* item = group->Item_Get(i);
    if (i) out += ",";
    std::wstring name = item->Name_Get().Text();
    // Copying through iterators narrows each wchar_t to a char, so only ASCII names come through
    // unchanged.
    out += std::string(name.begin(), name.end());
    if (auto* child = dynamic_cast<FavoriteGroup*>(item)) {
      out += "(" + Shape(child) + ")";
    } else if (auto* entry = dynamic_cast<FavoriteFolder*>(item)) {
      std::wstring caption = entry->Folder_Get() ? entry->Folder_Get()->Caption_Get().Text() : L"-";
      out += "=" + std::string(caption.begin(), caption.end());
    }
  }
  return out;
}

// A null argument leaves its attribute out, while an empty string writes an empty attribute; the
// read rules are tested with both. The node is returned so that a caller can nest further elements
// below it.
XmlNode* Item(XmlNode* items, const wchar_t* element, const wchar_t* name, const wchar_t* type,
              const wchar_t* path = nullptr) {
  XmlNode* node = XmlNode::AddNode(items->children, element);
  if (name) XmlNode::SetAttribute(node->attributes, L"Name", name);
  if (type) XmlNode::SetAttribute(node->attributes, L"Type", type);
  if (path) XmlNode::SetAttribute(node->attributes, L"Path", path);
  return node;
}

// Turns a file system path into the path text that the XML stores. EXPECT is used because a fatal
// ASSERT only compiles in a function returning void; on failure the result is empty.
std::wstring PathTextOf(const std::wstring& localPath) {
  FolderPtr folder = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(localPath.c_str());
  EXPECT_FALSE(folder.IsEmpty());
  return folder.IsEmpty() ? L"" : folder->Path_Get().Text_Get().Text();
}

class FavoritesTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = testsupport::FreshDir(L"favorites");
    CreateDirectoryW((dir + L"\\work").c_str(), nullptr);
  }
  void TearDown() override { testsupport::RemoveTree(dir); }
  std::wstring dir;
};

TEST_F(FavoritesTest, DefaultsAndTheReadRules) {
  auto manager = NewManager();
  EXPECT_TRUE(manager->RootGroup_Get()->Name_Get().Equals(L"Favorites"));
  EXPECT_EQ(Shape(manager->RootGroup_Get()), "My Documents(),My Music(),My Video()");
  // The first manager is still alive here, which is why this construction must throw.
  EXPECT_THROW(new FavoritesManager(), Exception);

  std::wstring work = PathTextOf(dir + L"\\work");
  // No folder "gone" is ever created. Its text is the sandbox directory's path text with one more
  // segment, so the placeholder's caption has to come from the text itself.
  std::wstring missing = PathTextOf(dir) + L"/gone,0x1";
  struct Case {
    const char* name;
    std::function<void(XmlNode*)> fill;  // given the "Items" element; null: no "Items"
    std::string shape;
  };
  const Case cases[] = {
      {"no Items: an empty tree", nullptr, ""},
      {"an unknown type name reads as a group; 1 as a folder entry",
       [&](XmlNode* items) {
         Item(items, L"Item", L"odd", L"Folder");
         Item(items, L"Item", L"w", L"1", work.c_str());
       },
       "odd(),w=work"},
      {"a lower-case element and a missing Name or Type skip all they hold",
       [&](XmlNode* items) {
         // The inner call adds the lower-case element x, the outer one an "Items" child below it.
         // With null name and type the helper adds a plain element without attributes.
         Item(Item(items, L"item", L"x", L"Group"), L"Items", nullptr, nullptr);
         Item(items, L"Item", nullptr, L"Group");
         Item(items, L"Item", L"notype", nullptr);
         Item(items, L"Item", L"kept", L"Group");
       },
       "kept()"},
      {"an empty Name skips the item with all it holds; the rest loads in order",
       [&](XmlNode* items) {
         Item(items, L"Item", L"first", L"Group");
         XmlNode* group = Item(items, L"Item", L"", L"Group");
         // This child is valid by itself. If the reader lifted the children of a skipped group
         // into the parent, "in=work" would show up in the shape.
         Item(XmlNode::AddNode(group->children, L"Items"), L"Item", L"in", L"FileDir", work.c_str());
         Item(items, L"Item", L"", L"FileDir", work.c_str());
         Item(items, L"Item", L"w", L"FileDir", work.c_str());
       },
       "first(),w=work"},
      {"a folder entry without Path is skipped; a missing folder stays as a placeholder",
       [&](XmlNode* items) {
         Item(items, L"Item", L"nopath", L"FileDir");
         Item(items, L"Item", L"later", L"FileDir", missing.c_str());
       },
       "later=gone"},
  };
  // One manager reads all cases in turn, so each expected shape also shows that ReadXml drops the
  // previous content. The first case starts from the three default groups and must end empty.
  for (const Case& c : cases) {
    XmlNode section;
    if (c.fill) c.fill(XmlNode::AddNode(section.children, L"Items"));
    manager->ReadXml(&section);
    EXPECT_EQ(Shape(manager->RootGroup_Get()), c.shape) << c.name;
  }
}

TEST_F(FavoritesTest, FindByPathFindFolderAndTheSortOrder) {
  auto manager = NewManager();
  FavoriteGroup* root = manager->RootGroup_Get();
  // Removes the default groups, so the positions below count from 0. The finished tree is
  // Work(Docs(w1)) and a\b(w2), with both entries on the same folder.
  root->Clear();
  FolderPtr folder = RootFolders::ThreadDesktop_Get()->LocalFolderFromText((dir + L"\\work").c_str());
  FavoriteGroup* work = root->AddGroup(L"Work", 0);
  FavoriteGroup* docs = work->AddGroup(L"Docs", 0);
  FavoriteGroup* slashed = root->AddGroup(L"a\\b", 1);
  FavoriteFolder* first = docs->AddFolder(L"w1", 0);
  first->Folder_Set(folder.Folder_Get());
  FavoriteFolder* second = slashed->AddFolder(L"w2", 0);
  second->Folder_Set(folder.Folder_Get());
  // The first segment is not compared: "anything" works as well as the root's name. An unmatched
  // segment in the middle is passed over, so Work\Missing\Docs still reaches Docs, but an
  // unmatched last segment gives null. A group named with a backslash is not found, since its name
  // reads as two segments.
  struct Case {
    const wchar_t* path;
    FavoriteItem* found;
  } cases[] = {{L"Favorites\\Work\\Missing\\Docs", docs},
               {L"anything\\Work\\Docs\\w1", first},
               {L"Favorites\\a\\b", nullptr},
               {L"Favorites\\Work\\Nope", nullptr},
               {L"", nullptr}};
  for (const auto& c : cases) EXPECT_EQ(manager->FindByPath(c.path), c.found) << std::string(c.path, c.path + wcslen(c.path));
  EXPECT_EQ(manager->FindFolder(folder.Folder_Get()), first) << "the first in the depth-first walk";
  // The second argument limits the walk to that group, so the earlier match under Work is not
  // seen.
  EXPECT_EQ(manager->FindFolder(folder.Folder_Get(), slashed), second);
  EXPECT_EQ(manager->FindFolder(nullptr), nullptr);
  EXPECT_EQ(std::wstring(first->Path_Get().Text()), L"Favorites\\Work\\Docs\\w1");

  // Groups b and A and a folder entry a sort as A, b, a.
  FavoriteGroup* sorting = root->AddGroup(L"s", 0);
  // Inserted as b, a, A, so position cannot explain the result. By name alone a would precede b; b
  // comes first because groups go ahead of folder entries.
  FavoriteItem* b = sorting->AddGroup(L"b", 0);
  FavoriteItem* a = sorting->AddFolder(L"a", 1);
  FavoriteItem* A = sorting->AddGroup(L"A", 2);
  EXPECT_LT(A->CompareTo(b), 0);
  EXPECT_LT(b->CompareTo(a), 0);
  EXPECT_GT(a->CompareTo(A), 0);
  EXPECT_EQ(a->CompareTo(a), 0);

  // A removal marks the whole subtree removed; one event for the burst.
  struct Counter : Object {
    int count = 0;
    void On(Object*&, EventArgs&) { ++count; }
  };
  RefPtr<Counter> counter;
  counter.Attach(new Counter());
  // Delivers what building the tree has posted, so that the counter bound next sees only the
  // removal and the rename.
  testsupport::PumpWaiting();
  manager->Changed.Listeners.Bind(counter.Get(), &Counter::On);
  // The raw pointers work, docs and first are still used after the removal; this reference keeps
  // the detached group alive for them.
  RefPtr<FavoriteGroup> keep(work);
  root->RemoveItem(work);
  docs->Name_Set(L"renamed");
  testsupport::PumpWaiting();
  EXPECT_EQ(counter->count, 1);
  EXPECT_TRUE(work->Removed_Get());
  EXPECT_TRUE(first->Removed_Get());
  EXPECT_EQ(manager->FindFolder(folder.Folder_Get()), second);
  EXPECT_THROW(root->RemoveItem(work), Exception);
}

// Through the configuration file: an emptied group name survives a save and a restart, and an
// emptied tree stays empty instead of getting the defaults back.
TEST_F(FavoritesTest, TheSectionSurvivesARestart) {
  std::wstring settings = dir + L"\\Settings";
  // The edit comes after Load, so the file's content cannot overwrite it. On the first call the
  // directory holds no settings yet, and Load's result is left unchecked.
  auto save = [&](const std::function<void(FavoriteGroup*)>& edit) {
    RefPtr<ConfigStorage> storage;
    storage.Attach(new ConfigStorage(L"KorvaneFavorites", settings.c_str()));
    auto manager = NewManager();
    Result loaded;
    storage->Load(loaded);
    edit(manager->RootGroup_Get());
    Result saved;
    storage->Save(saved);
    EXPECT_EQ(saved.status, Result::StatusSuccess);
    // The storage and the manager may go out of scope only once the load guard has ended.
    testsupport::PumpUntil([&] { return !storage->LoadGuardRunning_Get(); });
  };
  // Starts from a new storage and a new manager, so nothing from the saving side is left in memory
  // and the shape shows what the file restores.
  auto load = [&] {
    RefPtr<ConfigStorage> storage;
    storage.Attach(new ConfigStorage(L"KorvaneFavorites", settings.c_str()));
    auto manager = NewManager();
    Result loaded;
    storage->Load(loaded);
    std::string shape = Shape(manager->RootGroup_Get());
    testsupport::PumpUntil([&] { return !storage->LoadGuardRunning_Get(); });
    return shape;
  };
  FolderPtr work = RootFolders::ThreadDesktop_Get()->LocalFolderFromText((dir + L"\\work").c_str());
  save([&](FavoriteGroup* root) {
    root->Clear();
    FavoriteGroup* group = root->AddGroup(L"g", 0);
    group->AddFolder(L"w", 0)->Folder_Set(work.Folder_Get());
  });
  EXPECT_EQ(load(), "g(w=work)");
  save([](FavoriteGroup* root) { root->Clear(); });
  EXPECT_EQ(load(), "");
}

}  // namespace
