// The owner-drawn tree on a real shown window: the row model, geometry and the pixels it paints.
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include <windows.h>
#include <shellapi.h>

#include "ControlShots.h"
#include "ListTestSupport.h"
#include "TreeTestSupport.h"
#include "gui/draw/GdiObject.h"
#include "gui/draw/PictureRepeats.h"
#include "gui/draw/Theme.h"

using namespace listtest;
using namespace treetest;

namespace {

TEST(TreeRows, SequencesToRowsAndExpandBoxes) {
  struct Case {
    const char* name;
    void (*build)(ShownTree& t);
    const char* rows;  // texts in row order; '+' marks a node with an expand box
  };
  const Case cases[] = {
      {"flat inserts keep their order", [](ShownTree& t) {
         t.Add(nullptr, L"b");
         t.Add(nullptr, L"c");
         t.tree->Root->Children.Insert(0, L"a");
       }, "a b c"},
      {"a collapsed parent hides its children", [](ShownTree& t) {
         UserTreeViewNode* a = t.Add(nullptr, L"a");
         t.Add(a, L"a1");
         t.Add(nullptr, L"b");
       }, "a+ b"},
      {"expanding shows them under it", [](ShownTree& t) {
         UserTreeViewNode* a = t.Add(nullptr, L"a");
         t.Add(a, L"a1");
         t.Add(a, L"a2");
         t.Add(nullptr, L"b");
         a->Expanded_Set(true);
       }, "a+ a1 a2 b"},
      {"collapsing hides the whole subtree again", [](ShownTree& t) {
         UserTreeViewNode* a = t.Add(nullptr, L"a");
         UserTreeViewNode* a1 = t.Add(a, L"a1");
         t.Add(a1, L"a11");
         a->Expanded_Set(true);
         a1->Expanded_Set(true);
         t.Deliver();
         a->Expanded_Set(false);
         t.Add(nullptr, L"b");
       }, "a+ b"},
      {"removing the last child takes the expand box", [](ShownTree& t) {
         UserTreeViewNode* a = t.Add(nullptr, L"a");
         t.Add(a, L"a1");
         t.Deliver();
         a->Children.RemoveAt(0);
       }, "a"},
      {"move reorders the rows", [](ShownTree& t) {
         t.Add(nullptr, L"a");
         t.Add(nullptr, L"b");
         t.Add(nullptr, L"c");
         t.Deliver();
         t.tree->Root->Children.Move(0, 2);
       }, "b c a"},
      {"a remove in the middle of an expanded subtree", [](ShownTree& t) {
         UserTreeViewNode* a = t.Add(nullptr, L"a");
         UserTreeViewNode* a1 = t.Add(a, L"a1");
         t.Add(a1, L"x");
         t.Add(a, L"a2");
         a->Expanded_Set(true);
         a1->Expanded_Set(true);
         t.Deliver();
         a->Children.RemoveAt(0);
       }, "a+ a2"},
      {"arrange carries nodes across the level and drops the ones left out", [](ShownTree& t) {
         std::vector<UserTreeViewNode*> n;
         for (const wchar_t* text : {L"a", L"b", L"c", L"d", L"e"}) n.push_back(t.Add(nullptr, text));
         t.Deliver();
         t.tree->Root->Children.Arrange({n[4], n[0], n[2], n[1]});
       }, "e a c b"},
      {"arrange keeps each subtree with its node", [](ShownTree& t) {
         UserTreeViewNode* a = t.Add(nullptr, L"a");
         UserTreeViewNode* a1 = t.Add(a, L"a1");
         UserTreeViewNode* a2 = t.Add(a, L"a2");
         t.Add(a2, L"x");
         a->Expanded_Set(true);
         a2->Expanded_Set(true);
         t.Deliver();
         a->Children.Arrange({a2, a1});
       }, "a+ a2+ x a1"},
  };
  for (const Case& c : cases) {
    ShownTree t;
    c.build(t);
    t.Deliver();
    EXPECT_EQ(t.RowTexts(), c.rows) << c.name;
    std::string rows(c.rows);
    EXPECT_EQ(t.tree->RowCount, static_cast<int>(std::count(rows.begin(), rows.end(), ' ') + 1)) << c.name;
  }
}

TEST(TreeRows, ManyInsertsNumberTheRowsOnce) {
  ShownTree t;
  UserTreeViewNode* parent = t.Add(nullptr, L"parent");
  parent->Expanded_Set(true);
  t.Deliver();
  int before = t.tree->renumbers;
  for (int i = 0; i < 1000; ++i) t.Add(parent, L"child");
  EXPECT_EQ(t.tree->RowCount, 1);  // nothing numbered before the loop runs
  t.Deliver();
  EXPECT_EQ(t.tree->renumbers - before, 1);
  EXPECT_EQ(t.tree->RowCount, 1001);
  EXPECT_EQ(parent->Children.GetAt(999)->Row, 1000);
}

// After an arrangement every node knows its place among its siblings; a node that is not a child
// of the list, or one given twice, is refused before anything moves.
TEST(TreeRows, ArrangeKeepsSiblingIndicesAndRefusesStrangers) {
  ShownTree t;
  std::vector<UserTreeViewNode*> n;
  for (int i = 0; i < 6; ++i) n.push_back(t.Add(nullptr, std::to_wstring(i).c_str()));
  UserTreeViewNode* stranger = t.Add(n[0], L"child");
  t.Deliver();
  UserTreeViewNodeList& top = t.tree->Root->Children;
  top.Arrange({n[5], n[3], n[1], n[0], n[4], n[2]});
  for (int i = 0; i < top.Count_Get(); ++i) EXPECT_EQ(top.GetAt(i)->Index, i) << i;
  EXPECT_EQ(n[1]->NextSibling(), n[0]);
  EXPECT_EQ(n[2]->NextSibling(), nullptr);
  EXPECT_THROW(top.Arrange({n[5], stranger}), ExceptionInvalidArg);
  EXPECT_THROW(top.Arrange({n[5], n[5]}), ExceptionInvalidArg);
  t.Deliver();
  EXPECT_EQ(t.RowTexts(), "5 3 1 0+ 4 2");
}

TEST(TreeRows, CancelledExpandKeepsRowsHidden) {
  ShownTree t;
  UserTreeViewNode* a = t.Add(nullptr, L"a");
  t.Add(a, L"a1");
  t.tree->cancelExpand = true;
  a->Expanded_Set(true);
  t.Deliver();
  EXPECT_FALSE(a->Expanded);
  EXPECT_EQ(t.RowTexts(), "a+");
  EXPECT_EQ(a->Children.GetAt(0)->Row, -1);
}

TEST(TreeRows, EnsureVisibleExpandsAndScrollsAndFindsByKey) {
  ShownTree t;
  for (int i = 0; i < 40; ++i) t.Add(nullptr, L"top");
  UserTreeViewNode* deep = t.Add(t.Add(t.tree->Root->Children.GetAt(30), L"mid"), L"deep");
  deep->Key = 77;
  t.Deliver();
  EXPECT_EQ(t.tree->FindNodeByKey(nullptr, 77), deep);  // under collapsed parents
  EXPECT_EQ(deep->Row, -1);
  t.tree->EnsureVisible(deep);
  EXPECT_EQ(deep->Row, 32);
  int visible = t.tree->VisibleRows();
  EXPECT_EQ(t.tree->FirstRow, 32 - visible + 1);
  EXPECT_EQ(t.tree->FindNodeByKey(nullptr, 78), nullptr);

  // An empty tree: no rows and no scrolling.
  ShownTree empty;
  empty.Deliver();
  empty.tree->ScrollToRow(5);
  EXPECT_EQ(empty.tree->FirstRow, 0);
  EXPECT_EQ(empty.tree->RowCount, 0);
}

// The vertical bar shows, taking its width from the client area, while the rows do not fit, and
// goes again once they do.
TEST(TreeRows, VerticalBarWhileRowsDoNotFit) {
  ShownTree t;
  auto clientWidth = [&] {
    RECT c;
    ::GetClientRect(t.tree->Handle_Get(), &c);
    return static_cast<int>(c.right - c.left);
  };
  for (int i = 0; i < 40; ++i) t.Add(nullptr, L"top");
  t.Deliver();
  EXPECT_TRUE(GetWindowLongW(t.tree->Handle_Get(), GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(clientWidth(), 300 - GetSystemMetrics(SM_CXVSCROLL));
  while (t.tree->Root->Children.Count_Get() > 3) t.tree->Root->Children.RemoveAt(0);
  t.Deliver();
  EXPECT_FALSE(GetWindowLongW(t.tree->Handle_Get(), GWL_STYLE) & WS_VSCROLL);
  EXPECT_FALSE(t.tree->Style_Get() & WS_VSCROLL);
  EXPECT_EQ(clientWidth(), 300);
}

TEST(TreeGeometry, RectsHitsAndCheckBoxOffset) {
  ShownTree t;
  UserTreeViewNode* a = t.Add(nullptr, L"a");
  UserTreeViewNode* a1 = t.Add(a, L"a1");
  a->Expanded_Set(true);
  t.Deliver();
  RECT row = a1->RowRect();
  EXPECT_EQ(row.left, 16 + 3);
  EXPECT_EQ(row.top, 18);
  RECT label = a1->LabelRect();
  EXPECT_EQ(label.left, 16 + 3 + 16 + 24);
  EXPECT_EQ(t.tree->NodeFromPoint(row.left - 1, 20), nullptr);  // left of the indent
  EXPECT_EQ(t.tree->NodeFromPoint(row.left, 20), a1);
  EXPECT_EQ(t.tree->NodeFromPoint(290, 20), a1);
  EXPECT_EQ(t.tree->NodeFromPoint(30, 2 * 18 + 1), nullptr);  // below the last row
  EXPECT_TRUE(t.tree->HitsExpandBox(a, 3 + 1 + 4, 9));
  EXPECT_FALSE(t.tree->HitsExpandBox(a, 3 + 12, 9));
  EXPECT_FALSE(t.tree->HitsCheckBox(a, 3 + 18 + 4, 9));
  t.tree->EnableCheckBoxes();
  t.Deliver();
  EXPECT_EQ(a1->LabelRect().left - label.left, 14);
  EXPECT_TRUE(t.tree->HitsCheckBox(a, 3 + 18 + 4, 9));
  EXPECT_FALSE(t.tree->HitsCheckBox(a, 3 + 18 + 14, 9));
}

TEST(TreePaint, DottedLinesOnOneCheckerboard) {
  ShownTree t;
  UserTreeViewNode* a = t.Add(nullptr, L"a");
  t.Add(a, L"a1");
  t.Add(a, L"a2");
  t.Add(nullptr, L"b");
  a->Expanded_Set(true);
  t.Deliver();
  Painted p(*t.tree);
  const COLORREF grey = RGB(128, 128, 128);
  int x0 = 3 + 5;  // level 0: the expand box's centre minus 1
  int x1 = 3 + 16 + 5;
  // Row 0 (with a box): the line starts at the row's middle, below the box.
  for (int y = 0; y < 9; ++y) EXPECT_NE(p.At(x0, y), grey) << "above the middle of row 0 at " << y;
  // The line from row 0 to the sibling b passes beside a's children: the ancestor line of a1 and a2.
  for (int y = 18; y < 54; ++y) EXPECT_EQ(p.At(x0, y) == grey, (x0 + y) % 2 == 1) << "ancestor line at " << y;
  // a2 is the last child: its line ends at its middle (row 2, middle 45).
  for (int y = 36; y <= 45; ++y) EXPECT_EQ(p.At(x1, y) == grey, (x1 + y) % 2 == 1) << "a2 line at " << y;
  for (int y = 46; y < 54; ++y) EXPECT_NE(p.At(x1, y), grey) << "below a2's middle at " << y;
  // The horizontal line of a1 up to 17 pixels right of the row's left.
  int rowLeft = 3 + 16, y1 = 27;
  for (int x = x1; x < rowLeft + 17; ++x) EXPECT_EQ(p.At(x, y1) == grey, (x + y1) % 2 == 1) << "a1 line at " << x;
  EXPECT_NE(p.At(rowLeft + 17, y1), grey);
  EXPECT_NE(p.At(rowLeft + 18, y1), grey);
}

TEST(TreePaint, MendRemovedSubtreeLeavesNoRowBehind) {
  ShownTree t;
  UserTreeViewNode* a = t.Add(nullptr, L"a");
  for (int i = 0; i < 5; ++i) t.Add(a, L"child");
  t.Add(nullptr, L"b");
  a->Expanded_Set(true);
  t.Deliver();
  t.tree->SetFocus(true);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  t.tree->SelectNode(a->Children.GetAt(4));
  // Before the update arrives: paint, hit test, move the mouse and press Down.
  t.tree->Root->Children.RemoveAt(0);
  EXPECT_TRUE(t.tree->UpdatePending_Get());
  for (int r = 0; r < 6; ++r) EXPECT_EQ(t.tree->NodeAtRow(r), nullptr) << r;
  { Painted p(*t.tree); }
  EXPECT_EQ(t.tree->NodeFromPoint(40, 3 * 18 + 2), nullptr);
  MouseArgs move;
  move.X = 40;
  move.Y = 4 * 18 + 2;
  t.tree->OnMouseMove(move);
  KeyArgs down;
  down.Key = VK_DOWN;
  t.tree->OnKeyDown(down);
  EXPECT_TRUE(down.Handled);
  t.Deliver();
  EXPECT_EQ(t.RowTexts(), "b");
}

// Folder names are shown as they are: no "&" is taken for a mnemonic prefix, which would drop it
// and underline the next letter ("R&D" as "RD"), or halve "&&&&". The measured width is that of
// the whole name, and the painted text is what the same name draws without prefix processing.
TEST(TreePaint, AmpersandsDrawnAsTheyAreMeasured) {
  for (const wchar_t* name : {L"&&&&", L"R&D", L"Sales & Marketing"}) {
    std::string label8 = Narrow(String(name));
    ShownTree t;
    UserTreeViewNode* a = t.Add(nullptr, name);
    t.Deliver();
    int length = static_cast<int>(wcslen(name));
    {
      ClientDC screen(t.tree->Handle_Get());
      int plain = screen.GetTextExtent(name, length, &t.tree->GetFont(), DT_NOPREFIX).cx;
      EXPECT_EQ(a->TextWidth, plain) << label8;
      EXPECT_NE(plain, screen.GetTextExtent(name, length, &t.tree->GetFont(), 0).cx) << label8 << ": a name the check tells apart";
    }
    Painted p(*t.tree);
    RECT label = a->LabelRect();
    COLORREF back = p.At(label.right - 2, (label.top + label.bottom) / 2);
    // The same name drawn without prefix processing at the same place, black on white.
    MemoryDC reference;
    {
      ClientDC screen(t.tree->Handle_Get());
      ASSERT_TRUE(reference.Create(&screen, label.right, label.bottom));
    }
    reference.FillSolidRect(RECT{0, 0, label.right, label.bottom}, RGB(255, 255, 255));
    reference.DrawText(name, length, RECT{label.left, label.top, label.left + a->TextWidth, label.bottom}, RGB(0, 0, 0),
                       DT_NOCLIP | DT_NOPREFIX, 0, &t.tree->GetFont());
    int lastInk = -1, differing = 0, ink = 0;
    // Inside the selection box's frame: a focus rectangle must not count as text.
    for (int x = label.left; x < label.left + a->TextWidth + 2; ++x)
      for (int y = label.top + 1; y < label.bottom - 1; ++y) {
        bool painted = p.At(x, y) != back;
        bool drawn = reference.GetPixel(x, y) != RGB(255, 255, 255);
        if (painted) lastInk = x;
        if (drawn) ++ink;
        if (painted != drawn) ++differing;
      }
    EXPECT_GT(ink, 0) << label8;
    EXPECT_EQ(differing, 0) << label8 << ": pixels unlike the name drawn as it is";
    EXPECT_GT(lastInk, label.left + a->TextWidth * 3 / 4) << label8 << " text width " << a->TextWidth;
  }
}

// Draws the shell's small folder icon into every node's image box, as the folder tree does.
class FolderIcons : public Object {
public:
  FolderIcons() {
    SHFILEINFOW info{};
    SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                   SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_SMALLICON);
    icon = info.hIcon;
  }
  ~FolderIcons() override {
    if (icon) DestroyIcon(icon);
  }
  void OnImageDraw(Object*&, UserTreeView::ImageDrawArgs& args) {
    RECT box = args.ImageBox;
    int top = (box.top + box.bottom - 16) / 2;
    DrawIconEx(args.Dc->Handle_Get(), box.left, top, icon, 16, 16, 0, nullptr, DI_NORMAL);
  }
  HICON icon = nullptr;
};

// A picture of folders whose names hold ampersands, for the eye: "R&D" reads R&D.
TEST(TreePaint, FolderNamesWithAmpersandsPicture) {
  ShownTree t(260, 150);
  RefPtr<FolderIcons> icons;
  icons.Attach(new FolderIcons());
  ASSERT_NE(icons->icon, nullptr);
  t.tree->ImageDraw.Bind(icons.Get(), &FolderIcons::OnImageDraw);
  UserTreeViewNode* company = t.Add(nullptr, L"Company");
  UserTreeViewNode* rd = t.Add(company, L"R&D");
  t.Add(rd, L"Prototypes");
  t.Add(company, L"Sales & Marketing");
  t.Add(company, L"Q&A");
  t.Add(nullptr, L"Archive");
  company->Expanded_Set(true);
  t.Deliver();
  t.tree->SelectNode(rd);
  t.Deliver();
  DibMemDc shot;
  ASSERT_TRUE(controltest::ShootClient(t.tree->Handle_Get(), shot, L"controls-tree-ampersands.png"));
  ClientDC screen(t.tree->Handle_Get());
  EXPECT_EQ(rd->TextWidth, screen.GetTextExtent(L"R&D", 3, &t.tree->GetFont(), DT_NOPREFIX).cx);
}

// Folder icons drawn through the paint's repeats, as the folder trees draw theirs; notes which
// nodes were offered them.
class RepeatedIcons : public FolderIcons {
public:
  void OnImageDraw(Object*& sender, UserTreeView::ImageDrawArgs& args) {
    offered.push_back(Narrow(args.Node->Text) + (args.Repeats ? " copies" : " draws"));
    PictureRepeats::Key key{reinterpret_cast<uintptr_t>(icon)};
    if (args.Repeats && args.Repeats->Copy(key, args.ImageBox)) {
      ++copied;
      return;
    }
    FolderIcons::OnImageDraw(sender, args);
    if (args.Repeats) args.Repeats->Drawn(key, args.ImageBox);
  }
  std::vector<std::string> offered;
  int copied = 0;
};

// Within a paint the expand boxes and icons after the first of each kind are copies: every one
// looks as drawn alone on the background. A name whose first mark may hang over into the image
// box gets no copy.
TEST(TreePaint, RepeatedExpandBoxesAndIconsLookAsDrawnAlone) {
  ShownTree t(260, 260);
  RefPtr<RepeatedIcons> icons;
  icons.Attach(new RepeatedIcons());
  ASSERT_NE(icons->icon, nullptr);
  t.tree->ImageDraw.Bind(icons.Get(), &RepeatedIcons::OnImageDraw);
  std::vector<UserTreeViewNode*> nodes;
  for (const wchar_t* name : {L"alpha", L"beta", L"gamma", L"\x0301mark", L"delta", L"epsilon"}) {
    nodes.push_back(t.Add(nullptr, name));
    t.Add(nodes.back(), L"child");
  }
  nodes[2]->Expanded_Set(true);
  t.Deliver();
  Theme* theme = Theme::Instance();
  ASSERT_NE(theme, nullptr);
  icons->offered.clear();
  icons->copied = 0;
  Painted p(*t.tree);
  const COLORREF back = t.tree->Colors.GetBackColor(false, false);
  int compared = 0;
  for (int row = 0; row < t.tree->RowCount; ++row) {
    UserTreeViewNode* node = t.tree->NodeAtRow(row);
    ASSERT_NE(node, nullptr);
    RECT r = node->RowRect();
    std::string name = Narrow(node->Text);
    // The expand box (10 x 10, centred in the row, 1 pixel right of the row's left) and the image
    // box (16 wide, 20 pixels right of it), each drawn alone on the back colour.
    RECT glyph{1, (18 - 10) / 2, 11, (18 - 10) / 2 + 10}, image{20, 0, 36, 18};
    MemoryDC alone;
    {
      ClientDC screen(t.tree->Handle_Get());
      ASSERT_TRUE(alone.Create(&screen, 40, 18));
    }
    alone.FillSolidRect(RECT{0, 0, 40, 18}, back);
    if (node->HasChildren())
      theme->TreeView.DrawGlyph(alone, glyph, node->Expanded ? 2 : 1, t.tree->Colors.GetTextColor(false, false));
    DrawIconEx(alone.Handle_Get(), image.left, 1, icons->icon, 16, 16, 0, nullptr, DI_NORMAL);
    int differing = 0;
    // A leaf's expand box holds its connector lines instead.
    for (const RECT& box : {node->HasChildren() ? glyph : RECT{0, 0, 0, 0}, image})
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x, ++compared)
          if (p.At(r.left + x, r.top + y) != alone.GetPixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << name << ": pixels unlike the box drawn alone";
  }
  EXPECT_EQ(compared, 6 * 100 + 7 * 16 * 18);
  std::vector<std::string> expected{"alpha copies", "beta copies",   "gamma copies", "child copies",
                                    Narrow(String(L"\x0301mark")) + " draws", "delta copies", "epsilon copies"};
  EXPECT_EQ(icons->offered, expected);
  EXPECT_EQ(icons->copied, 5);  // all but the first and the mark's
}

TEST(TreePaint, NoGdiObjectLeftAfterPaintsAndDestruction) {
  int before = GdiHandleMap::Count_Get();
  {
    ShownTree t;
    t.tree->EnableCheckBoxes();
    UserTreeViewNode* a = t.Add(nullptr, L"a");
    for (int i = 0; i < 30; ++i) t.Add(a, L"child");
    a->Expanded_Set(true);
    t.Deliver();
    t.tree->SelectNode(a->Children.GetAt(2));
    for (int i = 0; i < 300; ++i) {
      t.tree->Invalidate();
      UpdateWindow(t.tree->Handle_Get());
    }
    t.tree->Parent_Set(nullptr);
  }
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(GdiHandleMap::Count_Get(), before);
}

}  // namespace
