/*
 * Answers OLE's requests for dragged data with global memory blocks. Format selects the one kind
 * offered: GetData builds a new block from Files or Id at each call, QueryGetData checks a request
 * without building anything, and EnumFormatEtc hands out an enumerator for that format. The
 * enumerator deletes itself at its last Release, whereas a DataObject must be kept alive by its
 * holder.
 */
#include "gui/DataObject.h"

#include <shlobj.h>

#include <cstring>
#include <new>

#include "gui/ComAnswer.h"
#include "gui/Window.h"

namespace {

// Both fields are bit masks: a caller may accept several media, and HGLOBAL need only be among
// them.
bool Acceptable(const FORMATETC* format) {
  return format && (format->dwAspect & DVASPECT_CONTENT) && (format->tymed & TYMED_HGLOBAL);
}

}  // namespace

HRESULT DataObject::QueryInterface(REFIID riid, void** out) {
  return AnswerInterface(static_cast<IDataObject*>(this), riid, IID_IDataObject, out);
}

HGLOBAL DataObject::MakeFileBlock(const Strings& paths) {
  const size_t header = 20;
  size_t size = header;
  // Two bytes per UTF-16 unit and two for the NUL: one path of 10 characters gives 20 + 22 = 42.
  for (int i = 0; i < paths.Count_Get(); ++i) size += 2 * static_cast<size_t>(paths[i].Length_Get()) + 2;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + 64);
  if (!block) return nullptr;
  unsigned char* p = static_cast<unsigned char*>(GlobalLock(block));
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  // The paths start right behind the header, so pFiles is 20; fWide 1 marks them as UTF-16.
  const uint32_t header32[5] = {static_cast<uint32_t>(header), 0, 0, 0, 1};  // pFiles, pt, fNC, fWide
  std::memcpy(p, header32, sizeof(header32));
  size_t at = header;
  for (int i = 0; i < paths.Count_Get(); ++i) {
    size_t bytes = 2 * static_cast<size_t>(paths[i].Length_Get());
    std::memcpy(p + at, paths[i].Text(), bytes);
    at += bytes + 2;  // the NUL is already there
  }
  GlobalUnlock(block);
  return block;
}

HGLOBAL DataObject::MakeIdBlock(const ObjectId& id) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  // A reader must take the values in this order: id first, then serial.
  const uint32_t values[2] = {id.id, id.serial};
  std::memcpy(p, values, 8);
  GlobalUnlock(block);
  return block;
}

HRESULT DataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  return AtBoundary([&]() -> HRESULT {
    if (!Acceptable(format) || !medium) return DV_E_FORMATETC;
    HGLOBAL block = nullptr;
    if (Format == CF_HDROP && format->cfFormat == CF_HDROP) block = MakeFileBlock(Files);
    else if (Format == CF_PRIVATEFIRST + 1 && format->cfFormat == CF_PRIVATEFIRST + 1) block = MakeIdBlock(Id);
    else return DV_E_FORMATETC;
    if (!block) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    // Null makes the receiver the block's owner: ReleaseStgMedium frees it with GlobalFree.
    medium->pUnkForRelease = nullptr;
    return S_OK;
  });
}

HRESULT DataObject::QueryGetData(FORMATETC* format) {
  if (!Acceptable(format) || format->cfFormat != Format) return DV_E_FORMATETC;
  return S_OK;
}

HRESULT DataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
  if (out) out->ptd = nullptr;
  return E_NOTIMPL;
}

HRESULT DataObject::EnumFormatEtc(DWORD, IEnumFORMATETC** out) {
  if (!out) return E_POINTER;
  *out = new (std::nothrow) InEnumFormatEtc(Format);
  // The enumerator is born with one reference, which passes to the caller.
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT InEnumFormatEtc::QueryInterface(REFIID riid, void** out) {
  return AnswerInterface(static_cast<IEnumFORMATETC*>(this), riid, IID_IEnumFORMATETC, out);
}

ULONG InEnumFormatEtc::Release() {
  LONG count = InterlockedDecrement(&_refCount);
  if (count == 0) delete this;
  // Returns the local copy, since the object may be gone by now.
  return static_cast<ULONG>(count);
}

HRESULT InEnumFormatEtc::Next(ULONG count, FORMATETC* formats, ULONG* fetched) {
  if (count == 0 || !formats) return E_INVALIDARG;
  // _position is 0 until the single format has been handed out and 1 afterwards; Reset makes it
  // available again.
  if (_position > 0) {
    if (fetched) *fetched = 0;
    return S_FALSE;
  }
  _position = 1;
  formats[0] = FORMATETC{static_cast<CLIPFORMAT>(_format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  if (fetched) *fetched = 1;
  return S_OK;
}
