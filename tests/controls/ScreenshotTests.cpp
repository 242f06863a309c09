// A form of the main program with the thin controls and a strip of skin samples (every skin's
// caption, gripper, tool buttons, drop-down, separator and border), captured from the screen and
// saved as build/screenshots/controls-window-themed.png (or -classic.png in the run without a
// theme library) for review by eye.
#include <windows.h>
#include <commctrl.h>

#include "gui/window/WindowTestSupport.h"

#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/Separator.h"
#include "controls/StatusBar.h"
#include "controls/TreeView.h"
#include "gui/GuiForm.h"
#include "gui/draw/DC.h"
#include "gui/draw/SkinManager.h"
#include "gui/draw/Theme.h"
#include "support/Screenshot.h"

using namespace wintest;

namespace {

// Draws one skin's chrome into its bounds.
class SkinSample : public Glyph {
public:
  explicit SkinSample(CtrlSkin* skin) : _skin(skin) { SetVisible(true); }
  // The layout uses fixed client coordinates, with only the right edge taken from the sample's
  // width, and the whole sample is redrawn whatever part rect asks for. The face fill comes first
  // because the other pieces are drawn over it.
  void Paint(DC& dc, const RECT& rect) override {
    RECT all = GetClientRect();
    dc.FillSolidRect(all, _skin->GetFaceColor());
    _skin->DrawCaption(dc, RECT{0, 0, all.right, 18}, true);
    dc.DrawText(_skin->Name.Text(), -1, RECT{4, 1, all.right, 17}, _skin->GetActiveCaptionTextColor(),
                DT_SINGLELINE | DT_VCENTER);
    _skin->DrawCaption(dc, RECT{0, 20, all.right, 38}, false);
    _skin->DrawBorder(dc, RECT{0, 42, all.right, 70}, 2, 2, 2, 2, 1);
    _skin->DrawGripper(dc, RECT{2, 44, 8, 68}, 1);
    // Five buttons, 18 wide at a step of 20, start at 10, 30, 50, 70 and 90. The last ends at 108,
    // just short of the drop-down at 110. The loop bound must match the size of this array.
    int flags[] = {1, 3, 4, 8, 11};
    for (int i = 0; i < 5; ++i) _skin->DrawToolButton(dc, RECT{10 + 20 * i, 44, 28 + 20 * i, 68}, 1, flags[i]);
    _skin->DrawDropDown(dc, RECT{110, 44, 120, 68}, 1, 1);
    _skin->DrawSeparator(dc, RECT{120, 44, 126, 68}, 1);
    _skin->DrawSeparator(dc, RECT{10, 74, 120, 80}, 2);
    Glyph::Paint(dc, rect);
  }

private:
  // A plain pointer that is not released here, so the skin must outlive the sample.
  CtrlSkin* _skin;
};

class SampleStrip : public Window {
public:
  SampleStrip() {
    SetStyle(WS_CHILD | WS_VISIBLE);
    DoubleBuffer = true;
    BackgroundFill = true;
  }
};

// Works only for types with a default constructor, so SkinSample, which needs a skin, is attached
// by hand in the test.
template <class T> RefPtr<T> Make() {
  RefPtr<T> p;
  p.Attach(new T());
  return p;
}

TEST(Screenshot, FormWithControlsAndSkinSamples) {
  // A null toolbar theme handle means the classic look. The result picks the title, the last
  // status panel and the file name.
  bool classic = Theme::Instance()->Toolbar.GetThemeHandle() == nullptr;
  RefPtr<GuiForm> form = Make<GuiForm>();
  form->SetText(classic ? L"Korvane controls (classic)" : L"Korvane controls (themed)");
  form->SetStyle(WS_POPUP | WS_CAPTION | WS_SYSMENU);
  // Bounds are edges, not sizes: 40 + 640 is the right edge of a form 640 wide.
  form->SetBounds(40, 40, 40 + 640, 40 + 430);
  form->BackgroundFill = true;

  RefPtr<Label> label = Make<Label>();
  label->SetText(L"Widgets over Win32 windows: label, group box, separators, tree, status bar, skins.");
  label->SetBounds(8, 8, 620, 24);
  RefPtr<GroupBox> group = Make<GroupBox>();
  group->SetText(L"Folders");
  group->SetBounds(8, 32, 220, 240);
  RefPtr<TreeView> tree = Make<TreeView>();
  tree->SetBounds(16, 52, 212, 232);
  RefPtr<Separator> across = Make<Separator>();
  across->SetBounds(8, 248, 620, 250);
  RefPtr<Separator> down = Make<Separator>();
  down->Orientation_Set(Separator::Vertical);
  down->SetBounds(228, 32, 230, 240);
  RefPtr<SampleStrip> strip = Make<SampleStrip>();
  strip->SetBounds(236, 32, 632, 240);
  RefPtr<StatusBar> status = Make<StatusBar>();
  // The list type is spelled out because the pointers have different types and none could be
  // deduced.
  for (Widget* w : std::initializer_list<Widget*>{label, group, tree, across, down, strip, status}) {
    w->Parent_Set(form);
    w->SetVisible(true);
  }
  status->AddPanel(200)->Text_Set(L"3 folders");
  status->AddPanel(160)->Text_Set(L"Skin samples");
  status->AddPanel(100)->Text_Set(classic ? L"classic" : L"themed");

  TreeViewNode* root = tree->Root_Get();
  const wchar_t* drives[] = {L"C:\\", L"D:\\", L"Network"};
  for (int i = 0; i < 3; ++i) {
    TreeViewNode* node = root->Insert(i);
    node->Text_Set(drives[i]);
    for (int j = 0; j < 2; ++j) node->Insert(j)->Text_Set(j == 0 ? L"Documents" : L"Projects");
  }
  // Expands only the first drive, so its two folders show while the other drives stay closed.
  tree->SendMessage(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root->Child_Get(0)->Handle));

  SkinManager* skins = SkinManager::Instance();
  std::vector<RefPtr<SkinSample>> samples;
  for (int i = 0; i < skins->Count_Get(); ++i) {
    RefPtr<SkinSample> sample;
    sample.Attach(new SkinSample(skins->Skin_Get(i)));
    // Samples are 128 wide at a step of 130: the first three span 4-132, 134-262 and 264-392. The
    // strip is 396 wide, so a fourth, starting at 394, would be cut off.
    sample->SetBounds(4 + 130 * i, 4, 4 + 130 * i + 128, 200);
    sample->Parent_Set(strip);
    samples.push_back(sample);
  }

  form->SetVisible(true);
  testsupport::PumpUntilIdle();
  // Repaints the form and its children at once, so that the screen holds finished pixels before
  // the copy.
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testsupport::PumpUntilIdle();

  // PrintWindow leaves own-painted areas blank: the real pixels come from the screen.
  RECT client = form->GetClientRect();
  POINT origin = form->ClientToScreen(0, 0);
  int width = client.right, height = client.bottom;
  HDC screen = GetDC(nullptr);
  DC screenDc(screen);
  MemoryDC shot;
  ASSERT_TRUE(shot.Create(&screenDc, width, height));
  ::BitBlt(shot.Handle_Get(), 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  ReleaseDC(nullptr, screen);
  // GDI may batch drawing calls, so the copy is completed before the bitmap is read.
  GdiFlush();
  // The Aqua Blue sample's face, from the screen.
  POINT blue = strip->ClientToScreen(4 + 60, 190);
  // The shot starts at the form's client origin, so the point goes from strip to screen to form.
  // It lies at (60, 186) inside the first sample, below the last separator, which ends at 80,
  // where only the face fill was drawn.
  POINT inForm = form->ScreenToClient(blue.x, blue.y);
  // A mismatch does not end the test, so the picture is still saved for viewing.
  EXPECT_EQ(shot.GetPixel(inForm.x, inForm.y), RGB(190, 220, 255));
  const wchar_t* name = classic ? L"controls-window-classic.png" : L"controls-window-themed.png";
  EXPECT_TRUE(testsupport::SaveScreenshot(static_cast<HBITMAP>(GetCurrentObject(shot.Handle_Get(), OBJ_BITMAP)), name));
  samples.clear();
}

}  // namespace
