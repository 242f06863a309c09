// The progress glyph: its frames from a strip, the animation on a clock the test moves, when the
// strip is loaded, a strip that cannot be had, and a picture of the real strips in a window.
#include <windows.h>

#include "ControlShots.h"
#include "gui/window/WindowTestSupport.h"

#include "controls/GlyphProgress.h"
#include "foundation/Timer.h"
#include "support/HandClock.h"
#include "gui/draw/Bitmap.h"
#include "gui/draw/GdiObject.h"

using namespace wintest;

namespace {

// A glyph whose strip is given by the test: a plain bitmap of any size, or none at all.
class StripProgress : public GlyphProgress {
public:
  StripProgress(int width, int height) : _width(width), _height(height) {}
  int loads = 0;

protected:
  SharedImage* LoadStrip() override {
    ++loads;
    if (_width == 0) return nullptr;
    ClientDC screen(GetOwnerWindow()->Handle_Get());
    Bitmap bitmap;
    if (!bitmap.CreateCompatible(&screen, _width, _height) || !_image.SetBitmap(bitmap)) return nullptr;
    return &_image;
  }

private:
  int _width, _height;
  SharedImage _image;
};

struct Host {
  RefPtr<LogForm> form;
  Host() {
    form.Attach(new LogForm());
    form->SetBounds(50, 50, 250, 200);
    form->EnsureHandle();
  }
  template <class G> RefPtr<G> Add(G* glyph) {
    RefPtr<G> g;
    g.Attach(glyph);
    g->SetVisible(true);
    g->SetBounds(10, 10, 42, 42);
    g->Parent_Set(form);
    return g;
  }
};

TEST(ProgressGlyphTest, FramesOfAStrip) {
  struct Case {
    int width, height;
    int frameWidth, frameHeight;
  } cases[] = {
      {16, 165, 16, 16},  // the last five rows are never shown
      {16, 160, 16, 16},
      {40, 10, 40, 1},
  };
  Host host;
  for (const Case& c : cases) {
    RefPtr<StripProgress> glyph = host.Add(new StripProgress(c.width, c.height));
    glyph->DoLayout();
    EXPECT_TRUE(glyph->Loaded_Get());
    EXPECT_EQ(glyph->FrameWidth_Get(), c.frameWidth) << c.width << "x" << c.height;
    EXPECT_EQ(glyph->FrameHeight_Get(), c.frameHeight) << c.width << "x" << c.height;
    EXPECT_TRUE(glyph->Animating_Get());
    glyph->Parent_Set(nullptr);
  }
}

TEST(ProgressGlyphTest, TenTicksComeBackToTheFirstFrame) {
  testsupport::HandClock clock;
  Host host;
  RefPtr<StripProgress> glyph = host.Add(new StripProgress(16, 165));
  glyph->DoLayout();
  ASSERT_TRUE(glyph->Animating_Get());
  clock.Pass(GlyphProgress::IntervalMs - 10);
  EXPECT_EQ(glyph->Frame_Get(), 0);  // not due yet
  clock.Pass(10);
  EXPECT_EQ(glyph->Frame_Get(), 1);
  for (int i = 2; i <= 10; ++i) {
    clock.Pass(GlyphProgress::IntervalMs);
    EXPECT_EQ(glyph->Frame_Get(), i % 10) << "tick " << i;
  }
  // The glyph's end stops its timer.
  glyph->Parent_Set(nullptr);
  glyph.Release();
  clock.Pass(GlyphProgress::IntervalMs);
}

TEST(ProgressGlyphTest, LoadsOnlyWhenLaidOutOrPaintedInAWindow) {
  Host host;
  RefPtr<StripProgress> idle = host.Add(new StripProgress(16, 165));
  EXPECT_FALSE(idle->Loaded_Get());
  EXPECT_FALSE(idle->Animating_Get());
  EXPECT_EQ(idle->loads, 0);

  RefPtr<StripProgress> outside;
  outside.Attach(new StripProgress(16, 165));
  outside->DoLayout();  // no window to draw in yet
  EXPECT_FALSE(outside->Loaded_Get());
  EXPECT_EQ(outside->loads, 0);

  RefPtr<StripProgress> painted = host.Add(new StripProgress(16, 165));
  host.form->SetVisible(true);
  RedrawWindow(host.form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(painted->Loaded_Get());
  EXPECT_TRUE(painted->Animating_Get());
  painted->DoLayout();
  EXPECT_EQ(painted->loads, 1);
}

TEST(ProgressGlyphTest, AStripThatCannotBeHadRunsNoTimer) {
  Host host;
  RefPtr<StripProgress> glyph = host.Add(new StripProgress(0, 0));
  glyph->DoLayout();
  EXPECT_TRUE(glyph->Loaded_Get());
  EXPECT_FALSE(glyph->Animating_Get());
  glyph->DoLayout();
  EXPECT_EQ(glyph->loads, 1);
}

// Both strips of the control library, animated on a real form; the picture shows one frame each.
TEST(ProgressGlyphTest, PictureOfTheStrips) {
  {
    // The first picture of the process lets go of what the toolkit held before: not counted.
    Host empty;
    empty.form->SetVisible(true);
    DibMemDc shot;
    ASSERT_TRUE(controltest::ShootClient(empty.form->Handle_Get(), shot, L"controls-progress-glyph.png"));
  }
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  int gdi = GdiHandleMap::Count_Get();
  {
    Host host;
    host.form->SetStyle(WS_OVERLAPPED | WS_CAPTION);
    host.form->SetText(L"Progress glyphs");
    host.form->BackgroundFill = true;
    RefPtr<GlyphProgress> plain = host.Add(new GlyphProgress());
    RefPtr<GlyphProgress> alternate;
    alternate.Attach(new GlyphProgress());
    alternate->AlternateLook = true;
    alternate->SetVisible(true);
    plain->SetBounds(10, 10, 110, 23);
    alternate->SetBounds(10, 40, 200, 53);
    alternate->Parent_Set(host.form);
    host.form->SetVisible(true);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_TRUE(plain->Animating_Get());
    EXPECT_EQ(plain->FrameWidth_Get(), 100);
    EXPECT_EQ(plain->FrameHeight_Get(), 13);
    EXPECT_EQ(alternate->FrameWidth_Get(), 190);
    DibMemDc shot;
    ASSERT_TRUE(controltest::ShootClient(host.form->Handle_Get(), shot, L"controls-progress-glyph.png"));
    // Something of the strip was drawn over the face colour.
    int drawn = 0;
    for (int x = 10; x < 110; ++x)
      for (int y = 10; y < 23; ++y) drawn += shot.GetPixel(x, y) != GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(drawn, 0);
  }
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(GdiHandleMap::Count_Get(), gdi);
}

}  // namespace
