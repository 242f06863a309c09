// The page keeps nothing of its own: the selected command's hotkey is loaded into the selector at
// each update and stored only by the page's Apply, so choosing another command drops an edit.
#include "config/prefs/PrefPageHotkeys.h"

#include "config/dialogs/ShowMessageBox.h"
#include "config/prefs/CmdChooser.h"
#include "settings/texts/LangGui.h"
#include "controls/ButtonsMessageBox.h"
#include "gui/draw/DC.h"

namespace {

// These bits serve twice in AssignHotkey: joined, 2 | 4 = 6 selects the box's buttons, and alone
// YesBit is the one answer that counts as consent.
constexpr unsigned YesBit = 2;
constexpr unsigned NoBit = 4;

}  // namespace

CmdSelector::CmdSelector() : SelectionChanged(this) {
  Box->ShowImages = true;
  Box->SelectionChanged.Bind(this, &CmdSelector::OnBoxSelection);
  Box->DrawItemImage.Bind(this, &CmdSelector::OnDrawImage);
  Browse->Click.Bind(this, &CmdSelector::OnBrowseClick);
}

CmdSelector::~CmdSelector() {
  // A posted SelectionChanged may still be waiting; it is withdrawn first so that it is not
  // delivered for a selector that is being torn down.
  SelectionChanged.CancelPost();
  DisposeOnce();
}

void CmdSelector::OnCreate() {
  // The id is taken while the object still exists, because code run by the base OnCreate may
  // destroy it; looking the id up afterwards touches no member.
  ObjectId self = ObjectId_Get();
  GuiCtrl::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  Box->Parent_Set(this);
  Box->SetVisible(true);
  Browse->Parent_Set(this);
  Browse->SetText(L"...");
  Browse->SetVisible(true);
  // This is only the starting list: PrefPageHotkeys::OnCreate sets the working copy's list after
  // giving the selector its parent.
  CmdList_Set(CmdList::Instance());
}

void CmdSelector::OnLayout() {
  RECT r = GetClientRect();
  // The button takes 24 pixels at the right and the gap 4, so a client area from 0 to 200 gives
  // the box 0 to 172 and the button 176 to 200.
  Box->SetBounds(r.left, r.top, r.right - 24 - 4, r.bottom);
  RECT box = Box->GetBounds();
  Browse->SetBounds(r.right - 24, box.top, r.right, box.bottom);
  // The combo box may settle on another height than the one asked for. The control then takes that
  // height, and the comparison avoids a resize once both agree.
  if (box.bottom - box.top != r.bottom - r.top) SetClientRect(0, 0, r.right - r.left, box.bottom - box.top);
  GuiCtrl::OnLayout();
}

void CmdSelector::CmdList_Set(CmdList* list) {
  if (list == _list.Get()) return;
  // Entries and _commands are emptied and filled together, since the index of an entry is also the
  // index of its command.
  Box->Items.Clear();
  _commands.Clear();
  _list.Assign(list);
  if (!list) return;
  for (int i = 0; i < list->Count_Get(); ++i) {
    auto* command = dynamic_cast<Command*>(list->Item_Get(i));
    // Skipped items leave no gap: if item 1 of four is not listed, entries 0, 1 and 2 stand for
    // items 0, 2 and 3. A box index must therefore be looked up in _commands and not in the list.
    if (!command || !command->Listed_Get()) continue;
    Box->Items.Insert(Box->Items.Count_Get(), PlainCaption(command).Text(), 0);
    _commands.Add(command);
  }
  // CB_SETCURSEL causes no selection notice from the combo box, so filling the box does not look
  // like a choice by the user.
  Box->Combo->SendMessage(CB_SETCURSEL, 0, 0);
}

Command* CmdSelector::SelectedCommand() {
  int index = Box->Combo->SelectedIndex();
  return index >= 0 && index < _commands.Count_Get() ? _commands[index] : nullptr;
}

void CmdSelector::SelectCommand(Command* command) {
  CmdType id = command ? command->Id_Get() : CmdType::None;
  int found = -1;
  for (int i = 0; i < _commands.Count_Get() && found < 0; ++i)
    if (_commands[i]->Id_Get() == id) found = i;
  // Without a match found is still -1, which CB_SETCURSEL takes as a request to clear the
  // selection. The message gives no notice of its own, hence the Post below.
  Box->Combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  SelectionChanged.Post();
}

void CmdSelector::OnBoxSelection(Object*&, EventArgs&) { SelectionChanged.Post(); }

void CmdSelector::OnBrowseClick(Object*&, EventArgs&) {
  ObjectId self = ObjectId_Get();
  // The selector may be destroyed while the chooser is open, so the result is used only after the
  // id is found again. SelectCommand matches by id, and a command without an entry leaves the box
  // with no selection.
  Command* chosen = CmdChooser::Choose(this, _list.Get());
  if (chosen && ObjectIndex::Find(self)) SelectCommand(chosen);
}

void CmdSelector::OnDrawImage(Object*&, ComboDrawArgs& args) {
  if (args.Index < 0 || args.Index >= _commands.Count_Get() || !args.Dc) return;
  const SharedImage& image = _commands[args.Index]->Image_Get();
  if (image.IsEmpty()) return;
  int size = 16;
  RECT r = args.Rect;
  // Centres the image: in a rectangle from 2 to 22 the left edge is (2 + 22 - 16) / 2 = 4, so the
  // image spans 4 to 20.
  int left = (r.left + r.right - size) / 2, top = (r.top + r.bottom - size) / 2;
  args.Dc->DrawSharedImage(image, RECT{left, top, left + size, top + size}, false);
}

KeySelector::KeySelector() : KeyChanged(this) { Box->SelectedIndexChanged.Bind(this, &KeySelector::OnBoxSelection); }

KeySelector::~KeySelector() {
  KeyChanged.CancelPost();
  DisposeOnce();
}

void KeySelector::OnCreate() {
  ObjectId self = ObjectId_Get();
  Control::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  Box->Parent_Set(this);
  Box->SetVisible(true);
  if (KeyList* keys = KeyList::Instance()) {
    // HotkeyKeys is read here while the box is filled, so an owner must set it before the window
    // is made, as the HotkeySelector constructor does.
    AutoPtrList<KeyList::KeyInfo>& list = HotkeyKeys ? keys->Keys : keys->AllKeys;
    for (int i = 0; i < list.Count_Get(); ++i) {
      ComboBoxItem* item = Box->Items.Insert(i, list[i]->Name.Text());
      if (item) item->Data_Set(list[i]);
    }
  }
  if (Box->Items.Count_Get() > 0) Box->SendMessage(CB_SETCURSEL, 0, 0);
}

void KeySelector::OnLayout() {
  RECT r = GetClientRect();
  Box->SetBounds(r.left, r.top, r.right, r.bottom);
  RECT box = Box->GetBounds();
  if (box.bottom - box.top != r.bottom - r.top) SetClientRect(0, 0, r.right - r.left, box.bottom - box.top);
  Control::OnLayout();
}

int KeySelector::SelectedKey_Get() {
  int index = Box->SelectedIndex();
  // No selection gives 0, the same result as an entry without key data.
  if (index < 0 || index >= Box->Items.Count_Get()) return 0;
  auto* key = dynamic_cast<KeyList::KeyInfo*>(Box->Items[index]->Data_Get());
  return key ? key->VirtualKey : 0;
}

void KeySelector::SelectedKey_Set(int code) {
  // The index test matters for code 0: with nothing selected SelectedKey_Get also returns 0, and
  // without the test an entry whose key is 0 would not get selected.
  if (Box->SelectedIndex() >= 0 && SelectedKey_Get() == code) return;
  int found = -1;
  for (int i = 0; i < Box->Items.Count_Get() && found < 0; ++i) {
    auto* key = dynamic_cast<KeyList::KeyInfo*>(Box->Items[i]->Data_Get());
    if (key && key->VirtualKey == code) found = i;
  }
  Box->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void KeySelector::OnBoxSelection(Object*&, EventArgs&) { KeyChanged.Post(); }

HotkeySelector::HotkeySelector() : HotkeyChanged(this) {
  Key->HotkeyKeys = true;
  // The three boxes and the key share one handler that merely asks for an update; OnUpdate then
  // judges the combination as a whole.
  for (CheckBox* box : {CtrlBox.Get(), AltBox.Get(), ShiftBox.Get()}) box->CheckedChanged.Bind(this, &HotkeySelector::OnPartChanged);
  Key->KeyChanged.Listeners.Bind(this, &HotkeySelector::OnPartChanged);
}

HotkeySelector::~HotkeySelector() {
  HotkeyChanged.CancelPost();
  DisposeOnce();
}

void HotkeySelector::OnCreate() {
  ObjectId self = ObjectId_Get();
  Control::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  const uint32_t keys[] = {VK_CONTROL, VK_MENU, VK_SHIFT};
  CheckBox* boxes[] = {CtrlBox.Get(), AltBox.Get(), ShiftBox.Get()};
  for (int i = 0; i < 3; ++i) {
    String caption = KeyToText(keys[i]);
    caption.Append(L" + ");
    boxes[i]->Parent_Set(this);
    boxes[i]->SetText(caption.Text());
    boxes[i]->SetVisible(true);
  }
  Key->Parent_Set(this);
  Key->SetVisible(true);
  PostUpdate(1);
}

void HotkeySelector::OnLayout() {
  RECT r = GetClientRect();
  // The key box is placed first because its actual height sets that of the three check boxes to
  // its left.
  Key->SetBounds(145, r.top, 245, r.bottom);
  RECT key = Key->GetBounds();
  CtrlBox->SetBounds(0, key.top, 45, key.bottom);
  AltBox->SetBounds(45, key.top, 90, key.bottom);
  ShiftBox->SetBounds(90, key.top, 145, key.bottom);
  if (key.bottom - key.top != r.bottom - r.top) SetClientRect(0, 0, r.right - r.left, key.bottom - key.top);
  Control::OnLayout();
}

Hotkey HotkeySelector::Hotkey_Get() {
  // Bit 0 is the checked state, so a box in the indeterminate state, 2, counts as not checked.
  auto checked = [](CheckBox* box) { return (box->SendMessage(BM_GETCHECK, 0, 0) & 1) != 0; };
  return Hotkey(static_cast<uint32_t>(Key->SelectedKey_Get()), checked(CtrlBox.Get()), checked(AltBox.Get()),
                checked(ShiftBox.Get()));
}

void HotkeySelector::Hotkey_Set(const Hotkey& hotkey) {
  // Both must match. After an edit that OnUpdate has not yet seen, the controls may already show
  // hotkey while _hotkey is older; returning then would let that update report a change.
  if (Hotkey_Get() == hotkey && _hotkey == hotkey) return;
  // Set before the controls, so that an update they cause compares the shown combination with the
  // new value.
  _hotkey = hotkey;
  Key->SelectedKey_Set(static_cast<int>(hotkey.Key));
  CtrlBox->SetChecked(hotkey.Ctrl);
  AltBox->SetChecked(hotkey.Alt);
  ShiftBox->SetChecked(hotkey.Shift);
}

void HotkeySelector::OnUpdate(uint32_t flags) {
  Control::OnUpdate(flags);
  Hotkey shown = Hotkey_Get();
  // With _hotkey at A, ticking Ctrl shows Ctrl+A and posts once; a tick taken back before the
  // update posts nothing.
  if (shown == _hotkey) return;
  _hotkey = shown;
  HotkeyChanged.Post();
}

void HotkeySelector::OnPartChanged(Object*&, EventArgs&) { PostUpdate(1); }

PrefPageHotkeys::PrefPageHotkeys() {
  Commands->SelectionChanged.Listeners.Bind(this, &PrefPageHotkeys::OnCommandSelected);
  Keys->HotkeyChanged.Listeners.Bind(this, &PrefPageHotkeys::OnHotkeyChanged);
  Apply->Click.Bind(this, &PrefPageHotkeys::OnApplyClick);
}

PrefPageHotkeys::~PrefPageHotkeys() { DisposeOnce(); }

void PrefPageHotkeys::OnCreate() {
  ObjectId self = ObjectId_Get();
  PrefPageBase::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  CommandLabel->Parent_Set(this);
  CommandLabel->SetVisible(true);
  Commands->Parent_Set(this);
  Commands->SetVisible(true);
  // This has to follow Parent_Set, since the selector's own OnCreate would otherwise put the
  // program's list over the copy's.
  if (GuiConfig* copy = Copy()) Commands->CmdList_Set(copy->CommandList.Get());
  HotkeyLabel->Parent_Set(this);
  HotkeyLabel->SetVisible(true);
  Keys->Parent_Set(this);
  Keys->SetVisible(true);
  Apply->Parent_Set(this);
  Apply->SetVisible(true);
  Apply->SetEnabled(false);
  ApplyTexts();
}

void PrefPageHotkeys::ApplyTexts() {
  CommandLabel->SetText(TextOf(&LangPref::Command).Text());
  HotkeyLabel->SetText(TextOf(&LangPref::Hotkey).Text());
}

void PrefPageHotkeys::OnLayout() {
  RECT c = GetClientRect();
  InflateRect(&c, -Margin, -Margin);
  CommandLabel->SetBounds(c.left, c.top, c.right, c.top + LabelHeight);
  int y = c.top + LabelHeight;
  Commands->SetBounds(c.left, y, c.right, y + EditHeight);
  // The next row starts from the selector's actual bottom, because its OnLayout may have changed
  // the height given here.
  y = Commands->GetBounds().bottom + Margin;
  HotkeyLabel->SetBounds(c.left, y, c.right, y + LabelHeight);
  y += LabelHeight;
  Apply->SetBounds(c.right - ButtonWidth, y, c.right, y + ButtonHeight);
  Keys->SetBounds(c.left, y, c.right - ButtonWidth - Margin, y + 24);
  PrefPageBase::OnLayout();
}

void PrefPageHotkeys::OnUpdate(uint32_t flags) {
  PrefPageBase::OnUpdate(flags);
  Command* command = Commands->SelectedCommand();
  if (command) {
    // Hotkey_Set also records the value in the selector, so that showing a key the drop-down holds
    // is not taken for an edit.
    Keys->Hotkey_Set(command->Hotkey_Get());
  } else {
    Keys->Hotkey_Set(Hotkey());
    Apply->SetEnabled(false);
  }
  Keys->SetEnabled(command != nullptr);
}

void PrefPageHotkeys::OnCommandSelected(Object*&, EventArgs&) {
  // Apply goes off at once and not with the posted update: until that update runs, the selector
  // still shows the previous command's keys, which must not be stored in the new one.
  Apply->SetEnabled(false);
  PostUpdate(1);
}

void PrefPageHotkeys::OnHotkeyChanged(Object*&, EventArgs&) { Apply->SetEnabled(true); }

// Shift is not read, so it does not change the answer. Ctrl+Alt+Esc is not refused: the first test
// wants Esc without Ctrl, and the last wants no Alt.
bool PrefPageHotkeys::IsKeptByWindows(const Hotkey& key) {
  // Alt+Tab, Ctrl+Alt+Tab, Alt+Esc and Ctrl+Alt+Delete with or without Shift; Ctrl+Esc and
  // Ctrl+Shift+Esc.
  if (key.Alt && (key.Key == VK_TAB || (key.Key == VK_ESCAPE && !key.Ctrl))) return true;
  if (key.Ctrl && key.Alt && key.Key == VK_DELETE) return true;
  return key.Ctrl && !key.Alt && key.Key == VK_ESCAPE;
}

bool PrefPageHotkeys::AssignHotkey() {
  ObjectId self = ObjectId_Get();
  Command* command = Commands->SelectedCommand();
  GuiConfig* copy = Copy();
  if (!command || !copy) return false;
  Hotkey wanted = Keys->Hotkey_Get();
  // An unchanged key counts as stored and passes before the other checks, so a command that
  // already has it meets no message.
  if (wanted == command->Hotkey_Get()) return true;
  Window* owner = GetForm();
  if (IsKeptByWindows(wanted)) {
    String text = TextOf(&LangPref::HotkeyKeptByWindows);
    text.ReplaceFirstS(wanted.ToText().Text());
    ShowMessageBox(owner, text.Text(), MB_OK, MB_ICONINFORMATION);
    return false;
  }
  Command* holder = nullptr;
  // Commands without a hotkey all hold the empty one, so searching for it would name one of them
  // as holder; removing a hotkey needs no question.
  if (!wanted.IsEmpty()) {
    CmdList* list = copy->CommandList.Get();
    // The search covers the whole list and not just the entries of the box, so the holder may be a
    // command that CmdSelector leaves out.
    for (int i = 0; i < list->Count_Get() && !holder; ++i) {
      auto* other = dynamic_cast<Command*>(list->Item_Get(i));
      if (other && other != command && other->Hotkey_Get() == wanted) holder = other;
    }
  }
  if (holder) {
    String text = TextOf(&LangPref::HotkeyTaken);
    // The calls fill the text from its start, so their order is fixed: the key, the command that
    // holds it, then the command that wants it.
    text.ReplaceFirstS(wanted.ToText().Text());
    text.ReplaceFirstS(PlainCaption(holder).Text());
    text.ReplaceFirstS(PlainCaption(command).Text());
    RefPtr<ConfirmDialog> box;
    box.Attach(new ConfirmDialog());
    box->IconKind = MB_ICONQUESTION;
    // Messages are handled while the box is open and the command list may change, so both commands
    // are kept alive until they are written.
    RefPtr<Command> keepHolder(holder), keepCommand(command);
    int answer = box->Show(YesBit | NoBit, text.Text(), owner, -1);
    if (!ObjectIndex::Find(self) || answer != static_cast<int>(YesBit)) return false;
    // The holder gives the key up before the other command takes it, so the two do not share it
    // even for a moment.
    holder->Hotkey_Set(Hotkey());
  }
  command->Hotkey_Set(wanted);
  return true;
}

void PrefPageHotkeys::OnApplyClick(Object*&, EventArgs&) {
  ObjectId self = ObjectId_Get();
  // Apply is off while a message box may be open, so the same edit is not started twice.
  Apply->SetEnabled(false);
  bool stored = AssignHotkey();
  // AssignHotkey may have waited on a box during which the page was destroyed; no member may be
  // touched before this test.
  if (!ObjectIndex::Find(self)) return;
  // A refused or declined key stays shown, with Apply, ready for another try.
  if (stored) PostUpdate(1);
  else Apply->SetEnabled(true);
}
