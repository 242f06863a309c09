// folderprobe: a console driver of the folder model for integration tests.
//   folderprobe list PATH                       one line per child of the folder at PATH:
//                                               kind, name, size, attributes, last write (UTC),
//                                               separated by tabs, in UTF-8
//   folderprobe copy PATH OUT [--password P]    copies the file item at PATH to the local file OUT
// Both exit 0 on success and 1 with the error on stderr on failure (2 for a wrong command line);
// a failed copy leaves no OUT behind.
//
// A path X:\a\b is reached from a local directory item made for the drive's root, walking the
// pieces through the folder model and refreshing each level, so every kind of folder the model
// knows (archives included) is entered like a directory.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "FolderServices.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFile.h"
#include "folders/FolderFileStream.h"
#include "foundation/File.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"

namespace {

std::string Utf8(const wchar_t* text) {
  if (!text || !*text) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
  return out;
}

int Fail(const Result& result, const wchar_t* context) {
  std::string text = "folderprobe: " + Utf8(context);
  for (int i = 0; i < result.reasons.Count_Get(); ++i) text += (i == 0 ? ": " : "; ") + Utf8(result.reasons[i]->text.Ptr());
  if (result.reasons.Count_Get() == 0) text += ": failed";
  text += "\n";
  fwrite(text.data(), 1, text.size(), stderr);
  return 1;
}

int Usage() {
  const char text[] = "usage: folderprobe list PATH\n       folderprobe copy PATH OUT [--password P]\n";
  fwrite(text, 1, sizeof text - 1, stderr);
  return 2;
}

// The child of dir whose name is piece: an existing child of exactly that name first, else one
// that differs only in letter case (the file system ignores case, the folder model does not).
FolderBase* FindChild(FolderDirectory* dir, const String& piece, bool last) {
  FolderBase* inexact = nullptr;
  for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get()) {
    if (!child->Exists_Get()) continue;
    if (!last && !FolderBase::IsDirectory(child)) continue;
    if (child->Name_Get().Equals(piece.Ptr())) return child;
    if (!inexact && child->Name_Get().EqualsNoCase(piece.Ptr())) inexact = child;
  }
  return inexact;
}

// Resolves X:\a\b to its item. A handle does not keep its item's parents alive: the caller keeps
// the drive's item, the top of the tree, for as long as it uses the result.
void Resolve(Result& out, const wchar_t* path, RefPtr<FolderDirLocal>& root, FolderPtr& result) {
  size_t length = wcslen(path);
  if (length < 2 || path[1] != L':' || !iswalpha(path[0]) || (length > 2 && path[2] != L'\\')) {
    out = ErrorInvalidArg(L"PATH must be a drive path such as X:\\dir\\name");
    return;
  }
  // A stand-in for the drive: a local directory whose path segment is the drive's root.
  root.Attach(new FolderDirLocal());
  String drive(String::Left(path, 2));
  root->PathName_Set(drive.Ptr());
  root->Name_Set(drive.Ptr());
  root->Caption_Set(drive.Ptr());
  result.Assign(root.Get());

  const wchar_t* piece = length > 2 ? path + 3 : path + length;
  while (*piece) {
    const wchar_t* end = piece;
    while (*end && *end != L'\\') ++end;
    String name;
    name.Assign(static_cast<int>(end - piece), piece);
    bool last = !*end || !end[1];
    if (!name.IsEmpty()) {
      FolderDirectory* dir = result.As<FolderDirectory>();
      if (!dir) {
        out = ErrorFileOrDirDoesntExist(path);
        return;
      }
      dir->Refresh(true);
      FolderBase* child = FindChild(dir, name, last);
      if (!child) {
        out = ErrorFileOrDirDoesntExist(path);
        return;
      }
      result.Assign(child);
    }
    piece = *end ? end + 1 : end;
  }
  out = Result::Success();
}

std::string Hex(uint32_t value) {
  char buf[16];
  snprintf(buf, sizeof buf, "0x%x", value);
  return buf;
}

std::string TimeText(DateTime time) {
  char buf[32];
  snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", DateTime::DatePart(time, 0), DateTime::DatePart(time, 2),
           DateTime::DatePart(time, 3), DateTime::Hour(time), DateTime::Minute(time), DateTime::Second(time));
  return buf;
}

int List(const wchar_t* path) {
  Result result;
  RefPtr<FolderDirLocal> root;
  FolderPtr item;
  Resolve(result, path, root, item);
  if (result.status != Result::StatusSuccess) return Fail(result, path);
  FolderDirectory* dir = item.As<FolderDirectory>();
  if (!dir) return Fail(ErrorInvalidArg(L"not a folder"), path);
  dir->Refresh(true);
  if (!dir->Exists_Get() || !dir->ListingOk_Get()) return Fail(ErrorCantOpenFolder(path), path);
  std::string out;
  for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get()) {
    if (!child->Exists_Get()) continue;
    FolderFd* fd = dynamic_cast<FolderFd*>(child);
    uint64_t size = fd ? fd->Info_Get().Size.Value : 0;
    uint32_t attributes = fd ? fd->Info_Get().Attributes : 0;
    DateTime written = fd ? fd->Info_Get().LastWriteTime : DateTime();
    out += Hex(child->Kind_Get()) + "\t" + Utf8(child->Name_Get().Ptr()) + "\t" + std::to_string(size) + "\t" +
           Hex(attributes) + "\t" + TimeText(written) + "\n";
  }
  fwrite(out.data(), 1, out.size(), stdout);
  fflush(stdout);
  return 0;
}

// Answers a stream's password request.
class PasswordAnswer : public Object {
public:
  String password;
  void OnRequest(Object*&, StringArgs& args) { args.Text = password; }
};

int Copy(const wchar_t* path, const wchar_t* target, const wchar_t* password) {
  Result result;
  RefPtr<FolderDirLocal> root;
  FolderPtr item;
  Resolve(result, path, root, item);
  if (result.status != Result::StatusSuccess) return Fail(result, path);
  FolderFileFd* file = item.As<FolderFileFd>();
  if (!file) return Fail(ErrorInvalidArg(L"not a file"), path);

  RefPtr<FolderFileStream> source;
  file->GetStream(result, source);
  if (result.status != Result::StatusSuccess) return Fail(result, path);
  RefPtr<PasswordAnswer> answer;
  answer.Attach(new PasswordAnswer());
  if (password) {
    answer->password.Assign(password);
    source->PasswordRequest.Bind(answer.Get(), &PasswordAnswer::OnRequest);
  }
  source->Open(result, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (result.status != Result::StatusSuccess) return Fail(result, path);

  // The copy goes to a file beside OUT, which takes OUT's place only when complete.
  String partial(target);
  partial.Append(L".part");
  partial = FileSystem::Instance()->MakeUniqueName(partial);
  RefPtr<File> out;
  out.Attach(new File());
  out->Open(result, partial, GENERIC_WRITE, 0, CREATE_NEW);
  if (result.status != Result::StatusSuccess) return Fail(result, target);
  source->CopyTo(result, *out.Get(), source->Size_Get(), nullptr);
  Result closed;
  out->Close(closed);
  source->Close(closed);
  if (result.status == Result::StatusSuccess && !MoveFileExW(partial.Ptr(), target, MOVEFILE_REPLACE_EXISTING))
    result.FromLastError();
  if (result.status != Result::StatusSuccess) {
    DeleteFileW(partial.Ptr());
    return Fail(result, path);
  }
  return 0;
}

int Run(int argc, wchar_t** argv) {
  if (argc >= 3 && wcscmp(argv[1], L"list") == 0 && argc == 3) return List(argv[2]);
  if (argc >= 4 && wcscmp(argv[1], L"copy") == 0) {
    const wchar_t* password = nullptr;
    if (argc == 6 && wcscmp(argv[4], L"--password") == 0) password = argv[5];
    else if (argc != 4) return Usage();
    return Copy(argv[2], argv[3], password);
  }
  return Usage();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  FolderServices services;
  return Run(argc, argv);
}
