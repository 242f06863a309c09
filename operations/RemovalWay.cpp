/*
 * Checks a chain of folders by reading the identity behind each path again and comparing it with
 * the recorded one, stopping at the first that fails.
 */
#include "operations/RemovalWay.h"

bool RemovalWay::SamePaths(const RemovalWay& other) const {
  if (_steps.size() != other._steps.size()) return false;
  for (size_t i = 0; i < _steps.size(); ++i)
    if (!_steps[i].path.Equals(other._steps[i].path.Ptr())) return false;
  return true;
}

void RemovalWay::Follow(const RemovalWay& other) {
  if (SamePaths(other)) return;
  _steps = other._steps;
  // No count of questions is -1, so the next StandsSince looks at the disk.
  _checkedAt = -1;
}

bool RemovalWay::StandsSince(int asked, Result& why, bool always) const {
  // A pass recorded at 4 questions answers a call with asked 4 without touching the disk; asked 5,
  // or always, runs Stands again.
  if (!always && _checkedAt == asked) return true;
  if (!Stands(why)) return false;
  _checkedAt = asked;
  return true;
}

bool RemovalWay::Stands(Result& why) const {
  for (const Step& step : _steps) {
    FileIdentity now;
    Result read;
    bool known = now.Read(read, step.path.Ptr());
    // An identity that was not known when recorded fails too, even if the path can be read now.
    if (known && step.seen.IsKnown() && now.SameAs(step.seen)) continue;
    String text = L"The folder \"";
    text.Append(step.path.Ptr());
    text.Append(known && step.seen.IsKnown()
                    ? L"\" is not the folder that was listed there: it was moved, replaced or swapped for a link "
                      L"to another folder since. Nothing more is deleted through it."
                    : L"\" could not be opened to tell whether it is still the folder that was listed there. "
                      L"Nothing more is deleted through it.");
    why = Result(text.Ptr());
    return false;
  }
  why = Result::Success();
  return true;
}
