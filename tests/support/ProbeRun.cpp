/*
 * Starts child processes with both output streams redirected into pipes, gathers their text and
 * exit codes, and checks an archive's listings and contents with them. The Run functions all end
 * in RunAll, which calls Start for a batch of commands and then Finish for the same batch, while
 * drain threads append to the ProbeRun strings in between. ExpectArchiveShows puts its listings
 * and copies into one command list and relies on the runs coming back in that order.
 */
#include "support/ProbeRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>
#include <sstream>

#include "support/Sandbox.h"
#include "support/StartProcess.h"

namespace {

// The program's own folder is tried first, then a sibling of it: for S:\b\gui\t.exe the fallback
// is S:\b\folders\folderprobe.exe. The fallback is not looked up, so a missing driver only shows
// as a failed start.
std::wstring ProbePath() {
  wchar_t self[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, n);
  path = path.substr(0, path.find_last_of(L'\\'));
  std::wstring beside = path + L"\\folderprobe.exe";
  if (GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES) return beside;
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"folders\\folderprobe.exe";
}

// Drains one pipe on its own thread, so a child that fills the other pipe never blocks.
DWORD WINAPI Drain(void* param) {
  auto* job = static_cast<std::pair<HANDLE, std::string*>*>(param);
  char buf[4096];
  // The loop ends when ReadFile fails, which it does once each write handle of the pipe is closed
  // and the data is read.
  DWORD got = 0;
  while (ReadFile(job->first, buf, sizeof buf, &got, nullptr) && got > 0) job->second->append(buf, got);
  return 0;
}

struct Child {
  PROCESS_INFORMATION pi = {};
  HANDLE outRead = nullptr, errRead = nullptr;
  HANDLE threads[2] = {nullptr, nullptr};
  std::pair<HANDLE, std::string*> outJob, errJob;
  bool started = false;
  DWORD startError = 0;
};

void Start(Child& child, ProbeRun& run, const std::wstring& exe, const std::vector<std::wstring>& args) {
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE outWrite, errWrite;
  CreatePipe(&child.outRead, &outWrite, &sa, 0);
  CreatePipe(&child.errRead, &errWrite, &sa, 0);
  // The pipes are created inheritable for the sake of the write ends; the read ends stay with this
  // process.
  SetHandleInformation(child.outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(child.errRead, HANDLE_FLAG_INHERIT, 0);
  std::wstring command = L"\"" + exe + L"\"";
  for (const std::wstring& a : args) command += L" \"" + a + L"\"";
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = outWrite;
  si.hStdError = errWrite;
  std::vector<wchar_t> line(command.begin(), command.end());
  line.push_back(0);
  child.started = testsupport::StartProcess(nullptr, line.data(), TRUE, 0, nullptr, &si, &child.pi) != FALSE;
  // Taken at once, before the CloseHandle calls below can change the last error.
  if (!child.started) child.startError = GetLastError();
  // While this process holds a write handle, the drain threads would never see the end of the
  // pipe. Closing them here also keeps the next child of the batch from inheriting them.
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  child.outJob = {child.outRead, &run.out};
  child.errJob = {child.errRead, &run.err};
  if (!child.started) return;
  child.threads[0] = CreateThread(nullptr, 0, Drain, &child.outJob, 0, nullptr);
  child.threads[1] = CreateThread(nullptr, 0, Drain, &child.errJob, 0, nullptr);
}

// The drains are waited for after the process, so that out and err are complete when the run is
// read. A child that never started has no threads or process handles; its exitCode keeps the
// initial 0xFFFFFFFF.
void Finish(Child& child, ProbeRun& run) {
  if (child.started) {
    WaitForSingleObject(child.pi.hProcess, 120000);
    WaitForMultipleObjects(2, child.threads, TRUE, 120000);
    CloseHandle(child.threads[0]);
    CloseHandle(child.threads[1]);
    GetExitCodeProcess(child.pi.hProcess, &run.exitCode);
    CloseHandle(child.pi.hProcess);
    CloseHandle(child.pi.hThread);
  }
  CloseHandle(child.outRead);
  CloseHandle(child.errRead);
}

// Runs the commands side by side, a few at a time: a test that starts dozens of programs at once
// on a loaded machine saw Wine refuse to start one.
std::vector<ProbeRun> RunAll(const std::wstring& exe, const std::vector<std::vector<std::wstring>>& commands) {
  const size_t batch = 6;
  // Both vectors get their full size before the first Start, because the drain threads hold
  // pointers into their elements; growing one would move them.
  std::vector<ProbeRun> runs(commands.size());
  std::vector<Child> children(commands.size());
  // 14 commands run as 0 to 5, 6 to 11 and 12 to 13, each batch finished before the next starts.
  for (size_t first = 0; first < commands.size(); first += batch) {
    size_t end = std::min(commands.size(), first + batch);
    for (size_t i = first; i < end; ++i) Start(children[i], runs[i], exe, commands[i]);
    for (size_t i = first; i < end; ++i) {
      Finish(children[i], runs[i]);
      if (!children[i].started) ADD_FAILURE() << "folderprobe did not start, error " << children[i].startError;
    }
  }
  return runs;
}

}  // namespace

std::vector<ProbeRun> RunProbes(const std::vector<std::vector<std::wstring>>& commands) {
  return RunAll(ProbePath(), commands);
}

ProbeRun RunProbe(const std::vector<std::wstring>& args) { return RunProbes({args})[0]; }

ProbeRun RunProbeAt(const std::wstring& exe, const std::vector<std::wstring>& args) { return RunAll(exe, {args})[0]; }

// Empty fields between two tabs are kept, but a tab at the end of a line adds none. An empty line
// gives a row without fields.
std::vector<std::vector<std::string>> ProbeLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream f(line);
    std::string field;
    while (std::getline(f, field, '\t')) fields.push_back(field);
    lines.push_back(fields);
  }
  return lines;
}

namespace {

std::string Utf8Of(const std::wstring& text) {
  // With length -1 the count includes the closing zero: "abc" gives n = 4 and a string of 3. Empty
  // text (1) and a failed conversion (0) both give an empty string.
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 1 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
  return out;
}

}  // namespace

void ExpectArchiveShows(const std::wstring& archive, const std::vector<ShownEntry>& entries, const std::wstring& outDir) {
  auto folded = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
  };
  // Each folder on the way to an entry, with the names it must show.
  std::map<std::wstring, std::set<std::string>> folders;
  // The entry a\b.txt adds A to the names of the root (key "") and B.TXT to those of a. The keys
  // keep their letter case, so entries of one folder must spell its path alike.
  for (const ShownEntry& entry : entries) {
    std::wstring folder;
    size_t start = 0;
    for (;;) {
      size_t slash = entry.path.find(L'\\', start);
      std::wstring name = entry.path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
      folders[folder].insert(folded(Utf8Of(name)));
      if (slash == std::wstring::npos) break;
      folder += (folder.empty() ? L"" : L"\\") + name;
      start = slash + 1;
    }
  }
  std::vector<std::vector<std::wstring>> commands;
  for (const auto& folder : folders)
    commands.push_back({L"list", folder.first.empty() ? archive : archive + L"\\" + folder.first});
  for (size_t i = 0; i < entries.size(); ++i) {
    std::wstring out = outDir + L"\\" + std::to_wstring(i);
    // A file left by an earlier run must not pass for the result of this copy.
    DeleteFileW(out.c_str());
    commands.push_back({L"copy", archive + L"\\" + entries[i].path, out});
  }
  std::vector<ProbeRun> runs = RunProbes(commands);
  // k follows the order in which the commands were pushed: listings in the map's order, then
  // copies in the table's. commands[k - 1] belongs to the run just taken.
  size_t k = 0;
  for (const auto& folder : folders) {
    const ProbeRun& run = runs[k++];
    SCOPED_TRACE(Utf8Of(commands[k - 1][1]));
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    // A multiset keeps repeats, so a name listed twice differs from the expected single one.
    std::multiset<std::string> shown;
    for (const auto& fields : ProbeLines(run.out))
      if (fields.size() == 5) shown.insert(folded(fields[1]));
    EXPECT_EQ(shown, std::multiset<std::string>(folder.second.begin(), folder.second.end())) << run.out << run.err;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const ProbeRun& run = runs[k++];
    SCOPED_TRACE(Utf8Of(commands[k - 1][1]));
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(testsupport::ReadFileBytes(commands[k - 1][2]), entries[i].data);
  }
}
