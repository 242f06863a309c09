#pragma once
// Work done folder by folder on both sides of a benchmark: each round gives the project and the
// baseline a fresh folder of their own below root ("p" or "b" and the round), the side that goes
// first alternating, so neither always meets a warmer disk.
#include <string>

#include "BenchTimer.h"

namespace bench {

// prepare(folder) makes the round's folder ready, untimed; work(projectSide, folder) is timed.
// Both answer false on failure, which ends the rounds; the result says whether all succeeded.
template <class Prepare, class Work>
bool AlternateInFolders(const std::wstring& root, int rounds, Prepare prepare, Work work, double& project,
                        double& baseline) {
  bool ok = true;
  for (int round = 0; round < rounds && ok; ++round) {
    for (int side = 0; side < 2 && ok; ++side) {
      bool projectSide = (round + side) % 2 == 0;
      std::wstring folder = root + (projectSide ? L"\\p" : L"\\b") + std::to_wstring(round);
      ok = prepare(folder);
      if (ok) (projectSide ? project : baseline) += Time([&] { ok = work(projectSide, folder); });
    }
  }
  return ok;
}

}  // namespace bench
