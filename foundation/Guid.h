#pragma once
// A 128-bit COM identifier, read from its usual text form.
#include <windows.h>

class Guid {
public:
  Guid() { ZeroMemory(&Value, sizeof(Value)); }
  explicit Guid(const GUID& value) : Value(value) {}
  virtual ~Guid() = default;

  // Reads "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", bare or in braces. Any other text leaves the
  // zero GUID and answers false.
  bool Parse(const wchar_t* text);

  bool operator==(const Guid& o) const { return IsEqualGUID(Value, o.Value) != 0; }
  bool operator!=(const Guid& o) const { return !(*this == o); }

  GUID Value;
};
