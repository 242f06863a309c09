#pragma once
// The hits of a search as a file list that acts like a panel's: its columns are the search
// columns of the settings, and opening a row is an open request of the control's own. Hits that a
// delete or a move took away leave the list when that task ends.
#include "controls/GuiCtrl.h"
#include "controls/commands/FolderProcessable.h"
#include "foundation/Holder.h"
#include "foundation/XmlNode.h"
#include "panels/FolderListCtrl.h"

class OperTaskArgs;

class SearchResultsCtrl : public GuiCtrl, public IFolderProcessable, public IXmlSerializeable {
public:
  SearchResultsCtrl();
  ~SearchResultsCtrl() override;

  FolderListCtrl& List_Get() { return *_list; }
  // Adds a hit; one already listed stays once.
  void Add(FolderBase* folder);
  // Empties the list.
  void Clear();

  void OnCreate() override;
  void OnLayout() override;
  void SetFocus(bool focus) override;
  // A "FileListCtrl" child (reused when present) with the list's own form.
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

protected:
  void Dispose() override;

private:
  void OnListProcess(Object*& sender, FolderProcessableArgs& args);
  void OnTaskFinished(Object*& sender, OperTaskArgs& args);
  Holder<FolderListCtrl> _list;
};
