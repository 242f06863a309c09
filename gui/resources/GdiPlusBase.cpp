#include "gui/resources/GdiPlusBase.h"

#include "foundation/Exception.h"

GdiPlusBase::~GdiPlusBase() {
  // By now only the base's DeleteHandle is left; subclasses have destroyed their handles.
  _handle = nullptr;
}

void* GdiPlusBase::Handle() {
  if (!_handle) CreateHandle(_handle);
  return _handle;
}

void GdiPlusBase::Destroy() {
  if (!_handle) return;
  DeleteHandle(_handle);
  if (_handle) throw Exception(L"GdiPlusBase::Destroy(): Handle must be deleted");
}
