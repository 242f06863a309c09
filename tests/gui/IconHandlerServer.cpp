// A minimal in-process icon handler for the file-type tests: a COM class whose IExtractIconW
// names icon 4 of the system's shell32.dll and extracts it. Registered by the tests themselves.
#include <windows.h>
#include <shlobj.h>

#include <cwchar>

namespace {

// The number of living Handler objects, raised in CreateInstance and lowered by the last Release;
// DllCanUnloadNow reads it.
long objects = 0;

class Handler : public IExtractIconW {
public:
  virtual ~Handler() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IExtractIconW)) {
      *out = static_cast<IExtractIconW*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&_refs); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local because the member is gone after delete this.
    long n = InterlockedDecrement(&_refs);
    if (n == 0) {
      InterlockedDecrement(&objects);
      delete this;
    }
    return n;
  }
  HRESULT STDMETHODCALLTYPE GetIconLocation(UINT, LPWSTR file, UINT size, int* index, UINT* flags) override {
    wchar_t path[MAX_PATH];
    GetSystemDirectoryW(path, MAX_PATH);
    wcscat(path, L"\\shell32.dll");
    // The buffer also needs room for the terminator, so a path of exactly size characters is
    // refused.
    if (wcslen(path) >= size) return E_FAIL;
    wcscpy(file, path);
    *index = 4;
    *flags = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Extract(LPCWSTR file, UINT index, HICON* big, HICON* small, UINT) override {
    // ExtractIconExW returns 0 or UINT_MAX when it gives nothing; the outputs are then cleared so
    // that the caller finds no stale handles.
    UINT got = ExtractIconExW(file, static_cast<int>(index), big, small, 1);
    if (got != 0 && got != UINT_MAX) return S_OK;
    if (big) *big = nullptr;
    if (small) *small = nullptr;
    return E_FAIL;
  }

private:
  // Starts at one: the creator holds the first reference and must release it.
  long _refs = 1;
};

// One static object that is not freed by counting, so AddRef and Release return fixed numbers and
// QueryInterface adds no reference.
class Factory : public IClassFactory {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    Handler* handler = new Handler();
    // Raised before the query, because Release lowers it again if the query fails. On success the
    // count goes from 1 to 2 and back to 1, which belongs to the caller; on failure Release
    // deletes the handler.
    InterlockedIncrement(&objects);
    HRESULT hr = handler->QueryInterface(iid, out);
    handler->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory factory;

}  // namespace

// The class id is not looked at: each one gets the same factory.
extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID, REFIID iid, void** out) { return factory.QueryInterface(iid, out); }
extern "C" HRESULT WINAPI DllCanUnloadNow() { return objects == 0 ? S_OK : S_FALSE; }
