#pragma once
// The fixed date and time patterns offered where a name is built from a date or a time, in the
// order they are shown.
#include "foundation/Singleton.h"
#include "foundation/Strings.h"

class DateTimeManager : public ObjectSingleton<DateTimeManager> {
public:
  DateTimeManager();

  int Count_Get() const { return _patterns.Count_Get(); }
  // The pattern at index; an index outside the list throws ExceptionOutOfRange.
  const String& operator[](int index) const { return _patterns[index]; }
  const Strings& Patterns_Get() const { return _patterns; }

private:
  Strings _patterns;
};
