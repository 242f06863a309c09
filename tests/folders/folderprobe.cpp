// folderprobe: a console driver of the folder model for integration tests.
//   folderprobe list PATH                       one line per child of the folder at PATH:
//                                               kind, name, size, attributes, last write (UTC),
//                                               separated by tabs, in UTF-8
//   folderprobe copy PATH OUT [PATH OUT]... [--password P]
//                                               copies the file item at each PATH to the local
//                                               file OUT after it, in one process; the first
//                                               failure ends the run
//   --site NAME,HOST,PORT,USER,PASSWORD         (before the command, repeatable) adds an FTP site
//                                               NAME to the top of the site book
//   folderprobe pack ARCHIVE DIR [--abort-after N]
//                                               writes the archive ARCHIVE anew from the contents
//                                               of the local folder DIR through the archive's
//                                               modification; --abort-after ends the process
//                                               abruptly after N files, as a crash would
// All exit 0 on success and 1 with the error on stderr on failure (2 for a wrong command line);
// a failed copy leaves no OUT behind. A listing tells on stderr which archive entries are shown
// under a changed name.
//
// A path ftp:NAME\rest names what the FTP site NAME holds at rest: it stands for the path of
// captions Desktop\FTP\NAME\rest and is resolved the same way, by captions, refreshing the FTP
// root, the site and each directory on the way.
//
// PATH is resolved as the program resolves a typed path, on the main thread's folder tree: X:\a\b
// (no UNC, no relative path) is split at "\" and for k = 2..n the first k pieces are resolved
// with FolderFromText, refreshing every directory or archive met on the way (one refresh of an
// archive loads all levels inside it), so the archives' entries are known when the pieces inside
// them are matched by caption; an empty result is an error. A path of captions (the Desktop's,
// then My Computer's, a drive's, ...) is resolved the same way from its first piece on.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "FolderServices.h"
#include "folders/FolderArchive.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderFile.h"
#include "folders/FolderFileStream.h"
#include "folders/LocalFolderFactory.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/File.h"
#include "foundation/FileSystem.h"
#include "folders/RootFolders.h"
#include "foundation/Path.h"
#include "foundation/Strings.h"
#include "support/Texts.h"

namespace {

using testsupport::Utf8;

int Fail(const Result& result, const wchar_t* context) {
  std::string text = "folderprobe: " + Utf8(context);
  for (int i = 0; i < result.reasons.Count_Get(); ++i) text += (i == 0 ? ": " : "; ") + Utf8(result.reasons[i]->text.Ptr());
  if (result.reasons.Count_Get() == 0) text += ": failed";
  text += "\n";
  fwrite(text.data(), 1, text.size(), stderr);
  return 1;
}

int Usage() {
  const char text[] =
      "usage: folderprobe [--site NAME,HOST,PORT,USER,PASSWORD]... list PATH\n"
      "       folderprobe [--site NAME,HOST,PORT,USER,PASSWORD]... copy PATH OUT [PATH OUT]... [--password P]\n"
      "       folderprobe pack ARCHIVE DIR [--abort-after N]\n";
  fwrite(text, 1, sizeof text - 1, stderr);
  return 2;
}

bool IsDrivePath(const wchar_t* path) {
  return iswalpha(path[0]) && path[1] == L':' && (path[2] == 0 || path[2] == L'\\');
}

// --site NAME,HOST,PORT,USER,PASSWORD: a site at the top of the book, before the first refresh.
bool AddSite(const wchar_t* spec) {
  std::wstring text(spec);
  std::wstring parts[5];
  size_t start = 0;
  for (int i = 0; i < 5; ++i) {
    size_t comma = i < 4 ? text.find(L',', start) : std::wstring::npos;
    if (i < 4 && comma == std::wstring::npos) return false;
    parts[i] = text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
    start = comma + 1;
  }
  if (parts[0].empty() || parts[1].empty()) return false;
  FtpSite* site = FtpManager::Instance()->Root_Get()->AddSite(String(parts[0].c_str()));
  site->Host_Set(String(parts[1].c_str()));
  site->Port_Set(std::wcstol(parts[2].c_str(), nullptr, 10));
  site->UserName_Set(String(parts[3].c_str()));
  site->Password_Set(String(parts[4].c_str()));
  return true;
}

// Resolves PATH to its item on the calling thread's tree.
void Resolve(Result& out, const wchar_t* path, FolderPtr& result) {
  result.Assign(nullptr);
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  if (!desktop) {
    out = ErrorObjectNotCreated(L"RootFolders");
    return;
  }
  // ftp:NAME\rest stands for the captions Desktop\FTP\NAME\rest.
  String rewritten;
  if (_wcsnicmp(path, L"ftp:", 4) == 0) {
    FolderFtpRoot* ftpRoot = dynamic_cast<FolderFtpRoot*>(desktop->FtpRoot_Get());
    if (!ftpRoot) {
      out = ErrorObjectNotCreated(L"FolderFtpRoot");
      return;
    }
    rewritten = desktop->Caption_Get();
    rewritten.Append(L"\\");
    rewritten.Append(ftpRoot->Caption_Get());
    rewritten.Append(L"\\");
    rewritten.Append(path + 4);
    path = rewritten.Ptr();
  }
  if (!*path || path[0] == L'\\') {
    out = ErrorInvalidArg(L"PATH must be a drive path such as X:\\dir\\name or a path of captions");
    return;
  }
  Strings pieces;
  pieces.Split(path, L'\\');
  int n = pieces.Count_Get();
  while (n > 1 && pieces[n - 1].IsEmpty()) --n;  // a trailing backslash names the same place
  bool drive = IsDrivePath(path);
  String prefix;
  for (int k = 1; k <= n; ++k) {
    if (k > 1) prefix.Append(L"\\");
    prefix.Append(pieces[k - 1]);
    // The drive alone is resolved only when it is the whole path.
    if (drive && k == 1 && n > 1) continue;
    String text(prefix);
    if (drive && k == 1) text.Append(L"\\");
    result = desktop->FolderFromText(text.Ptr());
    if (result.IsEmpty()) {
      out = ErrorFileOrDirDoesntExist(path);
      return;
    }
    if (FolderDirectory* dir = result.As<FolderDirectory>()) dir->Refresh(true);
    // An FTP site or directory that could not be listed says why (login refused, server gone).
    if (FolderFtpDir* ftpDir = result.As<FolderFtpDir>()) {
      if (ftpDir->ListingResult_Get().status != Result::StatusSuccess) {
        out = ftpDir->ListingResult_Get();
        return;
      }
    }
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
  FolderPtr item;
  Resolve(result, path, item);
  if (result.status != Result::StatusSuccess) return Fail(result, path);
  FolderDirectory* dir = item.As<FolderDirectory>();
  if (!dir) return Fail(ErrorInvalidArg(L"not a folder"), path);
  dir->Refresh(true);
  // An archive says why its listing failed (no unrar.dll, encrypted names, damage, ...).
  if (FolderArchive* archive = dynamic_cast<FolderArchive*>(dir))
    if (!dir->ListingOk_Get() && archive->ListingResult_Get().reasons.Count_Get() > 0)
      return Fail(archive->ListingResult_Get(), path);
  if (!dir->Exists_Get() || !dir->ListingOk_Get()) return Fail(ErrorCantOpenFolder(path), path);
  std::string out;
  std::string notes;
  for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get()) {
    if (!child->Exists_Get()) continue;
    FolderFd* fd = dynamic_cast<FolderFd*>(child);
    uint64_t size = fd ? fd->Info_Get().Size.Value : 0;
    uint32_t attributes = fd ? fd->Info_Get().Attributes : 0;
    DateTime written = fd ? fd->Info_Get().LastWriteTime : DateTime();
    out += Hex(child->Kind_Get()) + "\t" + Utf8(child->Name_Get().Ptr()) + "\t" + std::to_string(size) + "\t" +
           Hex(attributes) + "\t" + TimeText(written) + "\n";
    FolderArcItem* entry = dynamic_cast<FolderArcItem*>(child);
    if (entry && !entry->OriginalPath.IsEmpty())
      notes += "folderprobe: entry \"" + Utf8(entry->OriginalPath.Ptr()) + "\" is shown as \"" +
               Utf8(child->Name_Get().Ptr()) + "\"\n";
  }
  fwrite(out.data(), 1, out.size(), stdout);
  fflush(stdout);
  fwrite(notes.data(), 1, notes.size(), stderr);
  return 0;
}

// Adds the contents of the local folder source to the archive directory target, folders first
// made with ForceDir, files with CreateFile and their data written through the entry's stream.
void PackFolder(Result& out, const String& source, FolderDirFd* target, int& files, int abortAfter) {
  String pattern(source);
  pattern.Append(L"\\*");
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(pattern.Ptr(), &data);
  out = Result::Success();
  if (find == INVALID_HANDLE_VALUE) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) out.FromLastError();
    return;
  }
  do {
    if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0) continue;
    FileDirInfo info;
    info.Assign(&data);
    String path(source);
    path.Append(L"\\");
    path.Append(data.cFileName);
    if (info.IsDirectory()) {
      target->ForceDir(out, info);
      if (out.status != Result::StatusSuccess) break;
      FolderDirFd* sub = dynamic_cast<FolderDirFd*>(target->Children.Find(data.cFileName, FolderKind::ArchiveItem | FolderKind::Directory | FolderKind::Fd));
      if (!sub) {
        out = ErrorFileOrDirDoesntExist(data.cFileName);
        break;
      }
      PackFolder(out, path, sub, files, abortAfter);
      if (out.status != Result::StatusSuccess) break;
      continue;
    }
    target->CreateFile(out, info);
    if (out.status != Result::StatusSuccess) break;
    FolderFileFd* entry = nullptr;
    for (FolderBase* child = target->Children.Last_Get(); child && !entry; child = child->Prev_Get())
      if (child->Name_Get().Equals(data.cFileName)) entry = dynamic_cast<FolderFileFd*>(child);
    if (!entry) {
      out = ErrorFileOrDirDoesntExist(data.cFileName);
      break;
    }
    RefPtr<FolderFileStream> stream;
    entry->GetStream(out, stream);
    if (out.status == Result::StatusSuccess) stream->Open(out, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (out.status != Result::StatusSuccess) break;
    RefPtr<File> input;
    input.Attach(new File());
    input->Open(out, path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (out.status == Result::StatusSuccess) input->CopyTo(out, *stream.Get(), input->Size_Get(), nullptr);
    Result closed;
    input->Close(closed);
    if (out.status == Result::StatusSuccess) stream->SetFileTimes(out, &info.CreationTime, &info.LastAccessTime, &info.LastWriteTime);
    stream->Close(closed);
    if (out.status == Result::StatusSuccess) out = closed;
    if (out.status != Result::StatusSuccess) break;
    if (++files == abortAfter) ExitProcess(3);  // as a crash: nothing is cleaned up
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

int Pack(const wchar_t* archivePath, const wchar_t* source, int abortAfter) {
  const wchar_t* slash = wcsrchr(archivePath, L'\\');
  if (!slash) return Fail(ErrorInvalidArg(L"ARCHIVE must be a full path"), archivePath);
  String parentPath;
  parentPath.Assign(static_cast<int>(slash - archivePath), archivePath);
  if (parentPath.Length_Get() == 2) parentPath.Append(L"\\");
  Result result;
  FolderPtr parent;
  Resolve(result, parentPath.Ptr(), parent);
  if (result.status != Result::StatusSuccess) return Fail(result, parentPath.Ptr());
  FolderDirectory* dir = parent.As<FolderDirectory>();
  if (!dir) return Fail(ErrorInvalidArg(L"not a folder"), parentPath.Ptr());
  FolderPtr item(CreateLocalItem(archivePath, dir, false));
  FolderArchive* archive = item.As<FolderArchive>();
  if (!archive) return Fail(ErrorInvalidArg(L"not an archive that can be written"), archivePath);
  archive->BeginModify(result, 1);
  if (result.status != Result::StatusSuccess) return Fail(result, archivePath);
  int files = 0;
  PackFolder(result, source, archive, files, abortAfter);
  if (result.status != Result::StatusSuccess) {
    Result cancelled;
    archive->CancelModify(cancelled);
    return Fail(result, archivePath);
  }
  archive->EndModify(result);
  if (result.status != Result::StatusSuccess) return Fail(result, archivePath);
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
  FolderPtr item;
  Resolve(result, path, item);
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
  // A server need not tell a file's size: the listing's is the one to go by then.
  uint64_t size = source->Size_Get();
  if (size == 0)
    if (FolderFd* fd = item.As<FolderFd>()) size = fd->Info_Get().Size.Value;
  source->CopyTo(result, *out.Get(), size, nullptr);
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
  while (argc >= 3 && wcscmp(argv[1], L"--site") == 0) {
    if (!AddSite(argv[2])) return Usage();
    argc -= 2;
    argv += 2;
  }
  if (argc >= 3 && wcscmp(argv[1], L"list") == 0 && argc == 3) return List(argv[2]);
  if (argc >= 4 && wcscmp(argv[1], L"copy") == 0) {
    const wchar_t* password = nullptr;
    if (argc >= 6 && wcscmp(argv[argc - 2], L"--password") == 0) {
      password = argv[argc - 1];
      argc -= 2;
    }
    if ((argc - 2) % 2 != 0) return Usage();
    for (int i = 2; i < argc; i += 2)
      if (int failed = Copy(argv[i], argv[i + 1], password)) return failed;
    return 0;
  }
  if (argc >= 4 && wcscmp(argv[1], L"pack") == 0) {
    int abortAfter = -1;
    if (argc == 6 && wcscmp(argv[4], L"--abort-after") == 0) abortAfter = _wtoi(argv[5]);
    else if (argc != 4) return Usage();
    return Pack(argv[2], argv[3], abortAfter);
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
