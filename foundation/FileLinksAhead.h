#pragma once
// Where links are unsafe to remove, every file deleted is opened and its final path resolved
// before it is marked for deletion: two more calls to the system per file than a plain deletion,
// which made deleting a tree about twice as slow. FileLinksAhead opens and checks the files a
// thread is about to delete on a helper thread, a few files ahead, so that the deleting thread
// only marks each prepared handle and closes it. The handle that was checked is still the one the
// file is deleted through. Where links are safe to remove nothing is prepared.
#include <windows.h>

#include <vector>

#include "foundation/Holder.h"
#include "foundation/String.h"
#include "foundation/Thread.h"

class FileLinksAhead {
public:
  // How many files are opened at most ahead of the one the deleting thread takes next, and by how
  // many helper threads: opening and checking costs about what marking and closing costs, so two
  // keep up with the deleting thread. Idle helpers are woken once no more than WakeAt files are
  // left prepared and some are left to prepare: each wake is a round trip to the system for both
  // threads, and waking them for each of a list's last files, which they had all prepared, cost a
  // fifth of a request per file deleted.
  static const int Window = 64;
  static const int WakeAt = 16;
  static const int Helpers = 2;

  // Becomes the calling thread's: deletions on this thread take the handles it prepared.
  FileLinksAhead();
  // Stops the helper and closes every handle not taken; the thread's previous one is current again.
  ~FileLinksAhead();
  FileLinksAhead(const FileLinksAhead&) = delete;
  FileLinksAhead& operator=(const FileLinksAhead&) = delete;

  // The files this thread deletes next, full paths in the order it deletes them, until the
  // matching Leave. Lists nest (a folder's files, then a subfolder's): the innermost is prepared.
  void Enter(const std::vector<String>& paths);
  // Ends the innermost list; handles prepared for it and not taken are closed, deleting nothing.
  void Leave();

  // On a thread with a current FileLinksAhead: the handle prepared for path, opened for deletion
  // and checked to be no disguised file link, now the caller's to close. Files of the list before
  // path count as skipped. False when nothing was prepared for path: the caller opens it itself.
  static bool TakePrepared(const wchar_t* path, HANDLE& handle);

private:
  class Shared;

  bool Take(const wchar_t* path, HANDLE& handle);

  RefPtr<Shared> _shared;
  Holder<Thread> _threads[Helpers];
  int _started = 0;
  FileLinksAhead* _previous;
};
