#pragma once
// Every pen, brush, font, bitmap and region the toolkit draws with is a GdiObject that owns or
// borrows one GDI handle. The handle is made lazily from the object's description and dropped when
// the description changes. GdiHandleMap maps each held handle back to its object, so that the
// handle SelectObject hands back turns into the object that put it there.
//
// GdiObjects are known by address (the registry holds their address): they are never copied by
// bytes or kept in containers that move them.
#include <windows.h>

#include <cstdint>

class GdiObject {
public:
  // kind: OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP or OBJ_REGION.
  explicit GdiObject(int kind);
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  virtual ~GdiObject();

  // The handle, made from the description when none is held; null when it cannot be made.
  HGDIOBJ GetHandle();
  // Borrows handle: it is never deleted by this object.
  void Attach(HGDIOBJ handle);
  // Takes ownership of handle.
  void SetHandle(HGDIOBJ handle);
  // Drops the handle: deletes it when owned, only forgets it when borrowed.
  void Release();

  HGDIOBJ Handle_Get() const { return _handle; }
  bool Borrowed_Get() const { return _borrowed; }
  int Kind_Get() const { return _kind; }

protected:
  // The setter rule of every description field: an equal value changes nothing; another is stored
  // and the handle dropped, so the next GetHandle makes a fresh one.
  template <class V> void SetDescription(V& field, const V& value) {
    if (field == value) return;
    field = value;
    Release();
  }
  // Makes a new handle from the description; null when the object has no description.
  virtual void CreateHandle(HGDIOBJ& out) { out = nullptr; }
  // After a handle was set or attached.
  virtual void OnHandleAttached() {}
  // Deletes an owned handle.
  virtual void DeleteHandle(HGDIOBJ handle) { DeleteObject(handle); }

private:
  HGDIOBJ _handle = nullptr;
  bool _borrowed = false;
  int _kind;
};

// The process-wide map from GDI handles to the objects holding them. It never owns the objects.
// Safe from any thread; made by the first GdiObject and kept to the end of the process.
class GdiHandleMap {
public:
  // Handles are pointer-sized: a key cut to 32 bits would let two handles meet on x64.
  typedef uintptr_t Key;
  static_assert(sizeof(Key) == sizeof(HGDIOBJ), "GDI handle keys are pointer-sized");

  static void Add(HGDIOBJ handle, GdiObject* object);
  static void Remove(HGDIOBJ handle);
  // The object holding handle; null when none or before any GdiObject was made.
  static GdiObject* Find(HGDIOBJ handle);
  // Entries held now, for leak checks.
  static int Count_Get();
  // Whether the map exists yet.
  static bool Exists();

private:
  friend class GdiObject;
  static void Create();
};
