// Stored folder locations and their text form, and the location texts of items.
#include <gtest/gtest.h>

#include "FolderTestSupport.h"
#include "folders/FolderPath.h"
#include "foundation/EnumExManager.h"

// The text joins steps with a slash and puts the kind, in lower-case hex, after a comma. Names may
// hold commas and even something like a kind, as in a,0xb, because the kind comes last.
TEST(FolderPathText, RoundTrips) {
  FolderPath path = Steps({{L"Desktop", 0xAD}, {L"C:\\", 0x3D}, {L"dir,with,commas", 0x0D},
                           {L"a,0xb", 0x1F}, {L"ünï cödé.zip", 0x380F}});
  String text = path.Text_Get();
  EXPECT_EQ(W(text), L"Desktop,0xad/C:\\,0x3d/dir,with,commas,0xd/a,0xb,0x1f/ünï cödé.zip,0x380f");
  FolderPath back;
  back.Text_Set(text.Ptr());
  EXPECT_TRUE(back.Equals(path));
  EXPECT_EQ(W(FolderPath().Text_Get()), L"");
}

// Each piece is split at its last kind mark. Hex digits are read until something else follows, so
// 0x2dzz gives 0x2D and a bare 0x gives 0. Pieces without a hex mark are dropped, and so is Fd,Fd:
// kind names are written but not read back.
TEST(FolderPathText, ReadsPiecesByTheirLastKindMark) {
  struct Case {
    const wchar_t* text;
    std::vector<std::pair<std::wstring, uint32_t>> steps;
  } cases[] = {
      {L"a,0xb,0x1f", {{L"a,0xb", 0x1F}}},
      {L"name,0x2dzz", {{L"name", 0x2D}}},
      {L"x,0x", {{L"x", 0}}},
      {L"nokind/y,0x1", {{L"y", 0x1}}},
      {L"Fd,Fd", {}},
      {L"", {}},
      {L"a,0xD/b,0xFFFFFFFF", {{L"a", 0xD}, {L"b", 0xFFFFFFFF}}},
  };
  for (const Case& c : cases) {
    FolderPath path;
    path.Text_Set(c.text);
    ASSERT_EQ(path.Count_Get(), static_cast<int>(c.steps.size())) << testing::PrintToString(std::wstring(c.text));
    for (size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(W(path[static_cast<int>(i)]->Name), c.steps[i].first) << testing::PrintToString(std::wstring(c.text));
      EXPECT_EQ(path[static_cast<int>(i)]->Kind, c.steps[i].second) << testing::PrintToString(std::wstring(c.text));
    }
  }
}

TEST(FolderPathText, SingleKindsAreWrittenByNameAndNothingWithoutTheService) {
  FolderPath path = Steps({{L"x", 0x08}});
  EXPECT_EQ(W(path.Text_Get()), L"x,Fd");

  EnumExManager* manager = EnumTextHooks::Manager;
  // Put back before the first check, so that a failure cannot leave the other tests without the
  // service.
  EnumTextHooks::Manager = nullptr;
  String text = Steps({{L"a", 0x0D}, {L"b", 0x0B}}).Text_Get();
  EnumTextHooks::Manager = manager;
  EXPECT_EQ(W(text), L"a,/b,");
  FolderPath back;
  back.Text_Set(text.Ptr());
  // With no kind after the comma, neither piece can be read back.
  EXPECT_EQ(back.Count_Get(), 0);
}

// Equality needs the same case, the same kinds and the same number of steps.
TEST(FolderPathText, EqualsIsExact) {
  EXPECT_FALSE(Steps({{L"Temp", 0xD}}).Equals(Steps({{L"temp", 0xD}})));
  EXPECT_FALSE(Steps({{L"Temp", 0xD}}).Equals(Steps({{L"Temp", 0xB}})));
  EXPECT_FALSE(Steps({{L"Temp", 0xD}}).Equals(Steps({{L"Temp", 0xD}, {L"x", 0xB}})));
  EXPECT_TRUE(Steps({{L"Temp", 0xD}}).Equals(Steps({{L"Temp", 0xD}})));
}

TEST(FolderPathOfItems, StepsFromTheTopAndLocationTexts) {
  auto top = Make<FolderDirLocal>();  // stands for a drive: no parent, its path segment "S:"
  top->PathName_Set(L"S:");
  top->Caption_Set(L"Sandbox (S:)");
  FolderBase* dir = AddChild(top.Get(), L"dir\\");
  FolderBase* file = AddChild(dynamic_cast<FolderDirectory*>(dir), L"f.txt");

  EXPECT_EQ(top->Path_Get().Count_Get(), 0) << "an item without parent has an empty path";
  FolderPath path = file->Path_Get();
  // The top item is not a step of its own, so a file two levels below it has a path of two steps.
  EXPECT_TRUE(path.Equals(Steps({{L"dir", 0x0D}, {L"f.txt", 0x0B}})));

  // File paths are built from the path names and display paths from the captions, which is why the
  // two texts differ only in their first segment.
  EXPECT_EQ(W(FolderFd::FilePath_Get(file)), L"S:\\dir\\f.txt");
  EXPECT_EQ(W(dynamic_cast<FolderFd*>(file)->FileName_Get()), L"f.txt");
  EXPECT_EQ(W(FolderBase::DisplayPath_Get(file)), L"Sandbox (S:)\\dir\\f.txt");
  EXPECT_EQ(W(GetFolderFdPath(dir)), L"S:\\dir");

  HeapedBoxList<FolderPath> paths;
  AddFolderPath(paths, file);
  AddFolderPath(paths, dir);
  HeapedBoxList<FolderPath> copy;
  AssignFolderPaths(copy, paths);
  ASSERT_EQ(copy.Count_Get(), 2);
  EXPECT_TRUE(copy[0].Equals(path));
  // The path of dir is a single step, which also shows that the copy kept the order of the list.
  EXPECT_EQ(copy[1].Count_Get(), 1);
}
