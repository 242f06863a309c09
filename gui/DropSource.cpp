#include "gui/DropSource.h"

#include "gui/ComAnswer.h"
#include "gui/DragDropArgs.h"

namespace {

// Object drags run on the GUI thread only and do not nest.
int objectDrags = 0;

}  // namespace

HRESULT DropSource::QueryInterface(REFIID riid, void** out) {
  return AnswerInterface(static_cast<IDropSource*>(this), riid, IID_IDropSource, out);
}

HRESULT DropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
  if (escapePressed == 1) return DRAGDROP_S_CANCEL;
  return (keyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

void DropSource::DoDragDrop(const Strings& paths) {
  _data.Format = DragDropArgs::FormatFiles;
  _data.Files.Clear();
  if (paths.Count_Get() == 0) return;
  _data.Files.Assign(paths);
  Run();
}

void DropSource::DoDragDropObject(const ObjectId& id) {
  _data.Format = DragDropArgs::FormatObject;
  _data.Id = id;
  _data.Files.Clear();
  ++objectDrags;
  Run();
  --objectDrags;
}

bool DropSource::ObjectDragRunning() { return objectDrags > 0; }

void DropSource::Run() {
  // The source may go while OLE runs its loop (its window destroyed by a drop handler): a
  // reference keeps it until the loop ends.
  AddRef();
  HeapedObjectBase::AddRef();
  DWORD effect = 0;
  ::DoDragDrop(&_data, this, static_cast<DWORD>(-1), &effect);
  HeapedObjectBase::ReleaseRef();
  Release();
}
