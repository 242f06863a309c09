// Labels that size and centre themselves, link labels, image controls and check boxes on real
// windows; a screenshot of them.
#include <windows.h>

#include "controls/DialogTestSupport.h"
#include "gui/DrawTestSupport.h"
#include "gui/CheckBox.h"
#include "gui/ImageCtrl.h"
#include "gui/LabelEx.h"
#include "gui/draw/DC.h"
#include "gui/resources/ResourceManager.h"
#include "gui/window/WindowTestSupport.h"

using dlgtest::Counter;
using dlgtest::ShownForm;
using testsupport::PumpUntilIdle;
using wintest::LogForm;

namespace {

// A fixed-pitch font: every character is as wide as every other.
Font Monospace() {
  LogFont lf;
  lf.SetFaceName(L"Courier New");
  // A negative height asks for a character height of 13 units; a positive one would mean the
  // height of the whole cell.
  lf.lf.lfHeight = -13;
  lf.lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  return Font(lf);
}

// The expected rectangles are built from a measured cell, so the cases hold whichever font the
// system puts in for Courier New. With a cell of 8 x 16, "plain" ends as (100, 50, 132, 66) and
// "right" as (268, 50, 300, 66): the label shrinks towards the edge it is aligned to.
TEST(LabelExTest, AutoSizeAndCentringWithAFixedPitch) {
  RefPtr<LogForm> form = ShownForm();
  Font mono = Monospace();
  SIZE cell{};
  {
    // One letter stands for all, since the font has a fixed pitch. The block gives the DC back
    // before any label is laid out.
    ClientDC dc(form->Handle_Get());
    cell = dc.GetTextExtent(L"W", 1, &mono);
  }
  struct Case {
    const char* name;
    const wchar_t* text;
    bool centreV, centreH, right;
    // Centring along one axis changes what happens on that axis only. With an 8 x 16 cell,
    // "centred across" narrows to 192..208 but keeps the full height 50..150, while "centred down"
    // gets 92..108 and stays at the left edge. The bottom is the top plus cell.cy, not 100 plus
    // half of it, so an odd height loses no pixel to the division.
    RECT expected;  // from the bounds (100, 50, 300, 150)
  } cases[] = {
      {"plain", L"abcd", false, false, false, {100, 50, 100 + 4 * cell.cx, 50 + cell.cy}},
      // A name such as R&D is three characters: no "&" is taken for a mnemonic prefix.
      {"ampersand", L"R&D", false, false, false, {100, 50, 100 + 3 * cell.cx, 50 + cell.cy}},
      {"empty", L"", false, false, false, {100, 50, 100, 50}},
      {"right", L"abcd", false, false, true, {300 - 4 * cell.cx, 50, 300, 50 + cell.cy}},
      {"empty right", L"", false, false, true, {300, 50, 300, 50}},
      {"centred across", L"ab", false, true, false, {200 - cell.cx, 50, 200 + cell.cx, 150}},
      {"centred down", L"ab", true, false, false, {100, 100 - cell.cy / 2, 100 + 2 * cell.cx, 100 - cell.cy / 2 + cell.cy}},
  };
  for (const Case& c : cases) {
    RefPtr<LabelEx> label;
    label.Attach(new LabelEx());
    label->AutoSize = true;
    label->CenterVertically = c.centreV;
    label->CenterHorizontally = c.centreH;
    label->AlignRight = c.right;
    label->Parent_Set(form);
    label->SetFont(mono);
    label->SetText(c.text);
    label->SetBounds(100, 50, 300, 150);
    // The layout is called directly, after the flags, font, text and bounds it works from are all
    // in place.
    label->DoLayout();
    RECT b = label->GetBounds();
    EXPECT_TRUE(EqualRect(&b, &c.expected)) << c.name << ": " << b.left << "," << b.top << "," << b.right << ","
                                            << b.bottom;
  }
  // Lines split at the breaks: as wide as the widest, as high as all of them.
  RefPtr<LabelEx> lines;
  lines.Attach(new LabelEx());
  lines->AutoSize = true;
  lines->MultiLine = true;
  lines->Parent_Set(form);
  lines->SetFont(mono);
  // Both "\r\n" and a bare "\n" count as one break, so this gives three lines and no empty one
  // between them. The widest, "three", sets the width of five cells.
  lines->SetText(L"one\r\nthree\nsix");
  lines->SetBounds(10, 10, 400, 300);
  lines->DoLayout();
  // Stops the test on a wrong count, because the next check reads Lines[1].
  ASSERT_EQ(lines->Lines.Count_Get(), 3);
  EXPECT_STREQ(lines->Lines[1].Text(), L"three");
  EXPECT_EQ(lines->GetLinesHeight(), 3 * cell.cy);
  RECT b = lines->GetBounds();
  EXPECT_EQ(b.right - b.left, 5 * cell.cx);
  EXPECT_EQ(b.bottom - b.top, 3 * cell.cy);
}

// The rightmost column with a dark pixel; -1 for none.
int RightmostDark(drawtest::Canvas& c, int width, int height) {
  int right = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      COLORREF p = c.At(x, y);
      // 384 is half of 3 * 256: a pixel is dark when its channels average below 128, so the faint
      // edge of a smoothed glyph does not count.
      if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 384 && x > right) right = x;
    }
  return right;
}

// A centred line's box is its measured width; under Wine glyphs such as "w" are drawn past their
// advance, and the line's last glyph was cut at the box's edge.
// A shown 300 x 30 label on form with text, laid out; wrapped and centred as asked.
RefPtr<LabelEx> LaidOutLabel(LogForm* form, const wchar_t* text, bool wrapped, bool centred) {
  RefPtr<LabelEx> label;
  label.Attach(new LabelEx());
  // Centring alone also needs MultiLine here; a label that is neither wrapped nor centred stays a
  // single line.
  label->MultiLine = wrapped || centred;
  label->WordWrap = wrapped;
  label->CenterHorizontally = centred;
  label->Parent_Set(form);
  label->SetBounds(10, 10, 310, 40);
  label->SetText(text);
  label->SetVisible(true);
  // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
  EXPECT_TRUE(PumpUntilIdle());
  label->DoLayout();
  return label;
}

TEST(LabelExTest, CentredLinesAreDrawnWhole) {
  RefPtr<LogForm> form = ShownForm();
  const wchar_t* text = L"A long message that wraps at the width";
  RefPtr<LabelEx> label = LaidOutLabel(form.Get(), text, false, true);
  RECT c = label->GetClientRect();
  // Two canvases of the same size: one painted by the label, the other drawn by the test as the
  // reference.
  drawtest::Canvas painted(c.right, c.bottom), unbounded(c.right, c.bottom);
  label->Paint(painted.dc, c);
  int width = unbounded.dc.GetTextExtent(text, -1, &label->GetFont()).cx;
  // The left edge the centred line should have: in a client 300 wide, a text 220 wide starts at
  // 150 - 110 = 40.
  int left = (c.left + c.right) / 2 - width / 2;
  // The rectangle runs on to the client's right edge instead of stopping at left + width, so the
  // last glyph may pass its advance without being cut.
  unbounded.dc.DrawText(text, -1, RECT{left, 0, c.right, c.bottom}, RGB(0, 0, 0), 0, 0, &label->GetFont());
  int drawn = RightmostDark(painted, c.right, c.bottom);
  // Without this, two canvases with no dark pixel would both give -1 and pass the comparison
  // below.
  EXPECT_GT(drawn, left);
  EXPECT_EQ(drawn, RightmostDark(unbounded, c.right, c.bottom));
  label->Parent_Set(nullptr);
}

// Labels show file names: "R&D.txt" in a question or a progress window is drawn as it is, not as
// "RD.txt" with an underlined D; as one line and as wrapped lines.
TEST(LabelExTest, NamesWithAmpersandsAreDrawnAsTheyAre) {
  RefPtr<LogForm> form = ShownForm();
  const wchar_t* text = L"Delete R&D.txt?";
  for (bool multiLine : {false, true}) {
    RefPtr<LabelEx> label = LaidOutLabel(form.Get(), text, multiLine, false);
    RECT c = label->GetClientRect();
    drawtest::Canvas painted(c.right, c.bottom), plain(c.right, c.bottom);
    label->Paint(painted.dc, c);
    // Measured with DT_NOPREFIX like the drawing below; otherwise the "&" would be left out of the
    // measurement.
    int height = plain.dc.GetTextExtent(text, -1, &label->GetFont(), DT_NOPREFIX).cy;
    // The wrapped label is compared with text in a box just as high as the text, the single line
    // with text in the full client height.
    plain.dc.DrawText(text, -1, RECT{0, 0, c.right, multiLine ? height : c.bottom}, RGB(0, 0, 0), DT_NOPREFIX, 0,
                      &label->GetFont());
    int differing = 0;
    for (int y = 0; y < c.bottom; ++y)
      for (int x = 0; x < c.right; ++x) {
        COLORREF a = painted.At(x, y), b = plain.At(x, y);
        // Only dark against light is compared, so small differences in shade between the two
        // drawings do not fail the test.
        bool darkA = GetRValue(a) + GetGValue(a) + GetBValue(a) < 384;
        bool darkB = GetRValue(b) + GetGValue(b) + GetBValue(b) < 384;
        if (darkA != darkB) ++differing;
      }
    // Shows that the reference has text in it; two blank canvases would also have no differing
    // pixels.
    EXPECT_GT(RightmostDark(plain, c.right, c.bottom), 0) << multiLine;
    EXPECT_EQ(differing, 0) << multiLine;
    // Takes this label off the form, so the next pass lays out its own label without it.
    label->Parent_Set(nullptr);
  }
}

TEST(LabelExTest, LinkWithoutAddressStillRaisesMouseUp) {
  RefPtr<LogForm> form = ShownForm();
  RefPtr<LinkLabel> link;
  link.Attach(new LinkLabel());
  link->Parent_Set(form);
  struct Ups : Object {
    int count = 0;
    void On(Object*&, MouseArgs&) { ++count; }
  } ups;
  link->MouseUp.Bind(&ups, &Ups::On);
  MouseArgs args;
  // No Url has been set, and the handler is called directly, so the count does not depend on the
  // real mouse.
  link->OnMouseUp(args);
  EXPECT_EQ(ups.count, 1);
  Cursor* cursor = nullptr;
  link->GetCursor(0, 0, cursor);
  // The addresses are compared: the link must hand out the resource manager's own cursor object,
  // not an equal one.
  EXPECT_EQ(cursor, &ResourceManager::Instance()->LinkCursor_Get());  // the hand of resctrl
}

TEST(CheckBoxTest, OneEventPerRealChange) {
  RefPtr<LogForm> form = ShownForm();
  RefPtr<CheckBox> box = dlgtest::AddChild<CheckBox>(form, 10, 10, 200, 30);
  Counter changes;
  box->CheckedChanged.Bind(&changes, &Counter::On);
  box->SetChecked(true);
  // Setting the state it already has must raise no event, so the count stays at 1.
  box->SetChecked(true);
  EXPECT_EQ(changes.count, 1);
  EXPECT_TRUE(box->Checked);
  // SendMessage returns only after the click has been handled, so the count and the state can be
  // read at once.
  box->SendMessage(BM_CLICK, 0, 0);  // a user's click toggles and reports once
  EXPECT_EQ(changes.count, 2);
  EXPECT_FALSE(box->Checked);
  box->AutoSize = true;
  box->SetText(L"Hidden files");
  ClientDC dc(box->Handle_Get());
  // AutoSize follows the new text without a call to DoLayout: for a text 70 wide the client must
  // be 90 wide.
  EXPECT_EQ(box->GetClientRect().right, 20 + dc.GetTextExtent(L"Hidden files", -1, &box->GetFont()).cx);
}

TEST(ImageCtrlTest, SizeModeTakesTheImageSize) {
  RefPtr<LogForm> form = ShownForm();
  RefPtr<ImageCtrl> view;
  view.Attach(new ImageCtrl());
  view->SizeMode = 2;
  view->Parent_Set(form);
  view->SetBounds(10, 10, 100, 100);
  view->DoLayout();
  // In this mode the image decides the size, so without one the 100 x 100 bounds shrink to
  // nothing.
  EXPECT_EQ(view->GetClientRect().right, 0);
  EXPECT_EQ(view->GetClientRect().bottom, 0);
  SharedImage warning;
  // Must succeed before going on, as the expected size below is read from this image.
  ASSERT_TRUE(warning.SetIcon(ResourceManager::Instance()->WarningIcon_Get()));
  view->SetImage(&warning);
  view->DoLayout();
  EXPECT_EQ(view->GetClientRect().right, warning.Width_Get());
  EXPECT_EQ(view->GetClientRect().bottom, warning.Height_Get());
  view->SetImage(nullptr);
  EXPECT_TRUE(view->Image.IsEmpty());
}

TEST(LabelExTest, Screenshot) {
  RefPtr<LogForm> form = ShownForm();
  form->SetText(L"Labels");
  // Holds a reference to every child until the test ends, which is why raw pointers such as check
  // can still be used after add. Declared after form, it is destroyed first.
  std::vector<RefPtr<Window>> keep;
  auto add = [&](Window* w, RECT r, const wchar_t* text) {
    RefPtr<Window> held;
    held.Attach(w);
    w->Parent_Set(form);
    w->SetBounds(r.left, r.top, r.right, r.bottom);
    w->SetText(text);
    w->SetVisible(true);
    keep.push_back(held);
  };
  LabelEx* wrapped = new LabelEx();
  wrapped->WordWrap = true;
  add(wrapped, {10, 10, 200, 80}, L"A long message that wraps at the width of the label, word by word.");
  LabelEx* centred = new LabelEx();
  centred->MultiLine = true;
  centred->CenterHorizontally = true;
  centred->Transparent = false;
  add(centred, {220, 10, 440, 80}, L"Centred\nline by line\nhere");
  LabelEx* path = new LabelEx();
  path->CompactPaths = true;
  add(path, {10, 100, 200, 120}, L"C:\\Program Files\\Korvane\\Settings\\Default.cfg");
  LinkLabel* link = new LinkLabel();
  link->Url_Set(L"http://127.0.0.1/");
  add(link, {220, 100, 440, 120}, L"The product's home page");
  CheckBox* check = new CheckBox();
  check->AutoSize = true;
  add(check, {10, 140, 200, 160}, L"Show hidden files");
  check->SetChecked(true);
  ImageCtrl* icon = new ImageCtrl();
  icon->SizeMode = 2;
  SharedImage info;
  info.SetIcon(ResourceManager::Instance()->InformationIcon_Get());
  icon->SetImage(&info);
  add(icon, {220, 140, 260, 180}, L"");
  ASSERT_TRUE(PumpUntilIdle());
  // Laid out once everything is shown and the queue is idle, so the picture has the final sizes.
  for (auto& w : keep) w->DoLayout();
  EXPECT_TRUE(dlgtest::ShootWindow(form->Handle_Get(), L"labels.png"));
}

}  // namespace
