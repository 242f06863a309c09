#pragma once
// One open registry key, read and written as texts. Every failure comes back as a Result carrying
// the system's text for the error; nothing is thrown. The three predefined roots exist for the
// whole run as process-wide objects and are never closed.
#include <windows.h>

#include "foundation/Result.h"
#include "foundation/String.h"

class RegKey {
public:
  // A closed key.
  RegKey() = default;
  // A predefined root: the handle is used as it is and never closed.
  explicit RegKey(HKEY root) : _handle(root), _predefined(true) {}
  // A key owns its handle; sharing one would close it twice.
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  ~RegKey() { Close(); }

  // Closes a handle this key opened (never a predefined root); the key is then empty.
  void Close();
  // RegOpenKeyExW below parent; closes what the key held first.
  void Open(Result& out, const RegKey& parent, const wchar_t* subkey, REGSAM access);
  // RegCreateKeyW below parent (opens the key when it exists); closes what the key held first.
  void Create(Result& out, const RegKey& parent, const wchar_t* subkey);

  // The default value of the named subkey of this key.
  void GetValue(Result& out, String& text, const wchar_t* subkeyName) const;
  // This key's own default value.
  void GetDefault(Result& out, String& text) const;
  // The default value of the named subkey with its environment variables expanded when it is
  // stored as REG_EXPAND_SZ (other texts come back as they are).
  void GetValueExpanded(Result& out, String& text, const wchar_t* subkeyName) const;
  // Stores text as this key's default value (REG_SZ).
  void SetDefault(Result& out, const wchar_t* text) const;
  // Stores text as the named value (REG_SZ), its terminating zero included in the stored size.
  void SetStringValue(Result& out, const wchar_t* valueName, const wchar_t* text) const;
  // Removes the named subkey with everything below it.
  void DeleteKeyTree(Result& out, const wchar_t* subkeyName) const;
  // The value of that name of this key; its bytes are taken as UTF-16 text whatever its type.
  void GetNamedValue(Result& out, const wchar_t* valueName, String& text) const;

  HKEY Handle_Get() const { return _handle; }
  bool IsOpen() const { return _handle != nullptr; }
  bool IsPredefined() const { return _predefined; }
  // The subkey text of the last successful Open or Create (empty for the roots).
  const String& Path_Get() const { return _path; }

  // HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
  static RegKey ClassesRoot;
  static RegKey LocalMachine;
  static RegKey CurrentUser;

private:
  HKEY _handle = nullptr;
  bool _predefined = false;
  String _path;
};
