// Exceptions and their texts, results with their kinds, copies, system texts and the report hook,
// and the program's command line.
#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "foundation/CommandLine.h"
#include "foundation/Exception.h"
#include "foundation/ProgramInfo.h"
#include "foundation/Result.h"
#include "foundation/SystemInfo.h"

namespace {

TEST(Exceptions, MessageTexts) {
  // Each specific class puts its own fixed words before the text, while the plain Exception takes
  // the text as it is and turns null into an empty one. The temporary objects live until the end
  // of the comparison; a message pointer must not be kept longer than its exception.
  EXPECT_STREQ(L"Index is out of range: Array.Insert", ExceptionOutOfRange(L"Array.Insert").Message_Get());
  EXPECT_STREQ(L"Invalid argument: x", ExceptionInvalidArg(L"x").Message_Get());
  EXPECT_STREQ(L"Not implemented: Folder::Op", ExceptionNotImplemented(L"Folder::Op").Message_Get());
  EXPECT_STREQ(L"plain", Exception(L"plain").Message_Get());
  EXPECT_STREQ(L"", Exception(nullptr).Message_Get());
  EXPECT_STREQ(L"Out of memory", ExceptionNative(L"Out of memory").Message_Get());

  // The native message keeps 127 characters and the terminator.
  std::wstring longText(300, L'x');
  ExceptionNative cut(longText.c_str());
  EXPECT_EQ(std::wstring(127, L'x'), cut.Message_Get());
  // These texts must fit the fixed buffer whole. A text of 128 characters or more would lose its
  // end, so each is checked for length and then for coming back unchanged.
  const wchar_t* nativeTexts[] = {
      L"HeapedObjectBase.AddRef(): _refCount <= 0",
      L"HeapedObjectBase.ReleaseRef(): _refCount == 0",
      L"HeapedObjectBase.ReleaseRef(): _refCount < 0",
      L"HeapDataBlock::ReleasePointer(void* dataPtr): block is empty",
      L"HeapDataBlock::ReleasePointer(void* dataPtr): index out of range",
      L"HeapDataBlockArray::Detach(HeapDataBlock* block): block->Parent != this",
      L"HeapDataBlockArray::DeleteLast(): array is empty",
      L"HeapDataBlock::CreateNewPointer(): _data == NULL",
      L"HeapDataBlock::CreateNewPointer(): block is full",
  };
  for (const wchar_t* t : nativeTexts) {
    EXPECT_LT(wcslen(t), 128u) << t;
    EXPECT_STREQ(t, ExceptionNative(t).Message_Get());
  }
  // Thrown exceptions share one root.
  try {
    // Catching by the root class shows that one handler is enough for the whole family.
    throw ExceptionOutOfRange(L"op");
  } catch (const ExceptionBase&) {
    SUCCEED();
  }
}

// Copies the reason texts into plain strings, so that one comparison covers their number, order
// and content.
std::vector<std::wstring> Reasons(const Result& r) {
  std::vector<std::wstring> out;
  for (int i = 0; i < r.reasons.Count_Get(); ++i) out.push_back(r.reasons.Item_Get(i)->text.Text());
  return out;
}

TEST(Results, PresetsAndDefaults) {
  Result r;
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0, r.reasons.Count_Get());
  // The presets stand in the order of their status numbers, 0 for success, 1 for end, 2 for error
  // and 3 for cancelled, so the index in the loop is also the expected status.
  const Result* presets[] = {&Result::Success(), &Result::End(), &Result::Error(), &Result::Cancelled()};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(i, presets[i]->status);
    EXPECT_EQ(0, presets[i]->reasons.Count_Get());
  }
  EXPECT_EQ(Result::StatusEnd, Result::End().status);
  // A result built from a text is an error with that text as its single reason.
  Result t(L"text");
  EXPECT_EQ(2, t.status);
  EXPECT_EQ(std::vector<std::wstring>{L"text"}, Reasons(t));
  // The cast selects the constructor that takes a text. Null still counts as a reason, an empty
  // one, and AddReason treats it the same way, so the list ends as two empty texts and "more".
  Result empty(static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(std::vector<std::wstring>{L""}, Reasons(empty));
  empty.AddReason(nullptr);
  empty.AddReason(L"more");
  EXPECT_EQ((std::vector<std::wstring>{L"", L"", L"more"}), Reasons(empty));
}

TEST(Results, KindTexts) {
  // Each function answers an error with exactly one reason, its fixed words followed by the
  // argument. Without an argument, or with null, the words stay as they are, including the space
  // at their end.
  struct {
    Result r;
    const wchar_t* expected;
  } cases[] = {
      {ErrorInvalidArg(L"InEnumIDList::Next"), L"Invalid argument: InEnumIDList::Next"},
      {ErrorObjectNotCreated(L"X"), L"Object not created: X"},
      {ErrorNoInterface(), L"No interface: "},
      {ErrorNotImplemented(L"FolderFd::SetAttributes"), L"Not implemented: FolderFd::SetAttributes"},
      {ErrorInArchive(L"a.zip"), L"Error in archive: a.zip"},
      {ErrorAccessDenied(), L"Access denied: "},
      {ErrorCantOpenInet(), L"Cannot open internet connection"},
      {ErrorCantOpenFolder(L"C:\\Temp"), L"Cannot open folder \"C:\\Temp\". "},
      {ErrorOutOfRange(), L"Out of range: "},
      {ErrorFileOrDirDoesntExist(L"C:\\x"), L"File or folder does not exist: C:\\x"},
      {ErrorInvalidArg(nullptr), L"Invalid argument: "},
  };
  for (auto& c : cases) {
    EXPECT_EQ(2, c.r.status) << c.expected;
    EXPECT_EQ(std::vector<std::wstring>{c.expected}, Reasons(c.r));
  }
}

TEST(Results, CopyBringsTheReasonListToTheSourcesLength) {
  Result three(L"a");
  three.AddReason(L"b");
  three.AddReason(L"c");
  Result five(L"1");
  for (const wchar_t* t : {L"2", L"3", L"4", L"5"}) five.AddReason(t);
  five.status = 3;
  // Five reasons are overwritten by three: the surplus two must go, and the status changes from 3
  // to 2 along with the texts.
  five = three;
  EXPECT_EQ(2, five.status);
  EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), Reasons(five));
  Result copy(three);
  EXPECT_EQ(Reasons(three), Reasons(copy));
  // Changing the copy's first reason must leave the source alone, which would fail if both lists
  // shared the same reason objects.
  copy.reasons.Item_Get(0)->text = L"changed";
  EXPECT_EQ(L"a", Reasons(three)[0]);  // copies own their texts
  // Copying from a result without reasons must empty the list, not keep the old texts.
  copy = Result::Success();
  EXPECT_EQ(0, copy.status);
  EXPECT_EQ(0, copy.reasons.Count_Get());
  copy = copy;
  // Three reasons have the indexes 0 to 2, so 3 is the first one refused.
  EXPECT_THROW(three.reasons.Item_Get(3), ExceptionOutOfRange);
}

TEST(Results, SystemErrorTexts) {
  Result r(L"old");
  // Code 0 means success and must also remove the old reason, since a result can be used again for
  // several calls.
  r.FromWin32Error(0);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0, r.reasons.Count_Get());

  r.FromWin32Error(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(2, r.status);
  ASSERT_EQ(1, r.reasons.Count_Get());
  EXPECT_FALSE(r.reasons.Item_Get(0)->text.IsEmpty());

  // A code the system has no text for is still an error. It keeps one reason with an empty text,
  // so the number of reasons does not depend on whether a message was found.
  r.FromWin32Error(0x2FFFFFFF);  // no text for this code
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(std::vector<std::wstring>{L""}, Reasons(r));

  // The last error belongs to the thread and other system calls may overwrite it, so it is set
  // directly before it is read.
  SetLastError(0);
  r.FromLastError();
  EXPECT_EQ(0, r.status);
  SetLastError(ERROR_ACCESS_DENIED);
  r.FromLastError();
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(1, r.reasons.Count_Get());
}

// A message with an insert ("Bad EXE format for %1.") names what it is about, or a stand-in when
// the caller has nothing to name: never a bare "%1". The subject's own "%" is taken as it is.
TEST(Results, SystemTextsFillTheirInsertsWithTheSubject) {
  struct Case {
    const char* name;
    DWORD code;
    const wchar_t* subject;
    const wchar_t* shown;  // must appear in the text; null: the text must not hold the subject
  } cases[] = {
      {"a path", ERROR_BAD_EXE_FORMAT, L"S:\\data\\report.bin", L"S:\\data\\report.bin"},
      {"no subject", ERROR_BAD_EXE_FORMAT, nullptr, SystemMessageNoSubject},
      {"an empty subject", ERROR_BAD_EXE_FORMAT, L"", SystemMessageNoSubject},
      {"a subject with inserts of its own", ERROR_BAD_EXE_FORMAT, L"S:\\50%1 off%%.bin", L"S:\\50%1 off%%.bin"},
      {"a text without inserts", ERROR_FILE_NOT_FOUND, L"S:\\data\\report.bin", nullptr},
  };
  for (const Case& c : cases) {
    Result r;
    r.FromWin32Error(c.code, c.subject);
    ASSERT_EQ(1, r.reasons.Count_Get()) << c.name;
    std::wstring text = r.reasons.Item_Get(0)->text.Text();
    EXPECT_GT(text.size(), 2u) << c.name;
    if (c.shown) {
      size_t at = text.find(c.shown);
      // This check must stop the test on failure, because erasing at a position that was not found
      // would throw.
      ASSERT_NE(std::wstring::npos, at) << c.name;
      // The shown part is cut out before the search for a percent sign. The subject "S:\50%1
      // off%%.bin" contains three of its own, and only those left in the system's wording would
      // mean an unfilled insert.
      text.erase(at, wcslen(c.shown));
    } else {
      // A message without an insert has no place for the subject, and it must not be appended.
      EXPECT_EQ(std::wstring::npos, text.find(c.subject)) << c.name;
    }
    EXPECT_EQ(std::wstring::npos, text.find(L'%')) << c.name;
  }

  // The last error's text and its raw form read the same table the same way.
  SetLastError(ERROR_BAD_EXE_FORMAT);
  // Creating the result comes between setting and reading the last error, so its constructor must
  // not disturb that value.
  Result last;
  last.FromLastError(L"S:\\x.dat");
  ASSERT_EQ(1, last.reasons.Count_Get());
  EXPECT_NE(std::wstring::npos, std::wstring(last.reasons.Item_Get(0)->text.Text()).find(L"S:\\x.dat"));
  StringT<wchar_t> raw;
  SetLastError(ERROR_BAD_EXE_FORMAT);
  EXPECT_TRUE(LastErrorText(raw));
  EXPECT_EQ(std::wstring::npos, std::wstring(raw.Text()).find(L'%'));
}

// The hook is a plain function and cannot capture the test's local list, so it reaches the list
// through this pointer. The pointer must be set before a report arrives, and the hook removed
// before the list goes out of scope.
std::vector<std::wstring>* g_reported;
void Collect(const Result& r) {
  for (int i = 0; i < r.reasons.Count_Get(); ++i) g_reported->push_back(r.reasons.Item_Get(i)->text.Text());
}

TEST(Results, ReportGoesToTheInstalledHookOnlyForErrorsWithReasons) {
  std::vector<std::wstring> reported;
  g_reported = &reported;
  // Without a hook a report goes nowhere and must not fail. The text is missing from the expected
  // list.
  Result(L"before any hook").Report();
  Result::ReportHook_Set(Collect);
  EXPECT_EQ(&Collect, Result::ReportHook_Get());
  // This success, the error below and the cancelled result after it have no reasons, so none of
  // them reaches the hook.
  Result().Report();
  Result::Error().Report();  // an error without reasons
  Result(3).Report();
  Result cancelledWithText(L"cancel");
  // A cancelled result that carries a text is reported like an error: "cancel" is the first entry
  // expected below.
  cancelledWithText.status = 3;
  cancelledWithText.Report();
  ErrorAccessDenied().Report();
  // Null removes the hook, so the report after it is not collected.
  Result::ReportHook_Set(nullptr);
  Result(L"after").Report();
  EXPECT_EQ((std::vector<std::wstring>{L"cancel", L"Access denied: "}), reported);
}

TEST(CommandLine, ProgramFolderComesFromTheModulePath) {
  CommandLine cl;
  // Four times MAX_PATH leaves room for a test folder deeper than the classic path limit.
  wchar_t path[MAX_PATH * 4];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  ASSERT_GT(n, 0u);
  EXPECT_STREQ(path, cl.ProgramPath_Get().Text());
  std::wstring folder = cl.ProgramFolder_Get().Text();
  ASSERT_FALSE(folder.empty());
  // The folder comes without a backslash at its end, so the path must start with the folder
  // followed by one.
  EXPECT_EQ(std::wstring(path).substr(0, folder.size() + 1), folder + L"\\");
  DWORD attributes = GetFileAttributesW(folder.c_str());
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, attributes);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_STREQ(GetCommandLineW(), cl.Text_Get().Text());

  // The folder is what stands before the last separator, and a forward slash counts as one too. A
  // file directly on a drive therefore gives "C:" without a backslash, and a bare file name or
  // null gives an empty text.
  struct {
    const wchar_t* path;
    const wchar_t* folder;
  } cases[] = {{L"C:\\Program Files\\Korvane\\korvx.exe", L"C:\\Program Files\\Korvane"},
               {L"C:\\korvx.exe", L"C:"},
               {L"korvx.exe", L""},
               {L"\\\\server\\share\\k.exe", L"\\\\server\\share"},
               {L"D:/tools/k.exe", L"D:/tools"},
               {nullptr, L""}};
  for (auto& c : cases) EXPECT_STREQ(c.folder, CommandLine::FolderOf(c.path).Text()) << (c.path ? c.path : L"(null)");
}

TEST(CommandLine, ArgumentsNameAndTitle) {
  // Only a program path in quotes is skipped, and spaces at both ends of the rest are removed. A
  // line without quotes, or with a quote that is never closed, gives no arguments, even where "-x"
  // follows.
  struct {
    const wchar_t* line;
    const wchar_t* arguments;
  } lines[] = {{L"\"C:\\Program Files\\Korvane\\korvx.exe\"  -x file  ", L"-x file"},
               {L"\"C:\\korvx.exe\"", L""},
               {L"C:\\korvx.exe -x", L""},
               {L"\"C:\\korvx.exe", L""},
               {L"", L""}};
  for (auto& c : lines) EXPECT_STREQ(c.arguments, CommandLine::ArgumentsOf(c.line).Text()) << c.line;
  // The name is what follows the last backslash, and the title drops only the last extension, so
  // "k.tar.gz" becomes "k.tar". A name directly after a drive colon gives an empty text, while a
  // bare file name is taken whole.
  struct {
    const wchar_t* path;
    const wchar_t* name;
    const wchar_t* title;
  } paths[] = {{L"C:\\Program Files\\Korvane\\korvx.exe", L"korvx.exe", L"korvx"},
               {L"korvx.exe", L"korvx.exe", L"korvx"},
               {L"C:korvx.exe", L"", L""},
               {L"C:\\tools\\", L"", L""},
               {L"C:\\a.b\\korvx", L"korvx", L"korvx"},
               {L"C:\\k.tar.gz", L"k.tar.gz", L"k.tar"}};
  for (auto& c : paths) {
    EXPECT_STREQ(c.name, CommandLine::FileNameOf(c.path).Text()) << c.path;
    // The title is taken from the name and not from the path, so the dot in the folder "a.b"
    // cannot be mistaken for the start of an extension.
    EXPECT_STREQ(c.title, CommandLine::FileTitleOf(CommandLine::FileNameOf(c.path).Text()).Text()) << c.path;
  }
  CommandLine cl;
  // This ties the test to the name of its executable: building it under another name makes both
  // checks fail.
  EXPECT_STREQ(L"foundation_core.exe", cl.FileName_Get().Text());
  EXPECT_STREQ(L"foundation_core", cl.FileTitle_Get().Text());
}

TEST(ProgramInfo, HeldAsACountedRecord) {
  ProgramInfo* info = new ProgramInfo();
  info->productName = L"Korvane";
  EXPECT_STREQ(L"Korvane", info->productName.Text());
  EXPECT_TRUE(info->companyName.IsEmpty());
  // ReleaseRef answers the references that remain. With 0 the record is gone, so this must be the
  // last use of the pointer.
  EXPECT_EQ(0, info->ReleaseRef());
}

}  // namespace
