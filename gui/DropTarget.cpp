/*
 * Turns the OLE drop calls into DragDrop events that share one argument record. DragEnter reads
 * the dragged data into it, first as files and then as an object id; DragOver, DragLeave and Drop
 * read no data and send on what DragEnter left there. The Effect the handlers answer goes back to
 * OLE through the effect pointer.
 */
#include "gui/DropTarget.h"

#include <shellapi.h>

#include <cstring>

#include "gui/ComAnswer.h"
#include "gui/DropSource.h"
#include "gui/Window.h"

namespace {

FORMATETC FormatOf(int format) {
  return FORMATETC{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

}  // namespace

HRESULT DropTarget::QueryInterface(REFIID riid, void** out) {
  return AnswerInterface(static_cast<IDropTarget*>(this), riid, IID_IDropTarget, out);
}

bool DropTarget::ReadFiles(IDataObject* data) {
  FORMATETC format = FormatOf(DragDropArgs::FormatFiles);
  STGMEDIUM medium{};
  if (FAILED(data->GetData(&format, &medium))) return false;
  HDROP drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
  if (drop) {
    _args.Files.Clear();
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      // The returned length leaves out the terminating zero, so the spare characters make room for
      // it: a path of 20 characters gets a buffer of 30.
      UINT size = DragQueryFileW(drop, i, nullptr, 0) + 10;
      wchar_t* buffer = new wchar_t[size]();
      DragQueryFileW(drop, i, buffer, size);
      _args.Files.Add(buffer);
      delete[] buffer;
    }
    _args.Format = DragDropArgs::FormatFiles;
    GlobalUnlock(medium.hGlobal);
  }
  // Needed even when the lock failed: after a successful GetData the medium belongs to this side.
  ReleaseStgMedium(&medium);
  return drop != nullptr;
}

HRESULT DropTarget::ReadObjectId(IDataObject* data) {
  // Another program could offer the same number with any bytes behind it: the id is believed only
  // from this process's own object drag, and only from a block that holds one.
  if (!DropSource::ObjectDragRunning()) return DV_E_FORMATETC;
  FORMATETC format = FormatOf(DragDropArgs::FormatObject);
  STGMEDIUM medium{};
  HRESULT hr = data->GetData(&format, &medium);
  if (FAILED(hr)) return hr;
  hr = DV_E_FORMATETC;
  // An id is two 32-bit values, 8 bytes. GlobalSize may report more than was asked for at
  // allocation, so a larger block passes too.
  if (medium.tymed == TYMED_HGLOBAL && GlobalSize(medium.hGlobal) >= 8) {
    if (const void* p = GlobalLock(medium.hGlobal)) {
      uint32_t values[2];
      std::memcpy(values, p, 8);
      _args.Id = ObjectId(values[0], values[1]);
      _args.Format = DragDropArgs::FormatObject;
      GlobalUnlock(medium.hGlobal);
      hr = S_OK;
    }
  }
  ReleaseStgMedium(&medium);
  return hr;
}

DWORD DropTarget::Raise(int kind, POINTL point) {
  // Drops the previous answer, so a handler that sets nothing refuses the data instead of
  // repeating the effect of the last event.
  _args.Effect = 0;
  _args.Kind = kind;
  _args.X = point.x;
  _args.Y = point.y;
  DragDrop.Invoke(_args);
  return static_cast<DWORD>(_args.Effect);
}

HRESULT DropTarget::DragEnter(IDataObject* data, DWORD, POINTL point, DWORD* effect) {
  return AtBoundary([&]() -> HRESULT {
    DWORD answer = DROPEFFECT_NONE;
    HRESULT hr = S_OK;
    if (DragDrop.HasHandlers() && data) {
      // The id is tried only when no files could be read. If both fail, no event is raised and OLE
      // gets the error with no effect.
      if (!ReadFiles(data)) hr = ReadObjectId(data);
      if (SUCCEEDED(hr)) answer = Raise(DragDropArgs::DragEnter, point);
    }
    if (effect) *effect = answer;
    return hr;
  });
}

HRESULT DropTarget::DragOver(DWORD, POINTL point, DWORD* effect) {
  return AtBoundary([&]() -> HRESULT {
    DWORD answer = DragDrop.HasHandlers() ? Raise(DragDropArgs::DragOver, point) : DROPEFFECT_NONE;
    if (effect) *effect = answer;
    return S_OK;
  });
}

HRESULT DropTarget::DragLeave() {
  return AtBoundary([&]() -> HRESULT {
    // OLE gives no point here, so X, Y and Effect keep the values of the event before.
    _args.Kind = DragDropArgs::DragLeave;
    if (DragDrop.HasHandlers()) DragDrop.Invoke(_args);
    return S_OK;
  });
}

HRESULT DropTarget::Drop(IDataObject*, DWORD, POINTL point, DWORD* effect) {
  return AtBoundary([&]() -> HRESULT {
    DWORD answer = DragDrop.HasHandlers() ? Raise(DragDropArgs::Drop, point) : DROPEFFECT_NONE;
    if (effect) *effect = answer;
    return S_OK;
  });
}
