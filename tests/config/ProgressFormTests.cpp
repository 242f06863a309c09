// The progress window run modally for real: its parts' places, Cancel and Esc that only ask (once
// however often before the request is delivered), the owner's IDOK that ends it, and its picture.
#include <gtest/gtest.h>
#include <windows.h>

#include "../controls/ControlShots.h"
#include "config/dialogs/ProgressForm.h"
#include "support/PumpUntilIdle.h"

namespace {

// Runs inside the form's modal loop, one posted step at a time.
class Driver : public Object {
public:
  explicit Driver(ProgressForm* form) : _form(form), _next(this) { _next.Bind(this, &Driver::Step); }
  void Start() { _next.Post(); }
  void OnCancel(Object*&, EventArgs&) { ++cancels; }

  int cancels = 0;
  int cancelsAfterBurst = -1;
  int cancelsAfterSecond = -1;
  RECT label{}, glyph{}, button{}, client{};
  bool shot = false;

private:
  void Step(Object*&, EventArgs&) {
    HWND cancel = _form->Cancel_Get()->Handle_Get();
    switch (_step++) {
      case 0:
        // Two clicks and Esc before the request is delivered.
        SendMessageW(cancel, BM_CLICK, 0, 0);
        SendMessageW(cancel, BM_CLICK, 0, 0);
        SendMessageW(_form->Handle_Get(), WM_COMMAND, IDCANCEL, 0);
        break;
      case 1:
        cancelsAfterBurst = cancels;
        label = _form->Label_Get()->GetBounds();
        glyph = _form->Glyph_Get()->GetBounds();
        button = _form->Cancel_Get()->GetBounds();
        client = _form->GetClientRect();
        {
          DibMemDc picture;
          shot = controltest::ShootClient(_form->Handle_Get(), picture, L"config-progress-form.png");
        }
        SendMessageW(cancel, BM_CLICK, 0, 0);
        break;
      default:
        cancelsAfterSecond = cancels;
        SendMessageW(_form->Handle_Get(), WM_COMMAND, IDOK, 0);
        return;
    }
    _next.Post();
  }

  ProgressForm* _form;
  Messenger _next;
  int _step = 0;
};

TEST(ProgressFormTest, CancelOnlyAsksAndTheOwnerEndsIt) {
  RefPtr<ProgressForm> form;
  form.Attach(new ProgressForm());
  RefPtr<Driver> driver;
  driver.Attach(new Driver(form));
  form->CancelRequested.Listeners.Bind(driver.Get(), &Driver::OnCancel);
  driver->Start();
  EXPECT_EQ(form->ShowModal(nullptr), IDOK);
  EXPECT_EQ(driver->cancelsAfterBurst, 1);
  EXPECT_EQ(driver->cancelsAfterSecond, 2);
  EXPECT_TRUE(driver->shot);
  EXPECT_EQ(form->Handle_Get(), nullptr);

  // The second strip, at its picture's size; label, glyph and button stacked and centred.
  EXPECT_TRUE(form->Glyph_Get()->AlternateLook);
  EXPECT_EQ(driver->glyph.right - driver->glyph.left, 190);
  EXPECT_EQ(driver->glyph.bottom - driver->glyph.top, 13);
  EXPECT_EQ(driver->button.right - driver->button.left, 80);
  EXPECT_EQ(driver->button.bottom - driver->button.top, 24);
  int centre = (driver->client.left + driver->client.right) / 2;
  for (const RECT& r : {driver->label, driver->glyph, driver->button}) {
    EXPECT_LE(std::abs((r.left + r.right) / 2 - centre), 1);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, driver->client.right);
  }
  EXPECT_EQ(driver->label.top, 8);
  EXPECT_EQ(driver->glyph.top, driver->label.bottom + 8);
  EXPECT_EQ(driver->button.top, driver->glyph.bottom + 8);
  EXPECT_LE(driver->button.bottom, driver->client.bottom);
}

}  // namespace
