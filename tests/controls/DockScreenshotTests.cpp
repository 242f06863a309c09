// The frame dock container with two bars on top and one on the left, each bar a grip and glyph
// buttons, captured from the screen under the system-theme skin and under Aqua Blue.
#include <windows.h>

#include "controls/GlyphButtons.h"
#include "gui/draw/DC.h"
#include "gui/draw/SkinManager.h"
#include "support/PumpUntilIdle.h"
#include "support/Screenshot.h"
#include "tests/controls/DockTestSupport.h"

using namespace wintest;
using namespace docktest;

namespace {

// A bar of tool buttons with its grip drawn by the skin.
class ButtonBar : public FixedBar {
public:
  ButtonBar(int buttons, const wchar_t* first) : FixedBar(buttons * 24, 22) {
    DoubleBuffer = true;
    for (int i = 0; i < buttons; ++i) {
      RefPtr<GlyphToolButton> b = Make<GlyphToolButton>();
      wchar_t text[2] = {static_cast<wchar_t>(first[0] + i), 0};
      b->SetText(text);
      b->Checked_Set(i == 1);
      b->Parent_Set(this);
      _buttons.push_back(b);
    }
  }
  void OnLayout() override {
    RECT c = GetContentRect();
    for (size_t i = 0; i < _buttons.size(); ++i) {
      int at = static_cast<int>(i) * 24;
      if (IsVertical()) _buttons[i]->SetBounds(c.left, c.top + at, c.left + 22, c.top + at + 22);
      else _buttons[i]->SetBounds(c.left + at, c.top, c.left + at + 22, c.top + 22);
    }
    FixedBar::OnLayout();
  }
  void Paint(DC& dc, const RECT& updateRect) override {
    CtrlSkin* skin = GetCurrentSkin();
    dc.FillSolidRect(updateRect, skin->GetFaceColor());
    skin->DrawGripper(dc, GetGripRect(), IsVertical() ? 2 : 1);
    FixedBar::Paint(dc, updateRect);
  }

private:
  std::vector<RefPtr<GlyphToolButton>> _buttons;
};

void Shoot(const wchar_t* skinName, const wchar_t* picture) {
  SkinManager::Instance()->SetCurrentSkin(SkinManager::Instance()->FindSkin(skinName));
  testsupport::PumpUntilIdle();
  RefPtr<LogForm> form = Make<LogForm>();
  form->SetBounds(60, 60, 460, 300);
  form->BackgroundFill = true;
  RefPtr<FrameDockContainer> container = Make<FrameDockContainer>();
  container->Parent_Set(form);
  container->SetBounds(0, 0, 400, 240);
  container->SetVisible(true);
  container->Middle_Get()->BackgroundFill = true;
  RefPtr<ButtonBar> file = Make<ButtonBar>(6, L"A");
  RefPtr<ButtonBar> view = Make<ButtonBar>(4, L"K");
  RefPtr<ButtonBar> tools = Make<ButtonBar>(3, L"1");
  container->Docker_Get(DockSideTop)->InsertCtrl(0, file);
  container->Docker_Get(DockSideTop)->InsertCtrl(1, view);
  container->Docker_Get(DockSideLeft)->InsertCtrl(0, tools);
  form->SetVisible(true);
  container->DoLayout();
  COLORREF face = 0;
  EXPECT_TRUE(SaveFormFromScreen(form, picture, POINT{390, 5}, &face));
  // The docker's face shows right of the last bar of the top row.
  EXPECT_EQ(face, GetCurrentSkin()->GetFaceColor());
  form->SetVisible(false);
}

TEST(DockScreenshot, TwoBarsOnTopOneOnTheLeft) {
  Shoot(L"Windows Default", L"controls-frame-docking-system.png");
  Shoot(L"Aqua Blue", L"controls-frame-docking-aqua.png");
  SkinManager::Instance()->SetCurrentSkin(SkinManager::Instance()->FindSkin(L"Windows Default"));
  testsupport::PumpUntilIdle();
}

}  // namespace
