#pragma once
// The quick filter bar under a folder list: a check box that switches the filter on, a mask, and
// two toggles that choose whether the mask applies to files, to folders or to both. The list tests
// its candidates against a snapshot of the three, taken in one posted update per burst of edits,
// and re-synchronises when the snapshot changes (Changed).
#include "controls/GlyphButtons.h"
#include "controls/GuiCtrl.h"
#include "controls/TextBox.h"
#include "foundation/Localizable.h"
#include "foundation/XmlNode.h"
#include "gui/CheckBox.h"
#include "panels/FileNamePattern.h"

class FolderBase;

// What a folder list asks of its filter: whether an item shows, and when to ask again.
class IFolderListFilter {
public:
  virtual ~IFolderListFilter() = default;
  virtual bool Passes(FolderBase* folder) = 0;
};

class FolderFilterCtrl : public GuiCtrl, public IFolderListFilter, public Localizable, public IXmlSerializeable {
public:
  FolderFilterCtrl();
  ~FolderFilterCtrl() override;

  // The enable box is checked.
  bool IsEnabled();
  // False for null; true while off; files and folders outside the chosen kinds pass; the rest by
  // name against the snapshot's mask.
  bool Passes(FolderBase* folder) override;

  void OnCreate() override;
  void OnUpdate(uint32_t flags) override;
  void OnLayout() override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void ApplyTexts() override;
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

  TextBox& TextBox_Get() { return *_text; }
  CheckBox& EnableBox_Get() { return *_enable; }
  GlyphToolButton& FileButton_Get() { return *_fileButton; }
  GlyphToolButton& FolderButton_Get() { return *_folderButton; }
  const String& Mask_Get() const { return _pattern->Mask_Get(); }
  bool FilterFiles_Get() const { return _filterFiles; }
  bool FilterFolders_Get() const { return _filterFolders; }

  // Posted once per change of the snapshot.
  MultiMessenger Changed;
  // Raised after every layout.
  MultiDelegate<EventArgs> Resized;

  int32_t TextBoxWidth = 80;
  int32_t BarHeight;
  int32_t FilterButtonWidth = 20;

private:
  void OnEditChanged(Object*& sender, EventArgs& args);
  void OnButtonClick(Object*& sender, EventArgs& args);
  void SetEnabledBox(bool checked);

  Holder<TextBox> _text;
  Holder<CheckBox> _enable;
  Holder<FileNamePattern> _pattern;
  Holder<GlyphToolButton> _fileButton;
  Holder<GlyphToolButton> _folderButton;
  bool _filterFiles = true;
  bool _filterFolders = false;
};
