#pragma once
// The name, time and size criteria that decide whether an item passes a filter. A new filter has
// no masks and no bounds, so it passes every item. Items without file data (shell items, for
// example) pass the time and size criteria and are judged by their caption alone.
#include <cstdint>

#include "foundation/AutoPtrList.h"
#include "foundation/DateTime.h"
#include "foundation/FileSize.h"
#include "panels/FileNamePattern.h"

class FolderBase;

class FileNameFilter {
public:
  FileNameFilter() = default;
  FileNameFilter(const FileNameFilter&) = delete;
  FileNameFilter& operator=(const FileNameFilter&) = delete;
  virtual ~FileNameFilter() = default;

  // Masks separated by ";", each with its outer spaces removed; empty pieces stay (an empty mask
  // accepts everything), an empty text gives no masks. The existing pattern objects are reused.
  void SetMasks(const wchar_t* text);
  // True without masks, else when any mask accepts the name.
  bool Matches(const wchar_t* name) const;
  void Assign(const FileNameFilter& other);

  AutoPtrList<FileNamePattern> Patterns;

private:
  // Makes the list exactly n long, keeping the patterns that exist.
  void Count_Set(int n);
};

class TimeFileFilter {
public:
  virtual ~TimeFileFilter() = default;

  // Copies the flags, the dates cut down to the start of their day and the times reduced to their
  // time of day.
  void Assign(const TimeFileFilter& other);
  // The item's last-write time against the bounds; the date and time-of-day bounds are
  // independent, the time of day applies to every day.
  bool Matches(FolderBase* item) const;

  uint8_t FromDateOn = 0;
  uint8_t FromTimeOn = 0;
  uint8_t ToDateOn = 0;
  uint8_t ToTimeOn = 0;
  DateTime FromDate;
  DateTime FromTime;
  DateTime ToDate;
  DateTime ToTime;
};

class SizeFileFilter {
public:
  virtual ~SizeFileFilter() = default;

  // Both bounds inclusive.
  bool Matches(FolderBase* item) const;

  uint8_t MinSizeOn = 0;
  FileSize MinSize;
  uint8_t MaxSizeOn = 0;
  FileSize MaxSize;
};

class FileFilter {
public:
  FileFilter() = default;
  FileFilter(const FileFilter& other) { Assign(other); }
  FileFilter& operator=(const FileFilter& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  ~FileFilter() = default;

  void Assign(const FileFilter& other);
  // Name (the item's caption), then time, then size; false at the first that fails.
  bool Matches(FolderBase* item) const;

  FileNameFilter NameFilter;
  TimeFileFilter TimeFilter;
  SizeFileFilter SizeFilter;
};
