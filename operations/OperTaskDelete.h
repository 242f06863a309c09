#pragma once
// Deleting the selection: files one by one, to the recycle bin or for good as the request says,
// folders depth first with their whole content. The progress counts items (files and folders).
//
// To the recycle bin a folder goes whole, with its tree, so that it can be restored as it was:
// its files are asked about first, as a deletion would ask, and only a tree whose every file may
// go is sent. Of a folder that keeps a file, what may go is sent item by item and the folder
// stays. Nothing sent to the bin is removed outright.
//
// A link met in a tree (a junction, or under Wine a Linux link to a directory) is removed as an
// entry of its own and never walked into: what it points to lies outside the selection. Sources
// the folder model does not let change (drives, the Desktop, shell items, archive entries) are
// refused before anything is asked or deleted.
#include "operations/CountedListings.h"
#include "operations/OperTask.h"

class FileLinksAhead;

class OperTaskDelete : public OperTask {
public:
  OperTaskDelete() = default;
  ~OperTaskDelete() override;

  // The count's listings and what the walk made of them; tests read it.
  const CountedListings& Listings_Get() const { return _listings; }

protected:
  void Prepare() override;
  void Run() override;
  // Owner thread: the delete dialog over the active window, with the choice of the recycle bin
  // written into the request; the code that ended it (6 for Yes).
  virtual int Confirm();

private:
  void DeleteTree(FolderBase* directory);
  // listedNow: file comes from the walk's own listing of its folder.
  void DeleteOneFile(FolderBase* file, bool listedNow = false);
  // A link or a directory whose walk was stopped: removed only when that needs no question.
  void RemoveQuietly(FolderBase* directory);

  // What the walk to the recycle bin made of a folder's tree.
  enum class Binned {
    Whole,    // every entry may go: the caller sends the tree in one piece
    Partly,   // something stays: what may go of it went, the folder stays
    Stopped,  // the task ended: nothing of the tree went
  };
  // The walk of a local folder to the bin: the questions about its files, and the sending of
  // what may go where the folder cannot go whole.
  Binned ConfirmTree(FolderBase* directory);
  // Sends a file, or a folder with its tree, to the bin (RemoveItem).
  uint32_t SendToBin(FolderBase* item, bool directory);
  // A folder that kept something: the question its removal asks, repeated on Retry, and the folder
  // sent once it holds nothing any more.
  void KeepFolder(FolderBase* directory);

  // The worker's helper opening files ahead of their deletion while Run runs; null otherwise.
  FileLinksAhead* Ahead = nullptr;
  // The count's listings of the sources' folders, which the walk takes instead of listing again.
  CountedListings _listings;
};
