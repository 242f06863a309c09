#pragma once
// Every running copy of the program draws an instance id (eight uppercase hexadecimal digits) and
// holds a named mutex of that name for as long as it runs, so any copy can tell whether the owner
// of an id is still alive.
#include <cstdint>

#include "foundation/Mutex.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

class AppInstanceList : public ObjectSingleton<AppInstanceList> {
public:
  // The current time as a FILETIME value (100 ns since 1601, UTC); tests hand in their own.
  typedef uint64_t (*Clock)();

  AppInstanceList();
  explicit AppInstanceList(Clock clock);

  // A mutex of that name exists: the copy that drew the id is still running.
  static bool IsRunning(const wchar_t* id);
  // The id number drawn from a time value: its low 32 bits, squared until they reach 0x10000000.
  static uint32_t IdFromTime(uint64_t fileTime);

  uint32_t Id_Get() const { return _id; }
  const String& InstanceId_Get() const { return _instanceId; }

private:
  void Draw(Clock clock);

  uint32_t _id = 0;
  String _instanceId;
  Mutex _mutex;
};
