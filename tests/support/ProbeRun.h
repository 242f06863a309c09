#pragma once
// Runs the folderprobe test driver as a child process and collects its output. The driver is
// found beside the test program or in the folder tests' build folder next to it.
#include <windows.h>

#include <string>
#include <vector>

struct ProbeRun {
  DWORD exitCode = 0xFFFFFFFF;
  std::string out;
  std::string err;
};

ProbeRun RunProbe(const std::vector<std::wstring>& args);
// The same with a driver at another place (a copy without its libraries, say).
ProbeRun RunProbeAt(const std::wstring& exe, const std::vector<std::wstring>& args);
// Runs several at once (each its own process) and returns their runs in order.
std::vector<ProbeRun> RunProbes(const std::vector<std::vector<std::wstring>>& commands);
// The lines of a listing, each split at its tabs.
std::vector<std::vector<std::string>> ProbeLines(const std::string& text);
