/*
 * Tests a name with MatchWildcard, skipping the call for an empty mask.
 */
#include "panels/FileNamePattern.h"

#include "foundation/Wildcard.h"

bool FileNamePattern::Matches(const wchar_t* name) const {
  if (_mask.IsEmpty()) return true;
  return MatchWildcard(name ? name : L"", _mask.Text(), false);
}
