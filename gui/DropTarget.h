#pragma once
// A window's OLE drop target: every OLE call becomes one DragDropArgs event. The data is read once
// at DragEnter; Drop hands on what was read then.
#include <ole2.h>

#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"
#include "gui/DragDropArgs.h"

class DropTarget : public Object, public IDropTarget {
public:
  DropTarget() : DragDrop(this) {}

  MultiDelegate<DragDropArgs> DragDrop;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++_comRefCount); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--_comRefCount); }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

  DragDropArgs& Args_Get() { return _args; }

private:
  bool ReadFiles(IDataObject* data);
  HRESULT ReadObjectId(IDataObject* data);
  // Raises one event of kind at point; the effect a handler answered.
  DWORD Raise(int kind, POINTL point);

  int _comRefCount = 1;
  DragDropArgs _args;
};
