/*
 * Drives the wizard's pages, with CurrentIndex as the state that everything else follows. A click
 * on Back or Next changes the index, then posts an update and requests a layout. The update sets
 * the title and the buttons from the page's type and the InstallInfo; the layout gives the page
 * its parent, bounds and visibility. Both end by trying to focus the new page, because either may
 * be the last to run.
 */
#include "setup/MainCtrl.h"

#include "foundation/HookManager.h"
#include "gui/Form.h"
#include "gui/draw/Bitmap.h"
#include "gui/draw/DC.h"
#include "setup/InstallInfo.h"
#include "setup/StepAddTasks.h"
#include "setup/StepComplete.h"
#include "setup/StepConfirmInstall.h"
#include "setup/StepDestFolder.h"
#include "setup/StepGreet.h"
#include "setup/StepInstall.h"
#include "setup/StepLicense.h"
#include "setup/StepStartMenu.h"

namespace setup {

namespace {

// Takes a copied id rather than a pointer, so it can be asked after the object itself is gone.
bool Alive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }

template <class T> bool Is(StepClrl* page) { return dynamic_cast<T*>(page) != nullptr; }

// Acts on a difference only, so repeated updates leave a button that is already right untouched.
void ShowButton(Button& button, bool shown) {
  if (button.IsVisible() != shown) button.SetVisible(shown);
}

void EnableButton(Button& button, bool enabled) {
  if (button.IsEnabledSelf() != enabled) button.SetEnabled(enabled);
}

}  // namespace

MainCtrl::MainCtrl() : _update(this) {
  HeaderHeight = 70;
  ButtonBandHeight = ButtonHeight() + 2 * Margin() + 2;
  HeaderTitle->MultiLine = true;
  HeaderTitle->WordWrap = true;
  HeaderTitle->CenterVertically = true;
  HeaderImage->SizeMode = 2;
  Cancel->Click.Bind(this, &MainCtrl::OnCloseClick);
  Close->Click.Bind(this, &MainCtrl::OnCloseClick);
  Back->Click.Bind(this, &MainCtrl::OnBackClick);
  Next->Click.Bind(this, &MainCtrl::OnNextClick);
  Install->Click.Bind(this, &MainCtrl::OnNextClick);
  _update.Bind(this, &MainCtrl::OnUpdateMessenger);
  if (InstallInfo* info = InstallInfo::Instance()) info->Changed.Bind(this, &MainCtrl::OnInstallInfoChanged);
  if (HookManager* hooks = HookManager::Current()) hooks->KeyHook.Bind(this, &MainCtrl::OnKeyHook);
}

// The hook and the InstallInfo can outlive the wizard: their bindings and the posted update go
// before its controls do.
MainCtrl::~MainCtrl() {
  _update.CancelPost();
  if (HookManager* hooks = HookManager::Current()) hooks->KeyHook.Unbind(this);
  if (InstallInfo* info = InstallInfo::Instance()) info->Changed.Unbind(this);
  DisposeOnce();
}

void MainCtrl::OnCreate() {
  // Kept before the base call, which may end the wizard; no member is touched after it until the
  // id is found again.
  ObjectId self = ObjectId_Get();
  BaseCtrl::OnCreate();
  if (!Alive(self)) return;
  for (Separator* line : {HeaderLine.Get(), ButtonLine.Get()}) {
    line->Orientation_Set(Separator::Horizontal);
    line->Parent_Set(this);
    line->SetVisible(true);
  }
  struct {
    Button* button;
    const wchar_t* text;
    bool shown;
  } buttons[] = {{Cancel, L"Cancel", true},     {Back, L"< &Back", true},     {Next, L"&Next >", true},
                 {Install, L"&Install", false}, {Close, L"&Close", false}};
  for (auto& b : buttons) {
    b.button->SetText(b.text);
    b.button->Parent_Set(this);
    b.button->SetVisible(b.shown);
  }
  Font titleFont;
  titleFont.SetFaceName(L"Arial");
  titleFont.SetHeight(22);
  HeaderTitle->Parent_Set(this);
  HeaderTitle->SetFont(titleFont);
  HeaderTitle->SetVisible(true);
  Bitmap picture;
  Result r;
  picture.LoadFromModule(r, 143, nullptr);
  SharedImage image;
  // If loading fails the image stays empty, and OnLayout then counts it as 0 by 0 and gives the
  // title its room.
  if (r.status == Result::StatusSuccess) image.SetBitmap(picture);
  HeaderImage->SetImage(&image);
  HeaderImage->Parent_Set(this);
  HeaderImage->SetVisible(true);
  AddPage(new StepGreet());
  AddPage(new StepLicense());
  AddPage(new StepDestFolder());
  AddPage(new StepStartMenu());
  AddPage(new StepAddTasks());
  AddPage(new StepConfirmInstall());
  AddPage(new StepInstall());
  AddPage(new StepComplete());
  PostUpdate();
}

// A page becomes a child, and so makes its window and controls, when it is first current: the
// window of the wizard shows without waiting for the windows of seven hidden pages.
void MainCtrl::AddPage(StepClrl* page) {
  // The count before the add is the new page's index. With CurrentIndex 0 only the first page,
  // StepGreet, gets its parent here; the others get theirs in OnLayout.
  if (Pages.Count_Get() == CurrentIndex) {
    page->SetVisible(false);
    page->Parent_Set(this);
  }
  Pages.Add(page);
  // Drops the reference that came with new; the list keeps the page from here on.
  page->ReleaseRef();
  PostUpdate();
  RequestLayout();
}

StepClrl* MainCtrl::CurrentPage() {
  if (CurrentIndex < 0 || CurrentIndex >= Pages.Count_Get()) return nullptr;
  return Pages[CurrentIndex];
}

void MainCtrl::SetHeaderTitle(const wchar_t* title) {
  if (HeaderTitle->GetText().Equals(title)) return;
  HeaderTitle->SetText(title);
  InvalidateRect(HeaderBand);
}

void MainCtrl::OnBackClick(Object*&, EventArgs&) {
  if (CurrentIndex < 1) return;
  --CurrentIndex;
  PostUpdate();
  RequestLayout();
}

void MainCtrl::OnNextClick(Object*&, EventArgs&) {
  // Ends the walk at the last page: with eight pages, index 7 goes no further. An empty list
  // returns here too (0 >= -1), so CurrentPage is not null below.
  if (CurrentIndex >= Pages.Count_Get() - 1) return;
  bool veto = false;
  ObjectId self = ObjectId_Get();
  // The page may refuse to be left, or the wizard may be gone by the time it answers; hence the id
  // check before CurrentIndex is touched.
  CurrentPage()->CanLeave(veto);
  if (!Alive(self) || veto) return;
  ++CurrentIndex;
  PostUpdate();
  RequestLayout();
}

void MainCtrl::OnCloseClick(Object*&, EventArgs&) {
  for (Widget* w = this; w; w = w->GetParent())
    if (Form* form = w->AsForm()) {
      // Closing can destroy the wizard, so nothing of it is used afterwards.
      form->TryClose();
      return;
    }
}

void MainCtrl::OnInstallInfoChanged(Object*&, EventArgs&) { PostUpdate(); }

void MainCtrl::OnUpdateMessenger(Object*&, EventArgs&) { UpdateNow(); }

void MainCtrl::UpdateNow() {
  // This run does the pending update's work. FocusNewPage at the end also holds back while a post
  // is pending, so it would do nothing without this.
  _update.CancelPost();
  StepClrl* page = CurrentPage();
  SetHeaderTitle(page ? page->Title.Text() : L"");
  InstallInfo* info = InstallInfo::Instance();
  EnableButton(*Back, CurrentIndex > 0);
  bool nextEnabled = CurrentIndex < Pages.Count_Get() - 1;
  // Without an InstallInfo the license counts as not accepted.
  if (Is<StepLicense>(page) && !(info && info->LicenseAccepted)) nextEnabled = false;
  EnableButton(*Next, nextEnabled);
  // From the installing page on there is no way back: Close replaces the other buttons, and is
  // enabled only on the last page.
  bool working = Is<StepInstall>(page) || Is<StepComplete>(page);
  ShowButton(*Cancel, page && !working);
  ShowButton(*Back, page && !working);
  ShowButton(*Next, page && !working && !Is<StepConfirmInstall>(page));
  ShowButton(*Install, Is<StepConfirmInstall>(page));
  ShowButton(*Close, working);
  EnableButton(*Close, Is<StepComplete>(page));
  // A finished installation moves on by itself, without asking CanLeave. The buttons above were
  // set for the page being left, so another update is posted for StepComplete, where this test
  // fails and the advance stops.
  if (Is<StepInstall>(page) && info && info->Finished) {
    ++CurrentIndex;
    RequestLayout();
    PostUpdate();
    return;
  }
  FocusNewPage();
}

void MainCtrl::OnLayout() {
  RECT c = GetClientRect();
  HeaderRect = RECT{c.left, c.top, c.right, c.top + HeaderHeight};
  HeaderBand = RECT{c.left, c.top, c.right, c.top + HeaderHeight - 2};
  HeaderLine->SetBounds(c.left, c.top + HeaderHeight - 2, c.right, c.top + HeaderHeight);
  BottomRect = RECT{c.left, c.bottom - ButtonBandHeight, c.right, c.bottom};
  ButtonLine->SetBounds(c.left, c.bottom - ButtonBandHeight, c.right, c.bottom - ButtonBandHeight + 2);
  ButtonBand = RECT{c.left, c.bottom - ButtonBandHeight + 2, c.right, c.bottom};
  PageRect = RECT{c.left, c.top + HeaderHeight, c.right, c.bottom - ButtonBandHeight};

  int imageWidth = HeaderImage->Image.IsEmpty() ? 0 : HeaderImage->Image.Width_Get();
  int imageHeight = HeaderImage->Image.IsEmpty() ? 0 : HeaderImage->Image.Height_Get();
  int imageRight = HeaderBand.right - Inset();
  int imageTop = (HeaderBand.top + HeaderBand.bottom) / 2 - imageHeight / 2;
  HeaderImage->SetBounds(imageRight - imageWidth, imageTop, imageRight, imageTop + imageHeight);
  HeaderTitle->SetBounds(HeaderBand.left + Inset(), HeaderBand.top + Inset(), imageRight - imageWidth - Inset(),
                         HeaderBand.bottom - Inset());

  // The height set in the constructor leaves 2 * Margin() + 2 around a button, so this puts it
  // Margin() + 1 below the top of BottomRect.
  int top = BottomRect.top + (BottomRect.bottom - BottomRect.top - ButtonHeight()) / 2;
  int right = c.right - Margin();
  // These three share one place, since UpdateNow shows at most one of them at a time.
  for (Button* b : {Next.Get(), Install.Get(), Close.Get()}) b->SetBounds(right - ButtonWidth(), top, right, top + ButtonHeight());
  int backRight = right - ButtonWidth() - Margin();
  Back->SetBounds(backRight - ButtonWidth(), top, backRight, top + ButtonHeight());
  int cancelRight = backRight - ButtonWidth() - Margin();
  Cancel->SetBounds(cancelRight - ButtonWidth(), top, cancelRight, top + ButtonHeight());

  for (int i = 0; i < Pages.Count_Get(); ++i) {
    StepClrl* page = Pages[i];
    // Hidden before it gets its parent, so that it first appears below, once its bounds are set.
    if (i == CurrentIndex && page->GetParent() != this) {
      page->SetVisible(false);
      page->Parent_Set(this);
    }
    // A page that has not been current yet has no window here to hide.
    if (page->GetParent() != this) continue;
    if (i == CurrentIndex) page->SetBounds(PageRect.left, PageRect.top, PageRect.right, PageRect.bottom);
    bool shown = i == CurrentIndex;
    if (page->IsVisible() != shown) page->SetVisible(shown);
  }
  BaseCtrl::OnLayout();
  FocusNewPage();
}

void MainCtrl::Paint(DC& dc, const RECT& updateRect) {
  dc.FillSolidRect(HeaderBand, RGB(255, 255, 255));
  dc.FillSolidRect(ButtonBand, GetSysColor(COLOR_BTNFACE));
  BaseCtrl::Paint(dc, updateRect);
}

}  // namespace setup
