/*
 * Mirrors the local share list into SharedFolderInfo entries. A shell notification leads to Load,
 * which overwrites entries by position, trims the surplus and posts Changed only if something
 * differed. Because entries are reused, a pointer from FindByPath may carry another path after the
 * next Load.
 */
#include "foundation/SharedFoldersManager.h"

#include <cwchar>

#include "foundation/ShareEnumerator.h"
#include "foundation/ShellNotifier.h"

SharedFoldersManager::SharedFoldersManager() : Changed(this) {
  if (ShellNotifier* notifier = ShellNotifier::Instance())
    notifier->Changed.Listeners.Bind(this, &SharedFoldersManager::OnShellChanged);
  Load();
}

SharedFoldersManager::~SharedFoldersManager() {
  // The notifier may already be gone; if it still exists, it must not keep a binding to a
  // destroyed object.
  if (ShellNotifier* notifier = ShellNotifier::Instance()) notifier->Changed.Listeners.Unbind(this);
  Changed.CancelPost();
}

void SharedFoldersManager::OnShellChanged(Object*&, EventArgs&) { Load(); }

void SharedFoldersManager::Load() {
  int kept = 0;
  bool changed = false;
  DWORD resume = 0;
  for (;;) {
    SHARE_INFO_502* records = nullptr;
    DWORD count = 0;
    NET_API_STATUS status = ShareEnumerator::Enum(resume, records, count);
    if (status != NERR_Success && status != ERROR_MORE_DATA) {
      ShareEnumerator::Free(records);
      break;
    }
    for (DWORD i = 0; i < count; ++i) {
      const wchar_t* name = records[i].shi502_netname;
      const wchar_t* path = records[i].shi502_path;
      if (!path || !*path) continue;               // printers, IPC
      if (name && std::wcschr(name, L'$')) continue;  // administrative and hidden shares
      SharedFolderInfo* info;
      if (kept < _shares.Count_Get()) {
        info = _shares[kept];
      } else {
        info = new SharedFolderInfo();
        _shares.Add(info);
        // Gives up this method's reference; info is still used below, so the list must hold its
        // own.
        info->ReleaseRef();
        changed = true;
      }
      // Compared by position: the same two shares reported in swapped order count as a change.
      if (!info->Path.Equals(path)) {
        info->Path.Assign(path);
        changed = true;
      }
      ++kept;
    }
    ShareEnumerator::Free(records);
    // A call that delivered nothing more cannot be repeated usefully.
    if (status != ERROR_MORE_DATA || count == 0) break;
  }
  // Also reached after a failed call. With 5 old entries and 3 kept, indexes 4 and 3 go.
  while (_shares.Count_Get() > kept) {
    _shares.RemoveAt(_shares.Count_Get() - 1);
    changed = true;
  }
  if (changed) Changed.Post();
}

SharedFolderInfo* SharedFoldersManager::FindByPath(const String& path) const {
  if (path.IsEmpty()) return nullptr;
  for (int i = 0; i < _shares.Count_Get(); ++i)
    if (_shares[i]->Path.EqualsNoCase(path.Text())) return _shares[i];
  return nullptr;
}
