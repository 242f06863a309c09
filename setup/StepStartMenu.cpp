/*
 * Lets the user name the Start Menu folder for the shortcuts or decline one. The name starts as
 * the product name and can be typed over or replaced through the browser dialog, whose full path
 * is cut down to a name relative to the Programs folder. Nothing reaches InstallInfo until
 * CanLeave has accepted the input; it then stores the name and the choice together.
 */
#include "setup/StepStartMenu.h"

#include "setup/FocusKeeper.h"
#include "setup/InstallInfo.h"
#include "setup/InstallPaths.h"
#include "setup/StartMenuBrowser.h"

namespace setup {

namespace {

// Copies the stretches between matches and then the tail: "abXcdXe" without "X" is built from
// "ab", "cd" and "e".
String RemoveAll(const String& text, const String& part) {
  // The search moves on by the part's length, so an empty part would never advance it.
  if (part.IsEmpty()) return text;
  String result;
  int from = 0;
  for (int at = text.Find(part.Text()); at >= 0; at = text.Find(part.Text(), from)) {
    result.Append(at - from, text.Text() + from);
    from = at + part.Length_Get();
  }
  result.Append(text.Length_Get() - from, text.Text() + from);
  return result;
}

}  // namespace

StepStartMenu::StepStartMenu() {
  SetTitle(L"Select Start Menu Folder");
  Browse->Click.Bind(this, &StepStartMenu::OnBrowseClick);
}

StepStartMenu::~StepStartMenu() { DisposeOnce(); }

void StepStartMenu::OnCreate() {
  ObjectId self = ObjectId_Get();
  StepClrl::OnCreate();
  // The page may be gone after the base call; the id tells without touching the object.
  if (!ObjectIndex::Find(self)) return;
  AddWrappedLabel(*Intro, L"The installer will create the program's shortcuts in the following Start Menu folder.");
  AddWrappedLabel(*Hint,
                  L"To continue, click \"Next\". If you would like to select a different folder, click \"Browse\".");
  Name->Parent_Set(this);
  Name->SetText(ProductName());
  Name->SetVisible(true);
  Browse->Parent_Set(this);
  Browse->SetText(L"Browse...");
  Browse->SetVisible(true);
  DontCreate->Parent_Set(this);
  DontCreate->SetText(L"Don't create a Start Menu folder");
  DontCreate->SetChecked(false);
  DontCreate->SetVisible(true);
}

void StepStartMenu::OnBrowseClick(Object*&, EventArgs&) {
  InstallInfo* info = InstallInfo::Instance();
  String programs = info ? info->GetProgramsFolder() : String();
  RefPtr<StartMenuBrowser> browser;
  browser.Attach(new StartMenuBrowser());
  String chosen;
  {
    // The inner block ends the keeper's life as soon as the dialog returns, before the name field
    // is changed.
    FocusKeeper focus;
    chosen = browser->ShowModal(this, programs, Name->GetText());
  }
  // An empty answer leaves the name as it was.
  if (chosen.IsEmpty()) return;
  // The chosen path less the Programs folder: the name relative to it.
  chosen = RemoveAll(chosen, programs);
  // With Programs at C:\Programs, a choice of C:\Programs\Tools has become \Tools here and ends as
  // Tools.
  if (chosen.Text()[0] == L'\\') chosen = String(chosen.Text() + 1);
  Name->SetText(chosen.Text());
}

void StepStartMenu::CanLeave(bool& veto) {
  // The veto stands from the start, so each early return keeps the user on the page; only input
  // that passes both tests lifts it.
  veto = true;
  String name = Name->GetText();
  DontCreate->SyncChecked();
  bool create = !DontCreate->Checked;
  // An empty name is refused only when a folder is wanted; with the box ticked neither test
  // applies, and the stored name may be empty.
  if (name.IsEmpty() && create) {
    ShowBox(L"You should specify Start Menu program folder", L"Error", MB_ICONEXCLAMATION);
    return;
  }
  // The name becomes folders below the Start Menu: only plain names stay inside it.
  if (create && !InstallPaths::IsPlainStartMenuName(name)) {
    ShowBox(L"Invalid Start Menu folder name", L"Error", MB_ICONEXCLAMATION);
    return;
  }
  veto = false;
  if (InstallInfo* info = InstallInfo::Instance()) {
    info->SetStartMenuFolder(name);
    info->SetCreateStartMenuFolder(create);
  }
}

void StepStartMenu::OnLayout() {
  RECT b = GetBodyRect();
  int y = PlaceLabel(*Intro, b.left, b.top, b.right);
  y = PlaceLabel(*Hint, b.left, y + Margin(), b.right);
  int row = y + Margin();
  Browse->SetBounds(b.right - ButtonWidth(), row, b.right, row + BrowseRowHeight());
  // The name field takes what the button leaves: with a right edge of 400, a button 75 wide and a
  // gap of 6, it ends at 319.
  Name->SetBounds(b.left, row, b.right - ButtonWidth() - SmallGap(), row + BrowseRowHeight());
  int check = row + BrowseRowHeight() + 24;
  DontCreate->SetBounds(b.left, check, b.right, check + CheckHeight());
  StepClrl::OnLayout();
}

}  // namespace setup
