#pragma once
// The history tab: every folder and file visited or opened since the program started, newest
// first, in a file list with the history's columns. Opening an entry opens it as a panel would;
// files dropped on a listed folder are copied there (moved with Shift). It stores only what every
// tool stores.
#include "controls/commands/GuiTool.h"
#include "foundation/Holder.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderListCtrl.h"
#include "services/LastUsedHistoryManager.h"

class HistoryTool : public GuiTool, public FolderBrowsable {
public:
  // Update flags: rebuild the list from the history; re-sort the view.
  static const uint32_t UpdateRebuild = 1;
  static const uint32_t UpdateResort = 2;

  HistoryTool();
  ~HistoryTool() override;

  FolderListCtrl* List_Get() const { return _list.Get(); }
  // The entries whose folder objects exist, each once; the rest leave.
  void Rebuild();

  void OnUpdate(uint32_t flags) override;
  void OnCreate() override;
  void OnLayout() override;
  // The caption and tool tips from the text tables; a saved caption read later wins.
  void ApplyTexts();

protected:
  void Dispose() override;

private:
  void OnHistoryChanged(Object*& sender, LastUsedHistoryManager::HistoryItemArgs& args);
  void OnListProcess(Object*& sender, FolderProcessableArgs& args);
  void OnItemDrop(Object*& sender, ItemDropArgs& args);

  Holder<FolderListCtrl> _list;
};
