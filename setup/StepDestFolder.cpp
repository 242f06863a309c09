/*
 * Asks for the installation folder and for whom to install, and lets the wizard go on only with a
 * folder that passes its checks. OnCreate proposes a folder named after the product under Program
 * Files, and the user may type another or pick one through OnBrowseClick. CanLeave turns the text
 * into its canonical form, checks that form and stores it in InstallInfo with the choice of users.
 */
#include "setup/StepDestFolder.h"

#include <shlobj.h>

#include "controls/FolderBrowserDlg.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "foundation/SpecFolderList.h"
#include "setup/FocusKeeper.h"
#include "setup/InstallInfo.h"
#include "setup/InstallPaths.h"

namespace setup {

StepDestFolder::StepDestFolder() {
  SetTitle(L"Select Installation Folder");
  Browse->Click.Bind(this, &StepDestFolder::OnBrowseClick);
  Everyone->Clicked.Bind(this, &StepDestFolder::OnEveryoneClick);
  JustMe->Clicked.Bind(this, &StepDestFolder::OnJustMeClick);
}

StepDestFolder::~StepDestFolder() { DisposeOnce(); }

void StepDestFolder::OnCreate() {
  ObjectId self = ObjectId_Get();
  StepClrl::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  String intro(L"The installer will install ");
  intro.Append(ProductName());
  intro.Append(L" to the following folder.");
  AddWrappedLabel(*Intro, intro.Text());
  AddWrappedLabel(*Hint,
                  L"To install int this folder, click \"Next\". To install to a different folder, enter it below or "
                  L"click \"Browse\".");
  AddWrappedLabel(*FolderLabel, L"Folder:");
  String users(L"Install ");
  users.Append(ProductName());
  users.Append(L" for yourself, or for anyone who uses this computer:");
  AddWrappedLabel(*UsersLabel, users.Text());

  String programFiles;
  if (SpecFolderList* folders = SpecFolderList::Instance())
    if (SpecFolder* folder = folders->FindByCsidl(CSIDL_PROGRAM_FILES)) programFiles = folder->Path;
  Folder->Parent_Set(this);
  // Without a Program Files path the bare product name is proposed. The combined string is a
  // temporary, which lives until SetText has returned.
  Folder->SetText(programFiles.IsEmpty() ? ProductName() : CombinePath(programFiles.Text(), ProductName()).Text());
  Folder->SetVisible(true);
  Browse->Parent_Set(this);
  Browse->SetText(L"Browse...");
  Browse->SetVisible(true);
  Everyone->Parent_Set(this);
  Everyone->SetText(L"Averyone");
  Everyone->SetChecked(true);
  Everyone->SetVisible(true);
  JustMe->Parent_Set(this);
  JustMe->SetText(L"Just me");
  JustMe->SetChecked(false);
  JustMe->SetVisible(true);
}

// The two handlers set both buttons themselves, so that exactly one is checked after a click on
// either.
void StepDestFolder::OnEveryoneClick(Object*&, EventArgs&) {
  Everyone->SetChecked(true);
  JustMe->SetChecked(false);
}

void StepDestFolder::OnJustMeClick(Object*&, EventArgs&) {
  JustMe->SetChecked(true);
  Everyone->SetChecked(false);
}

void StepDestFolder::OnBrowseClick(Object*&, EventArgs&) {
  String text = Folder->GetText();
  String start(text);
  // The browser starts in the typed folder if it exists, else one level up: "C:\Program
  // Files\Korvane", not made yet, gives "C:\Program Files". Text without a backslash gives an
  // empty start.
  DWORD attributes = GetFileAttributesW(text.Text());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    const wchar_t* slash = wcsrchr(text.Text(), L'\\');
    start = slash ? String::Left(text.Text(), static_cast<int>(slash - text.Text())) : String();
  }
  FolderBrowserDlg dialog;
  String chosen;
  {
    // The inner block ends the keeper's life as soon as the dialog has closed, before the folder
    // box is changed.
    FocusKeeper focus;
    chosen = dialog.Execute(Title.Text(), this, start.Text());
  }
  // An empty result leaves the typed folder as it was.
  if (!chosen.IsEmpty()) Folder->SetText(chosen.Text());
}

void StepDestFolder::CanLeave(bool& veto) {
  // The veto stands from the start, so every early return below keeps the page; it is lifted only
  // after the last check.
  veto = true;
  String text = Folder->GetText();
  if (text.IsEmpty()) {
    ShowBox(L"You should specify destination folder", L"Error", MB_ICONEXCLAMATION);
    return;
  }
  String canonical;
  // The order matters: the later tests read canonical, and the short circuit skips them when the
  // conversion fails.
  if (!InstallPaths::CanonicalFolder(text, canonical) || InstallPaths::IsReservedFolder(canonical) ||
      PathIsFile(canonical.Text())) {
    String message(L"Please choose another folder: \"%s\" cannot hold the installation.");
    message.ReplaceFirstS(text.Text());
    ShowBox(message.Text(), L"Error", MB_ICONEXCLAMATION);
    return;
  }
  if (InstallPaths::IsNetworkFolder(canonical)) {
    String message(L"Please choose a folder on a local disk: \"%s\" lies on a network share, and %s could not be uninstalled from there.");
    // The placeholders are filled from left to right: first the folder as typed, then the product.
    message.ReplaceFirstS(text.Text());
    message.ReplaceFirstS(ProductName());
    ShowBox(message.Text(), L"Error", MB_ICONEXCLAMATION);
    return;
  }
  if (InstallPaths::IsNonEmptyFolder(canonical)) {
    String question(L"\"%s\" already exists and is not empty. Install into it anyway?");
    question.ReplaceFirstS(canonical.Text());
    // Any answer but Yes leaves the veto in force.
    if (ShowBox(question.Text(), ProductName(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  veto = false;
  if (InstallInfo* info = InstallInfo::Instance()) {
    // The canonical form is stored, the one the checks were made on, not the text as typed.
    info->SetDestFolder(canonical);
    info->SetAllUsers(Everyone->IsChecked());
  }
}

void StepDestFolder::OnLayout() {
  RECT b = GetBodyRect();
  int y = PlaceLabel(*Intro, b.left, b.top, b.right);
  y = PlaceLabel(*Hint, b.left, y + Margin(), b.right);
  y = PlaceLabel(*FolderLabel, b.left, y + Margin(), b.right);
  int row = y + SmallGap();
  Browse->SetBounds(b.right - ButtonWidth(), row, b.right, row + BrowseRowHeight());
  // The folder box ends a small gap before the button, whose width is fixed, and so takes up
  // changes in the page's width.
  Folder->SetBounds(b.left, row, b.right - ButtonWidth() - SmallGap(), row + BrowseRowHeight());
  y = PlaceLabel(*UsersLabel, b.left, row + BrowseRowHeight() + 24, b.right);
  y += Margin();
  Everyone->SetBounds(b.left, y, b.right, y + RadioHeight());
  y += RadioHeight() + Margin();
  JustMe->SetBounds(b.left, y, b.right, y + RadioHeight());
  StepClrl::OnLayout();
}

}  // namespace setup
