#include "operations/OperTargetText.h"

#include <cwchar>

#include "folders/FolderBase.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderPath.h"
#include "folders/RootFolders.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "operations/OperTaskParams.h"

String FolderPathText(FolderBase* folder) {
  String text = GetFolderPathText(folder, true, true);
  AppendBackslash(text);
  return text;
}

namespace {

// The item of an existing local path in the calling thread's tree; none for anything else. The
// tree's lookup answers a missing path with its nearest existing folder, which must never become
// a target in place of what was typed: the path itself has to exist (and be no wildcard, which
// the existence test would take as anything that matches).
FolderPtr ResolveLocal(const String& text) {
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  FileSystem* files = FileSystem::Instance();
  if (!desktop || !files || text.IsEmpty() || wcspbrk(text.Ptr(), L"*?")) return FolderPtr();
  if (!files->Exists(text.Ptr())) return FolderPtr();
  return desktop->LocalFolderFromText(text.Ptr());
}

void PointTargetAt(OperTaskParams& params, FolderBase* folder) {
  params.Target.Assign(folder);
  params.TargetPath.Clear();
  if (folder) folder->Path_Get(params.TargetPath);
}

}  // namespace

TargetTextResult SetTargetFromText(OperTaskParams& params, const wchar_t* text, bool withName) {
  String typed(text ? text : L"");
  // A closing backslash says "this folder": the text then has no name part, whatever withName.
  bool namesFolder = !typed.IsEmpty() && typed[typed.Length_Get() - 1] == L'\\';
  RemoveTrailingBackslash(typed);
  if (typed.IsEmpty()) return TargetTextResult::NoDestination;

  FolderBase* current = params.Target.Folder_Get();
  String shown = current ? FolderPathText(current) : String();
  RemoveTrailingBackslash(shown);

  if (withName && current && typed.EqualsNoCase(shown.Ptr())) {
    // The shown folder alone, its name taken away: the file goes there under its own name.
    PointTargetAt(params, current);
    params.Name.Clear();
    return TargetTextResult::Set;
  }
  if (withName && namesFolder) {
    FolderPtr whole = ResolveLocal(typed);
    if (!FolderBase::IsDirectory(whole.Folder_Get())) return TargetTextResult::NoDestination;
    PointTargetAt(params, whole.Folder_Get());
    params.Name.Clear();
    return TargetTextResult::Set;
  }
  if (withName) {
    FolderPtr whole = ResolveLocal(typed);
    if (whole.Folder_Get() && FolderBase::IsPlainDirectoryFolder(whole.Folder_Get())) {
      PointTargetAt(params, whole.Folder_Get());
      params.Name.Clear();
      return TargetTextResult::Set;
    }
  }

  String folderPart, namePart;
  if (withName) {
    GetParentDir(folderPart, typed.Ptr());
    ExtractFileName(namePart, typed.Ptr());
  } else {
    folderPart = typed;
  }

  bool keepsTarget = current && (folderPart.IsEmpty() || folderPart.EqualsNoCase(shown.Ptr()));
  if (keepsTarget) {
    PointTargetAt(params, current);
  } else {
    FolderPtr resolved = ResolveLocal(folderPart);
    if (!resolved.Folder_Get()) return TargetTextResult::NoDestination;
    PointTargetAt(params, resolved.Folder_Get());
  }
  if (withName) params.Name = namePart;
  return TargetTextResult::Set;
}
