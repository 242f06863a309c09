/*
 * Decides whether an item passes by combining name masks, time bounds and size bounds. FileFilter
 * asks the three criteria in turn, and InfoOf supplies the file data that the time and size tests
 * read. DayOf and TimeOfDay split a tick count into a day start and an offset, in Assign for the
 * bounds and in Matches for the item, so both sides compare in the same form.
 */
#include "panels/FileFilter.h"

#include "folders/FolderFd.h"

namespace {

const int64_t Day = DateTime::TicksPerDay;

// Floor division, so a value before year 1 still lands on the start of its own day.
int64_t DayOf(int64_t ticks) {
  // The remainder takes the sign of ticks. For -1 it is -1, so the result is -1 + 1 - Day = -Day,
  // the start of the day before zero, and TimeOfDay gives Day - 1.
  int64_t r = ticks % Day;
  return r < 0 ? ticks - r - Day : ticks - r;
}

int64_t TimeOfDay(int64_t ticks) { return ticks - DayOf(ticks); }

const FileDirInfo* InfoOf(FolderBase* item) {
  FolderFd* fd = dynamic_cast<FolderFd*>(item);
  return fd ? &fd->InfoData_Get() : nullptr;
}

}  // namespace

void FileNameFilter::Count_Set(int n) {
  while (Patterns.Count_Get() < n) Patterns.InsertNew(Patterns.Count_Get());
  while (Patterns.Count_Get() > n) Patterns.RemoveAt(Patterns.Count_Get() - 1);
}

void FileNameFilter::SetMasks(const wchar_t* text) {
  if (!text || !*text) {
    Count_Set(0);
    return;
  }
  // One piece more than there are semicolons: "*.txt; *.doc" gives two masks, and "*.txt;" gives
  // "*.txt" and an empty one.
  int count = 1;
  for (const wchar_t* c = text; *c; ++c)
    if (*c == L';') ++count;
  Count_Set(count);
  const wchar_t* start = text;
  for (int i = 0; i < count; ++i) {
    const wchar_t* end = start;
    while (*end && *end != L';') ++end;
    const wchar_t* a = start;
    const wchar_t* b = end;
    while (a < b && *a == L' ') ++a;
    while (b > a && b[-1] == L' ') --b;
    String mask;
    mask.Assign(static_cast<int>(b - a), a);
    Patterns[i]->Mask_Set(mask.Text());
    // At the end of the text start stays on the terminator, so the scan never runs past it.
    start = *end ? end + 1 : end;
  }
}

bool FileNameFilter::Matches(const wchar_t* name) const {
  int n = Patterns.Count_Get();
  if (n == 0) return true;
  for (int i = 0; i < n; ++i)
    if (Patterns[i]->Matches(name)) return true;
  return false;
}

void FileNameFilter::Assign(const FileNameFilter& other) {
  if (this == &other) return;
  int n = other.Patterns.Count_Get();
  Count_Set(n);
  for (int i = 0; i < n; ++i) Patterns[i]->Mask_Set(other.Patterns[i]->Mask_Get().Text());
}

void TimeFileFilter::Assign(const TimeFileFilter& other) {
  FromDateOn = other.FromDateOn;
  FromTimeOn = other.FromTimeOn;
  ToDateOn = other.ToDateOn;
  ToTimeOn = other.ToTimeOn;
  // Matches does not normalise the bounds itself; it relies on dates at midnight and times below
  // one day.
  FromDate = DateTime(DayOf(other.FromDate.Ticks));
  ToDate = DateTime(DayOf(other.ToDate.Ticks));
  FromTime = DateTime(TimeOfDay(other.FromTime.Ticks));
  ToTime = DateTime(TimeOfDay(other.ToTime.Ticks));
}

bool TimeFileFilter::Matches(FolderBase* item) const {
  const FileDirInfo* info = InfoOf(item);
  if (!info) return true;
  // The bounds are the user's dates and times of day, so the item's UTC time is read as the
  // local wall clock shows it: "before 5 May" is the user's 5 May.
  int64_t t = DateTime::ToLocal(info->LastWriteTime).Ticks;
  if (FromDateOn && t < FromDate.Ticks) return false;
  // The item's day is compared, not its moment, so the whole last day is included: 5 May 18:00
  // becomes 5 May 00:00 and passes a bound of 5 May.
  if (ToDateOn && DayOf(t) > ToDate.Ticks) return false;
  if (!FromTimeOn && !ToTimeOn) return true;
  int64_t time = TimeOfDay(t);
  if (FromTimeOn && time < FromTime.Ticks) return false;
  // The limit is exact to the tick: with 17:00 set, an item written at 17:00:01 fails.
  if (ToTimeOn && time > ToTime.Ticks) return false;
  return true;
}

bool SizeFileFilter::Matches(FolderBase* item) const {
  // With both bounds off the file data is not even looked up.
  if (!MinSizeOn && !MaxSizeOn) return true;
  const FileDirInfo* info = InfoOf(item);
  if (!info) return true;
  uint64_t size = info->Size.Value;
  if (MinSizeOn && size < MinSize.Value) return false;
  if (MaxSizeOn && size > MaxSize.Value) return false;
  return true;
}

void FileFilter::Assign(const FileFilter& other) {
  if (this == &other) return;
  NameFilter.Assign(other.NameFilter);
  TimeFilter.Assign(other.TimeFilter);
  // The size fields are copied one by one, so a field added to SizeFileFilter must be added here
  // too; the copy constructor and assignment rely on this method.
  SizeFilter.MinSizeOn = other.SizeFilter.MinSizeOn;
  SizeFilter.MaxSizeOn = other.SizeFilter.MaxSizeOn;
  SizeFilter.MinSize = other.SizeFilter.MinSize;
  SizeFilter.MaxSize = other.SizeFilter.MaxSize;
}

bool FileFilter::Matches(FolderBase* item) const {
  // Needed before the caption is read; the time and size criteria would let a null item pass, as
  // one without file data.
  if (!item) return false;
  return NameFilter.Matches(item->Caption_Get().Text()) && TimeFilter.Matches(item) &&
         SizeFilter.Matches(item);
}
