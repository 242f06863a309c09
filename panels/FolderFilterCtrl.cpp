#include "panels/FolderFilterCtrl.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderBase.h"
#include "folders/FolderFile.h"
#include "gui/draw/DC.h"
#include "gui/draw/SkinManager.h"
#include "gui/resources/ResourceManager.h"

namespace {
// Both buttons hand this to the tooltip manager with their texts.
const int ButtonToolTipId = 750;
const unsigned FileButtonImage = 172;
const unsigned FolderButtonImage = 173;

bool IsTrue(const XmlAttribute* attribute) { return attribute && attribute->BoolValue_Get(); }
}  // namespace

FolderFilterCtrl::FolderFilterCtrl() : Changed(this), BarHeight(GuiViewStyle::BarHeight) {
  OpaquePaint = true;
  // Through a back buffer: images drawn straight into a window cost the window system round trips.
  DoubleBuffer = true;
  _text->SetStyle(_text->Style_Get() | WS_BORDER);
  _text->TextChanged.Listeners.Bind(this, &FolderFilterCtrl::OnEditChanged);
  _enable->CheckedChanged.Bind(this, &FolderFilterCtrl::OnEditChanged);
  _enable->AutoSize = true;
  for (GlyphToolButton* button : {_fileButton.Get(), _folderButton.Get()}) {
    button->ToolTipId = ButtonToolTipId;
    button->Click.Bind(this, &FolderFilterCtrl::OnButtonClick);
  }
  // The buttons start as the snapshot; a saved state read before the window exists is kept.
  _fileButton->Checked_Set(_filterFiles);
  _folderButton->Checked_Set(_filterFolders);
}

FolderFilterCtrl::~FolderFilterCtrl() {}

bool FolderFilterCtrl::IsEnabled() {
  if (!_enable->Handle_Get()) return _enable->Checked;
  return _enable->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool FolderFilterCtrl::Passes(FolderBase* folder) {
  if (!folder) return false;
  if (!_filterFiles && dynamic_cast<FolderFileFd*>(folder)) return true;
  if (!_filterFolders && FolderBase::IsPlainDirectoryFolder(folder)) return true;
  return _pattern->Matches(folder->Name_Get().Text());
}

void FolderFilterCtrl::OnCreate() {
  GuiCtrl::OnCreate();
  for (Control* child : {static_cast<Control*>(_enable.Get()), static_cast<Control*>(_text.Get())}) {
    child->Parent_Set(this);
    child->SetVisible(true);
  }
  _enable->EnsureHandle();
  if (_enable->Checked) _enable->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
  ResourceManager* resources = ResourceManager::Instance();
  _fileButton->Parent_Set(this);
  _folderButton->Parent_Set(this);
  if (resources) {
    _fileButton->Image_Set(resources->GetImage(FileButtonImage, L"resgui"));
    _folderButton->Image_Set(resources->GetImage(FolderButtonImage, L"resgui"));
  }
  PostUpdate(0);
}

// The snapshot: while on, the typed text (a text without "*" is looked for anywhere in the name)
// and the two choices; while off, no mask and both choices on, so every item passes.
void FolderFilterCtrl::OnUpdate(uint32_t flags) {
  GuiCtrl::OnUpdate(flags);
  String mask;
  bool files = true, folders = true;
  if (IsEnabled()) {
    mask = _text->GetText();
    if (!mask.IsEmpty() && FindText(mask.Text(), L"*") < 0) mask = String(L"*").Concat(mask).Concat(L"*");
    files = _fileButton->Checked_Get();
    folders = _folderButton->Checked_Get();
  }
  if (mask.Equals(_pattern->Mask_Get().Text()) && files == _filterFiles && folders == _filterFolders) return;
  _pattern->Mask_Set(mask.Text());
  _filterFiles = files;
  _filterFolders = folders;
  Changed.Post();
}

void FolderFilterCtrl::OnLayout() {
  RECT bounds = GetBounds();
  if (bounds.bottom - bounds.top != BarHeight) SetBounds(bounds.left, bounds.top, bounds.right, bounds.top + BarHeight);
  RECT client = GetClientRect();
  int height = client.bottom - client.top;
  int boxWidth = _enable->AutoWidth_Get();
  int boxHeight = CheckBoxHeight;
  int x = client.left;
  _enable->SetBounds(x, client.top + (height - boxHeight) / 2, x + boxWidth, client.top + (height - boxHeight) / 2 + boxHeight);
  x += boxWidth + Margin;
  _text->SetBounds(x, client.top, x + TextBoxWidth, client.bottom);
  x += TextBoxWidth + Margin;
  int top = client.top + (height - FilterButtonWidth) / 2;
  for (GlyphToolButton* button : {_fileButton.Get(), _folderButton.Get()}) {
    button->SetBounds(x, top, x + FilterButtonWidth, top + FilterButtonWidth);
    x += FilterButtonWidth + Margin;
  }
  if (Resized.HasHandlers()) Resized.Invoke();
  GuiCtrl::OnLayout();
}

void FolderFilterCtrl::Paint(DC& dc, const RECT& updateRect) {
  CtrlSkin* skin = GetCurrentSkin();
  dc.FillSolidRect(updateRect, skin ? skin->GetFaceColor() : GetSysColor(COLOR_BTNFACE));
  GuiCtrl::Paint(dc, updateRect);
}

void FolderFilterCtrl::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  if (!texts) return;
  _enable->SetText(texts->FilterSearch.QuickFilter.Text_Get().Text());
  _fileButton->ToolTip_Set(texts->GuiTools.FilterFiles.Text_Get().Text());
  _folderButton->ToolTip_Set(texts->GuiTools.FilterFolders.Text_Get().Text());
  // The box's width follows its caption.
  RequestLayout();
}

void FolderFilterCtrl::OnEditChanged(Object*&, EventArgs&) { PostUpdate(0); }

// A toggle pressed while the filter is off switches it on: the user means to filter.
void FolderFilterCtrl::OnButtonClick(Object*& sender, EventArgs&) {
  GlyphToolButton* button = sender == static_cast<Object*>(_fileButton.Get()) ? _fileButton.Get() : _folderButton.Get();
  button->Checked_Set(!button->Checked_Get());
  if (!IsEnabled()) SetEnabledBox(true);
  PostUpdate(0);
}

// Before the window exists the state waits in Checked and goes to the box when it is created.
void FolderFilterCtrl::SetEnabledBox(bool checked) {
  if (_enable->Handle_Get()) _enable->SetChecked(checked);
  else _enable->Checked = checked;
  PostUpdate(0);
}

void FolderFilterCtrl::WriteXml(XmlNode* element) {
  if (!element) return;
  XmlNode::SetAttribute(element->attributes, L"Enabled", IsEnabled() ? L"True" : L"False");
  XmlNode::SetAttribute(element->attributes, L"Text", _text->GetText().Text());
  XmlNode::SetAttribute(element->attributes, L"FilterFiles", _fileButton->Checked_Get() ? L"True" : L"False");
  XmlNode::SetAttribute(element->attributes, L"FilterFolders", _folderButton->Checked_Get() ? L"True" : L"False");
}

void FolderFilterCtrl::ReadXml(XmlNode* element) {
  if (!element) return;
  if (XmlAttribute* text = XmlNode::FindItem(element->attributes, L"Text")) _text->SetText(text->value.Text());
  if (XmlAttribute* files = XmlNode::FindItem(element->attributes, L"FilterFiles")) _fileButton->Checked_Set(IsTrue(files));
  if (XmlAttribute* folders = XmlNode::FindItem(element->attributes, L"FilterFolders"))
    _folderButton->Checked_Set(IsTrue(folders));
  if (XmlAttribute* enabled = XmlNode::FindItem(element->attributes, L"Enabled")) SetEnabledBox(IsTrue(enabled));
  PostUpdate(0);
}
