/*
 * Fills the pattern list once, at construction; the order of the array is the order of the
 * indexes.
 */
#include "foundation/DateTimeManager.h"

DateTimeManager::DateTimeManager() {
  static const wchar_t* const kPatterns[] = {
      L"yyyy-MM-dd", L"yyyy.MM.dd", L"dd.MM.yyyy", L"dd.MM.yy", L"yyyy-MM-dd hh-mm-ss",
      L"yyyy-MM-dd hh-mm", L"yyyy-MM-dd hh", L"yy", L"yyyy", L"MMyy", L"hh-mm-ss", L"hh-mm",
      L"hh.mm",
  };
  for (const wchar_t* p : kPatterns) _patterns.Add(p);
}
