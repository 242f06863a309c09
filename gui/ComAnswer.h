#pragma once
// QueryInterface of the toolkit's COM objects, each answering IUnknown and one interface.
#include <objbase.h>

template <class I> HRESULT AnswerInterface(I* self, REFIID riid, REFIID own, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, own)) {
    *out = self;
    self->AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
