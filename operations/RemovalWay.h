#pragma once
// The folders that a removal goes through by path, each with the identity on the disk (volume and
// file index, links followed) it had when the user saw it: the folder holding the chosen items as
// its listing found it, a chosen folder as it stood when the task started, a folder below it as
// the task's walk listed it. A path is only as good as what it leads to now: before a removal
// through the way, after any pause that left time for the disk to change, each path must still
// lead to the folder seen there. The same folder reached through a link (the user's own link on
// the way, a Desktop that is a link to the home's) passes; another folder in its place (a link
// swapped in that leads elsewhere, another plain folder of the same name) does not, and neither
// does a path that leads nowhere or cannot be opened: what cannot be told refuses.
#include <vector>

#include "foundation/FileIdentity.h"
#include "foundation/Result.h"
#include "foundation/String.h"

class RemovalWay {
public:
  struct Step {
    String path;
    FileIdentity seen;
  };

  void Push(const String& path, const FileIdentity& seen) { _steps.push_back(Step{path, seen}); }
  void Pop() { _steps.pop_back(); }
  void Clear() {
    _steps.clear();
    _checkedAt = -1;
  }
  bool Empty() const { return _steps.empty(); }
  // Whether both ways go through the same paths, letter for letter.
  bool SamePaths(const RemovalWay& other) const;
  // Takes other's steps where they go through other paths than these: a new way, which
  // StandsSince looks at before its first removal. The same paths keep the last check.
  void Follow(const RemovalWay& other);

  // Whether every folder of the way is the one seen there: one open per folder. False, with why
  // (the folder and what became of it), where one is not, or cannot be read.
  bool Stands(Result& why) const;
  // Stands, taken from the last check that found the way standing while no question was asked
  // since (asked: the task's count of questions so far), the pause that leaves the disk time to
  // change; with always, looked at every time.
  bool StandsSince(int asked, Result& why, bool always = false) const;

private:
  std::vector<Step> _steps;
  mutable int _checkedAt = -1;  // the count of questions when the way was last found standing
};
