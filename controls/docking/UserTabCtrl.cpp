// The tab strip's tabs, selection, scrolling, layout and painting. Positions are computed along
// the flow (left to right, or top to bottom on a Left or Right strip) and across it from the edge
// the tabs hang from.
#include "controls/docking/UserTabCtrl.h"

#include <algorithm>
#include <memory>

#include "foundation/Exception.h"
#include "gui/draw/DC.h"
#include "gui/draw/Pen.h"
#include "gui/draw/SkinManager.h"
#include "gui/draw/Theme.h"
#include "gui/draw/ThemeWrapper.h"

// Every tab change ends in a layout, and the layout writes each tab's ItemRect, which hit testing,
// scrolling and painting then read; until it has run, those rectangles describe the previous
// arrangement. Text widths have to be measured before rows, thickness or positions can be worked
// out, so the layout and PlaceAlong measure first. The selected, hot and last announced tabs are
// kept as object ids rather than pointers and looked up on each use, so a tab that has died or
// left the strip simply reads as none. Scrolling only changes the index of the first visible tab;
// the layout limits it and shifts the rectangles.
DateTime (*UserTabCtrl::Now)() = &DateTime::UtcNow;

UserTabCtrl::UserTabCtrl()
    : SelectionChangedPosted(this), SelectionChanged(this), ItemRightClick(this), SelectedItemClick(this),
      ItemDoubleClick(this), ItemMoved(this), ItemDragStart(this), ItemDragDrop(this), ItemDragHover(this) {
  OpaquePaint = true;
  // Through a back buffer: images drawn straight into a window cost the window system round trips.
  DoubleBuffer = true;
  _backButton->Click.Bind(this, &UserTabCtrl::OnBackClick);
  _forwardButton->Click.Bind(this, &UserTabCtrl::OnForwardClick);
}

// A tab that something else still holds can outlive the strip, so its Owner is cleared to keep it
// from pointing at a destroyed control.
UserTabCtrl::~UserTabCtrl() {
  for (int i = 0; i < Items.Count_Get(); ++i) Items[i]->Owner = nullptr;
}

// An index equal to the count appends. Anything outside that range throws, unlike RemoveItemAt and
// MoveItem, which ignore a bad index.
UserTabItem* UserTabCtrl::InsertItem(int index) {
  if (index < 0 || index > Items.Count_Get()) ArrayStorage::ThrowOutOfRange(L"Array.Insert");
  return Items.InsertNew(index);
}

void UserTabCtrl::RemoveItemAt(int index) {
  if (index < 0 || index >= Items.Count_Get()) return;
  // Owner is cleared while the list still holds the tab, since RemoveAt may release the last
  // reference. From here on Resolve refuses the tab, so if it was selected the selection reads as
  // none; no selection event is raised for that.
  Items[index]->Owner = nullptr;
  Items.RemoveAt(index);
  Renumber();
  RelayoutAndInvalidate();
}

void UserTabCtrl::MoveItem(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= Items.Count_Get() || to >= Items.Count_Get()) return;
  // The list keeps its reference through the move: a tab holding the last one is never released.
  Items.Move(to, from);
  // The selection follows the tab and not its position, because it is stored by id; only the Index
  // that SelIndex_Get reports has to be brought up to date.
  Renumber();
  RelayoutAndInvalidate();
}

// Each tab caches its own position in Index. SelIndex_Get and EnsureVisible rely on it, so this
// must follow a removal or a move before either is used.
void UserTabCtrl::Renumber() {
  for (int i = 0; i < Items.Count_Get(); ++i) Items[i]->Index = i;
}

UserTabItem* UserTabCtrl::FindItemByData(Object* data) const {
  for (int i = 0; i < Items.Count_Get(); ++i)
    if (Items[i]->Data.Get() == data) return Items[i];
  return nullptr;
}

UserTabItem* UserTabCtrl::ItemAt(int x, int y) {
  POINT p{x, y};
  // The selected tab overlaps its neighbours: it is asked first.
  if (UserTabItem* sel = SelItem_Get())
    if (PtInRect(&sel->ItemRect, p)) return sel;
  for (int i = 0; i < Items.Count_Get(); ++i)
    if (PtInRect(&Items[i]->ItemRect, p)) return Items[i];
  return nullptr;
}

// The id lookup covers a destroyed tab, and the Owner test covers one that is still alive but has
// been taken out of this strip.
UserTabItem* UserTabCtrl::Resolve(const ObjectId& id) const {
  UserTabItem* item = ObjectIndex::Find<UserTabItem>(id);
  return item && item->Owner == this ? item : nullptr;
}

UserTabItem* UserTabCtrl::SelItem_Get() const { return Resolve(_selectedItem); }
UserTabItem* UserTabCtrl::HotItem_Get() const { return Resolve(_hotItem); }

int UserTabCtrl::SelIndex_Get() const {
  UserTabItem* sel = SelItem_Get();
  return sel ? sel->Index : -1;
}

// The length along the flow, without the growth a selected tab gets. The parts must match the
// steps DrawImageAndText takes, or text is cut off or leaves a gap. TextWidth is negative until
// MeasureTexts has run, so call that first.
int UserTabCtrl::TabLength(const UserTabItem* item) const {
  return (item->Image.IsEmpty() ? 0 : item->Image.Width_Get() + ImageLeadGap) + item->TextWidth + TextLeadGap +
         TextTrailGap;
}

// Returns the number of rows, at least 1 even with no tabs, and appends each tab's row to rowOf,
// which must come in empty. With room for 200 after TabOffset and tabs of 90, 90 and 60, the first
// two take row 0; the third would reach 240, so it opens row 1. On a single-line strip every tab
// stays in row 0.
int UserTabCtrl::WrapRows(int flowLength, std::vector<int>* rowOf) const {
  int rows = 1, pos = TabOffset;
  for (int i = 0; i < Items.Count_Get(); ++i) {
    int length = TabLength(Items[i]);
    // A row always takes its first tab, however long.
    if (_multiLine && pos > TabOffset && pos + length > flowLength - EndMargin) ++rows, pos = TabOffset;
    if (rowOf) rowOf->push_back(rows - 1);
    pos += length;
  }
  return rows;
}

void UserTabCtrl::MultiLine_Set(bool multiLine) {
  if (multiLine == _multiLine) return;
  _multiLine = multiLine;
  // Wrapped tabs do not scroll, and a later return to a single line starts again from the first
  // tab.
  _firstVisible = 0;
  RelayoutAndInvalidate();
}

// Keeps the edge of the area that the strip is docked to and moves the opposite one, so that the
// thickness fits the rows needed at this length. Returns the rectangle taken.
RECT UserTabCtrl::PlaceAlong(const RECT& area) {
  RECT r = area;
  MeasureTexts();
  int thickness = ThicknessOf(WrapRows(FlowLength(area), nullptr));
  switch (_side) {
    case DockSideBottom: r.top = r.bottom - thickness; break;
    case DockSideLeft: r.right = r.left + thickness; break;
    case DockSideRight: r.left = r.right - thickness; break;
    default: r.bottom = r.top + thickness; break;
  }
  // Laying out can end in the strip's destruction, so members are read afterwards only if the id
  // still resolves; otherwise the computed rectangle is returned.
  ObjectId self = ObjectId_Get();
  SetBoundsAndLayout(r);
  return ObjectIndex::Find(self) ? GetBounds() : r;
}

void UserTabCtrl::RelayoutAndInvalidate() {
  if (!IsMinimized()) RequestLayout();
  Invalidate();
}

void UserTabCtrl::SelItem_Set(UserTabItem* item) {
  if (item == SelItem_Get()) return;
  // The new selection is stored before the layout and the events, so both see it. NotifySelection
  // comes last, when the scroll position has already been adjusted.
  _selectedItem = item ? item->ObjectId_Get() : ObjectId();
  RelayoutAndInvalidate();
  if (item) EnsureVisible(item->Index);
  NotifySelection();
}

// An index outside the list, such as -1, clears the selection.
void UserTabCtrl::SelIndex_Set(int index) {
  if (index == SelIndex_Get()) return;
  SelItem_Set(index >= 0 && index < Items.Count_Get() ? Items[index] : nullptr);
}

void UserTabCtrl::NotifySelection() {
  UserTabItem* sel = SelItem_Get();
  // Listeners hear of a selection once: calling this again with the same tab does nothing. The id
  // is recorded before any event is raised, so a handler that gets back here for the same tab
  // stops at this test.
  if (Resolve(_notifiedItem) == sel) return;
  _notifiedItem = sel ? sel->ObjectId_Get() : ObjectId();
  RaiseClick();
  if (SelectionChangedPosted.HasListeners()) SelectionChangedPosted.Post();
  SelectionChanged.Invoke();
}

// Scrolls by the least number of tabs that brings the tab fully into view. With tabs of 50, an
// area of 120 and the first tab at the front, asking for index 3 tries sums of 200 and 150, then
// 100 fits, so index 2 becomes the first. A tab longer than the area ends up at the front itself.
// The lengths come from the last layout.
void UserTabCtrl::EnsureVisible(int index) {
  // Wrapped tabs are all in view.
  if (_multiLine || index < 0 || index >= Items.Count_Get()) return;
  MeasureTexts();
  int i = _firstVisible;
  if (index < i) {
    i = index;
  } else if (FlowLength(_tabsArea) > 0) {
    for (int round = 0; round < 100 && i < index; ++round) {
      int sum = 0;
      for (int k = i; k <= index; ++k) sum += FlowLength(Items[k]->ItemRect);
      if (sum <= FlowLength(_tabsArea)) break;
      ++i;
    }
  }
  if (i == _firstVisible) return;
  _firstVisible = i;
  if (!IsMinimized()) RequestLayout();
}

void UserTabCtrl::Side_Set(DockSide side) {
  if (side == _side) return;
  _side = side;
  RelayoutAndInvalidate();
}

// 1 is horizontal, 2 vertical and 0 no side; layout and painting treat 0 like a strip at the top.
int UserTabCtrl::Orientation_Get() const {
  if (_side == DockSideTop || _side == DockSideBottom) return 1;
  if (_side == DockSideLeft || _side == DockSideRight) return 2;
  return 0;
}

void UserTabCtrl::ScrollBack() {
  int count = Items.Count_Get();
  // The index may be stale after tabs were removed. The upper limit is applied first: on an empty
  // strip it gives -1, which the next line turns into 0.
  if (_firstVisible > count - 1) _firstVisible = count - 1;
  if (_firstVisible < 0) _firstVisible = 0;
  if (_firstVisible > 0) {
    --_firstVisible;
    RequestLayout();
  }
}

void UserTabCtrl::ScrollForward() {
  int count = Items.Count_Get();
  if (_firstVisible > count - 1) _firstVisible = count - 1;
  if (_firstVisible < 0) _firstVisible = 0;
  // This allows stepping as far as the last tab; the layout then pulls the index back to where the
  // trailing tabs fill the area.
  if (_firstVisible < count - 1) {
    ++_firstVisible;
    RequestLayout();
  }
}

void UserTabCtrl::OnBackClick(Object*&, EventArgs&) { ScrollBack(); }
void UserTabCtrl::OnForwardClick(Object*&, EventArgs&) { ScrollForward(); }

void UserTabCtrl::OnCreate() {
  Control::OnCreate();
  ObjectId self = ObjectId_Get();
  bool horizontal = Orientation_Get() == 1;
  _backButton->Kind = horizontal ? UserTabButton::KindLeft : UserTabButton::KindUp;
  _forwardButton->Kind = horizontal ? UserTabButton::KindRight : UserTabButton::KindDown;
  // The arrows are hidden before they get a parent, so they do not appear until a layout finds
  // that the tabs overflow.
  _backButton->SetVisible(false);
  _forwardButton->SetVisible(false);
  _backButton->Parent_Set(this);
  // Attaching a child can end in the strip's destruction, so the id is checked before members are
  // touched again.
  if (!ObjectIndex::Find(self)) return;
  _forwardButton->Parent_Set(this);
  if (!ObjectIndex::Find(self)) return;
  RequestLayout();
}

void UserTabCtrl::MeasureTexts() {
  if (!_measurePending) return;
  // Cleared before the work because the layout started at the end calls this method again; the
  // flag makes that inner call return at once.
  _measurePending = false;
  {
    // The process's measuring DC: a DC of the strip's own window is a round trip to the window
    // server to make, and a strip measures before it ever shows.
    DC dc(ScreenMeasureDc());
    for (int i = 0; i < Items.Count_Get(); ++i) {
      UserTabItem* item = Items[i];
      // A width of zero or more has been measured already and is kept; a negative one marks text
      // still to be measured.
      if (item->TextWidth >= 0) continue;
      item->TextWidth = dc.GetTextExtent(item->Text.Text(), -1, &GetFont()).cx + 1;
    }
  }
  // The tabs are placed again for their widths at once. A strip that has no length yet waits for
  // the layout of its parent, which places it: laid out now, it was moved to a size of nothing
  // first, a move of its window that the parent's undid.
  if (FlowLength(GetBounds()) > 0) DoLayout();
  else if (!IsMinimized()) RequestLayout();
}

// Works in passes: rows and thickness, then unscrolled rectangles, then whether arrows are needed,
// then the scroll shift. Each pass uses the result of the one before, so their order matters.
void UserTabCtrl::OnLayout() {
  RECT bounds = GetBounds();
  MeasureTexts();
  std::vector<int> rowOf;
  _rows = WrapRows(FlowLength(bounds), &rowOf);
  int depth = ThicknessOf(_rows);
  // Only the thickness changes here, growing away from the docked edge. The length stays the same,
  // so the rows just computed remain valid.
  switch (_side) {
    case DockSideTop: SetBounds(bounds.left, bounds.top, bounds.right, bounds.top + depth); break;
    case DockSideBottom: SetBounds(bounds.left, bounds.bottom - depth, bounds.right, bounds.bottom); break;
    case DockSideLeft: SetBounds(bounds.left, bounds.top, bounds.left + depth, bounds.bottom); break;
    case DockSideRight: SetBounds(bounds.right - depth, bounds.top, bounds.right, bounds.bottom); break;
    default: break;
  }
  RECT client = GetClientRect();
  bool vertical = Orientation_Get() == 2;
  _tabsArea = Rect();
  static_cast<RECT&>(_tabsArea) = client;
  _buttonsArea = Rect();
  int pos = TabOffset;
  _tabsExtent = 0;
  UserTabItem* sel = SelItem_Get();
  // Rows are turned so that the selected tab's row is the last from the edge, next to the content.
  int selRow = -1;
  for (int i = 0; i < Items.Count_Get(); ++i)
    if (Items[i] == sel) selRow = rowOf[i];
  for (int i = 0; i < Items.Count_Get(); ++i) {
    UserTabItem* item = Items[i];
    RECT r = client;
    int length = TabLength(item);
    if (i > 0 && rowOf[i] != rowOf[i - 1]) pos = TabOffset;
    // With three rows and the selected tab in row 0, rows 0, 1 and 2 land at places 2, 0 and 1
    // from the edge. The order is rotated rather than swapped, so neighbouring rows stay
    // neighbours apart from the wrap-around.
    int row = selRow < 0 ? rowOf[i] : (rowOf[i] - selRow - 1 + _rows) % _rows;
    int fromEdge = TopMargin + row * TabHeight;
    switch (_side) {
      case DockSideBottom: r.bottom -= fromEdge, r.top = r.bottom - TabHeight; break;
      case DockSideLeft: r.left += fromEdge, r.right = r.left + TabHeight; break;
      case DockSideRight: r.right -= fromEdge, r.left = r.right - TabHeight; break;
      default: r.top += fromEdge, r.bottom = r.top + TabHeight; break;
    }
    if (vertical) r.top = pos, r.bottom = pos + length;
    else r.left = pos, r.right = pos + length;
    pos += length;
    // The selected tab grows over its neighbours without moving them, as pos has already advanced
    // by the plain length.
    if (item == sel) {
      if (vertical) r.top -= SelectedGrowStart, r.bottom += SelectedGrowEnd;
      else r.left -= SelectedGrowStart, r.right += SelectedGrowEnd;
      switch (_side) {
        case DockSideBottom: r.bottom += SelectedGrowOut; break;
        case DockSideLeft: r.left -= SelectedGrowOut; break;
        case DockSideRight: r.right += SelectedGrowOut; break;
        default: r.top -= SelectedGrowOut; break;
      }
    }
    static_cast<RECT&>(item->ItemRect) = r;
    _tabsExtent = std::max(_tabsExtent, static_cast<int>(FlowEnd(r)));
  }
  int thickness = vertical ? client.right - client.left : client.bottom - client.top;
  int across = (thickness - ButtonSize) / 2;
  // The test uses the full length, before the arrows take their share, so they appear only when
  // the tabs truly do not fit. Forward sits at the far end with back just before it, and the tab
  // area ends where back begins.
  if (!_multiLine && FlowLength(client) < _tabsExtent) {
    RECT forward, back;
    if (vertical) {
      forward = RECT{client.left + across, client.bottom - ButtonSize, client.left + across + ButtonSize, client.bottom};
      back = RECT{forward.left, forward.top - ButtonSize, forward.right, forward.top};
      _tabsArea.bottom = back.top;
      static_cast<RECT&>(_buttonsArea) = RECT{client.left, back.top, client.right, client.bottom};
    } else {
      forward = RECT{client.right - ButtonSize, client.top + across, client.right, client.top + across + ButtonSize};
      back = RECT{forward.left - ButtonSize, forward.top, forward.left, forward.bottom};
      _tabsArea.right = back.left;
      static_cast<RECT&>(_buttonsArea) = RECT{back.left, client.top, client.right, client.bottom};
    }
    _forwardButton->SetBounds(forward.left, forward.top, forward.right, forward.bottom);
    _backButton->SetBounds(back.left, back.top, back.right, back.bottom);
    _forwardButton->SetVisible(true);
    _backButton->SetVisible(true);
  } else {
    _forwardButton->SetVisible(false);
    _backButton->SetVisible(false);
  }
  int count = Items.Count_Get();
  // The back arrow's visibility stands for overflow here; without overflow no shift is applied and
  // the rectangles stay as placed.
  if (_backButton->IsVisible() && count > 0) {
    if (_firstVisible > count - 1) _firstVisible = count - 1;
    // The trailing tabs that fit: scrolling never goes past the point where they fill the area.
    int fit = 0, sum = 0;
    for (int i = count - 1; i >= 0; --i) {
      sum += FlowLength(Items[i]->ItemRect);
      if (sum > FlowLength(_tabsArea)) break;
      ++fit;
    }
    // With six tabs of 50 and an area of 120, two fit, so the first visible index is at most 4. If
    // not even the last tab fits, fit is 0 and the earlier limit of count - 1 decides.
    if (_firstVisible > count - fit) _firstVisible = count - fit;
    if (_firstVisible < 0) _firstVisible = 0;
    if (_firstVisible != _appliedFirstVisible) {
      _appliedFirstVisible = _firstVisible;
      Invalidate();
    }
    if (_firstVisible > 0) {
      // Copied before the loop, which changes that very rectangle. The first visible tab then
      // starts at 0, and the ones before it get negative positions outside the strip.
      int shift = FlowStart(Items[_firstVisible]->ItemRect);
      for (int i = 0; i < count; ++i) {
        RECT& r = Items[i]->ItemRect;
        if (vertical) r.top -= shift, r.bottom -= shift;
        else r.left -= shift, r.right -= shift;
      }
    }
  }
  // Tabs may have moved under a resting cursor, so the hot tab is worked out again from the new
  // rectangles.
  UpdateHot();
  Control::OnLayout();
}

void UserTabCtrl::UpdateHot() {
  ThemeWrapper* themes = ThemeWrapper::Instance();
  // Without an active theme there is no hot tracking, and the stored hot tab is left as it is.
  if (!themes || !themes->ThemeActive()) return;
  // No tab of a strip nobody sees is under the cursor; asking the system where the cursor is
  // costs a round trip to the window server for each layout the hidden window takes before the
  // show.
  UserTabItem* now = nullptr;
  if (IsShown()) {
    POINT p = GetClientCursorPos();
    now = ItemAt(p.x, p.y);
  }
  UserTabItem* old = HotItem_Get();
  if (now == old) return;
  _hotItem = now ? now->ObjectId_Get() : ObjectId();
  if (old) InvalidateRect(old->ItemRect);
  if (now) InvalidateRect(now->ItemRect);
}

void UserTabCtrl::Paint(DC& dc, const RECT& updateRect) {
  if (CtrlSkin* skin = GetCurrentSkin()) dc.FillSolidRect(updateRect, skin->GetFaceColor());
  // One height from a sample text serves all tabs, so their texts line up whatever letters they
  // contain.
  int h = dc.GetTextExtent(L"W30", -1, &GetFont()).cy;
  UserTabItem* sel = SelItem_Get();
  for (int i = 0; i < Items.Count_Get(); ++i)
    if (Items[i] != sel) PaintItem(dc, Items[i], updateRect, h);
  // Painted last because its grown rectangle overlaps the neighbours.
  if (sel) PaintItem(dc, sel, updateRect, h);
  // Scrolled tabs can reach under the arrows; this fill covers them.
  if (!IsRectEmpty(&_buttonsArea)) dc.FillSolidRect(_buttonsArea, GetSysColor(COLOR_BTNFACE));
  // Draws the border towards the content with a gap at the selected tab, so the tab looks joined
  // to it. On a bottom strip 300 wide with the tab from 40 to 100, the lines run from 0 to 40 and
  // from 100 to 300. This relies on the layout having put the selected row next to the content.
  if (sel) {
    RECT client = GetClientRect();
    const RECT& s = sel->ItemRect;
    Pen pen(GetSysColor(COLOR_BTNHIGHLIGHT));
    switch (_side) {
      case DockSideBottom:
        dc.DrawLine(client.left, s.top - 1, s.left, s.top - 1, pen);
        dc.DrawLine(s.right, s.top - 1, client.right, s.top - 1, pen);
        break;
      case DockSideLeft:
        dc.DrawLine(s.right, client.top, s.right, s.top, pen);
        dc.DrawLine(s.right, s.bottom, s.right, client.bottom, pen);
        break;
      case DockSideRight:
        dc.DrawLine(s.left - 1, client.top, s.left - 1, s.top, pen);
        dc.DrawLine(s.left - 1, s.bottom, s.left - 1, client.bottom, pen);
        break;
      default:
        dc.DrawLine(client.left, s.bottom, s.left, s.bottom, pen);
        dc.DrawLine(s.right, s.bottom, client.right, s.bottom, pen);
        break;
    }
  }
  Control::Paint(dc, updateRect);
}

// A top tab is drawn straight to the target. For the other sides the tab is drawn lying flat in a
// memory DC, then flipped or rotated and copied into place.
void UserTabCtrl::PaintItem(DC& dc, UserTabItem* item, const RECT& updateRect, int textHeight) {
  RECT visible;
  if (!IntersectRect(&visible, &item->ItemRect, &updateRect)) return;
  // Selected takes precedence over hot, so a selected tab under the cursor keeps its selected
  // look.
  int state = item == SelItem_Get() ? 3 : item == HotItem_Get() ? 2 : 1;
  Theme* theme = Theme::Instance();
  const RECT& r = item->ItemRect;
  if (_side == DockSideTop || _side == DockSideNone) {
    if (theme) theme->TabCtrl.DrawTabItem(dc, r, 4, state, DockSideTop);
    DrawImageAndText(dc, item, r, textHeight);
    return;
  }
  bool vertical = Orientation_Get() == 2;
  int length = vertical ? r.bottom - r.top : r.right - r.left;
  int thickness = vertical ? r.right - r.left : r.bottom - r.top;
  SharedDcList* shared = SharedDcList::Instance();
  // A tab longer than the shared DCs is drawn whole through DCs of its own size.
  std::unique_ptr<DibMemDc> ownH, ownV;
  DibMemDc* horizontal = shared ? &shared->HorizontalDc : nullptr;
  DibMemDc* turned = shared ? &shared->VerticalDc : nullptr;
  if (!shared || length > horizontal->Width_Get() || thickness > horizontal->Height_Get()) {
    ownH.reset(new DibMemDc());
    ownV.reset(new DibMemDc());
    if (!ownH->Create(&dc, length, thickness) || !ownV->Create(&dc, thickness, length)) return;
    horizontal = ownH.get();
    turned = ownV.get();
    // Null from here on means private DCs, so the lock and unlock below are skipped. The private
    // pair is freed on return.
    shared = nullptr;
  }
  // The lock covers everything from the first fill to the final copy. The inner block ends before
  // Unlock, so the font selection is undone while the shared DC is still held.
  if (shared) shared->Lock();
  {
    DcSelection font(*horizontal, &GetFont());
    RECT upright{0, 0, length, thickness};
    // The shared DC still holds the previous tab's pixels, so the area is filled before the themed
    // tab is drawn.
    horizontal->FillSolidRect(upright, GetSysColor(COLOR_BTNFACE));
    if (theme) theme->TabCtrl.DrawTabItem(*horizontal, upright, 4, state, _side);
    if (vertical) {
      // Image and text go in before the rotation, so that they turn with the tab and read along
      // the strip.
      DrawImageAndText(*horizontal, item, upright, textHeight);
      if (_side == DockSideLeft) DibMemDc::RotateLeft(*horizontal, *turned, length - 1, 0, 0, length, thickness);
      else DibMemDc::RotateRight(*turned, *horizontal, thickness - 1, 0, 0, length, thickness);
      BitBlt(dc.Handle_Get(), r.left, r.top, thickness, length, turned->Handle_Get(), 0, 0, SRCCOPY);
    } else {
      // The opposite order to the vertical case: only the background is flipped, and the text is
      // drawn afterwards so that it stays upright.
      horizontal->FlipVertical(0, 0, length, thickness);
      DrawImageAndText(*horizontal, item, upright, textHeight);
      GdiFlush();
      BitBlt(dc.Handle_Get(), r.left, r.top, length, thickness, horizontal->Handle_Get(), 0, 0, SRCCOPY);
    }
  }
  if (shared) shared->Unlock();
}

void UserTabCtrl::DrawImageAndText(DC& dc, UserTabItem* item, const RECT& r, int textHeight) {
  // On a horizontal strip a selected tab's rectangle starts earlier by SelectedGrowStart; adding
  // it back keeps image and text in place when the selection changes.
  int x = r.left + (item == SelItem_Get() ? SelectedGrowStart : 0);
  if (!item->Image.IsEmpty()) {
    int w = item->Image.Width_Get();
    dc.DrawSharedImage(item->Image, RECT{x + ImageLeadGap, r.top, x + ImageLeadGap + w, r.bottom}, false);
    x += w + ImageLeadGap;
  }
  if (item->Text.IsEmpty()) return;
  x += TextLeadGap;
  // For a tab from 0 to 20 and a text height of 13, this gives 10 - 6 = 4, so the text takes 4 to
  // 17.
  int top = (r.top + r.bottom) / 2 - textHeight / 2;
  RECT text{x, top, x + item->TextWidth, top + textHeight};
  if (item->Enabled) {
    dc.DrawText(item->Text.Text(), -1, text, GetSysColor(COLOR_WINDOWTEXT), DT_VCENTER, 0, &GetFont());
    return;
  }
  // Disabled text is drawn twice: a light copy one pixel down and to the right, then a dark one
  // over it, which gives an engraved look. The dark copy has to come second to stay on top.
  RECT raised{text.left + 1, text.top + 1, text.right + 1, text.bottom + 1};
  dc.DrawText(item->Text.Text(), -1, raised, GetSysColor(COLOR_BTNHIGHLIGHT), DT_VCENTER, 0, &GetFont());
  RECT sunk{text.left, text.top, text.right - 1, text.bottom - 1};
  dc.DrawText(item->Text.Text(), -1, sunk, GetSysColor(COLOR_BTNSHADOW), DT_VCENTER, 0, &GetFont());
}
