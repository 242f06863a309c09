// The shell's namespace as folders, under Wine: the Desktop and My Computer with their drives,
// stored paths and typed paths resolved from the Desktop, the shell watch of My Computer and
// running a shell item. Everything written goes below the sandbox (drive S:); Z: is the host's
// root and is only ever listed.
#include <gtest/gtest.h>
#include <shlobj.h>

#include "FolderServices.h"
#include "FolderTestSupport.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDrive.h"
#include "folders/FolderFileStream.h"
#include "folders/FolderMyComp.h"
#include "folders/FolderNetwork.h"
#include "folders/FolderPath.h"
#include "folders/RootFolders.h"
#include "foundation/Path.h"
#include "foundation/SpecFolderList.h"
#include "support/Sandbox.h"
#include "support/Trash.h"

namespace {

FolderDesktop* Desktop() { return RootFolders::ThreadDesktop_Get(); }

std::wstring Sandbox(const std::wstring& name) { return testsupport::FreshDir(name); }

FolderPtr FromText(const std::wstring& text) { return Desktop()->FolderFromText(text.c_str()); }

// The captions from the item up to the Desktop, for messages.
std::wstring Chain(FolderBase* item) {
  std::wstring text;
  for (FolderBase* p = item; p; p = p->Parent_Get()) text = W(p->Caption_Get()) + L"/" + text;
  return text;
}

}  // namespace

TEST(ShellNamespace, DesktopListsMyComputerWithTheDrives) {
  FolderRoot* root = RootFolders::ThreadRoot_Get();
  ASSERT_NE(root, nullptr);
  FolderDesktop* desktop = Desktop();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(root->Kind_Get(), 0x104u);
  EXPECT_EQ(desktop->Kind_Get(), 0xADu);
  EXPECT_EQ(desktop->Parent_Get(), root);
  EXPECT_FALSE(desktop->Caption_Get().IsEmpty());
  EXPECT_FALSE(desktop->PathName_Get().IsEmpty());
  // The FTP root is the Desktop's first child and survives the shell listing.
  FolderBase* ftp = desktop->Children.First_Get();
  ASSERT_NE(ftp, nullptr);
  EXPECT_EQ(ftp->Kind_Get(), 0x8004u);
  EXPECT_EQ(W(ftp->Caption_Get()), L"FTP");

  FolderMyComp* myComp = desktop->MyComp_Get();
  ASSERT_NE(myComp, nullptr);
  EXPECT_TRUE(desktop->ListedOnce_Get());
  EXPECT_TRUE(ftp->Exists_Get());
  EXPECT_EQ(ftp, desktop->Children.First_Get());
  // Every item the shell lists has a name and a caption (folders the shell names with a trailing
  // backslash included).
  for (FolderBase* child = desktop->Children.First_Get(); child; child = child->Next_Get()) {
    EXPECT_FALSE(child->Name_Get().IsEmpty()) << std::hex << child->Kind_Get();
    EXPECT_FALSE(child->Caption_Get().IsEmpty()) << W(child->Name_Get());
  }
  EXPECT_EQ(myComp->Kind_Get(), 0x64u);
  EXPECT_EQ(myComp->Parent_Get(), desktop);
  EXPECT_TRUE(myComp->KeepChildren_Get());
  EXPECT_EQ(myComp->ParsingName_Get().Ptr(), std::wstring(SpecFolderList::Instance()->FindByCsidl(CSIDL_DRIVES)->ParsingName_Get().Ptr()));

  struct Case {
    wchar_t letter;
  } cases[] = {{L'C'}, {L's'}, {L'Z'}};
  for (const Case& c : cases) {
    FolderDrive* drive = myComp->DriveByLetter(c.letter);
    ASSERT_NE(drive, nullptr) << static_cast<char>(c.letter);
    wchar_t upper = static_cast<wchar_t>(towupper(c.letter));
    std::wstring root(1, upper);
    EXPECT_EQ(drive->Kind_Get(), 0x3Du);
    EXPECT_EQ(drive->Info_Get().Letter, upper);
    EXPECT_EQ(W(drive->PathName_Get()), root + L":");
    EXPECT_EQ(W(drive->FileName_Get()), root + L":\\");
    EXPECT_EQ(W(drive->FilePath_Get()), root + L":");
    EXPECT_FALSE(drive->IsModifiable());
    EXPECT_TRUE(drive->CanCreateDir());
    EXPECT_EQ(drive->Parent_Get(), myComp);
  }
  EXPECT_EQ(myComp->DriveByLetter(L'1'), nullptr);
  // Delete, move and rename refuse what is no file or folder of a disk or a site: the Desktop, My
  // Computer, the drives (above) and the shell's own items.
  EXPECT_FALSE(desktop->IsModifiable());
  EXPECT_FALSE(myComp->IsModifiable());
  for (FolderBase* child = desktop->Children.First_Get(); child; child = child->Next_Get())
    if (dynamic_cast<FolderShell*>(child)) {
      EXPECT_FALSE(child->IsModifiable()) << W(child->Name_Get());
    }

  // Another refresh keeps the same drive objects in the same order.
  std::vector<FolderDrive*> before;
  for (int i = 0; i < myComp->Drives_Get().Count_Get(); ++i) before.push_back(myComp->Drives_Get()[i]);
  myComp->Refresh(true);
  ASSERT_EQ(static_cast<size_t>(myComp->Drives_Get().Count_Get()), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(myComp->Drives_Get()[static_cast<int>(i)], before[i]);

  // A drive lists its root as a local directory.
  std::wstring dir = Sandbox(L"drive-listing");
  FolderDrive* sandbox = myComp->DriveByLetter(L'S');
  sandbox->Refresh(true);
  std::wstring name = dir.substr(3);
  name = name.substr(0, name.find(L'\\'));
  FolderBase* child = sandbox->Children.Find(name.c_str(), 0x0D);
  ASSERT_NE(child, nullptr) << name;
  EXPECT_EQ(W(FolderFd::FilePath_Get(child)), L"S:\\" + name);

  FileSize free, size;
  Result r;
  sandbox->DiskFreeSpace_Get(r, &free, &size);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_GT(size.Value, 0u);
}

// A drive's type is asked of the letter it has when the type is first wanted: a new letter drops
// the type the old one had.
// A file and a folder made in the Desktop land in the Desktop's own folder and their items name
// that place, so what a copy, split or new folder writes there is found again: nothing goes to a
// file of that name in whatever folder is current.
TEST(ShellNamespace, AnItemMadeInTheDesktopIsInItsFolder) {
  FolderDesktop* desktop = Desktop();
  desktop->Refresh(true);
  std::wstring folder = W(FolderFd::FilePath_Get(desktop));
  ASSERT_FALSE(folder.empty());
  std::wstring file = CombinePath(folder.c_str(), L"made-on-desktop.txt").Ptr();
  std::wstring dir = CombinePath(folder.c_str(), L"made-on-desktop").Ptr();
  FileDirInfo fileInfo;
  fileInfo.Name_Set(L"made-on-desktop.txt");
  Result created;
  RefPtr<FolderFileStream> stream;
  desktop->CreateAndOpenFile(created, fileInfo, stream);
  ASSERT_EQ(created.status, Result::StatusSuccess);
  Result written, closed;
  stream->Write(written, "x", 1);
  stream->Close(closed);
  stream.Release();
  FileDirInfo dirInfo;
  dirInfo.Name_Set(L"made-on-desktop");
  dirInfo.Attributes = FILE_ATTRIBUTE_DIRECTORY;
  Result made;
  desktop->ForceDir(made, dirInfo);
  EXPECT_EQ(made.status, Result::StatusSuccess);
  for (const std::wstring& path : {file, dir}) {
    std::wstring name = path.substr(path.rfind(L'\\') + 1);
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << testing::PrintToString(path);
    EXPECT_EQ(GetFileAttributesW(name.c_str()), INVALID_FILE_ATTRIBUTES) << testing::PrintToString(name);
    FolderBase* child = nullptr;
    for (FolderBase* c = desktop->Children.First_Get(); c && !child; c = c->Next_Get())
      if (c->Exists_Get() && W(c->Name_Get()) == name) child = c;
    ASSERT_NE(child, nullptr) << testing::PrintToString(name);
    EXPECT_EQ(W(FolderFd::FilePath_Get(child)), path);
  }
  DeleteFileW(file.c_str());
  RemoveDirectoryW(dir.c_str());
  DeleteFileW(L"made-on-desktop.txt");
  RemoveDirectoryW(L"made-on-desktop");
}

TEST(ShellNamespace, ADrivesTypeIsThatOfItsCurrentLetter) {
  DriveInfo info;
  EXPECT_EQ(info.Type_Get(), 0u);
  wchar_t unused = 0;
  for (wchar_t l = L'Q'; l <= L'Y' && !unused; ++l) {
    wchar_t root[4] = {l, L':', L'\\', 0};
    if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR) unused = l;
  }
  ASSERT_NE(unused, 0);
  info.Letter_Set(L'z');
  EXPECT_EQ(info.Type_Get(), GetDriveTypeW(L"Z:\\"));
  EXPECT_NE(info.Type_Get(), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
  DriveInfo copy = info;
  EXPECT_EQ(copy.Type_Get(), info.Type_Get());
  info.Letter_Set(unused);
  EXPECT_EQ(info.Type_Get(), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
  EXPECT_FALSE(info.IsFloppy());
  EXPECT_EQ(copy.Letter, L'Z');
  EXPECT_NE(copy.Type_Get(), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
}

TEST(ShellNamespace, DriveThatVanishedLeavesTheDriveList) {
  FolderMyComp* myComp = Desktop()->MyComp_Get();
  ASSERT_NE(myComp, nullptr);
  FolderDrive* drive = myComp->DriveByLetter(L'S');
  ASSERT_NE(drive, nullptr);
  RefPtr<FolderDrive> keep(drive);
  drive->SetExists(false);  // as when its medium went
  myComp->SyncDrives();
  EXPECT_EQ(myComp->DriveByLetter(L'S'), nullptr);
  myComp->Refresh(true);  // the shell lists it again: the same object comes back
  EXPECT_EQ(myComp->DriveByLetter(L'S'), drive);
  EXPECT_TRUE(drive->Exists_Get());
}

TEST(ShellNamespace, MyComputerIsWatchedThroughTheShell) {
  FolderMyComp* myComp = Desktop()->MyComp_Get();
  ASSERT_NE(myComp, nullptr);
  EXPECT_TRUE(myComp->Pinned_Get());
  DirShellWatcher* watcher = myComp->ShellWatcher_Get();
  ASSERT_NE(watcher, nullptr);
  EXPECT_TRUE(watcher->Watching_Get());
  RefPtr<EventCounter> counter = NewCounter();
  counter->Listen(watcher->Changed);

  ItemIdList drives(CSIDL_DRIVES);
  SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_IDLIST, drives.Get(), nullptr);
  EXPECT_TRUE(PumpUntil([&] { return counter->count > 0; }));

  // A handle that opens and closes My Computer does not end its watch.
  {
    FolderPtr handle(myComp);
    handle.Open_Set(true);
  }
  EXPECT_EQ(myComp->ShellWatcher_Get(), watcher);
  EXPECT_TRUE(watcher->Watching_Get());
}

TEST(TypedPaths, LocalPathsResolveToTheirItems) {
  std::wstring dir = Sandbox(L"typed");
  CreateDirectoryW((dir + L"\\sub").c_str(), nullptr);
  testsupport::WriteFileBytes(dir + L"\\sub\\note.txt", "x");

  FolderPtr file = FromText(dir + L"\\sub\\note.txt");
  ASSERT_FALSE(file.IsEmpty());
  EXPECT_EQ(file->Kind_Get(), 0x0Bu) << Chain(file.Folder_Get());
  EXPECT_EQ(W(FolderFd::FilePath_Get(file.Folder_Get())), dir + L"\\sub\\note.txt");
  EXPECT_EQ(file->Drive_Get(), Desktop()->MyComp_Get()->DriveByLetter(L'S'));

  struct Case {
    std::wstring text;
    std::wstring path;  // of the directory it names
  } cases[] = {
      {dir + L"\\sub", dir + L"\\sub"},
      {dir + L"\\sub\\", dir + L"\\sub"},
      {dir + L"\\\\sub", dir + L"\\sub"},
      {L"s" + dir.substr(1) + L"\\sub", dir + L"\\sub"},
      {L"S:\\", L"S:"},
  };
  for (const Case& c : cases) {
    FolderPtr item = FromText(c.text);
    ASSERT_FALSE(item.IsEmpty()) << c.text;
    EXPECT_TRUE(FolderBase::IsDirectory(item.Folder_Get())) << c.text;
    EXPECT_EQ(W(FolderFd::FilePath_Get(item.Folder_Get())), c.path) << c.text;
  }
  // The same directory, however it was typed, is one object.
  EXPECT_EQ(FromText(dir + L"\\sub").Folder_Get(), FromText(dir + L"\\sub\\").Folder_Get());
  EXPECT_EQ(FromText(dir + L"\\sub").Folder_Get(), file->Parent_Get());

  // A name typed in other letter case finds the item the listing made, not a second one.
  FolderPtr top = FromText(dir);
  top.As<FolderDirectory>()->Refresh(true);
  FolderBase* listed = top.As<FolderDirectory>()->Children.Find(L"sub", 0x0D);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(FromText(dir + L"\\SUB").Folder_Get(), listed);
  EXPECT_EQ(FromText(dir + L"\\Sub\\NOTE.TXT").Folder_Get(), file.Folder_Get());

  // No UNC paths, no relative paths, no "..", nothing for unknown captions.
  const wchar_t* refused[] = {L"\\\\localhost\\share", L"sub\\note.txt", L"", L"No such caption\\x", L"1:\\x\\y"};
  for (const wchar_t* text : refused) EXPECT_TRUE(Desktop()->FolderFromText(text).IsEmpty()) << text;
  EXPECT_TRUE(FromText(dir + L"\\sub\\..\\sub").IsEmpty());
  EXPECT_TRUE(FromText(L"S:" + dir.substr(3)).IsEmpty());  // relative to the drive's current folder
}

TEST(TypedPaths, PathsThatDoNotExistFollowLoadedItemsByCaption) {
  std::wstring dir = Sandbox(L"typed-loaded");
  FolderPtr top = FromText(dir);
  ASSERT_FALSE(top.IsEmpty());
  FolderDirectory* topDir = top.As<FolderDirectory>();
  // Items the tree holds but the disk does not (as the entries of a listed archive).
  FolderBase* inner = AddChild(topDir, L"inner\\");
  AddChild(dynamic_cast<FolderDirectory*>(inner), L"entry.txt", 5);

  FolderPtr entry = FromText(dir + L"\\inner\\entry.txt");
  ASSERT_FALSE(entry.IsEmpty());
  EXPECT_EQ(entry->Parent_Get(), inner);
  EXPECT_TRUE(FromText(dir + L"\\inner\\missing.txt").IsEmpty());
  // Captions match exactly.
  EXPECT_TRUE(FromText(dir + L"\\INNER\\entry.txt").IsEmpty());
  // The drive itself is never the answer of such a path.
  EXPECT_TRUE(Desktop()->DriveFolderFromText(L"S:").IsEmpty());

  // At the last piece a file wins over a directory of the same caption; before it only
  // directories are followed.
  FolderBase* twinDir = AddChild(topDir, L"twin\\");
  FolderBase* twinFile = AddChild(topDir, L"twin");
  AddChild(dynamic_cast<FolderDirectory*>(twinDir), L"deep");
  EXPECT_EQ(FromText(dir + L"\\twin").Folder_Get(), twinFile);
  EXPECT_EQ(FromText(dir + L"\\twin\\deep")->Parent_Get(), twinDir);
}

TEST(TypedPaths, CaptionPathsStartAtTheDesktop) {
  FolderDesktop* desktop = Desktop();
  FolderMyComp* myComp = desktop->MyComp_Get();
  ASSERT_NE(myComp, nullptr);
  std::wstring desktopCaption = W(desktop->Caption_Get());
  EXPECT_EQ(FromText(desktopCaption).Folder_Get(), desktop);
  EXPECT_EQ(FromText(desktopCaption + L"\\" + W(myComp->Caption_Get())).Folder_Get(), myComp);
  EXPECT_EQ(FromText(desktopCaption + L"\\FTP").Folder_Get(), desktop->FtpRoot_Get());
  FolderDrive* drive = myComp->DriveByLetter(L'C');
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(FromText(desktopCaption + L"\\" + W(myComp->Caption_Get()) + L"\\" + W(drive->Caption_Get())).Folder_Get(),
            drive);
  EXPECT_TRUE(FromText(W(myComp->Caption_Get())).IsEmpty());  // must start at the Desktop
  // A folder of the current folder that shares the Desktop's caption does not hide it.
  std::wstring current = testsupport::FreshDir(L"captions-cwd");
  CreateDirectoryW((current + L"\\" + desktopCaption).c_str(), nullptr);
  wchar_t saved[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, saved);
  SetCurrentDirectoryW(current.c_str());
  FolderBase* fromCaptions = FromText(desktopCaption + L"\\" + W(myComp->Caption_Get())).Folder_Get();
  SetCurrentDirectoryW(saved);
  EXPECT_EQ(fromCaptions, myComp);

  Strings texts;
  texts.Add(desktopCaption.c_str());
  texts.Add(L"nothing here");
  texts.Add(L"S:\\");
  FolderPtrList found;
  desktop->FoldersFromTexts(texts, found);
  ASSERT_EQ(found.Count_Get(), 2);
  EXPECT_EQ(found.Item_Get(0), desktop);
  EXPECT_EQ(found.Item_Get(1), myComp->DriveByLetter(L'S'));
}

TEST(StoredPaths, ResolveFromTheDesktopInEachMode) {
  std::wstring dir = Sandbox(L"stored");
  CreateDirectoryW((dir + L"\\a").c_str(), nullptr);
  CreateDirectoryW((dir + L"\\a\\b").c_str(), nullptr);
  FolderPtr b = FromText(dir + L"\\a\\b");
  ASSERT_FALSE(b.IsEmpty());
  FolderDesktop* desktop = Desktop();

  FolderPath path = b->Path_Get();
  ASSERT_GE(path.Count_Get(), 4);
  EXPECT_EQ(W(path[0]->Name), W(desktop->Caption_Get()));
  EXPECT_EQ(path[1]->Kind, 0x64u);
  EXPECT_EQ(W(path[2]->Name), L"S:\\");
  FolderPath again;
  again.Text_Set(path.Text_Get().Ptr());
  for (int mode = 1; mode <= 3; ++mode) EXPECT_EQ(desktop->FolderFromPath(again, mode).Folder_Get(), b.Folder_Get()) << mode;

  FolderPath missing(path);
  FolderPathItem* extra = missing.AddNew();
  extra->Name.Assign(L"gone");
  extra->Kind = 0x0D;
  EXPECT_EQ(desktop->FolderFromPath(missing, FolderDirectory::FindNearest).Folder_Get(), b.Folder_Get());
  FolderPtr placeholder = desktop->FolderFromPath(missing, FolderDirectory::FindPlaceholders);
  ASSERT_FALSE(placeholder.IsEmpty());
  EXPECT_EQ(W(placeholder->Name_Get()), L"gone");
  EXPECT_FALSE(placeholder->Exists_Get());
  EXPECT_EQ(placeholder->Parent_Get(), b.Folder_Get());

  // Another first step is another root: nothing, in every mode.
  FolderPath foreign(path);
  foreign[0]->Name.Assign(L"Elsewhere");
  for (int mode = 0; mode <= 3; ++mode) EXPECT_TRUE(desktop->FolderFromPath(foreign, mode).IsEmpty()) << mode;

  FolderPath empty;
  EXPECT_EQ(desktop->FolderFromPath(empty, FolderDirectory::FindExact).Folder_Get(), desktop);
  EXPECT_TRUE(desktop->FolderFromPath(empty, 0).IsEmpty());

  // A step of the FTP tree leads to the FTP root whatever its name.
  FolderPath ftp;
  ftp.AddNew()->Name = desktop->Caption_Get();
  FolderPathItem* site = ftp.AddNew();
  site->Name.Assign(L"any name");
  site->Kind = 0x8004;
  EXPECT_EQ(desktop->FolderFromPath(ftp, FolderDirectory::FindExact).Folder_Get(), desktop->FtpRoot_Get());

  // A shell step the shell cannot parse stops at the shell folder reached so far.
  FolderPath unknown;
  unknown.AddNew()->Name = desktop->Caption_Get();
  FolderPathItem* odd = unknown.AddNew();
  odd->Name.Assign(L"zz no such shell item");
  odd->Kind = 0x24;
  EXPECT_EQ(desktop->FolderFromPath(unknown, FolderDirectory::FindExact).Folder_Get(), desktop);
}

TEST(ShellItems, ServerNamesBecomeComputersAndTheNetworkIsRecognised) {
  struct Case {
    const wchar_t* name;
    bool server;
  } cases[] = {{L"\\\\pc", true}, {L"\\\\pc\\share", false}, {L"\\\\", false}, {L"C:\\", false}};
  for (const Case& c : cases) EXPECT_EQ(IsUncServer(c.name), c.server) << c.name;
  EXPECT_TRUE(IsDriveRootName(String(L"C:")));
  EXPECT_TRUE(IsDriveRootName(String(L"c:\\")));
  EXPECT_FALSE(IsDriveRootName(String(L"C:\\x")));
  EXPECT_FALSE(IsDriveRootName(String(L"CC")));

  RefPtr<FolderNetwork> network = Make<FolderNetwork>();
  RefPtr<FolderNetComp> computer = Make<FolderNetComp>();
  EXPECT_EQ(network->Kind_Get(), 0x224u);
  EXPECT_EQ(computer->Kind_Get(), 0x424u);
  network->Children.Add(computer.Get());
  EXPECT_TRUE(computer->IsInNetwork());
  // A share below a computer is a local directory that carries its UNC path.
  computer->ParsingName_Set(L"\\\\pc");
  FolderBase* share = CreateLocalItem(L"\\\\pc\\share", computer.Get(), true);
  EXPECT_EQ(share->Kind_Get(), 0x0Du);
  EXPECT_EQ(W(FolderFd::FilePath_Get(share)), L"\\\\pc\\share");
  EXPECT_TRUE(share->IsInNetwork());
}

TEST(ShellItems, RunHandsTheItemToTheShell) {
  std::wstring dir = Sandbox(L"shellrun");
  std::wstring marker = dir + L"\\marker.txt";
  std::string script = "@echo ran> \"" + std::string(marker.begin(), marker.end()) + "\"\r\n";
  testsupport::WriteFileBytes(dir + L"\\go.cmd", script);

  InShellFolder desktopFolder;
  Result r;
  desktopFolder.GetDesktopFolder(r);
  ItemIdList item;
  desktopFolder.ParseDisplayName(r, (dir + L"\\go.cmd").c_str(), item);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  RefPtr<FolderShellFile> file = Make<FolderShellFile>();
  file->Init(desktopFolder, item, false);
  EXPECT_EQ(W(file->ParsingName_Get()), dir + L"\\go.cmd");
  EXPECT_EQ(file->Kind_Get(), 0x22u);
  file->Run(r);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  EXPECT_TRUE(PumpUntil([&] { return GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES; }));

  RefPtr<FolderShellFile> empty = Make<FolderShellFile>();
  empty->Run(r);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(r.reasons.Count_Get(), 0);
}

// Wine's Trash calls its items file-system items but gives each only its bare file name as its
// parsing name. Such an item has no path of its own: taken as a local file it would be the file of
// that name in the current folder, with that file's size and time (here 7 bytes for a 15-byte
// file). It is a shell item, which shows no size or time rather than a false one.
TEST(ShellItems, TrashItemsWithoutAFullPathAreShellItems) {
  std::wstring dir = Sandbox(L"trashrows");
  std::wstring decoys = Sandbox(L"trashrows-current");
  wchar_t name[64];
  swprintf(name, 64, L"trashed-%lu-%llu.txt", GetCurrentProcessId(), static_cast<unsigned long long>(GetTickCount64()));
  testsupport::WriteFileBytes(dir + L"\\" + name, "fifteen bytes!!");
  testsupport::WriteFileBytes(decoys + L"\\" + name, "decoy!!");
  ASSERT_TRUE(testsupport::TrashFile(dir + L"\\" + name));

  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  ASSERT_TRUE(SetCurrentDirectoryW(decoys.c_str()));
  FolderDesktop* desktop = Desktop();
  desktop->Refresh(true);
  SpecFolder* bin = SpecFolderList::Instance()->FindByCsidl(CSIDL_BITBUCKET);
  ASSERT_NE(bin, nullptr);
  FolderShellDir* trash = dynamic_cast<FolderShellDir*>(desktop->FindChildByParsingName(bin->ParsingName_Get()));
  ASSERT_NE(trash, nullptr) << "the Desktop lists the Trash";
  RefPtr<FolderBase> keep(trash);
  trash->Refresh(true);
  FolderBase* item = trash->Children.FindByCaption(name, true);
  SetCurrentDirectoryW(current);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Kind_Get(), 0x22u) << "a shell item that is no folder";
  EXPECT_EQ(dynamic_cast<FolderFd*>(item), nullptr) << "no file-system data, so no size or time";
  EXPECT_EQ(testsupport::ReadFileBytes(decoys + L"\\" + name), "decoy!!");
}
