#pragma once
// CreateProcessW for the programs the tests start. Under heavy load this Wine now and then fails a
// start with ERROR_INTERNAL_ERROR: the new process ended before its start was complete, before any
// of its own code ran (seen on fresh prefixes with two test runs side by side, for the folder
// probe and for korvx). Such a start is made again, a few times; any other failure is returned as
// CreateProcessW returned it, with its error. A Unix program (a script the tests run on the host)
// starts without a process or thread handle under Wine: info comes back empty, with nothing to wait
// on or close; its end shows in a file it writes.
#include <windows.h>

namespace testsupport {

BOOL StartProcess(const wchar_t* application, wchar_t* commandLine, BOOL inheritHandles, DWORD flags,
                  const wchar_t* folder, STARTUPINFOW* startup, PROCESS_INFORMATION* info);

}  // namespace testsupport
