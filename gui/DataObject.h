#pragma once
// The data a drag offers: a list of file paths as CF_HDROP or one object of this program, by its
// ObjectId, in the private format 0x201. It lives inside its DropSource; OLE's references are
// bookkeeping only and never free it.
#include <ole2.h>

#include "foundation/Object.h"
#include "foundation/Strings.h"

class DataObject : public IDataObject {
public:
  DataObject() = default;
  DataObject(const DataObject&) = delete;
  DataObject& operator=(const DataObject&) = delete;
  virtual ~DataObject() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++_refCount); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--_refCount); }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

  // CF_HDROP block of paths: the DROPFILES header, wide paths each with its NUL, one more NUL,
  // and 64 spare zero bytes. Null when the block cannot be made.
  static HGLOBAL MakeFileBlock(const Strings& paths);
  // The 8-byte block of an object id.
  static HGLOBAL MakeIdBlock(const ObjectId& id);

  int Format = CF_HDROP;
  Strings Files;
  ObjectId Id;

private:
  int _refCount = 0;
};

// Lists the one format of a DataObject.
class InEnumFormatEtc : public IEnumFORMATETC {
public:
  explicit InEnumFormatEtc(int format) : _format(format) {}
  virtual ~InEnumFormatEtc() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&_refCount)); }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Reset() override {
    _position = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }

private:
  int _format;
  unsigned _position = 0;
  LONG _refCount = 1;
};
