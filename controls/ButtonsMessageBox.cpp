// The message box lays itself out when the dialog manager creates it: the message wrapped to the
// width of the button grid, the icon beside it, the grid below both, the window centred on the
// work area (or at a given top edge) and the first button focused as the default.
#include "controls/ButtonsMessageBox.h"

#include "controls/GuiDialog.h"
#include "controls/StockButtons.h"
#include "gui/resources/ResourceManager.h"

namespace {

// The last bit of the unbroken run that ButtonCaption walks through, and the answer of Show when
// no button was chosen.
constexpr unsigned CancelBit = 8192;
constexpr unsigned YesBit = 2;
constexpr unsigned YesToAllBit = 32768;

// A point on no monitor falls back to the primary one.
RECT WorkAreaAt(POINT point) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

}  // namespace

// Bits 1 to 8192 map to consecutive text ids from 9012 on: bit 2 gives 9013 and bit 8192 gives
// 9025. YesToAllBit lies outside that run and has its own id; other values give an empty caption.
String ButtonCaption(unsigned bit) {
  int id = 9012;
  for (unsigned b = 1; b <= CancelBit; b <<= 1, ++id)
    if (b == bit) return UiText(id);
  if (bit == YesToAllBit) return UiText(9075);
  return String();
}

ButtonsMessageBox::ButtonsMessageBox() { IconView->SizeMode = 2; }

ButtonsMessageBox::~ButtonsMessageBox() { DisposeOnce(); }

// Buttons must be added before the box is created, because OnCreate attaches them and sizes the
// grid by their number. The returned index is the one a click later puts into ChosenIndex.
int ButtonsMessageBox::AddButton(const wchar_t* caption, int value) {
  ButtonInfo* info = new ButtonInfo();
  info->Index = Buttons.Count_Get();
  info->Owner = this;
  info->Caption.Assign(caption ? caption : L"");
  info->Value = value;
  info->ButtonHolder->Click.Bind(this, &ButtonsMessageBox::OnButtonClick);
  Buttons.Add(info);
  info->ReleaseRef();
  return info->Index;
}

void ButtonsMessageBox::OnButtonClick(Object*& sender, EventArgs&) {
  for (int i = 0; i < Buttons.Count_Get(); ++i) {
    if (static_cast<Object*>(Buttons[i]->ButtonHolder.Get()) != sender) continue;
    // Stored before IDOK is sent, because SendMessage handles the command before it returns and
    // the choice must be in place by then.
    ChosenIndex = Buttons[i]->Index;
    SendMessage(WM_COMMAND, IDOK, 0);
    return;
  }
}

ButtonsMessageBox::ButtonInfo* ButtonsMessageBox::FocusedButton() {
  for (int i = 0; i < Buttons.Count_Get(); ++i)
    if (Buttons[i]->ButtonHolder->IsFocused()) return Buttons[i];
  return nullptr;
}

void ButtonsMessageBox::FocusButton(ButtonInfo* info) {
  if (!info) return;
  ButtonInfo* focused = FocusedButton();
  if (focused == info) return;
  // The old button gives up the pressed look before the new one takes it. Both go through
  // SimulatePress, so moving the focus does not choose a button.
  if (focused) focused->ButtonHolder->SimulatePress(false, true);
  info->ButtonHolder->SimulatePress(true, true);
}

bool ButtonsMessageBox::OnNavigationKey(unsigned key) {
  int n = Buttons.Count_Get();
  if (n == 0 || !KeyIsDown) return false;
  bool next = key == VK_RIGHT || key == VK_DOWN || (key == VK_TAB && !IsShiftDown());
  bool previous = key == VK_LEFT || key == VK_UP || (key == VK_TAB && IsShiftDown());
  if (!next && !previous) return false;
  ButtonInfo* focused = FocusedButton();
  int index = 0;
  // Wraps at both ends: with three buttons, next from 2 gives 0 and previous from 0 gives (0 + 3 -
  // 1) % 3 = 2. Without a focused button either direction starts at the first.
  if (focused) index = next ? (focused->Index + 1) % n : (focused->Index + n - 1) % n;
  FocusButton(Buttons[index]);
  return true;
}

void ButtonsMessageBox::PlaceWindow(int clientWidth, int clientHeight) {
  // The given sizes are those of the client area; the window is placed by its outer frame, which
  // is larger by border and caption.
  RECT frame = AdjustRect(0, 0, clientWidth, clientHeight);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  RECT work = WorkAreaAt(POINT{0, 0});
  int left = (work.left + work.right) / 2 - width / 2;
  int top = (work.top + work.bottom) / 2 - height / 2;
  // Zero or a negative Top means centred vertically. A given edge may lie on another monitor, so
  // the limits below come from the work area at that height.
  if (Top > 0) {
    top = Top;
    RECT own = WorkAreaAt(POINT{left + width / 2, top});
    if (left + width > own.right) left = own.right - width;
    if (top + height > own.bottom) top = own.bottom - height;
    // Left and top are corrected last, so a window larger than the work area keeps its upper left
    // corner in view.
    if (left < own.left) left = own.left;
    if (top < own.top) top = own.top;
  }
  SetBounds(left, top, left + width, top + height);
}

void ButtonsMessageBox::OnCreate() {
  // The id is taken first because the base call may end with this box destroyed; the lookup then
  // needs no access to the object.
  ObjectId self = ObjectId_Get();
  Dialog::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  SetText(Caption.Text());
  // Reset at each creation, so closing without a button leaves -1, which Show turns into the
  // cancel answer.
  ChosenIndex = -1;

  IconView->Parent_Set(this);
  // An image supplied beforehand wins over IconKind. A kind not handled below leaves the image
  // empty, and the view is then hidden.
  if (IconKind != 0 && IconImage.IsEmpty()) {
    ResourceManager* resources = ResourceManager::Instance();
    Icon* icon = nullptr;
    if (resources && IconKind == MB_ICONINFORMATION) icon = &resources->InformationIcon_Get();
    if (resources && IconKind == MB_ICONQUESTION) icon = &resources->QuestionIcon_Get();
    if (resources && IconKind == MB_ICONWARNING) icon = &resources->WarningIcon_Get();
    if (icon) IconImage.SetIcon(*icon);
  }
  IconView->SetImage(&IconImage);
  bool hasIcon = !IconView->Image.IsEmpty();
  IconView->SetVisible(hasIcon);

  LabelEx* label = MessageLabel.Get();
  label->WordWrap = true;
  label->CenterHorizontally = true;
  label->CenterVertically = true;
  label->CompactPaths = true;
  label->Parent_Set(this);
  label->SetText(Text.Text());
  label->SetVisible(true);

  int n = Buttons.Count_Get();
  for (int i = 0; i < n; ++i) {
    Button* button = Buttons[i]->ButtonHolder.Get();
    button->Parent_Set(this);
    button->SetText(Buttons[i]->Caption.Text());
    button->SetVisible(true);
  }

  // Up to three in a row, four as two pairs; from five on three columns, as many rows as needed.
  if (n < 4) {
    Rows = 1;
    // Without buttons this is 0, but the division by Columns further down sits in a loop that then
    // does not run.
    Columns = n;
  } else if (n == 4) {
    Rows = 2;
    Columns = 2;
  } else {
    Columns = 3;
    // Rounds up: five or six buttons take two rows, seven take three.
    Rows = (n + 2) / 3;
  }

  int gridWidth = (ButtonWidth + Margin) * Columns + Margin;
  RECT labelRect{Margin, Margin, gridWidth - Margin, LabelHeight + Margin};
  int iconBottom = 0;
  if (hasIcon) {
    IconView->SetBounds(Margin, Margin, Margin + IconView->Image.Width_Get(), LabelHeight + Margin);
    IconView->DoLayout();
    // Read back after the layout, since the view may have changed its own size; the label starts
    // to the right of the actual edge.
    RECT icon = IconView->GetBounds();
    iconBottom = icon.bottom;
    labelRect.left = icon.right + Margin;
  }
  label->SetBounds(labelRect.left, labelRect.top, labelRect.right, labelRect.bottom);
  label->UpdateTextLayout();
  // Until here LabelHeight was only a provisional height. The measured one depends on where the
  // text wraps, so the label needs its width and an updated text layout first.
  LabelHeight = label->GetLinesHeight();
  int labelBottom = Margin + LabelHeight;
  // The grid starts below whichever reaches lower, the text or the icon.
  int buttonsTop = labelBottom > iconBottom ? labelBottom : iconBottom;

  int clientWidth = gridWidth > MinClientWidth ? gridWidth : MinClientWidth;
  int clientHeight = (ButtonHeight + Margin) * Rows + buttonsTop + Margin;
  PlaceWindow(clientWidth, clientHeight);
  // Placing the window sends messages that may end the box, so it is looked up again before its
  // controls are touched.
  if (!ObjectIndex::Find(self)) return;
  // The label now takes its measured height and reaches to the real right edge, which lies beyond
  // the grid when MinClientWidth is the larger width.
  label->SetBounds(labelRect.left, Margin, clientWidth - Margin, LabelHeight + Margin);

  // Centres the columns with the margins between them, leaving out the outer ones. An incomplete
  // last row fills from the left: of five buttons, index 4 lands in row 1, column 1.
  int gridLeft = clientWidth / 2 - ((Columns - 1) * Margin + ButtonWidth * Columns) / 2;
  for (int i = 0; i < n; ++i) {
    int row = i / Columns, column = i % Columns;
    int left = gridLeft + (ButtonWidth + Margin) * column;
    int top = buttonsTop + Margin + (ButtonHeight + Margin) * row;
    Buttons[i]->ButtonHolder->SetBounds(left, top, left + ButtonWidth, top + ButtonHeight);
  }
  if (n > 0 && FocusedButton() != Buttons[0]) FocusButton(Buttons[0]);
}

// Buttons appear from the lowest bit up. A mask of 2 + 8192 + 32768 gives "Yes", "Yes to all",
// Cancel; the bit for "Yes to all" has an effect only together with YesBit.
int ConfirmDialog::Show(unsigned mask, const wchar_t* text, Window* owner, int top) {
  Buttons.Clear();
  for (int i = 0; i < 32; ++i) {
    unsigned bit = 1u << i;
    if (bit == YesToAllBit || !(mask & bit)) continue;
    AddButton(ButtonCaption(bit).Text(), static_cast<int>(bit));
    // "Yes to all" stands beside "Yes", as in the system's own questions.
    if (bit == YesBit && (mask & YesToAllBit)) AddButton(ButtonCaption(YesToAllBit).Text(), static_cast<int>(YesToAllBit));
  }
  Caption = ProgramName();
  Text.Assign(text ? text : L"");
  Top = top;
  ShowModal(owner);
  // Closing the box without a choice counts as cancel, even when the mask offered no such button.
  if (ChosenIndex < 0 || ChosenIndex >= Buttons.Count_Get()) return static_cast<int>(CancelBit);
  return Buttons[ChosenIndex]->Value;
}
