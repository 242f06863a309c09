#pragma once
// The links tab: a list of links to files and folders that the user drops on it. A link opens
// like a panel's item; Go to Folder opens the folder that holds it; Remove takes the selected
// links out. The links are kept in the tab's own XML in the window layout, and turned into list
// items only when the tab is first shown.
#include "controls/GlyphButtons.h"
#include "controls/commands/GuiTool.h"
#include "folders/FolderPath.h"
#include "foundation/HeapedBox.h"
#include "foundation/Holder.h"
#include "panels/FolderListCtrl.h"

class LinksTool : public GuiTool {
public:
  // The two buttons right of the list's filter bar.
  class ButtonsPanel : public Control {
  public:
    void OnCreate() override;
    void OnLayout() override;
    Holder<GlyphToolButton> GoToFolder;
    Holder<GlyphToolButton> Remove;
    int32_t ButtonSize = 20;
  };

  LinksTool();
  ~LinksTool() override;

  FolderListCtrl* List_Get() const { return _list.Get(); }
  ButtonsPanel* Buttons_Get() const { return _buttons.Get(); }
  bool Filled_Get() const { return _filled; }
  // Adds each item not listed yet.
  void AddLinks(const IList<FolderBase*>& items);
  void GoToFolder();
  // Removes the selected links.
  void RemoveSelected();

  void OnUpdate(uint32_t flags) override;
  void OnCreate() override;
  void OnLayout() override;
  void OnShownChanged() override;
  void AssignFrom(GuiTool* other) override;
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;
  // The caption and tool tips from the text tables; a saved caption read later wins.
  void ApplyTexts();

protected:
  void Dispose() override;

private:
  void Fill();
  void OnItemDrop(Object*& sender, ItemDropArgs& args);
  void OnListProcess(Object*& sender, FolderProcessableArgs& args);
  void OnSelectionChanged(Object*&, EventArgs&) { PostUpdate(0); }
  void OnGoToFolder(Object*&, EventArgs&) { GoToFolder(); }
  void OnRemove(Object*&, EventArgs&) { RemoveSelected(); }

  Holder<FolderListCtrl> _list;
  bool _filled = false;
  // Read from the layout and not yet turned into items.
  HeapedBoxList<FolderPath> _stored;
  // Stored links whose place does not exist now (a drive that is not there): written back as
  // they were, after the listed ones.
  HeapedBoxList<FolderPath> _absent;
  Holder<ButtonsPanel> _buttons;
};
