// A program that stays running until the named event of its argument is set (at most a minute):
// the process the setup's checks look for, copied where a test needs it.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HANDLE stop = OpenEventW(SYNCHRONIZE, FALSE, argv[1]);
  if (!stop) return 3;
  DWORD rc = WaitForSingleObject(stop, 60000);
  CloseHandle(stop);
  return rc == WAIT_OBJECT_0 ? 0 : 1;
}
