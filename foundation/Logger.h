#pragma once
// The service through which code reports lines of text with a level. The program keeps no log:
// the writer thread is never started, no log file is opened and no log folder is set, so every
// line is dropped at once.
#include <cstdint>

#include "foundation/DateTime.h"
#include "foundation/Holder.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"
#include "foundation/Thread.h"

enum LogLevel { LogLevelInfo = 1, LogLevelWarning = 2, LogLevelError = 3 };

// The stored names of the levels.
extern const wchar_t LogLevelDescription[];
bool LogLevelToText(LogLevel level, StringT<wchar_t>& text);
bool LogLevelFromText(const wchar_t* text, LogLevel& level);

class Logger : public ObjectSingleton<Logger>, public IRunnable {
public:
  Logger();

  // A line at level Info, from any thread: dropped unless the writer thread runs (it never does).
  static void LogInfo(const wchar_t* text);
  // Deletes the files "*.<extension>" of the log folder whose last write is older than MaxAge;
  // an empty folder path lists nothing. Failures are not reported.
  void DeleteOldLogs();

  // The writer's body; it runs only on the writer thread, which is never started.
  void Run() override {}

  const String& FolderPath_Get() const { return _folderPath; }
  const String& Extension_Get() const { return _extension; }
  Thread* Writer_Get() const { return _writer.Get(); }

  // In DateTime ticks of 100 ns; the largest value: no file is ever old enough.
  int64_t MaxAge = INT64_MAX;

private:
  Holder<Thread> _writer;
  String _folderPath;
  String _extension;
};
