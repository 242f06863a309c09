// The commands' defaults stand in one table by id; the registration order (the order of the All
// category and of the editors' lists) is a separate list of ids.
#include "controls/commands/CmdList.h"

#include <windows.h>

#include "settings/texts/LangGui.h"
#include "foundation/Sorter.h"
#include "gui/resources/GuiResourceManager.h"
#include "gui/resources/ImageManager.h"
#include "gui/resources/ResourceManager.h"

namespace {

// The values index the constructor's array of category pointers, so both must keep the same order.
enum class Cat { None, FileOperations, Selection, Edit, Navigation, Settings };

// The defaults of one command, as the constructor hands them to AddCommand.
struct CommandRow {
  CmdType id;
  Hotkey hotkey;
  unsigned image;  // bitmap of resgui; 0 for none
  // The category the command joins besides All; None leaves it in All alone.
  Cat category;
  // False only for FileSortOldName, FileSortNewName and LoadConfig. These are still created, and
  // FindById and FindByKey find them like the others.
  bool listed;
};

// A row's place has no effect, because FindRow searches by id. The hotkey's flags stand in the
// order ctrl, alt, shift: {'W', true, false, true} is Ctrl+Shift+W, and {VK_F7, false, true,
// false} is Alt+F7. An empty pair of braces means no default hotkey.
const CommandRow Rows[] = {
    {CmdType::About, {'O', true, false, false}, 101, Cat::None, true},
    {CmdType::FileViewList, {VK_F1, true, false, false}, 102, Cat::None, true},
    {CmdType::FileViewDetails, {VK_F2, true, false, false}, 103, Cat::None, true},
    {CmdType::FileViewIcons, {}, 159, Cat::None, true},
    {CmdType::FileViewTiles, {}, 160, Cat::None, true},
    {CmdType::FileViewThumbs, {'I', true, false, false}, 161, Cat::None, true},
    {CmdType::FileSortByName, {VK_F3, true, false, false}, 104, Cat::None, true},
    {CmdType::FileSortByExt, {VK_F4, true, false, false}, 105, Cat::None, true},
    {CmdType::FileSortByTime, {VK_F5, true, false, false}, 106, Cat::None, true},
    {CmdType::FileSortBySize, {VK_F6, true, false, false}, 107, Cat::None, true},
    {CmdType::FileSortByDirectory, {}, 127, Cat::None, true},
    {CmdType::FileSortUnsorted, {VK_F7, true, false, false}, 108, Cat::None, true},
    {CmdType::FileSortLastUsedTime, {}, 171, Cat::None, true},
    {CmdType::FileSortOldName, {}, 0, Cat::None, false},
    {CmdType::FileSortNewName, {}, 0, Cat::None, false},
    {CmdType::FileSortAscending, {}, 109, Cat::None, true},
    {CmdType::FileSortDescending, {}, 110, Cat::None, true},
    {CmdType::Preferences, {}, 111, Cat::Settings, true},
    {CmdType::SaveConfig, {}, 114, Cat::Settings, true},
    {CmdType::LoadConfig, {}, 115, Cat::Settings, false},
    {CmdType::DuplicateTab, {'T', true, false, false}, 117, Cat::None, true},
    {CmdType::CloseTab, {'W', true, false, false}, 118, Cat::None, true},
    {CmdType::CloseAllTabs, {}, 138, Cat::None, true},
    {CmdType::CloseAllTabsButActive, {'W', true, false, true}, 175, Cat::None, true},
    {CmdType::MoveTabOtherPanel, {}, 140, Cat::None, true},
    {CmdType::CopyTabOtherPanel, {}, 141, Cat::None, true},
    {CmdType::ChangePanel, {VK_TAB, false, false, false}, 119, Cat::Navigation, true},
    {CmdType::ShowPathList, {VK_F3, false, true, false}, 120, Cat::Navigation, true},
    {CmdType::ShowLeftPathList, {VK_F1, false, true, false}, 121, Cat::Navigation, true},
    {CmdType::ShowRightPathList, {VK_F2, false, true, false}, 122, Cat::Navigation, true},
    {CmdType::GotoPrevDir, {VK_LEFT, false, true, false}, 123, Cat::Navigation, true},
    {CmdType::GotoNextDir, {VK_RIGHT, false, true, false}, 124, Cat::Navigation, true},
    {CmdType::Search, {VK_F7, false, true, false}, 125, Cat::None, true},
    {CmdType::Refresh, {'R', true, false, false}, 126, Cat::None, true},
    {CmdType::DelToBin, {VK_DELETE, false, false, false}, 128, Cat::FileOperations, true},
    {CmdType::DelDirectly, {VK_DELETE, false, false, true}, 129, Cat::FileOperations, true},
    {CmdType::Copy, {VK_F5, false, false, false}, 130, Cat::FileOperations, true},
    {CmdType::Rename, {VK_F2, false, false, false}, 132, Cat::FileOperations, true},
    {CmdType::DrivesBar, {}, 134, Cat::None, true},
    {CmdType::StatusBar, {}, 135, Cat::None, true},
    {CmdType::Favorites, {'F', true, false, false}, 136, Cat::None, true},
    {CmdType::Exit, {VK_F4, false, true, false}, 139, Cat::None, true},
    {CmdType::FileBrowser, {}, 142, Cat::None, true},
    {CmdType::Move, {VK_F6, false, false, false}, 143, Cat::FileOperations, true},
    {CmdType::NewDirectory, {VK_F7, false, false, false}, 144, Cat::FileOperations, true},
    {CmdType::SelectAll, {'A', true, false, false}, 145, Cat::Selection, true},
    {CmdType::SelectAllFiles, {VK_ADD, true, false, false}, 146, Cat::Selection, true},
    {CmdType::SelectAllFolders, {}, 147, Cat::Selection, true},
    {CmdType::UnselectAll, {VK_SUBTRACT, true, false, false}, 148, Cat::Selection, true},
    {CmdType::InvertSelection, {VK_MULTIPLY, true, false, false}, 149, Cat::Selection, true},
    {CmdType::SelFilesWithSameExt, {VK_ADD, false, true, false}, 150, Cat::Selection, true},
    {CmdType::Help, {}, 151, Cat::None, true},
    {CmdType::FolderHotlist, {'D', true, false, false}, 152, Cat::None, true},
    {CmdType::Edit, {VK_F4, false, false, false}, 153, Cat::None, true},
    {CmdType::ShowFolder, {}, 154, Cat::None, true},
    {CmdType::CopyName, {VK_INSERT, false, true, true}, 156, Cat::None, true},
    {CmdType::CopyFullName, {VK_INSERT, false, true, false}, 157, Cat::None, true},
    {CmdType::CopyPath, {VK_INSERT, true, true, false}, 155, Cat::None, true},
    {CmdType::CopyFolderPath, {VK_INSERT, true, false, true}, 158, Cat::None, true},
    {CmdType::EditFolderHotlist, {}, 174, Cat::None, true},
    {CmdType::GotoRoot, {}, 177, Cat::Navigation, true},
    {CmdType::GotoUpper, {VK_PRIOR, true, false, false}, 178, Cat::Navigation, true},
    {CmdType::History, {}, 179, Cat::None, true},
    {CmdType::FolderNavigator, {'T', false, false, true}, 185, Cat::Navigation, true},
    {CmdType::FavoritesNavigator, {'F', false, false, true}, 186, Cat::Navigation, true},
    {CmdType::CustomizeToolbars, {}, 187, Cat::Edit, true},
    {CmdType::Homepage, {}, 188, Cat::None, true},
    {CmdType::CommandLine, {}, 190, Cat::None, true},
    {CmdType::AddNameToCmdLine, {VK_RETURN, true, false, false}, 192, Cat::None, true},
    {CmdType::AddPathToCmdLine, {VK_RETURN, true, false, true}, 193, Cat::None, true},
    {CmdType::ClearCmdLine, {'C', true, false, true}, 191, Cat::None, true},
    {CmdType::Pack, {VK_F5, false, true, false}, 194, Cat::FileOperations, true},
    {CmdType::Unpack, {VK_F9, false, true, false}, 195, Cat::FileOperations, true},
    {CmdType::ImageBestFit, {}, 199, Cat::None, true},
    {CmdType::ImageActualSize, {}, 200, Cat::None, true},
    {CmdType::ConfigureFtp, {}, 0, Cat::None, true},
    {CmdType::CompareFolders, {'V', false, false, true}, 201, Cat::FileOperations, true},
    {CmdType::SplitFile, {}, 202, Cat::FileOperations, true},
    {CmdType::CombineFiles, {}, 203, Cat::FileOperations, true},
    {CmdType::View, {VK_F3, false, false, false}, 204, Cat::FileOperations, true},
    {CmdType::MultiRename, {'M', true, false, false}, 205, Cat::FileOperations, true},
    {CmdType::ViewerAuto, {}, 210, Cat::None, true},
    {CmdType::ViewerText, {}, 207, Cat::None, true},
    {CmdType::ViewerHex, {}, 208, Cat::None, true},
    {CmdType::ViewerImage, {}, 209, Cat::None, true},
    {CmdType::SplitHorz, {'H', true, false, false}, 213, Cat::None, true},
    {CmdType::LayoutTabs, {}, 214, Cat::None, true},
    {CmdType::TabGroups, {}, 215, Cat::None, true},
    {CmdType::Execute, {}, 216, Cat::FileOperations, true},
    {CmdType::EditPopupMenu, {}, 217, Cat::Settings, true},
    {CmdType::EditMainMenu, {}, 220, Cat::Settings, true},
    {CmdType::ClearHistory, {}, 221, Cat::None, true},
    {CmdType::EqualFolders, {'U', true, false, false}, 222, Cat::Navigation, true},
    {CmdType::Links, {'L', true, false, false}, 226, Cat::None, true},
};

// Each number is a CmdType value, and each must have a row in Rows because the constructor uses
// FindRow's result without a test. An id left out here gets no command at all, even if it has a
// row. The order is not numeric throughout: 95 (EqualFolders) follows 30 (ShowRightPathList), and
// 96 (Links) follows 41 (Favorites).
const int RegistrationOrder[] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27,
    28, 29, 30, 95, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 96, 42, 43, 44, 45, 46, 47, 48, 49,
    50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 62, 63, 65, 66, 64, 68, 70, 71, 72, 73, 74, 75, 76, 77,
    78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 60, 67, 18, 19, 20, 92, 93, 94};

// A category's text id is this base plus its place in the list: All at place 0 takes 2901, and
// Settings at place 5 takes 2906.
const int CategoryTextBase = 2901;

const CommandRow* FindRow(int id) {
  for (const CommandRow& row : Rows)
    if (static_cast<int>(row.id) == id) return &row;
  return nullptr;
}

// The item list sorted in place: the list moves its items and reports each move as a change, so
// a swap is two moves.
class ItemSort : public ISortable, public IComparator {
public:
  explicit ItemSort(ConfigItem::ConfigItemList& items) : _items(items) {}
  int Count_Get() const override { return _items.Count_Get(); }
  void Swap(int i, int j) override {
    if (i == j) return;
    // The two moves below work only with the smaller index in i.
    if (i > j) std::swap(i, j);
    // Moving j up to i pushes the item that was at i one place down, so the second move fetches it
    // from i + 1. Swapping 1 and 3 in A B C D gives A D B C and then A D C B. For neighbours the
    // second move starts and ends at the same place.
    _items.Move(j, i);
    _items.Move(i + 1, j);
  }
  // Indexes refer to the list as it stands after the swaps made so far. Command::CompareTo decides
  // by caption.
  int Compare(int i, int j) override {
    Command* a = dynamic_cast<Command*>(_items[i]);
    Command* b = dynamic_cast<Command*>(_items[j]);
    return a ? a->CompareTo(b) : 0;
  }

private:
  ConfigItem::ConfigItemList& _items;
};

}  // namespace

// The name is looked up on each call and not stored. A category without an owner, one that is not
// in the owner's list, or a missing text gives the empty string.
String CmdCategory::Name_Get() const {
  int index = _owner ? _owner->CategoryIndex(this) : -1;
  const LangItem* text = index < 0 ? nullptr : LangItem::Find(CategoryTextBase + index);
  return text ? text->Text_Get() : String();
}

// Builds the list in three steps: the categories get their places, the commands are made in
// registration order and put into their categories, and the item list is then sorted by caption.
// Binding, images and flags are left to AddCommand.
CmdList::CmdList()
    : ConfigItem(L"CommandList", 7), StatesChanged(this), All(this), FileOperations(this), Selection(this),
      Edit(this), Navigation(this), Settings(this) {
  StatesChanged.Listeners.Sender_Set(this);
  // The place given here selects the category's caption through CategoryTextBase, so reordering
  // this list renames the categories.
  for (CmdCategory* c : {&All, &FileOperations, &Selection, &Edit, &Navigation, &Settings}) _categories.Add(c);
  for (int id : RegistrationOrder) {
    const CommandRow* row = FindRow(id);
    // Indexed by Cat: None at 0 gives null, so AddCommand puts the command into All alone;
    // Cat::Settings at 5 gives &Settings.
    CmdCategory* named[] = {nullptr, &FileOperations, &Selection, &Edit, &Navigation, &Settings};
    AddCommand(row->id, row->hotkey, row->image, named[static_cast<int>(row->category)], row->listed);
  }
  // Sorting comes after the last command is added and moves only the items of this list. The
  // categories hold their own lists of commands and so keep the registration order. The captions
  // as they are at this moment decide; without text tables every caption is empty and there is
  // nothing to order by.
  ItemSort sort(Items_Get());
  // One object serves both as the sequence to be sorted and as its comparator, since both work on
  // the same indexes.
  Sorter::Sort(&sort, &sort);
  Notify();
}

// Commands are reference counted and can outlive the list through a reference held elsewhere.
// Unbinding keeps a later state change of such a command from calling into the destroyed list.
CmdList::~CmdList() {
  for (int i = 0; i < Count_Get(); ++i) {
    Command* command = static_cast<Command*>(Item_Get(i));
    command->CheckedChanged.Unbind(this);
    command->EnabledChanged.Unbind(this);
  }
}

// Makes one command and links it to the list: as a child item, as a source of state changes, and
// as a member of All and at most one further category.
void CmdList::AddCommand(CmdType id, const Hotkey& hotkey, unsigned image, CmdCategory* category, bool listed) {
  RefPtr<Command> command;
  command.Attach(new Command(id, hotkey));
  AddChild(command);
  // Without a resource manager the command is made all the same, only without a picture.
  if (image != 0 && ResourceManager::Instance()) command->Image_Set(LoadGuiImage(image));
  command->Listed_Set(listed);
  // Both events lead to the same handler, and the destructor must unbind each event bound here.
  command->CheckedChanged.Bind(this, &CmdList::OnCommandStateChanged);
  command->EnabledChanged.Bind(this, &CmdList::OnCommandStateChanged);
  All.Add(command);
  if (category) category->Add(command);
  // Two commands take more than their row: the FTP command shows the shell's FTP icon (103), and
  // Execute is marked as the command that runs a program.
  if (id == CmdType::ConfigureFtp && ImageManager::Instance())
    command->Image_Set(&ImageManager::Instance()->FtpRootSmall);
  // The bit is added to the flags already set, so others are kept.
  if (id == CmdType::Execute) command->Flags_Set(command->Flags_Get() | Command::FlagExecute);
}

// The sender is dropped here, so listeners of StatesChanged are not told which command changed and
// have to read the states of the commands they show.
void CmdList::OnCommandStateChanged(Object*&, EventArgs&) { StatesChanged.Post(); }

// A linear search, because the items are ordered by caption and not by id. The cast relies on
// AddCommand being what fills the list, with Command objects.
Command* CmdList::FindById(CmdType id) const {
  for (int i = 0; i < Count_Get(); ++i) {
    Command* command = static_cast<Command*>(Item_Get(i));
    if (command->Id_Get() == id) return command;
  }
  return nullptr;
}

Command* CmdList::FindByKey(uint32_t key, bool ctrl, bool alt, bool shift) const {
  // A key event never carries key 0, so a command without hotkey never matches.
  if (key == 0) return nullptr;
  // All three modifiers must agree, not just those that are pressed. With the default hotkeys F5
  // finds Copy, Ctrl+F5 finds FileSortByTime and Alt+F5 finds Pack, while Ctrl+Alt+F5 finds
  // nothing. If two commands share a hotkey, the one earlier in the item list wins.
  Hotkey wanted(key, ctrl, alt, shift);
  for (int i = 0; i < Count_Get(); ++i) {
    Command* command = static_cast<Command*>(Item_Get(i));
    if (command->Hotkey_Get() == wanted) return command;
  }
  return nullptr;
}

bool CmdList::ExecuteByKey(uint32_t key, bool ctrl, bool alt, bool shift) {
  Command* command = FindByKey(key, ctrl, alt, shift);
  if (!command) return false;
  // The result depends on the hotkey alone: the key counts as handled even if the command is
  // disabled or CommandInvoked has no listeners.
  Raise(nullptr, command);
  return true;
}

// Every way of starting a command in this class ends here. Listeners get a local record, so the
// caller's arguments are not touched.
void CmdList::Raise(const CommandArgs* args, Command* command) {
  if (!CommandInvoked.HasHandlers()) return;
  CommandArgs record;
  if (args) record = *args;
  // Must follow the copy of args, which would otherwise overwrite it. Whatever command args named,
  // listeners see the one being raised.
  record.Command.Assign(command);
  CommandInvoked.Invoke(record);
}

// A static entry for callers without a list at hand. The result 1 says that the command was found
// and passed to Raise, not that a listener performed it. Before a main instance exists the result
// is 0.
int CmdList::ExecuteById(CmdType id, const CommandArgs* args) {
  CmdList* list = Instance();
  Command* command = list ? list->FindById(id) : nullptr;
  if (!command) return 0;
  list->Raise(args, command);
  return 1;
}
