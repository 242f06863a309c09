#pragma once
// The least form of a service whose own class comes with a later part of the program: it owns
// nothing and answers nothing, so its slot is filled in the fixed order and the services after
// it find the order they expect.
#include "foundation/Object.h"
#include "foundation/String.h"

class ServiceStandIn : public Object {
public:
  explicit ServiceStandIn(const wchar_t* name) : _name(name) {}
  ~ServiceStandIn() override { DisposeOnce(); }
  const String& Name_Get() const { return _name; }

private:
  String _name;
};
