#pragma once
// Deleting the selection: files one by one, to the recycle bin or for good as the request says,
// folders depth first with their whole content. The progress counts items (files and folders).
//
// To the recycle bin a folder goes whole, with its tree, so that it can be restored as it was:
// its files are asked about first, as a deletion would ask (by their attributes on the disk at
// that moment), and only a tree whose every file may go and that holds no link is sent. Of any
// other folder what may go is sent item by item and the folder stays. Nothing sent to the bin is
// removed outright: what the bin cannot take (another file system, a share) goes for good only
// after the user said Yes, by the permanent walk below, which never enters a link. Each item is
// sent, or removed, by its path only while every folder on its way (RemovalWay) is still the
// folder the user saw there: the folder holding the chosen item as its listing found it, a chosen
// folder as it stood when the task started, each folder below as the count listed it. The walks to
// the bin check before every item, the direct walk before its first removal on each way and after
// every question (the pause that leaves time, the delete's own dialog among them). A folder the
// user reached through a link of their own is the same folder and goes on; another one in its
// place refuses, and the question says why.
//
// A link met in a tree (a junction, or under Wine a Linux link to a directory) is removed as an
// entry of its own and never walked into: what it points to lies outside the selection. Sources
// the folder model does not let change (drives, the Desktop, shell items, archive entries) are
// refused before anything is asked or deleted.
#include <vector>

#include "operations/CountedListings.h"
#include "operations/OperTask.h"
#include "operations/RemovalWay.h"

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
  uint32_t RemoveForGood(FolderBase* item, const String& path, bool directory, bool readOnlyLetGo) override;
  bool WayDownStands() const override;
  // Owner thread: the delete dialog over the active window, with the choice of the recycle bin
  // written into the request; the code that ended it (6 for Yes).
  virtual int Confirm();

private:
  // chosen: the identity a chosen folder had when the task started; a folder below one is
  // known as the count listed it.
  void DeleteTree(FolderBase* directory, const FileIdentity* chosen = nullptr);
  // listedNow: file comes from the walk's own listing of its folder.
  void DeleteOneFile(FolderBase* file, bool listedNow = false);
  // A link or a directory whose walk was stopped: removed only when that needs no question.
  void RemoveQuietly(FolderBase* directory);

  // What the walk to the recycle bin made of a folder's tree.
  enum class Binned {
    Whole,    // every entry may go: the caller sends the tree in one piece
    Link,     // a link (as listed or on the disk now): the caller sends it as an entry
    Partly,   // something stays: what may go of it went, the folder stays
    Stopped,  // the task ended: nothing of the tree went
  };
  // The walk of a local folder to the bin: the questions about its files, and the sending of
  // what may go where the folder cannot go whole.
  // chosen as DeleteTree's; seen gets the identity the folder is known by, for its sending.
  Binned ConfirmTree(FolderBase* directory, const FileIdentity* chosen, FileIdentity& seen);
  // ConfirmTree's work on the listed children of folder, which stands last in the chain.
  Binned ConfirmChildren(FolderDirectory* folder);
  // Sends a file, or a folder with its tree, to the bin (RemoveItem); readOnlyLetGo: a file the
  // user let go with its read-only bit. seen: a folder sent whole goes only while it is still the
  // folder its walk listed.
  uint32_t SendToBin(FolderBase* item, bool directory, bool readOnlyLetGo = false, const FileIdentity* seen = nullptr);
  // A folder that kept something: the question its removal asks, repeated on Retry, and the folder
  // sent once it holds nothing any more.
  void KeepFolder(FolderBase* directory);
  // Whether every folder of the chain (the one holding the selected item, and those the walks
  // stand in below it) is still the folder seen there; false, with WayRefusal, where it is not or
  // that cannot be read.
  bool ChainStands() const;
  // The item is counted once: the permanent walk after the bin refused it does not count again.
  void CountDone();

  // The local folder holding the item being deleted, then those ConfirmTree stands in, outermost
  // first, then those DeleteTree (the direct walk, or the permanent walk after the bin's question)
  // stands in, each with its identity as seen.
  RemovalWay _chain;
  // Set while a tree the bin refused is removed for good.
  bool _recounting = false;

  // The worker's helper opening files ahead of their deletion while Run runs; null otherwise.
  FileLinksAhead* Ahead = nullptr;
  // The count's listings of the sources' folders, which the walk takes instead of listing again.
  CountedListings _listings;
};
