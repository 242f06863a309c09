#pragma once
// A GDI+ object held by handle. Subclasses make the handle on demand and free it; a subclass whose
// DeleteHandle leaves the handle set is a programming error that ends the program.
#include "foundation/Object.h"

class GdiPlusBase : public Object {
public:
  GdiPlusBase() = default;
  GdiPlusBase(const GdiPlusBase&) = delete;
  GdiPlusBase& operator=(const GdiPlusBase&) = delete;
  // Subclasses call Destroy in their own destructors, while their DeleteHandle is still theirs.
  ~GdiPlusBase() override;

  // The handle, made first when there is none (null when it cannot be made).
  void* Handle();
  // The handle as it is, without making one.
  void* Handle_Peek() const { return _handle; }
  void Destroy();

protected:
  virtual void CreateHandle(void*& handle) { handle = nullptr; }
  virtual void DeleteHandle(void*& handle) { handle = nullptr; }

  void* _handle = nullptr;
};
