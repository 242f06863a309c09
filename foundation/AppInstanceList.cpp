#include "foundation/AppInstanceList.h"

#include <windows.h>

#include "foundation/NumberText.h"

namespace {

uint64_t SystemClock() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

String HexId(uint32_t n) {
  wchar_t buf[9];
  for (int i = 7; i >= 0; --i, n >>= 4) buf[i] = HexDigit(n);
  buf[8] = 0;
  return String(buf);
}

}  // namespace

AppInstanceList::AppInstanceList() { Draw(&SystemClock); }

AppInstanceList::AppInstanceList(Clock clock) { Draw(clock ? clock : &SystemClock); }

uint32_t AppInstanceList::IdFromTime(uint64_t fileTime) {
  uint32_t low = static_cast<uint32_t>(fileTime);
  uint32_t n = low;
  // Squaring can fall into 0, 1 or another value that stays small; after a few rounds the id is
  // made from the time's low bits with the top digit forced to 1, so it always has eight digits.
  for (int round = 0; round < 8 && n < 0x10000000u; ++round) n = n * n;
  if (n < 0x10000000u) n = 0x10000000u | (low & 0x0FFFFFFFu);
  return n;
}

bool AppInstanceList::IsRunning(const wchar_t* id) {
  if (!id || !*id) return false;
  HANDLE h = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, id);
  if (!h) return false;
  CloseHandle(h);
  return true;
}

void AppInstanceList::Draw(Clock clock) {
  // A draw whose id is taken goes again. The clock may not have moved since (its resolution can
  // be coarse), so each retry also shifts the time value by a different odd step.
  for (uint32_t attempt = 0; attempt < 100000; ++attempt) {
    uint64_t t = clock() + static_cast<uint64_t>(attempt) * 0x9E3779B1u;
    _id = IdFromTime(t);
    _instanceId = HexId(_id);
    if (IsRunning(_instanceId.Text())) continue;
    // Two copies that drew the same id at the same moment: only the one that made the mutex owns
    // it; the other finds it existing and draws again.
    if (_mutex.Create(_instanceId.Text(), true) && _mutex.Owned) return;
    _mutex.Close();
  }
  // The system refused every mutex: the copy runs without a mark, with the last id drawn.
}
