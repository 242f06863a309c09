// The links tab in real windows over sandbox folders: its XML (stored links kept until the tab is
// first shown, links whose place is not there written back unchanged, gone items left out), drops
// that add each item once as links, and opening, Go to Folder and Remove.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "../controls/ControlShots.h"
#include "ListTestSupport.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderPath.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "shell/GuiFolderManager.h"
#include "tools/LinksTool.h"

namespace {

using Shown = listtest::ShownCtrl<LinksTool>;

std::string Rows(LinksTool& tool) { return listtest::RowNames(*tool.List_Get()->View_Get()); }

std::wstring PathText(const std::wstring& path) { return listtest::Local(path)->Path_Get().Text_Get().Text(); }

// The "Path" values of the tool's written "Items", in order.
std::vector<std::wstring> WrittenPaths(LinksTool& tool) {
  RefPtr<XmlNode> element;
  element.Attach(new XmlNode());
  tool.WriteXml(element.Get());
  std::vector<std::wstring> paths;
  XmlNode* items = XmlNode::FindItem(element->children, L"Items");
  for (int i = 0; items && i < items->children.Count_Get(); ++i)
    paths.push_back(XmlNode::FindItem(items->children[i]->attributes, L"Path")->value.Text());
  EXPECT_NE(XmlNode::FindItem(element->children, L"FileListCtrl"), nullptr);
  return paths;
}

RefPtr<XmlNode> Layout(const std::vector<std::pair<const wchar_t*, std::wstring>>& items) {
  RefPtr<XmlNode> element;
  element.Attach(new XmlNode());
  XmlNode* list = XmlNode::AddNode(element->children, L"Items");
  for (const auto& item : items)
    XmlNode::SetAttribute(XmlNode::AddNode(list->children, item.first)->attributes, L"Path", item.second.c_str());
  return element;
}

class Opened : public Object {
public:
  void On(Object*&, FolderProcessableArgs& args) { folders.push_back(args.Folder); }
  std::vector<FolderBase*> folders;
};

TEST(LinksTool, StoredLinksWaitForTheFirstShowingAndAbsentPlacesAreKeptAsTheyWere) {
  std::wstring root = testsupport::FreshDir(L"links-xml");
  testsupport::WriteFileBytes(root + L"\\report.txt", "r");
  testsupport::WriteFileBytes(root + L"\\doomed.txt", "d");
  CreateDirectoryW((root + L"\\data").c_str(), nullptr);
  std::wstring report = PathText(root + L"\\report.txt"), data = PathText(root + L"\\data"),
               doomed = PathText(root + L"\\doomed.txt");
  // A link below a folder that does not exist, and one on a drive that is not there.
  std::wstring absent = PathText(root) + L"/missing,0xd/away.txt,0x15";
  std::wstring drive = PathText(root);
  size_t colon = drive.find(L":\\");
  ASSERT_NE(colon, std::wstring::npos);
  drive[colon - 1] = L'Q';
  RefPtr<XmlNode> layout = Layout({{L"Item", report}, {L"item", data}, {L"Item", absent}, {L"Item", data}, {L"Item", doomed}, {L"Item", drive}});

  Shown shown(560, 300);
  LinksTool& tool = *shown.ctrl;
  shown.Hide();
  tool.ReadXml(layout.Get());
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(tool.Filled_Get());
  EXPECT_EQ(WrittenPaths(tool), (std::vector<std::wstring>{report, absent, data, doomed, drive})) << "never shown: as read";

  shown.Show();
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(tool.Filled_Get());
  EXPECT_EQ(Rows(tool), "data|doomed.txt|report.txt") << "the lower-case element is not read; the absent link is not shown";

  // A listed file that is gone is left out; the absent link follows the listed ones unchanged.
  ASSERT_TRUE(DeleteFileW((root + L"\\doomed.txt").c_str()));
  if (auto* parent = dynamic_cast<FolderDirectory*>(listtest::Local(root).Folder_Get())) parent->Refresh(true);
  EXPECT_EQ(WrittenPaths(tool), (std::vector<std::wstring>{report, data, absent, drive}));

  // A duplicated tab has the same links and list settings.
  Shown copy(560, 300);
  copy.ctrl->AssignFrom(&tool);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Rows(*copy.ctrl), "data|report.txt");
  EXPECT_EQ(WrittenPaths(*copy.ctrl), (std::vector<std::wstring>{report, data, absent, drive}));
}

TEST(LinksTool, DropsAddEachItemOnceAndTheButtonsOpenAndRemove) {
  std::wstring root = testsupport::FreshDir(L"links-use");
  CreateDirectoryW((root + L"\\Data").c_str(), nullptr);
  for (const wchar_t* name : {L"\\Data\\report.txt", L"\\a.txt", L"\\b.txt"}) testsupport::WriteFileBytes(root + name, "x");
  Shown shown(560, 300);
  LinksTool& tool = *shown.ctrl;
  testsupport::PumpUntilIdle();

  ItemDropArgs over;
  over.Kind = DragDropArgs::DragOver;
  over.Files.Add((root + L"\\Data\\report.txt").c_str());
  tool.List_Get()->ItemDrop.Invoke(over);
  EXPECT_EQ(over.Effect, DROPEFFECT_LINK) << "the link cursor";
  for (int i = 0; i < 2; ++i) {
    ItemDropArgs drop;
    drop.Kind = DragDropArgs::Drop;
    for (const wchar_t* name : {L"\\Data\\report.txt", L"\\a.txt", L"\\Data", L"\\nothing.txt"}) drop.Files.Add((root + name).c_str());
    tool.List_Get()->ItemDrop.Invoke(drop);
    testsupport::PumpUntilIdle();
  }
  EXPECT_EQ(Rows(tool), "Data|a.txt|report.txt");
  DibMemDc picture;
  EXPECT_TRUE(controltest::ShootClient(tool.Handle_Get(), picture, L"tools-links.png"));
  EXPECT_FALSE(tool.Buttons_Get()->Remove->IsEnabled()) << "nothing selected";

  RefPtr<Opened> opened;
  opened.Attach(new Opened());
  tool.Process.Bind(opened.Get(), &Opened::On);
  FolderListView* view = tool.List_Get()->View_Get();
  FolderPtr report = listtest::Local(root + L"\\Data\\report.txt");
  view->FocusedFolder_Set(report.Folder_Get());
  testsupport::PumpUntilIdle();
  // What the tab hands on is the test's: the shell would run the file and open a panel.
  GuiFolderManager* shell = GuiFolderManager::Instance();
  IFolderProcessable::ProcessAll().Unbind(shell);
  view->OnItemActivate(view->IndexOf(view->Folders_Get().RowOf(report.Folder_Get())));
  tool.GoToFolder();
  ASSERT_EQ(opened->folders.size(), 2u);
  EXPECT_EQ(opened->folders[0], report.Folder_Get());
  EXPECT_EQ(opened->folders[1], listtest::Local(root + L"\\Data").Folder_Get());
  IFolderProcessable::ProcessAll().Bind(shell, &GuiFolderManager::OnOpenRequest);

  for (int i = 0; i < view->Count_Get(); ++i) view->SelectedFolders_Get().Select(view->FolderAt(i));
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(tool.Buttons_Get()->Remove->IsEnabled());
  tool.RemoveSelected();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Rows(tool), "");
  EXPECT_FALSE(tool.Buttons_Get()->Remove->IsEnabled());
  EXPECT_TRUE(listtest::Local(root + L"\\a.txt")->Exists_Get()) << "only the link goes";
  tool.Process.Unbind(opened.Get());
}

}  // namespace
