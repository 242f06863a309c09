// The commands that open a dialog or an editor modally over the main window, the help file and
// the home page. Each dialog lives for its one command.
#include "config/dialogs/AboutDlg.h"
#include "config/editors/FtpEditor.h"
#include "config/editors/MenuEditor.h"
#include "config/editors/ToolbarsEditor.h"
#include "config/prefs/PreferencesDlg.h"
#include "controls/commands/GuiToolbar.h"
#include "foundation/ConfigStorage.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "foundation/ProgramInfo.h"
#include "shell/CmdManager.h"
#include "shell/KorvaneForm.h"
#include "tools/FolderHotlistEditor.h"

namespace {

template <class D, class... A> void ShowModalOverMain(A... arguments) {
  RefPtr<D> dialog;
  dialog.Attach(new D(arguments...));
  dialog->ShowModal(KorvaneForm::MainInstance());
}

void OpenWithBrowser(Result& out, const String& link) {
  FileSystem* files = FileSystem::Instance();
  if (!files) {
    out = ErrorObjectNotCreated(L"FileSystem");
    return;
  }
  files->OpenInBrowser(out, link);
}

// The help file beside the program, named after the product's short name.
String HelpFilePath() {
  ProgramInfo* info = ProgramInfo::MainInstance();
  String name = info ? String(info->shortName) : String();
  name.Append(L".chm");
  return CombinePath(GetProgramFolder().Text(), name.Text());
}

}  // namespace

void (*CmdManager::OpenLink)(Result& out, const String& link) = &OpenWithBrowser;

bool CmdManager::ExecuteDialogCommand(CmdType id, const CommandArgs& args) {
  Result dropped;
  switch (id) {
    case CmdType::About:
      ShowModalOverMain<AboutDlg>();
      return true;
    case CmdType::Preferences:
      ShowModalOverMain<PreferencesDlg>();
      return true;
    case CmdType::EditFolderHotlist:
      ShowModalOverMain<FolderHotlistEditor>();
      return true;
    case CmdType::EditPopupMenu:
      ShowModalOverMain<MenuEditor>(static_cast<uint8_t>(MenuEditor::ModePopupMenu));
      return true;
    case CmdType::EditMainMenu:
      ShowModalOverMain<MenuEditor>(static_cast<uint8_t>(MenuEditor::ModeMainMenu));
      return true;
    case CmdType::CustomizeToolbars:
      // A toolbar's own menu names it; from a menu or a key no toolbar is chosen.
      if (KorvaneForm* form = KorvaneForm::MainInstance())
        ToolbarsEditor::ShowDialog(form, form->ConfigOf(dynamic_cast<GuiToolbar*>(args.Sender.Get())));
      return true;
    case CmdType::ConfigureFtp:
      FtpEditor::ShowDialog(KorvaneForm::MainInstance(), nullptr, FtpEditor::StartNone);
      return true;
    case CmdType::Help:
      // A missing file is reported by the run itself.
      RunFile(dropped, HelpFilePath(), nullptr);
      return true;
    case CmdType::Homepage:
      if (ProgramInfo* info = ProgramInfo::MainInstance())
        if (!info->homePage.IsEmpty()) OpenLink(dropped, String(info->homePage));
      return true;
    default:
      return false;
  }
}
