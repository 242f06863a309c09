// The parameter record: its defaults, and copies that carry every field, remembered answers
// included, with empty texts staying empty.
#include <gtest/gtest.h>

#include "operations/OperTaskParams.h"

namespace {

// The tests reach each field through the member pointer, as in p.*f.field. The name only labels
// failure messages.
struct BoolField {
  const char* name;
  bool OperTaskParams::*field;
  bool byDefault;
};

// The default and copy tests both loop over this table, so a boolean added to the record is
// covered only once it has a row here with its default.
const BoolField kBoolFields[] = {
    {"ToRecycleBin", &OperTaskParams::ToRecycleBin, false},
    {"ConfirmOverwriteFiles", &OperTaskParams::ConfirmOverwriteFiles, true},
    {"ConfirmOverwriteDelReadOnly", &OperTaskParams::ConfirmOverwriteDelReadOnly, true},
    {"ConfirmOverwriteDelSystemHidden", &OperTaskParams::ConfirmOverwriteDelSystemHidden, true},
    {"ConfirmDelNonEmptyDir", &OperTaskParams::ConfirmDelNonEmptyDir, true},
    {"ReadOnlyDeleteAll", &OperTaskParams::ReadOnlyDeleteAll, false},
    {"ReadOnlySkipAll", &OperTaskParams::ReadOnlySkipAll, false},
    {"SystemHiddenDeleteAll", &OperTaskParams::SystemHiddenDeleteAll, false},
    {"SystemHiddenSkipAll", &OperTaskParams::SystemHiddenSkipAll, false},
    {"DeleteFileSkipAll", &OperTaskParams::DeleteFileSkipAll, false},
    {"DeleteDirSkipAll", &OperTaskParams::DeleteDirSkipAll, false},
    {"OpenFileSkipAll", &OperTaskParams::OpenFileSkipAll, false},
    {"CreateDirSkipAll", &OperTaskParams::CreateDirSkipAll, false},
    {"OverwriteAll", &OperTaskParams::OverwriteAll, false},
    {"OverwriteSkipAll", &OperTaskParams::OverwriteSkipAll, false},
    {"CopyErrorSkipAll", &OperTaskParams::CopyErrorSkipAll, false},
    {"RunOnCaller", &OperTaskParams::RunOnCaller, false},
};

TEST(OperTaskParams, DefaultsAreTheDocumentedOnes) {
  OperTaskParams p;
  EXPECT_EQ(p.Code, 0);
  EXPECT_EQ(p.Flags, 0u);
  EXPECT_EQ(p.PartCount, 3);
  EXPECT_EQ(p.PartSize.Value, 0u);
  EXPECT_EQ(p.SourcePaths.Count_Get(), 0);
  EXPECT_TRUE(p.Target.IsEmpty());
  EXPECT_TRUE(p.Name.IsEmpty());
  for (const BoolField& f : kBoolFields) EXPECT_EQ(p.*f.field, f.byDefault) << f.name;
}

// Each boolean flipped from its default, alone, survives copy construction and assignment, and
// no other boolean moves with it.
TEST(OperTaskParams, CopiesCarryEveryFlagAlone) {
  // Each round starts from fresh objects, so one flipped flag cannot hide a fault in another.
  for (const BoolField& f : kBoolFields) {
    OperTaskParams source;
    source.*f.field = !f.byDefault;
    OperTaskParams built(source);
    OperTaskParams assigned;
    // Assigning to an object that already exists runs the assignment operator; an initializer here
    // would run the copy constructor a second time.
    assigned = source;
    for (const BoolField& g : kBoolFields) {
      // Both references point into the same table, so equal addresses mean the same row. With
      // ToRecycleBin flipped, it is expected true, while ConfirmOverwriteFiles keeps its default
      // true.
      bool expected = (&g == &f) ? !g.byDefault : g.byDefault;
      EXPECT_EQ(built.*g.field, expected) << "copy of " << f.name << ": " << g.name;
      EXPECT_EQ(assigned.*g.field, expected) << "assignment of " << f.name << ": " << g.name;
    }
  }
}

TEST(OperTaskParams, CopiesCarryCodesPathsTextsAndLists) {
  OperTaskParams source;
  source.Code = OperCodeSplit;
  source.Flags = OperFlagNoDialog | OperFlagEditCopy;
  // This reference points into the source's list and is read again after the copy, so it relies on
  // the next insert leaving the first entry in place.
  FolderPath& first = source.SourcePaths.InsertNew(0)->value;
  first.Text_Set(L"C:\\,0x3d/dir,0xd");
  source.SourcePaths.InsertNew(1);  // an empty path stays empty
  source.TargetPath.Text_Set(L"C:\\,0x3d/target,0xd");
  source.Name.Assign(L"new name");
  source.PartCount = 7;
  // The value exceeds 4294967295, so a copy that kept only 32 bits would fail the check below.
  source.PartSize = FileSize(123456789012ull);
  source.NewNames.Add(L"a");
  source.NewNames.Add(L"");

  OperTaskParams copy;
  // The copy starts with other contents, so assignment has to replace them: appending would leave
  // three names instead of two, and skipping empty texts would keep the old open path.
  copy.Name.Assign(L"old");
  copy.OpenPath.Assign(L"old open path");
  copy.NewNames.Add(L"x");
  copy = source;
  EXPECT_EQ(copy.Code, OperCodeSplit);
  // The literal pins the numeric values of the two flags, which together must set bits 1 and 4.
  EXPECT_EQ(copy.Flags, 5u);
  ASSERT_EQ(copy.SourcePaths.Count_Get(), 2);
  EXPECT_TRUE(copy.SourcePaths[0].Equals(first));
  EXPECT_EQ(copy.SourcePaths[1].Count_Get(), 0);
  EXPECT_TRUE(copy.TargetPath.Equals(source.TargetPath));
  EXPECT_TRUE(copy.Name.Equals(L"new name"));
  EXPECT_TRUE(copy.OpenPath.IsEmpty()) << "an empty source text leaves the copy's text empty";
  EXPECT_EQ(copy.PartCount, 7);
  EXPECT_EQ(copy.PartSize.Value, 123456789012ull);
  ASSERT_EQ(copy.NewNames.Count_Get(), 2);
  EXPECT_TRUE(copy.NewNames[0].Equals(L"a"));
  EXPECT_TRUE(copy.NewNames[1].IsEmpty());
  // The copy is its own: changing the source leaves it alone.
  source.SourcePaths[0].Text_Set(L"D:\\,0x3d");
  source.Name.Assign(L"changed");
  EXPECT_FALSE(copy.SourcePaths[0].Equals(source.SourcePaths[0]));
  EXPECT_TRUE(copy.Name.Equals(L"new name"));
}

TEST(OperTaskParams, OnlyRenameAndCreateFolderRunOnTheCaller) {
  // Codes 0 to 11 are tried, and the plain numbers 3 and 5 make renumbered codes fail here.
  for (int32_t code = 0; code <= 11; ++code)
    EXPECT_EQ(OperTaskParams::RunsOnCaller(code), code == 3 || code == 5) << "code " << code;
}

}  // namespace
