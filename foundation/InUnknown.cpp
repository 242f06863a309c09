/*
 * Manages the single reference a holder owns and fills holders through QueryInterface or
 * CoCreateInstance. Both return a pointer that is already counted, so it is stored without another
 * AddRef. ResultFromHResult is the common way from a COM status to a Result.
 */
#include "foundation/InUnknown.h"

#include <cstdio>

void InUnknown::Release() {
  IUnknown* old = _interface;
  // The holder is emptied before the release, so code run by the object's destruction finds no
  // dying pointer in it.
  _interface = nullptr;
  if (old) old->Release();
}

void InUnknown::Attach(IUnknown* p) {
  if (p == _interface) {
    if (p) p->Release();  // the holder already owns one reference to it
    return;
  }
  Release();
  _interface = p;
}

void InUnknown::CloneTo(Result& out, const InUnknown& source, InUnknown& target) {
  // Source and target must be different holders, since emptying the target first would also empty
  // the source.
  target.Release();
  if (source.Iid != target.Iid) {
    out = Result(L"InUnknown::CloneTo: Guids are different");
    return;
  }
  if (!source._interface) {
    out = ErrorNoInterface();
    return;
  }
  void* p = nullptr;
  HRESULT hr = source._interface->QueryInterface(target.Iid.Value, &p);
  if (FAILED(hr) || !p) {
    if (p) static_cast<IUnknown*>(p)->Release();
    // Success without a pointer is turned into E_NOINTERFACE, so that it is reported as an error.
    ResultFromHResult(out, FAILED(hr) ? hr : E_NOINTERFACE);
    return;
  }
  target._interface = static_cast<IUnknown*>(p);
  out = Result::Success();
}

void InUnknown::QueryInterface(Result& out, InUnknown* target) const {
  if (!target) {
    out = ErrorInvalidArg(L"InUnknown::QueryInterface");
    return;
  }
  target->Release();
  if (!_interface) {
    out = ErrorObjectNotCreated(L"InUnknown::QueryInterface");
    return;
  }
  void* p = nullptr;
  HRESULT hr = _interface->QueryInterface(target->Iid.Value, &p);
  if (FAILED(hr) || !p) {
    ResultFromHResult(out, FAILED(hr) ? hr : E_NOINTERFACE);
    return;
  }
  target->_interface = static_cast<IUnknown*>(p);
  out = Result::Success();
}

void InUnknown::CreateComInstance(const GUID& classId, Result& out, InUnknown& target) {
  target.Release();
  void* p = nullptr;
  // COM must already be initialised on the calling thread, or this fails.
  HRESULT hr = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, target.Iid.Value, &p);
  if (FAILED(hr) || !p) {
    ResultFromHResult(out, FAILED(hr) ? hr : E_NOINTERFACE);
    return;
  }
  target._interface = static_cast<IUnknown*>(p);
  out = Result::Success();
}

void ResultFromHResult(Result& out, HRESULT hr) {
  if (SUCCEEDED(hr)) {
    out = Result::Success();
    return;
  }
  out.FromWin32Error(static_cast<DWORD>(hr));
  // The system's text is kept if there is one; otherwise the code is written out, so E_FAIL would
  // read "HRESULT 0x80004005".
  if (out.reasons.Count_Get() > 0 && !out.reasons[0]->text.IsEmpty()) return;
  wchar_t text[32];
  swprintf(text, 32, L"HRESULT 0x%08lX", static_cast<unsigned long>(hr));
  out = Result(text);
}
