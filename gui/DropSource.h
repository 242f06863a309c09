#pragma once
// Starts OLE drags of a window: file paths or, through Window::DoDragDrop, one object of this
// program. The drop source and its data object live as long as their window; OLE's references
// are bookkeeping only.
#include <ole2.h>

#include "foundation/Object.h"
#include "foundation/Strings.h"
#include "gui/DataObject.h"

class DropSource : public Object, public IDropSource {
public:
  DropSource() = default;

  // Drags the paths as CF_HDROP; an empty list starts no drag.
  void DoDragDrop(const Strings& paths);
  // Drags one object of this program in format 0x201.
  void DoDragDropObject(const ObjectId& id);

  // Whether an object drag of this process runs now: only then is format 0x201 believed.
  static bool ObjectDragRunning();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++_comRefCount); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--_comRefCount); }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

  DataObject& Data_Get() { return _data; }

private:
  void Run();

  int _comRefCount = 0;
  DataObject _data;
};
