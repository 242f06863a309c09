// Shell links through IShellLinkW and IPersistFile. The first failing call ends the work; its
// HRESULT is turned into the result, so a failure never reads as success even when the object
// left no last error.
#include <windows.h>
#include <shlobj.h>

#include "foundation/FileSystem.h"

namespace {

// A COM interface pointer released at the end of its scope.
template <class I> class ComRef {
public:
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() {
    if (_p) _p->Release();
  }
  I** Out() { return &_p; }
  I* operator->() const { return _p; }

private:
  I* _p = nullptr;
};

void FromHresult(Result& out, HRESULT hr) {
  DWORD code = HRESULT_FACILITY(hr) == FACILITY_WIN32 ? HRESULT_CODE(hr) : static_cast<DWORD>(hr);
  out.FromLastErrorOr(code ? code : ERROR_GEN_FAILURE);
}

}  // namespace

void FileSystem::CreateShortcut(Result& out, const wchar_t* linkPath, const wchar_t* target, const wchar_t* workingFolder,
                                const wchar_t* arguments, uint16_t hotkey, int showCommand, const wchar_t* iconPath,
                                int iconIndex) {
  ComRef<IShellLinkW> link;
  HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.Out()));
  if (SUCCEEDED(hr)) hr = link->SetPath(target ? target : L"");
  if (SUCCEEDED(hr)) hr = link->SetArguments(arguments ? arguments : L"");
  if (SUCCEEDED(hr)) hr = link->SetWorkingDirectory(workingFolder ? workingFolder : L"");
  if (SUCCEEDED(hr)) hr = link->SetIconLocation(iconPath ? iconPath : L"", iconIndex);
  if (SUCCEEDED(hr)) hr = link->SetHotkey(hotkey);
  if (SUCCEEDED(hr)) hr = link->SetShowCmd(showCommand);
  ComRef<IPersistFile> file;
  if (SUCCEEDED(hr)) hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out()));
  if (SUCCEEDED(hr)) hr = file->Save(linkPath, TRUE);
  if (SUCCEEDED(hr)) out = Result::Success();
  else FromHresult(out, hr);
}
