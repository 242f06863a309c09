// The roll-up section. Its own height is an outcome of its layout: the contained control is given
// the space below the header and may settle on a height of its own; the section then ends one
// pixel below it, or right under the header when folded or empty.
#include "controls/RollupContainer.h"

#include "gui/draw/DC.h"
#include "gui/draw/Pen.h"

RollupContainer::RollupContainer() : _captionFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))) {
  _captionFont.SetBold();
  _button->Click.Bind(this, &RollupContainer::OnButtonClick);
}

RollupContainer::~RollupContainer() {}

void RollupContainer::Caption_Set(const wchar_t* text) {
  if (_caption.Equals(text ? text : L"")) return;
  _caption.Assign(text ? text : L"");
  RECT client = GetClientRect();
  InvalidateRect(RECT{client.left, client.top, client.right, client.top + HeaderHeight});
}

Control* RollupContainer::Ctrl_Get() const { return ObjectIndex::Find<Control>(_ctrl); }

void RollupContainer::Ctrl_Set(Control* control) {
  Control* old = Ctrl_Get();
  if (old == control) return;
  ObjectId self = ObjectId_Get();
  if (old) old->Parent_Set(nullptr);
  if (!ObjectIndex::Find(self)) return;
  _ctrl = control ? control->ObjectId_Get() : ObjectId();
  if (control) {
    control->Parent_Set(this);
    if (!ObjectIndex::Find(self)) return;
    control->SetVisible(_expanded);
  }
  RelayoutAncestors();
}

void RollupContainer::Expanded_Set(bool expanded) {
  if (expanded == _expanded) return;
  _expanded = expanded;
  _button->SetText(expanded ? L"<" : L">");
  if (Control* control = Ctrl_Get()) control->SetVisible(expanded);
  RelayoutAncestors();
}

void RollupContainer::RelayoutAncestors() {
  // The section's own height first, so the ancestors lay out around the new one.
  DoLayout();
  for (Widget* w = GetParent(); w; w = w->GetParent()) {
    if (w->AsForm()) continue;
    w->RequestLayout();
    w->Invalidate();
  }
  Invalidate();
}

// Nothing lays the section out while its window is being made: the first layout is asked for here.
void RollupContainer::OnCreate() {
  Control::OnCreate();
  ObjectId self = ObjectId_Get();
  _button->Parent_Set(this);
  if (!ObjectIndex::Find(self)) return;
  _button->SetVisible(true);
  _button->SetText(_expanded ? L"<" : L">");
  RequestLayout();
}

void RollupContainer::OnButtonClick(Object*&, EventArgs&) { Expanded_Set(!_expanded); }

void RollupContainer::OnLayout() {
  RECT client = GetClientRect();
  _button->SetBounds(client.right - ButtonRight - ButtonSize, client.top + CaptionTop, client.right - ButtonRight,
                     client.top + CaptionTop + ButtonSize);
  Control* control = Ctrl_Get();
  if (_expanded && control) {
    control->SetBounds(client.left + Margin, client.top + HeaderHeight, client.right - Margin, client.bottom - Margin);
    RECT settled = control->GetBounds();
    SetClientRect(client.left, client.top, client.right, settled.bottom + Margin);
  } else {
    SetClientRect(client.left, client.top, client.right, client.top + HeaderHeight);
  }
  Control::OnLayout();
}

void RollupContainer::Paint(DC& dc, const RECT& updateRect) {
  RECT client = GetClientRect();
  COLORREF header = GetSysColor(COLOR_INACTIVECAPTION);
  dc.FillSolidRect(RECT{client.left, client.top, client.right, client.top + HeaderHeight}, header);
  RECT caption{client.left + CaptionLeft, client.top + CaptionTop, client.right, client.top + HeaderHeight};
  RECT meet;
  if (!_caption.IsEmpty() && IntersectRect(&meet, &caption, &updateRect))
    dc.DrawText(_caption.Text(), -1, caption, GetSysColor(COLOR_WINDOW), DT_VCENTER | DT_SINGLELINE, 0, &_captionFont);
  if (_expanded && Ctrl_Get()) {
    // A frame open at the top: down the left edge, along the bottom, up the right edge.
    Pen pen(header);
    int top = client.top + HeaderHeight, right = client.right - 1, bottom = client.bottom - 1;
    dc.DrawLine(client.left, top, client.left, bottom, pen);
    dc.DrawLine(client.left, bottom, right, bottom, pen);
    dc.DrawLine(right, bottom, right, top - 1, pen);
  }
  Control::Paint(dc, updateRect);
}

bool RollupContainer::InHeader(const MouseArgs& args) {
  RECT client = GetClientRect();
  return args.X >= client.left && args.X < client.right && args.Y >= client.top &&
         args.Y < client.top + HeaderHeight;
}

void RollupContainer::OnMouseDown(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  if ((args.KeyState & MK_LBUTTON) && InHeader(args)) Expanded_Set(!_expanded);
  if (ObjectIndex::Find(self)) Control::OnMouseDown(args);
}

void RollupContainer::OnMouseDoubleClick(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  if (InHeader(args)) Expanded_Set(!_expanded);
  if (ObjectIndex::Find(self)) Control::OnMouseDoubleClick(args);
}
