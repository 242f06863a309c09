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

// An entry of an archive as the folder model shows it: its path of shown names below the archive
// ("\" between them) and the data it must copy out with.
struct ShownEntry {
  std::wstring path;
  std::string data;
};
// Checks through folderprobe that every folder of the archive that the table reaches lists each
// of its names exactly once and nothing else (letter case ignored, as Windows compares names),
// and that every entry of the table copies out (into outDir) with its own data.
void ExpectArchiveShows(const std::wstring& archive, const std::vector<ShownEntry>& entries, const std::wstring& outDir);
