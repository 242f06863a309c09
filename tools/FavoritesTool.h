#pragma once
// The favourites tab: the path of the shown group over the favourites tree, with Execute, Go to
// Folder, Rename and Remove beside the path. It keeps the shown group in the window layout.
#include "controls/GlyphButtons.h"
#include "controls/commands/GuiTool.h"
#include "foundation/ArrayList.h"
#include "foundation/Holder.h"
#include "foundation/Localizable.h"
#include "tools/FavoriteSelector.h"
#include "tools/FavoritesTree.h"

class FavoritesTool : public GuiTool, public Localizable {
public:
  FavoritesTool();
  ~FavoritesTool() override;

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
  void OnActiveWithinChanged() override;
  void ApplyTexts() override;
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

  // The nearest group from group up that is not removed is shown by the tree and the selector.
  void CurrentGroup_Set(FavoriteGroup* group);
  FavoriteGroup* CurrentGroup_Get() const { return _current.Get(); }

  void Execute();
  void GoToFolder();
  void Rename();
  void Remove();

  FavoritesTree& Tree_Get() { return *_tree; }
  FavoriteSelector& Selector_Get() { return *_selector; }
  GlyphToolButton& ExecuteButton_Get() { return *_execute; }
  GlyphToolButton& GoToFolderButton_Get() { return *_goToFolder; }
  GlyphToolButton& RenameButton_Get() { return *_rename; }
  GlyphToolButton& RemoveButton_Get() { return *_remove; }

  int32_t ButtonWidth = 20;

protected:
  void Dispose() override;

private:
  void UpdateCaption();
  void OnStateChanged(Object*& sender, EventArgs& args);
  void OnGroupChanged(Object*& sender, EventArgs& args);
  void OnButtonClick(Object*& sender, EventArgs& args);

  Holder<FavoritesTree> _tree;
  Holder<FavoriteSelector> _selector;
  RefPtr<FavoriteGroup> _current;
  Holder<GlyphToolButton> _execute;
  Holder<GlyphToolButton> _goToFolder;
  Holder<GlyphToolButton> _rename;
  Holder<GlyphToolButton> _remove;
  ArrayList<GlyphToolButton> _buttons;
};
