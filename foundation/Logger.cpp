/*
 * Converts log levels to and from their stored names through the EnumTextHooks functions, and
 * removes files past an age limit from the log folder.
 */
#include "foundation/Logger.h"

#include "foundation/EnumExManager.h"
#include "foundation/FileEnumerator.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"

const wchar_t LogLevelDescription[] = L"Info = 1, Warning = 2, Error = 3";

bool LogLevelToText(LogLevel level, StringT<wchar_t>& text) {
  text.Clear();
  // Without a hook the answer is false and text stays empty.
  return EnumTextHooks::ValueToText &&
         EnumTextHooks::ValueToText(LogLevelDescription, static_cast<uint32_t>(level), 1, text);
}

bool LogLevelFromText(const wchar_t* text, LogLevel& level) {
  uint32_t value = 0;
  if (!EnumTextHooks::TextToValue || !EnumTextHooks::TextToValue(LogLevelDescription, text, value)) return false;
  // Written only on success, so the caller's value survives a failed conversion.
  level = static_cast<LogLevel>(value);
  return true;
}

Logger::Logger() : _extension(L"log") {}

void Logger::LogInfo(const wchar_t* text) {
  (void)text;
  Logger* logger = Instance();
  if (!logger || !logger->_writer->IsRunning()) return;
  // With no writer running there is nowhere for the line to go.
}

void Logger::DeleteOldLogs() {
  if (_folderPath.IsEmpty()) return;
  String mask(L"*.");
  mask.Append(_extension);
  // A cut-off before the first representable time: nothing is old enough.
  int64_t now = DateTime::UtcNow().Ticks;
  if (MaxAge < 0 || MaxAge >= now) return;
  // With now at 1000 and MaxAge at 300 the cut-off is 700: a file last written at 699 is deleted,
  // one written at 700 stays.
  int64_t cutoff = now - MaxAge;
  FileEnumerator files;
  Result r;
  files.Open(r, _folderPath.Text(), mask.Text());
  if (r.status != Result::StatusSuccess) return;
  FileSystem* fs = FileSystem::Instance();
  FileDirInfo entry;
  // The first result other than success ends the loop, be it the end of the listing or a failure.
  for (files.Next(r, &entry); r.status == Result::StatusSuccess; files.Next(r, &entry)) {
    if (entry.IsDirectory() || entry.LastWriteTime.Ticks >= cutoff || !fs) continue;
    // A separate result, since r steers the loop; one file that cannot be deleted does not stop
    // the others.
    Result ignored;
    fs->DeleteFile(ignored, CombinePath(_folderPath.Text(), entry.Name.Text()).Text(), false, false);
  }
}
