// The tree's rows, layout, painting and scrolling. Node changes only raise update bits; the
// delivered update numbers the rows (bit 1), measures new texts (bit 2) and finds the content
// width (bit 4). The row index maps a row to its node, so painting and hit tests never walk the
// rows above the one they need.
#include "controls/views/UserTreeView.h"

#include <algorithm>

#include "gui/draw/DC.h"
#include "gui/draw/PictureRepeats.h"
#include "gui/draw/PlainExtents.h"
#include "gui/draw/Theme.h"

namespace {

const COLORREF LineColor = RGB(128, 128, 128);

void ClearShownRows(UserTreeViewNode* node) {
  int n = node->Children.Count_Get();
  for (int i = 0; i < n; ++i) {
    UserTreeViewNode* child = node->Children.GetAt(i);
    if (child->Row < 0) continue;  // nothing below a node without a row has one
    child->Row = -1;
    ClearShownRows(child);
  }
}

}  // namespace

UserTreeView::UserTreeView() : SelectedNodes(this), FocusChanged(this) {
  SelectedNodes.SelectionChanged.Listeners.Sender_Set(this);
  FocusChanged.Listeners.Sender_Set(this);
  Root->Expanded = true;
  Root->Tree = this;
  Root->Children.Tree = this;
  FocusOnClick = true;
  DoubleBuffer = true;
}

UserTreeView::~UserTreeView() { DisposeOnce(); }

void UserTreeView::Dispose() {
  SelectedNodes.SelectionChanged.CancelPost();
  FocusChanged.CancelPost();
  SelectedNodes.Nodes.Clear();
  SelectedNodes.SelectionParent.Assign(nullptr);
  RowIndex.Clear();
  RowCount = 0;
  Root->Children.Clear();
  ScrollableCtrl::Dispose();
}

void UserTreeView::RequestLayoutUnlessMinimized() {
  if (!IsMinimized()) RequestLayout();
}

// The layout that follows changed rows is requested by the update that numbers them: a level of
// thousands of inserted nodes asks once, not once per node (each ask looks up the form's state).
void UserTreeView::RowsChanged(uint32_t bits) {
  PostUpdate(bits);
  Invalidate();
}

UserTreeViewNode* UserTreeView::FindNode(const ObjectId& id) const {
  if (id.IsEmpty()) return nullptr;
  UserTreeViewNode* node = ObjectIndex::Find<UserTreeViewNode>(id);
  return node && node->Tree == this && node->Parent ? node : nullptr;
}

UserTreeViewNode* UserTreeView::NodeAtRow(int row) const {
  if (row < 0 || row >= RowCount) return nullptr;
  UserTreeViewNode* node = RowIndex.Find(row);
  return node && node->Row == row ? node : nullptr;
}

int UserTreeView::VisibleRows() {
  RECT client = GetClientRect();
  return std::max<int>((client.bottom - client.top) / RowHeight, 1);
}

// Calls of the nodes.

void UserTreeView::OnNodeInserted(UserTreeViewNode* node, bool ownerShown) {
  if (ownerShown) RowsChanged(1 | 4);
  if (node->TextWidth == -1) {
    _unmeasured.push_back(node->ObjectId_Get());
    PostUpdate(2);
  }
}

void UserTreeView::OnNodeRemoving(UserTreeViewNode* node) {
  ObjectId self = ObjectId_Get();
  if (node->Selected) RemoveSelected(node);
  if (NodeRemoved.HasHandlers()) {
    NodeArgs args;
    args.Node = node;
    NodeRemoved.Invoke(args);
    if (!ObjectIndex::Find(self)) return;
  }
  // The row index must never hold a node that is gone, whenever the renumbering comes.
  if (node->Row >= 0) {
    if (RowIndex.Find(node->Row) == node) RowIndex.Remove(node->Row);
    node->Row = -1;
  }
}

void UserTreeView::OnNodeTextChanged(UserTreeViewNode* node, bool wasUnmeasured) {
  if (node->TextWidth == -1) {
    if (!wasUnmeasured) _unmeasured.push_back(node->ObjectId_Get());
    PostUpdate(2);
  }
  if (node->Parent && node->Parent->IsShown()) RowsChanged(1 | 4);
}

void UserTreeView::OnNodeCollapsed(UserTreeViewNode* node) { _collapsed.push_back(node->ObjectId_Get()); }

void UserTreeView::EnableCheckBoxes() {
  if (ShowCheckBoxes) return;
  ShowCheckBoxes = true;
  if (Handle_Get()) RowsChanged(1 | 4);
}

// The delivered update.

void UserTreeView::OnUpdate(uint32_t flags) {
  ScrollableCtrl::OnUpdate(flags);
  ClientRect = GetClientRect();
  if (flags & 1) Renumber();
  if (flags & 2) MeasureTexts();
  if (flags & 4) ComputeContentWidth();
  if (flags & (1 | 4)) RequestLayoutUnlessMinimized();
}

void UserTreeView::Renumber() {
  for (const ObjectId& id : _collapsed)
    if (UserTreeViewNode* node = ObjectIndex::Find<UserTreeViewNode>(id))
      if (node->Tree == this) ClearShownRows(node);
  _collapsed.clear();
  int old = RowCount;
  RowCount = 0;
  // Depth first through expanded nodes only, with an explicit stack of (list, next position).
  std::vector<std::pair<UserTreeViewNode*, int>> stack;
  stack.emplace_back(Root.Get(), 0);
  while (!stack.empty()) {
    auto& top = stack.back();
    UserTreeViewNodeList& children = top.first->Children;
    if (top.second >= children.Count_Get()) {
      stack.pop_back();
      continue;
    }
    UserTreeViewNode* node = children.GetAt(top.second++);
    node->Row = RowCount;
    RowIndex.Set(RowCount, node);
    ++RowCount;
    if (node->Expanded && node->HasChildren()) stack.emplace_back(node, 0);
  }
  for (int r = RowCount; r < old; ++r) RowIndex.Remove(r);
}

void UserTreeView::MeasureTexts() {
  if (_unmeasured.empty() || !Handle_Get()) return;
  ClientDC dc(Handle_Get());
  DcSelection font(dc, &GetFont());
  // A node's text is drawn as one line without prefixes, whose width is the plain extent of its
  // characters: measured so with the font selected once, not through a calculating DrawText per
  // name, and added up from the advances of its characters where that gives the same width.
  PlainExtents extents(dc.Handle_Get());
  for (const ObjectId& id : _unmeasured) {
    // Each id was a node's: what lives under it is that node, so no cast needs to check it.
    auto* node = static_cast<UserTreeViewNode*>(ObjectIndex::Find(id));
    if (!node || node->Tree != this || node->TextWidth != -1) continue;
    node->TextWidth = extents.Width(node->Text.Text(), node->Text.Length_Get());
  }
  _unmeasured.clear();
  RequestLayoutUnlessMinimized();
}

int UserTreeView::TextOffset() const {
  return ShowCheckBoxes ? ImageSize.cx + CheckBoxSize.cx + 23 : ImageSize.cx + 22;
}

void UserTreeView::ComputeContentWidth() {
  int width = 0;
  int offset = TextOffset();
  for (int r = 0; r < RowCount; ++r)
    if (UserTreeViewNode* node = NodeAtRow(r))
      width = std::max(width, offset + node->Level * Indent + std::max(node->TextWidth, 0) + 6);
  ContentWidth = width;
}

// Layout and scrolling.

void UserTreeView::OnLayout() {
  RECT full = GetFullClientRect();
  bool vert = full.bottom - full.top < RowCount * RowHeight;
  bool horz = full.right - full.left < LeftMargin + ContentWidth;
  VScroll.SetVisible(vert);
  HScroll.SetVisible(horz);
  RECT client = GetClientRect();
  int rows = std::max<int>((client.bottom - client.top) / RowHeight, 1);
  if (RowCount - rows < FirstRow) FirstRow = RowCount - rows;
  if (FirstRow < 0) FirstRow = 0;
  if (vert) VScroll.SetScrollInfo(rows, std::max(RowCount - 1, 0), FirstRow);
  int width = client.right - client.left;
  if (ContentWidth + LeftMargin - width < HorzOffset) HorzOffset = ContentWidth + LeftMargin - width;
  if (HorzOffset < 0) HorzOffset = 0;
  if (horz) HScroll.SetScrollInfo(width - LeftMargin, std::max(ContentWidth - 1, 0), HorzOffset);
  ClientRect = client;
  ScrollableCtrl::OnLayout();
}

void UserTreeView::ScrollToRow(int row) {
  int visible = VisibleRows();
  if (RowCount - visible < row) row = RowCount - visible;
  if (row < 0) row = 0;
  if (row == FirstRow) return;
  int difference = row - FirstRow;
  FirstRow = row;
  Scroll(0, -difference * RowHeight, nullptr);
  RequestLayoutUnlessMinimized();
}

void UserTreeView::ScrollToX(int x) {
  RECT client = GetClientRect();
  int limit = LeftMargin + ContentWidth - (client.right - client.left);
  if (x > limit) x = limit;
  if (x < 0) x = 0;
  if (x == HorzOffset) return;
  int difference = x - HorzOffset;
  HorzOffset = x;
  Scroll(-difference, 0, nullptr);
  RequestLayoutUnlessMinimized();
}

void UserTreeView::OnVScroll(uint32_t flags) {
  int row = FirstRow;
  if (ScrollTarget(flags, row, 1, std::max(VisibleRows() - 1, 1), RowCount, VScroll)) ScrollToRow(row);
}

void UserTreeView::OnHScroll(uint32_t flags) {
  // A page is the whole content width, as the tree has always scrolled.
  int x = HorzOffset;
  if (ScrollTarget(flags, x, 8, std::max(ContentWidth - 1, 1), ContentWidth, HScroll)) ScrollToX(x);
}

void UserTreeView::OnMouseWheel(MouseArgs& args) {
  if (!ActiveWithin) return ScrollableCtrl::OnMouseWheel(args);
  ScrollToRow(FirstRow - args.Delta * 3);
  args.Handled = true;
}

void UserTreeView::EnsureVisible(UserTreeViewNode* node) {
  if (!node || node->Tree != this) return;
  ObjectId id = node->ObjectId_Get();
  std::vector<ObjectId> ancestors;
  bool collapsed = false;
  for (UserTreeViewNode* a = node->Parent; a && a->Parent; a = a->Parent) {
    ancestors.push_back(a->ObjectId_Get());
    if (!a->Expanded) collapsed = true;
  }
  if (collapsed) {
    // Outermost first, so each listener fills a node that is about to be shown.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
      if (UserTreeViewNode* a = FindNode(*it)) a->Expanded_Set(true);
  }
  if (PendingFlags_Get() != 0) UpdateNow(0);
  node = FindNode(id);
  if (!node || node->Row < 0) return;
  int visible = VisibleRows();
  int top = FirstRow;
  if (node->Row - visible + 1 > top) top = node->Row - visible + 1;
  if (node->Row < top) top = node->Row;
  if (RowCount - visible < top) top = RowCount - visible;
  ScrollToRow(std::max(top, 0));
}

UserTreeViewNode* UserTreeView::FindNodeByKey(UserTreeViewNode* start, uint64_t key) {
  if (!start) start = Root.Get();
  if (start->Key == key) return start;
  int n = start->Children.Count_Get();
  for (int i = 0; i < n; ++i)
    if (UserTreeViewNode* found = FindNodeByKey(start->Children.GetAt(i), key)) return found;
  return nullptr;
}

// Painting.

void UserTreeView::Paint(DC& dc, const RECT& update) {
  PaintRect = update;
  PaintBottom = update.top;
  {
    DcSelection font(dc, &GetFont());
    // Every row's expand box and image box lie on the normal back colour (DrawNode fills it
    // first), so the same glyphs and icons need drawing once per paint.
    PictureRepeats repeats(dc.Handle_Get(), update);
    int first = FirstRow + std::max<int>(0, (update.top - ClientRect.top) / RowHeight);
    for (int row = first; row < RowCount; ++row) {
      int top = ClientRect.top + (row - FirstRow) * RowHeight;
      if (top >= update.bottom) break;
      int bottom = top + RowHeight;
      PaintBottom = std::max<int>(PaintBottom, bottom);
      UserTreeViewNode* node = NodeAtRow(row);
      if (!node || update.top >= bottom) continue;
      DrawNode(dc, node, ClientRect.left + Indent * node->Level + LeftMargin - HorzOffset, top, ClientRect.right,
               bottom, repeats);
    }
  }
  if (PaintBottom < update.bottom)
    dc.FillSolidRect(RECT{update.left, PaintBottom, update.right, update.bottom}, Colors.GetBackColor(false, false));
  ScrollableCtrl::Paint(dc, update);
}

// Dots lie where x + y is odd, so the lines of every row meet on one checkerboard.
void UserTreeView::DrawDottedVertical(DC& dc, int x, int top, int bottom) {
  HDC h = dc.Handle_Get();
  for (int y = top + ((x + top) % 2 == 0 ? 1 : 0); y < bottom; y += 2) SetPixelV(h, x, y, LineColor);
}

void UserTreeView::DrawDottedHorizontal(DC& dc, int y, int left, int right) {
  HDC h = dc.Handle_Get();
  for (int x = left + ((left + y) % 2 == 0 ? 1 : 0); x < right; x += 2) SetPixelV(h, x, y, LineColor);
}

bool UserTreeView::TextMayOverhang(DC& dc, const UserTreeViewNode* node) const {
  if (node->Text.Length_Get() == 0) return false;
  wchar_t first = node->Text.Text()[0];
  // Marks that combine, shaped scripts and the like are not looked into.
  if (first < 0x20 || (first >= 0x7F && first < 0xA0) || first == 0xAD || first >= 0x250) return true;
  ABC abc{};
  if (!GetCharABCWidthsW(dc.Handle_Get(), first, first, &abc)) return true;
  return abc.abcA < 0;
}

void UserTreeView::DrawNode(DC& dc, UserTreeViewNode* node, int l, int t, int r, int b, PictureRepeats& repeats) {
  (void)r;
  COLORREF back = Colors.GetBackColor(false, false);
  int boxTop = t + (b - t - ExpandBoxSize.cy) / 2;
  RECT box{l + 1, boxTop, l + 1 + ExpandBoxSize.cx, boxTop + ExpandBoxSize.cy};
  int imageLeft = ShowCheckBoxes ? l + 18 + CheckBoxSize.cx + 3 : l + 20;
  RECT imageBox{imageLeft, t, imageLeft + ImageSize.cx, b};
  int textLeft = imageBox.right + 4;
  int textRight = textLeft + std::max(node->TextWidth, 0);
  RECT selection{imageBox.right + 2, t, textRight + 4, b};
  if (PaintRect.left < imageBox.right + 2) dc.FillSolidRect(RECT{PaintRect.left, t, imageBox.right + 2, b}, back);
  Theme* theme = Theme::Instance();
  if (ShowCheckBoxes && theme) {
    int checkTop = t + (b - t - CheckBoxSize.cy) / 2;
    theme->TreeView.DrawCheckBox(dc, RECT{l + 18, checkTop, l + 18 + CheckBoxSize.cx, checkTop + CheckBoxSize.cy},
                                 node->CheckState);
  }
  for (UserTreeViewNode* a = node->Parent; a && a->Parent; a = a->Parent)
    if (a->NextSibling())
      DrawDottedVertical(dc, ClientRect.left + Indent * a->Level + LeftMargin + ExpandBoxSize.cx / 2 - HorzOffset, t, b);
  bool children = node->HasChildren();
  if (children && theme) {
    int state = node->Expanded ? 2 : 1;
    PictureRepeats::Key glyph{reinterpret_cast<uintptr_t>(&ExpandBoxSize), static_cast<uintptr_t>(state)};
    if (!repeats.Copy(glyph, box)) {
      theme->TreeView.DrawGlyph(dc, box, state, Colors.GetTextColor(false, false));
      repeats.Drawn(glyph, box);
    }
  }
  int x = l + ExpandBoxSize.cx / 2;
  int middle = (t + b) / 2;
  int lineTop = node->Row == 0 ? middle : t;
  int lineBottom = node->NextSibling() ? b : box.top + ExpandBoxSize.cy / 2;
  if (!children) {
    DrawDottedVertical(dc, x, lineTop, lineBottom);
    DrawDottedHorizontal(dc, middle, x, l + 17);
  } else {
    DrawDottedVertical(dc, x, lineTop, std::min(lineBottom, static_cast<int>(box.top)));
    DrawDottedVertical(dc, x, std::max(lineTop, static_cast<int>(box.bottom)), lineBottom);
    DrawDottedHorizontal(dc, middle, std::max(x, static_cast<int>(box.right)), l + 17);
  }
  UserTreeViewNode* focused = FindNode(FocusedNodeId);
  dc.FillSolidRect(selection, Colors.GetBackColor(node->Selected, ActiveWithin));
  if (node == focused) dc.DrawDottedRect(selection, RGB(0, 0, 0), RGB(255, 222, 173));
  // Unclipped: a last glyph may reach past its measured advance; the fill right of the selection
  // box below still bounds the text.
  dc.DrawText(node->Text.Text(), node->Text.Length_Get(), RECT{textLeft, t, textRight, b},
              Colors.GetTextColor(node->Selected, ActiveWithin), DT_NOCLIP | DT_NOPREFIX, 0, &GetFont());
  // The text was drawn first and may hang over into the image box; the box then is no plain
  // background for a copied picture.
  bool plainBox = !TextMayOverhang(dc, node);
  if (node->Image.IsEmpty()) {
    if (ImageDraw.HasHandlers()) {
      ImageDrawArgs args;
      args.Node = node;
      args.Dc = &dc;
      args.ImageBox = imageBox;
      args.Repeats = plainBox ? &repeats : nullptr;
      ImageDraw.Invoke(args);
    }
  } else {
    ImageList* list = node->Image.List_Get();
    PictureRepeats::Key picture{reinterpret_cast<uintptr_t>(list), static_cast<uintptr_t>(node->Image.Index_Get())};
    if (!plainBox || !repeats.Copy(picture, imageBox)) {
      dc.DrawImageListItem(imageBox, *list, node->Image.Index_Get());
      if (plainBox) repeats.Drawn(picture, imageBox);
    }
  }
  if (selection.right < PaintRect.right) dc.FillSolidRect(RECT{selection.right, t, PaintRect.right, b}, back);
}
