#pragma once
// Saved lists of children (layouts, tool groups) are read into the objects that exist, in order:
// the child at each place is reused and more are added at the end; the caller then trims the
// surplus from the end, never below one.
#include "foundation/Object.h"
#include "foundation/XmlNode.h"

// Reads each element named name below parent into the owner's child at its place; answers how
// many were read, -1 when the owner went during the reading.
template <class Child, class Owner>
int ReadReusing(Owner* owner, XmlNode* parent, const wchar_t* name, Child* (Owner::*item)(int) const,
                Child* (Owner::*add)(int)) {
  ObjectId self = owner->ObjectId_Get();
  int read = 0;
  for (int i = 0; i < parent->children.Count_Get(); ++i) {
    XmlNode* node = parent->children[i];
    if (!node->name.Equals(name)) continue;
    Child* child = read < owner->Count_Get() ? (owner->*item)(read) : (owner->*add)(owner->Count_Get());
    if (!ObjectIndex::Find(self)) return -1;
    if (!child) continue;
    child->ReadXml(node);
    if (!ObjectIndex::Find(self)) return -1;
    ++read;
  }
  return read;
}

// Removes children from the end until read of them (at least one) are left.
template <class Owner> void TrimAfterReading(Owner* owner, int read, void (Owner::*remove)(int)) {
  ObjectId self = owner->ObjectId_Get();
  int keep = read > 1 ? read : 1;
  while (ObjectIndex::Find(self) && owner->Count_Get() > keep) (owner->*remove)(owner->Count_Get() - 1);
}
