/*
 * Opens, creates, reads, writes and deletes registry keys, turning system codes into Results
 * through FromCode. The readers share ReadText, which asks for a size, reads, and retries when the
 * value outgrew the buffer; each reader supplies only the query that fetches the bytes. Open and
 * Create empty the object first and store handle and path only on success, so a failed call leaves
 * a closed key.
 */
#include "foundation/RegKey.h"

#include <shlwapi.h>

// The three roots are defined with the other process-wide defaults (GlobalDefaults.cpp), in the
// order they are built.

namespace {

// Reads a text value through query(buffer, byteCount) -> LONG, which sets byteCount to the bytes
// the value holds (or delivered). Registry strings need not end in a zero, and a value can change
// between the size query and the read: the text is taken up to the byte count the read returned
// and terminated there (or at an earlier zero), and a value that grew is read again.
template <class Query>
LONG ReadText(Query query, String& text, bool firstFailureIsResult) {
  DWORD bytes = 0;
  LONG rc = query(nullptr, &bytes);
  // ERROR_INVALID_DATA from the size query is not final: the loop still tries a real read with a
  // minimal buffer.
  if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA && firstFailureIsResult && rc != ERROR_INVALID_DATA)
    return rc;
  for (int attempt = 0; attempt < 4; ++attempt) {
    // Room for at least one unit beyond the whole ones reported: 10 bytes give 6 units, an odd 5
    // bytes give 3.
    int chars = static_cast<int>((bytes + 2) / 2);
    text.Reserve(chars);
    wchar_t* buf = text.Buffer();
    // One unit more than chars is cleared, so Reserve(chars) must leave room for a terminator as
    // well.
    ZeroMemory(buf, (static_cast<size_t>(chars) + 1) * sizeof(wchar_t));
    DWORD got = static_cast<DWORD>(chars) * sizeof(wchar_t);
    rc = query(buf, &got);
    // Retries only when the reported size really increased; after four such rounds the caller gets
    // ERROR_MORE_DATA and an empty text.
    if (rc == ERROR_MORE_DATA && got > bytes) {
      bytes = got;
      continue;
    }
    if (rc != ERROR_SUCCESS) {
      text.Clear();
      return rc;
    }
    // An odd trailing byte is dropped by the division, and the clamp keeps the scan inside the
    // buffer.
    int n = static_cast<int>(got / sizeof(wchar_t));
    if (n > chars) n = chars;
    int len = 0;
    while (len < n && buf[len] != 0) ++len;
    text.Length_Set(len);
    return ERROR_SUCCESS;
  }
  text.Clear();
  return ERROR_MORE_DATA;
}

void FromCode(Result& out, LONG rc) {
  if (rc == ERROR_SUCCESS) out = Result::Success();
  else out.FromWin32Error(static_cast<DWORD>(rc));
}

}  // namespace

void RegKey::Close() {
  // A predefined root that is closed only loses its handle here; the object then behaves as an
  // ordinary closed key.
  if (_handle && !_predefined) RegCloseKey(_handle);
  _handle = nullptr;
  _predefined = false;
  _path.Clear();
}

void RegKey::Open(Result& out, const RegKey& parent, const wchar_t* subkey, REGSAM access) {
  // The key is emptied before parent and subkey are used, so parent must be a different object and
  // subkey must not point into this key's own path.
  Close();
  HKEY h = nullptr;
  LONG rc = RegOpenKeyExW(parent._handle, subkey, 0, access, &h);
  if (rc != ERROR_SUCCESS) {
    FromCode(out, rc);
    return;
  }
  _handle = h;
  _path.Assign(subkey);
  out = Result::Success();
}

void RegKey::Create(Result& out, const RegKey& parent, const wchar_t* subkey) {
  Close();
  HKEY h = nullptr;
  LONG rc = RegCreateKeyW(parent._handle, subkey, &h);
  if (rc != ERROR_SUCCESS) {
    FromCode(out, rc);
    return;
  }
  _handle = h;
  _path.Assign(subkey);
  out = Result::Success();
}

void RegKey::GetValue(Result& out, String& text, const wchar_t* subkeyName) const {
  text.Clear();
  if (!_handle) {
    out = ErrorObjectNotCreated(L"RegKey::GetValue");
    return;
  }
  HKEY h = _handle;
  LONG rc = ReadText(
      [h, subkeyName](wchar_t* buf, DWORD* bytes) {
        LONG size = static_cast<LONG>(*bytes);
        // RegQueryValueW counts bytes in a signed LONG, hence the copy in and out. A null
        // subkeyName reads this key's own default value.
        LONG r = RegQueryValueW(h, subkeyName, buf, &size);
        *bytes = static_cast<DWORD>(size);
        return r;
      },
      text, true);
  FromCode(out, rc);
}

void RegKey::GetDefault(Result& out, String& text) const {
  // The default value is the value of the key itself: no subkey.
  GetValue(out, text, nullptr);
}

void RegKey::GetValueExpanded(Result& out, String& text, const wchar_t* subkeyName) const {
  text.Clear();
  RegKey subkey;
  // The temporary key closes its handle on every return. Its default value is read by
  // RegQueryValueExW because the stored type decides whether to expand.
  subkey.Open(out, *this, subkeyName, KEY_QUERY_VALUE);
  if (out.status != Result::StatusSuccess) return;
  HKEY h = subkey._handle;
  DWORD type = REG_NONE;
  LONG rc = ReadText(
      [h, &type](wchar_t* buf, DWORD* bytes) {
        return RegQueryValueExW(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf), bytes);
      },
      text, true);
  if (rc == ERROR_SUCCESS && type == REG_EXPAND_SZ && !text.IsEmpty()) {
    // The count includes the terminator: a result of 10 characters reports 11, and the length is
    // set to got - 1 = 10.
    DWORD chars = ExpandEnvironmentStringsW(text.Ptr(), nullptr, 0);
    String expanded;
    expanded.Reserve(static_cast<int>(chars) + 1);
    DWORD got = chars ? ExpandEnvironmentStringsW(text.Ptr(), expanded.Buffer(), chars + 1) : 0;
    // A count above the buffer size means the expansion grew between the two calls; the text is
    // then dropped rather than returned cut short.
    if (got == 0 || got > chars + 1) {
      rc = static_cast<LONG>(GetLastError() ? GetLastError() : ERROR_INVALID_DATA);
      text.Clear();
    } else {
      expanded.Length_Set(static_cast<int>(got) - 1);
      text.Assign(expanded.Ptr());
    }
  }
  FromCode(out, rc);
}

void RegKey::SetDefault(Result& out, const wchar_t* text) const {
  if (!_handle) {
    out = ErrorObjectNotCreated(L"RegKey::SetDefault");
    return;
  }
  if (!text) text = L"";
  // The size leaves out the terminator, unlike in SetStringValue: "abc" counts 6 bytes here and 8
  // there.
  DWORD bytes = static_cast<DWORD>(wcslen(text) * sizeof(wchar_t));
  FromCode(out, RegSetValueW(_handle, nullptr, REG_SZ, text, bytes));
}

void RegKey::GetNamedValue(Result& out, const wchar_t* valueName, String& text) const {
  text.Clear();
  if (!_handle) {
    out = ErrorObjectNotCreated(L"RegKey::GetNamedValue");
    return;
  }
  HKEY h = _handle;
  LONG rc = ReadText(
      [h, valueName](wchar_t* buf, DWORD* bytes) {
        return RegQueryValueExW(h, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), bytes);
      },
      text, false);
  FromCode(out, rc);
}

void RegKey::SetStringValue(Result& out, const wchar_t* valueName, const wchar_t* text) const {
  if (!_handle) {
    out = Result::Error();
    return;
  }
  if (!text) text = L"";
  DWORD bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
  FromCode(out, RegSetValueExW(_handle, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes));
}

void RegKey::DeleteKeyTree(Result& out, const wchar_t* subkeyName) const {
  if (!_handle) {
    out = Result::Error();
    return;
  }
  FromCode(out, static_cast<LONG>(SHDeleteKeyW(_handle, subkeyName)));
}
