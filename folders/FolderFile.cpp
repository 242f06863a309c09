/*
 * Supplies what file items and their streams share: running through an installed handler, counting
 * into size totals, finding extensions, and asking for a password through an event. Operations
 * without support here answer a not-implemented error, and a stream hands attribute changes to its
 * owner when it has one.
 */
#include "folders/FolderFile.h"

#include <cwctype>

#include "folders/FileStats.h"
#include "foundation/Path.h"

FolderFile::RunHandlerFunc FolderFile::RunHandler = nullptr;

FolderFile::FolderFile() { Kind_Add(FolderKind::File); }

void FolderFile::Run(Result& out) {
  if (RunHandler) RunHandler(out, this);
  else out = ErrorNotImplemented(L"FolderFile::Run()");
}

FolderFileFd::FolderFileFd() { Kind_Add(FolderKind::File); }

void FolderFileFd::AddSizes(FileStats& stats) {
  ++stats.FileCount;
  ++stats.ItemCount;
  stats.Bytes.Value += _info.Size.Value;
}

// Reads the name through InfoName_Get, so the record is not given its own copy of it.
String FolderFileFd::Extension_Get() const {
  String extension;
  ExtractExtension(InfoName_Get().Ptr(), extension);
  return extension;
}

// Extensions are compared in lower case, so A.TXT and b.txt yield one txt. A file without an
// extension adds the empty string, once; items that are no FolderFileFd are skipped.
void GetFileExtensions(const IList<FolderBase*>& items, Strings& out) {
  out.Clear();
  int n = items.Count_Get();
  String extension;
  for (int i = 0; i < n; ++i) {
    FolderBase* item = items.Item_Get(i);
    if (!dynamic_cast<FolderFileFd*>(item)) continue;
    extension.Clear();
    const String& name = item->Name_Get();
    int at = FindExtension(name.Ptr());  // after the last dot behind the last backslash
    if (at >= 0) extension = name.Mid(at);
    for (int k = 0; k < extension.Length_Get(); ++k) extension[k] = static_cast<wchar_t>(towlower(extension[k]));
    if (!out.Contains(extension.Ptr())) out.Add(extension.Ptr());
  }
}

FolderFileStream::FolderFileStream(FolderFileFd* owner) : PasswordRequest(this), _owner(owner) {}

void FolderFileStream::SetFileTimes(Result& out, const DateTime*, const DateTime*, const DateTime*) {
  out = ErrorNotImplemented(L"FolderFileStream::SetFileTimes");
}

void FolderFileStream::EndAtPosition(Result& out) { out = ErrorNotImplemented(L"FolderFileStream::EndAtPosition"); }

void FolderFileStream::SetAttributes(Result& out, uint32_t attributes) {
  if (!_owner) {
    out = ErrorNotImplemented(L"FolderFileStream::SetAttributes");
    return;
  }
  _owner->SetAttributes(out, attributes);
}

// Answers success even when no handler supplies a password; the text is then empty, because it is
// cleared first and the caller's earlier value does not survive.
void FolderFileStream::AskPassword(Result& out, String& password) {
  password.Clear();
  // Dead bindings count: the event is raised as soon as anything was ever bound.
  if (PasswordRequest.HasHandlers()) {
    StringArgs args;
    PasswordRequest.Invoke(args);
    password = args.Text;
  }
  out = Result::Success();
}
