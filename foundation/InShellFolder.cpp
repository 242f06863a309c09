/*
 * Walks the shell's namespace: from the desktop folder a caller lists items, binds to a subfolder,
 * reads names and attributes, or gets an interface for one or more items. Methods that fill
 * another object empty it first, then check the holder and any items passed in, and only then call
 * the shell. Interface pointers and item lists that the shell returns are handed to the receiving
 * holder, which owns them from then on. Each outcome ends up in the Result, with failing HRESULTs
 * going through ResultFromHResult.
 */
#include "foundation/InShellFolder.h"

#include <vector>

#include "foundation/ShellOrdinals.h"

namespace {

// Sets out only on failure, so a caller that goes on must still set it itself.
bool CheckFolder(Result& out, const InShellFolder& folder, const wchar_t* method) {
  if (folder.IsEmpty()) {
    out = ErrorObjectNotCreated(method);
    return false;
  }
  return true;
}

bool CheckItem(Result& out, const ItemIdList& item, const wchar_t* method) {
  if (item.IsEmpty()) {
    out = ErrorInvalidArg(method);
    return false;
  }
  return true;
}

// The 8-bit text up to its zero, never past maxBytes.
void AnsiToText(const char* ansi, int maxBytes, String& text) {
  // The 8-bit text may fill its space without a closing zero, so the length is bounded before the
  // conversion.
  int length = 0;
  while (length < maxBytes && ansi[length]) ++length;
  text.AssignAnsi(ansi, length);
}

}  // namespace

void StrRetToText(STRRET& value, LPCITEMIDLIST item, String& text) {
  text.Clear();
  switch (value.uType) {
    case STRRET_WSTR:
      if (value.pOleStr) {
        text.Assign(value.pOleStr);
        CoTaskMemFree(value.pOleStr);
        // The pointer is cleared after the free, so a second call on the same record cannot free
        // the text twice.
        value.pOleStr = nullptr;
      }
      break;
    case STRRET_CSTR:
      AnsiToText(value.cStr, static_cast<int>(sizeof(value.cStr)), text);
      break;
    case STRRET_OFFSET:
      if (item) {
        // The text lies inside the item's own bytes: never read past them.
        const char* base = reinterpret_cast<const char*>(item);
        UINT offset = value.uOffset;
        // The item's cb counts the bytes of its first entry, the size field included. With cb 20
        // and offset 4, at most 16 bytes are read; an offset of 20 or more leaves the text empty.
        UINT size = reinterpret_cast<const SHITEMID*>(item)->cb;
        if (offset < size) AnsiToText(base + offset, static_cast<int>(size - offset), text);
      }
      break;
    default:
      break;
  }
}

void InEnumIDList::Reset(Result& out) {
  if (!_interface) {
    out = ErrorObjectNotCreated(L"InEnumIDList::Reset");
    return;
  }
  ResultFromHResult(out, Get()->Reset());
}

void InEnumIDList::Next(Result& out, ItemIdList& item) {
  item.Free();
  if (!_interface) {
    out = ErrorObjectNotCreated(L"InEnumIDList::Next");
    return;
  }
  LPITEMIDLIST next = nullptr;
  ULONG fetched = 0;
  HRESULT hr = Get()->Next(1, &next, &fetched);
  // S_FALSE passes SUCCEEDED, so the end must be tested before success. A success code without a
  // list counts as the end too, so a loop that runs until the end cannot spin on empty items.
  if (hr == S_FALSE || (SUCCEEDED(hr) && (!next || fetched == 0))) {
    // Attaching and then freeing disposes of a list that came back along with the end code; the
    // failure branch below does the same.
    item.Attach(next);
    item.Free();
    out = Result::End();
    return;
  }
  if (FAILED(hr)) {
    item.Attach(next);
    item.Free();
    ResultFromHResult(out, hr);
    return;
  }
  item.Attach(next);
  out = Result::Success();
}

void InShellFolder::GetDesktopFolder(Result& out) {
  Release();
  IShellFolder* desktop = nullptr;
  HRESULT hr = SHGetDesktopFolder(&desktop);
  if (FAILED(hr) || !desktop) {
    // A success code without a folder becomes E_FAIL, because ResultFromHResult would report it as
    // success.
    ResultFromHResult(out, FAILED(hr) ? hr : E_FAIL);
    return;
  }
  _interface = desktop;
  out = Result::Success();
}

void InShellFolder::EnumObjects(Result& out, InEnumIDList& items, SHCONTF flags) {
  items.Release();
  if (!CheckFolder(out, *this, L"InShellFolder::EnumObjects")) return;
  IEnumIDList* e = nullptr;
  HRESULT hr = Get()->EnumObjects(nullptr, flags, &e);
  if (FAILED(hr)) {
    ResultFromHResult(out, hr);
    return;
  }
  // Success without an enumerator (S_FALSE): the folder has nothing to list; the empty holder
  // ends the walk at once.
  items.Attach(e);
  out = Result::Success();
}

void InShellFolder::BindToObject(Result& out, const ItemIdList& item, InShellFolder& folder) {
  // The output is emptied before this folder is checked, so it must be a different holder: passing
  // this one would empty it and fail the call.
  folder.Release();
  if (!CheckFolder(out, *this, L"InShellFolder::BindToObject")) return;
  if (!CheckItem(out, item, L"InShellFolder::BindToObject")) return;
  void* p = nullptr;
  HRESULT hr = Get()->BindToObject(item.Get(), nullptr, IID_IShellFolder, &p);
  if (FAILED(hr) || !p) {
    ResultFromHResult(out, FAILED(hr) ? hr : E_FAIL);
    return;
  }
  folder.Attach(static_cast<IUnknown*>(p));
  out = Result::Success();
}

void InShellFolder::GetDisplayNameOf(Result& out, const ItemIdList& item, SHGDNF flags, String& text) {
  text.Clear();
  if (!CheckFolder(out, *this, L"InShellFolder::GetDisplayNameOf")) return;
  if (!CheckItem(out, item, L"InShellFolder::GetDisplayNameOf")) return;
  STRRET value;
  // Zeroed, the record reads as STRRET_WSTR with a null pointer, so the failure path below finds
  // nothing to free unless the shell filled it in.
  ZeroMemory(&value, sizeof value);
  HRESULT hr = Get()->GetDisplayNameOf(item.Get(), flags, &value);
  if (FAILED(hr)) {
    if (value.uType == STRRET_WSTR && value.pOleStr) CoTaskMemFree(value.pOleStr);
    ResultFromHResult(out, hr);
    return;
  }
  StrRetToText(value, item.Get(), text);
  out = Result::Success();
}

void InShellFolder::GetAttributesOf(Result& out, const ItemIdList& item, SFGAOF& attributes) {
  if (!CheckFolder(out, *this, L"InShellFolder::GetAttributesOf") ||
      !CheckItem(out, item, L"InShellFolder::GetAttributesOf")) {
    // The bits asked for must not stay behind, or the caller would take them for attributes that
    // hold.
    attributes = 0;
    return;
  }
  LPCITEMIDLIST items[1] = {item.Get()};
  HRESULT hr = Get()->GetAttributesOf(1, items, &attributes);
  if (FAILED(hr)) attributes = 0;
  ResultFromHResult(out, hr);
}

void InShellFolder::GetUIObjectOf(Result& out, const ItemIdList& item, InExtractIcon& extractor) {
  extractor.Release();
  if (!CheckFolder(out, *this, L"InShellFolder::GetUIObjectOf")) return;
  if (!CheckItem(out, item, L"InShellFolder::GetUIObjectOf")) return;
  LPCITEMIDLIST items[1] = {item.Get()};
  void* p = nullptr;
  HRESULT hr = Get()->GetUIObjectOf(nullptr, 1, items, IID_IExtractIconW, nullptr, &p);
  if (FAILED(hr) || !p) {
    ResultFromHResult(out, FAILED(hr) ? hr : E_FAIL);
    return;
  }
  extractor.Attach(static_cast<IUnknown*>(p));
  out = Result::Success();
}

void InShellFolder::GetUIObjectOf(Result& out, const ItemIdListArray& items, InUnknown& object) {
  object.Release();
  if (!CheckFolder(out, *this, L"InShellFolder::GetUIObjectOf")) return;
  int count = items.Count_Get();
  if (count == 0) {
    out = ErrorInvalidArg(L"InShellFolder::GetUIObjectOf");
    return;
  }
  std::vector<LPCITEMIDLIST> lists;
  for (int i = 0; i < count; ++i) {
    // One empty list rejects the whole call before the shell sees any of the items.
    if (items[i].IsEmpty()) {
      out = ErrorInvalidArg(L"InShellFolder::GetUIObjectOf");
      return;
    }
    lists.push_back(items[i].Get());
  }
  void* p = nullptr;
  // The id of the receiving holder chooses the interface, so the returned pointer matches the type
  // that holder casts to. The raw list pointers are borrowed from items for the length of the
  // call.
  HRESULT hr = Get()->GetUIObjectOf(nullptr, static_cast<UINT>(count), lists.data(), object.Iid.Value, nullptr, &p);
  if (FAILED(hr) || !p) {
    ResultFromHResult(out, FAILED(hr) ? hr : E_FAIL);
    return;
  }
  object.Attach(static_cast<IUnknown*>(p));
  out = Result::Success();
}

void InShellFolder::ParseDisplayName(Result& out, const wchar_t* name, ItemIdList& item) {
  item.Free();
  if (!CheckFolder(out, *this, L"InShellFolder::ParseDisplayName")) return;
  // The shell may write into the name: it gets a copy.
  String copy(name);
  copy.Reserve(copy.Length_Get() + 1);
  // An empty name still needs a writable, zero-terminated buffer to pass to the shell.
  wchar_t empty[1] = {0};
  wchar_t* text = copy.IsEmpty() ? empty : copy.Buffer();
  LPITEMIDLIST list = nullptr;
  HRESULT hr = Get()->ParseDisplayName(nullptr, nullptr, text, nullptr, &list, nullptr);
  if (FAILED(hr) || !list) {
    // A list that came with a failure code is freed here, as item never takes it over.
    if (list) ShellOrdinals::SHFree(list);
    ResultFromHResult(out, FAILED(hr) ? hr : E_FAIL);
    return;
  }
  item.Attach(list);
  out = Result::Success();
}
