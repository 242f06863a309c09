#pragma once
// The tree copy benchmarks: a source tree made once in the sandbox, then rounds in which the copy
// task (a real task, its progress window shown, its worker on its own folder tree) copies the tree
// into a fresh folder, against CopyFileW of each file into the same layout in one loop. The side
// that goes first alternates; each copy is checked by its file count and total size and deleted
// before the next, untimed.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "settings/texts/LangApi.h"
#include "settings/texts/LangGui.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderPath.h"
#include "folders/RootFolders.h"
#include "foundation/FileSystem.h"
#include "foundation/Localizable.h"
#include "foundation/SystemWatcher.h"
#include "operations/OperTaskCopyMove.h"
#include "support/ImageServiceStack.h"
#include "support/Pump.h"
#include "support/WindowServiceStack.h"
#include "../tests/folders/FolderServices.h"

namespace bench {

// The tree: folders of files, each file of its own size.
struct CopyTreeShape {
  int folders;
  int filesPerFolder;
  // The size of file i of folder f.
  uint32_t (*size)(int f, int i);
};

inline std::wstring TreeFile(const std::wstring& root, int f, int i) {
  return root + L"\\d" + std::to_wstring(f) + L"\\f" + std::to_wstring(i) + L".bin";
}

inline bool MakeTree(const std::wstring& root, const CopyTreeShape& shape, uint64_t& total) {
  CreateDirectoryW(root.c_str(), nullptr);
  std::vector<unsigned char> data;
  total = 0;
  for (int f = 0; f < shape.folders; ++f) {
    CreateDirectoryW((root + L"\\d" + std::to_wstring(f)).c_str(), nullptr);
    for (int i = 0; i < shape.filesPerFolder; ++i) {
      uint32_t size = shape.size(f, i);
      data.resize(size);
      for (uint32_t k = 0; k < size; k += 97) data[k] = static_cast<unsigned char>(f + i + k);
      HANDLE h = CreateFileW(TreeFile(root, f, i).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      if (h == INVALID_HANDLE_VALUE) return false;
      DWORD written = 0;
      bool ok = size == 0 || (WriteFile(h, data.data(), size, &written, nullptr) && written == size);
      CloseHandle(h);
      if (!ok) return false;
      total += size;
    }
  }
  return true;
}

// The files and bytes below root, to check a copy.
inline void CountTree(const std::wstring& root, uint64_t& files, uint64_t& bytes) {
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW((root + L"\\*").c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = d.cFileName;
    if (name == L"." || name == L"..") continue;
    if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      CountTree(root + L"\\" + name, files, bytes);
    } else {
      ++files;
      bytes += (static_cast<uint64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
    }
  } while (FindNextFileW(h, &d));
  FindClose(h);
}

// No question may come up in a benchmark: one that does ends the copy.
class NoQuestions : public IOperQuestionPolicy {
public:
  uint32_t Ask(OperTask&, const wchar_t* text, uint32_t) override {
    std::fprintf(stderr, "unexpected question: %ls\n", text);
    asked = true;
    return OperAnswerCancel;
  }
  bool AskPassword(OperTask&, const wchar_t*, String&) override { return false; }
  void ShowMessage(OperTask& task, const wchar_t* text, UINT) override { Ask(task, text, 0); }
  bool asked = false;
};

// A task of class T, timed from its start to the end of its work. Closing its window afterwards
// is left out: under Wine without a window manager, destroying a shown top-level window waits 2 s
// for a withdrawn state that never comes.
template <class T> class TimedTask : public T {
public:
  double Ended = 0;

protected:
  void Run() override {
    T::Run();
    Ended = Now();
  }
};

// The task (a TimedTask) of code on the local sources into the local folder target, with
// OperFlagNoDialog; seconds from its start to its work's end.
template <class Task>
bool TaskRun(int32_t code, const std::vector<std::wstring>& sources, const std::wstring& target, double& seconds) {
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  FolderPtr to = desktop->LocalFolderFromText(target.c_str());
  if (to.IsEmpty()) return false;
  OperTaskParams params;
  params.Code = code;
  params.Flags = OperFlagNoDialog;
  std::vector<FolderPtr> held;
  for (const std::wstring& source : sources) {
    held.push_back(desktop->LocalFolderFromText(source.c_str()));
    if (held.back().IsEmpty()) return false;
    AddFolderPath(params.SourcePaths, held.back().Folder_Get());
  }
  params.TargetPath = to->Path_Get();
  NoQuestions policy;
  RefPtr<Task> task;
  task.Attach(new Task());
  task->QuestionPolicy_Set(&policy);
  double started = Now();
  task->Start(params);
  bool finished = testsupport::PumpUntil([&] { return task->IsFinished_Get(); }, 3600000);
  task->QuestionPolicy_Set(nullptr);
  seconds = task->Ended - started;
  return finished && task->Ended > 0 && !policy.asked && !task->IsCancelled_Get();
}

// The copy task copies source (a folder) into target; seconds from its start to its work's end.
inline bool TaskCopy(const std::wstring& source, const std::wstring& target, double& seconds) {
  return TaskRun<TimedTask<OperTaskCopyMove>>(OperCodeCopy, {source}, target, seconds);
}

// The services an operation task needs, made for the benchmark's run.
struct OperBenchServices {
  OperBenchServices() {
    services.Add<SystemWatcherManager>();
    services.Add<LangApi>();
    services.Add<LangGui>();
    testsupport::AddWindowServicesOnFoundation(services);
    services.Add<LocalizeManager>();
    testsupport::AddImageServices(services);
  }
  ~OperBenchServices() { services.Clear(); }
  FolderServices folders;
  testsupport::ServiceStack services;
};

// CopyFileW of every file of the tree into the same layout below target\name.
inline bool LoopCopy(const std::wstring& source, const std::wstring& target, const std::wstring& name,
                     const CopyTreeShape& shape) {
  std::wstring root = target + L"\\" + name;
  if (!CreateDirectoryW(root.c_str(), nullptr)) return false;
  for (int f = 0; f < shape.folders; ++f) {
    if (!CreateDirectoryW((root + L"\\d" + std::to_wstring(f)).c_str(), nullptr)) return false;
    for (int i = 0; i < shape.filesPerFolder; ++i)
      if (!CopyFileW(TreeFile(source, f, i).c_str(), TreeFile(root, f, i).c_str(), TRUE)) return false;
  }
  return true;
}

// The benchmark's whole run; the exit code of the program.
inline int RunCopyTreeBench(const wchar_t* name, const CopyTreeShape& shape, int rounds) {
  OperBenchServices services;
  std::wstring root = SandboxRoot() + L"\\bench-" + name + L"-" + std::to_wstring(GetCurrentProcessId());
  std::wstring source = root + L"\\tree";
  CreateDirectoryW(root.c_str(), nullptr);
  uint64_t total = 0;
  bool ok = MakeTree(source, shape, total);
  uint64_t expectedFiles = static_cast<uint64_t>(shape.folders) * shape.filesPerFolder;
  double project = 0, baseline = 0;
  // One untimed pass of each side first: the cache holds the source alike for both.
  for (int round = -1; round < rounds && ok; ++round) {
    for (int side = 0; side < 2 && ok; ++side) {
      bool projectSide = (round + side) % 2 == 0;
      std::wstring target = root + (projectSide ? L"\\p" : L"\\b");
      CreateDirectoryW(target.c_str(), nullptr);
      double seconds = 0;
      if (projectSide) ok = TaskCopy(source, target, seconds);
      else seconds = Time([&] { ok = LoopCopy(source, target, L"tree", shape); });
      uint64_t files = 0, bytes = 0;
      CountTree(target, files, bytes);
      if (ok && (files != expectedFiles || bytes != total)) {
        std::fprintf(stderr, "%s copy incomplete: %llu files, %llu bytes\n", projectSide ? "task" : "loop",
                     static_cast<unsigned long long>(files), static_cast<unsigned long long>(bytes));
        ok = false;
      }
      if (round >= 0) (projectSide ? project : baseline) += seconds;
      FileSystem::Instance()->DeleteDirectoryTree(target.c_str());
    }
  }
  FileSystem::Instance()->DeleteDirectoryTree(root.c_str());
  if (!ok) {
    std::fprintf(stderr, "the copy failed\n");
    return 1;
  }
  Report(project, baseline);
  return 0;
}

}  // namespace bench
