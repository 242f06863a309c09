// The history of a panel: visits, back and forward, the forward part dropped by a new visit, the
// capacity before the current entry, and the two views that menus list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FolderTestSupport.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFileLocal.h"
#include "panels/DirHistory.h"
#include "support/Texts.h"

namespace {

RefPtr<FolderBase> Dir(const std::wstring& name) {
  auto dir = Make<FolderDirLocal>();
  dir->Name_Set(name.c_str());
  return RefPtr<FolderBase>(dir.Get());
}

std::string NameOf(FolderBase* folder) { return folder ? testsupport::Narrow(folder->Name_Get().Text()) : "null"; }

// The entries, the current one in brackets.
std::string Entries(DirHistory& history) {
  // Index is compared by position, so a folder that occurs twice is bracketed once, and an Index
  // of -1 brackets nothing.
  std::string out;
  for (int i = 0; i < history.Count_Get(); ++i) {
    std::string name = NameOf(history.Entry_Get(i));
    out += (i ? " " : "") + (i == history.Index ? "[" + name + "]" : name);
  }
  return out;
}

}  // namespace

TEST(DirHistory, VisitsBackForwardAndTheDroppedForwardPart) {
  auto A = Dir(L"A"), B = Dir(L"B"), C = Dir(L"C"), D = Dir(L"D");
  DirHistory history;
  EXPECT_EQ(history.Back(), nullptr);
  EXPECT_EQ(history.Forward(), nullptr);
  // A null visit is ignored: Index stays at -1, its value while there are no entries.
  history.Add(nullptr);
  EXPECT_EQ(history.Index, -1);
  for (auto& f : {A, B, C}) history.Add(f.Get());
  EXPECT_EQ(Entries(history), "A B [C]");
  EXPECT_EQ(history.Forward(), nullptr) << "nothing after a visit";
  history.Add(C.Get());
  EXPECT_EQ(Entries(history), "A B [C]") << "the current folder again adds nothing";
  EXPECT_EQ(NameOf(history.Back()), "B");
  EXPECT_EQ(history.Prev.Count_Get(), 1);
  EXPECT_EQ(history.Next.Count_Get(), 1);
  EXPECT_EQ(NameOf(history.Next.Folder_Get(0)), "C");
  EXPECT_EQ(NameOf(history.Prev.Folder_Get(0)), "A");
  history.Add(B.Get());
  EXPECT_EQ(Entries(history), "A [B] C") << "the panel records the folder it went back to: nothing changes";
  history.Add(D.Get());
  EXPECT_EQ(Entries(history), "A B [D]") << "C is gone";
  // Prev counts backwards from the current entry: with D at index 2, Prev 0 is B and Prev 1 is A.
  // The jump only moves Index, so B and D stay and Next.GoTo(1) can return to D.
  EXPECT_EQ(NameOf(history.Prev.GoTo(1)), "A");
  EXPECT_EQ(Entries(history), "[A] B D");
  EXPECT_EQ(NameOf(history.Next.GoTo(1)), "D");
  // Three entries give the valid indexes 0 to 2; a jump outside them returns null and leaves Index
  // where it was.
  EXPECT_EQ(history.GoTo(3), nullptr);
  EXPECT_EQ(history.GoTo(-1), nullptr);
  EXPECT_EQ(Entries(history), "A B [D]");

  // An entry that holds no directory is kept, but comes back as null.
  auto file = Make<FolderFileLocal>();
  history.Add(file.Get());
  EXPECT_EQ(history.Forward(), nullptr);
  EXPECT_EQ(NameOf(history.Back()), "D");
  // Index still moves from 2 to 3 here, so a null result alone does not mean that the history
  // stood still.
  EXPECT_EQ(history.Forward(), nullptr) << "the file entry is no directory";
  EXPECT_EQ(history.Index, 3);
}

TEST(DirHistory, KeepsSixtyFourEntriesBeforeTheCurrentOne) {
  // Holds a reference to each folder until after the history is destroyed, as Add gets raw
  // pointers.
  std::vector<RefPtr<FolderBase>> visits;
  DirHistory history;
  for (int i = 0; i < 70; ++i) {
    visits.push_back(Dir(L"d" + std::to_wstring(i)));
    history.Add(visits.back().Get());
  }
  // 64 entries before the current one make 65, so of 70 visits the oldest five, d0 to d4, are
  // dropped.
  EXPECT_EQ(history.Count_Get(), 65);
  EXPECT_EQ(NameOf(history.Entry_Get(0)), "d5");
  EXPECT_EQ(history.Prev.Count_Get(), 64);
  FolderBase* last = nullptr;
  // Goes from index 64 down to 0, the oldest entry.
  for (int i = 0; i < 64; ++i) last = history.Back();
  EXPECT_EQ(NameOf(last), "d5");
  EXPECT_EQ(history.Back(), nullptr);
  EXPECT_EQ(history.Next.Count_Get(), 64);
  EXPECT_EQ(NameOf(history.Forward()), "d6");
}
