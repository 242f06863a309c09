/*
 * Fills the About box from ProgramInfo and the text tables and stacks its parts from top to
 * bottom. OnCreate gives the parts their parent, text and font; OnLayout places each one from the
 * bounds the one before it settled on, then fits the window's height to the stack. Where
 * ProgramInfo is missing the values stay empty, and where the text tables are missing the English
 * wording is used, so the box still opens.
 */
#include "config/dialogs/AboutDlg.h"

#include <string>

#include "settings/texts/LangGui.h"
#include "controls/commands/CmdList.h"
#include "foundation/DateTime.h"
#include "foundation/ProgramInfo.h"
#include "gui/draw/ImageList.h"
#include "gui/resources/GuiResourceManager.h"

namespace {

const int LineHeight = 16;
const int CreditsHeight = 50;

// A text of the general table with its "%s" completed; the English text when there are no tables.
String GeneralText(LangFolderItem LangGeneral::*item, const wchar_t* english, const String& value) {
  LangGui* texts = LangGui::Instance();
  // The pointer to member picks the text for each call. Without tables, BuildLine gives "Build:
  // %s", which becomes "Build:   142  (6/11/2010)" for the value from BuildText.
  String text = texts ? (texts->General.*item).Text_Get() : String(english);
  text.ReplaceFirstS(value.Text());
  return text;
}

void MakeBold(Widget& widget) {
  // Starts from the widget's present font and changes the weight alone, so face and size stay as
  // they were.
  LogFont bold = widget.GetFont().LogFont_Get();
  bold.lf.lfWeight = FW_BOLD;
  Font font(bold);
  widget.SetFont(font);
}

}  // namespace

AboutDlg::AboutDlg() {
  Ok->Click.Bind(this, &AboutDlg::OnOkClick);
  Credits->Multiline_Set(true);
  // Without ES_AUTOHSCROLL a multiline edit wraps long lines at its width, so a vertical bar is
  // enough.
  Credits->SetStyle((Credits->Style_Get() | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL) &
                    ~static_cast<DWORD>(ES_AUTOHSCROLL));
  // OnLayout reads these labels' bounds back after their layout; the link starts where the name
  // ends, so the name must take the width of its text.
  for (LabelEx* label : {Name.Get(), static_cast<LabelEx*>(Link.Get()), Version.Get(), Build.Get()})
    label->AutoSize = true;
}

AboutDlg::~AboutDlg() { DisposeOnce(); }

String AboutDlg::CreditsText() {
  return String(
      L"Used free components:\r\n"
      L"Ultimate Packer for eXecutables\r\n"
      L"   https://upx.github.io/\r\n"
      L"Zip/unzip zlib library\r\n"
      L"   http://zlib.net/\r\n"
      L"GlyFX 5 Set Toolbar Image Bundle\r\n"
      L"   http://www.glyfx.com/\r\n"
      L"Led Icon Set v1.0\r\n"
      L"   http://led24.de/iconset/");
}

String AboutDlg::BuildText(int32_t build, int64_t buildDate) {
  String text(L"  ");
  text.Append(std::to_wstring(build).c_str());
  text.Append(L"  (");
  text.Append(DateTime::ToText(DateTime(buildDate), DateTime::TextDate));
  text.Append(L")");
  return text;
}

void AboutDlg::OnCreate() {
  // The id is taken before the base call, because the dialog may be gone when that returns;
  // looking the id up tells so without touching a member.
  ObjectId self = ObjectId_Get();
  GuiDialog::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  ProgramInfo* info = ProgramInfo::MainInstance();
  String product = info ? String(info->productName) : String();

  if (CmdList* commands = CmdList::Instance())
    if (Command* about = commands->FindById(CmdType::About))
      if (ImageList* list = about->Image_Get().List_Get()) {
        ::Icon small;
        // When the command, its list or the icon cannot be had, the window keeps the small icon it
        // has.
        if (list->GetIcon(about->Image_Get().Index_Get(), small)) SetSmallIcon(small);
      }

  Icon->SizeMode = 2;
  if (GuiResourceManager* resources = GuiResourceManager::Instance())
    if (!resources->AppIcon48.IsEmpty()) Icon->Image.SetIcon(resources->AppIcon48);
  Icon->Parent_Set(this);
  Icon->SetVisible(true);

  SetText(GeneralText(&LangGeneral::AboutTitle, L"About %s", product).Text());

  Name->Parent_Set(this);
  Name->SetText(product.Text());
  MakeBold(*Name);
  Name->SetVisible(true);

  // The product has no published home page unless one is set: then the name stands alone.
  String home = info ? String(info->homePage) : String();
  if (!home.IsEmpty()) {
    Link->Parent_Set(this);
    Link->SetText(home.Text());
    Link->Url_Set(home.Text());
    // Read after MakeBold, so the link gets the same bold font as the name beside it.
    Link->SetFont(Name->GetFont());
    Link->SetVisible(true);
  }

  Version->Parent_Set(this);
  Version->SetText(GeneralText(&LangGeneral::VersionLine, L"Version: %s", info ? String(info->version) : String()).Text());
  Version->SetVisible(true);
  Build->Parent_Set(this);
  Build->SetText(GeneralText(&LangGeneral::BuildLine, L"Build: %s",
                             info ? BuildText(info->build, info->buildDate) : String()).Text());
  Build->SetVisible(true);
  // Must come before the next line, which hands this bold font on to Build.
  MakeBold(*Version);
  Build->SetFont(Version->GetFont());

  Credits->Parent_Set(this);
  Credits->SetText(CreditsText().Text());
  Credits->SetVisible(true);
  // The box is 50 pixels high for nine lines: its bar stands from the start.
  if (Credits->Handle_Get()) ShowScrollBar(Credits->Handle_Get(), SB_VERT, TRUE);

  Ok->Parent_Set(this);
  Ok->SetStyle(Ok->Style_Get() | WS_TABSTOP);
  Ok->SetVisible(true);
  if (Ok->Handle_Get()) Ok->SimulatePress(true, false);
}

void AboutDlg::OnLayout() {
  const int s = Margin;
  RECT client = GetClientRect();
  RECT r = client;
  InflateRect(&r, -s, -s);

  // The icon is offered the whole inner area; the bounds it has after its own layout decide where
  // the text column starts.
  Icon->SetBounds(r.left, r.top, r.right, r.bottom);
  Icon->OnLayout();
  RECT icon = Icon->GetBounds();

  Name->SetBounds(icon.right + s, r.top, r.right, r.top + LineHeight);
  Name->OnLayout();
  RECT name = Name->GetBounds();
  // This runs without a home page too, when Link has no parent; nothing below depends on its
  // bounds.
  Link->SetBounds(name.right + 2 * s, r.top, r.right, r.top + LineHeight);
  Link->OnLayout();

  int c = name.left;
  Version->SetBounds(c, name.bottom + s, r.right, name.bottom + s + LineHeight);
  Version->OnLayout();
  RECT version = Version->GetBounds();
  Build->SetBounds(c, version.bottom + s, r.right, version.bottom + s + LineHeight);
  Build->OnLayout();
  RECT build = Build->GetBounds();

  // With a margin of 8 and labels that stay 16 high, Build ends at 72, the credits run from 88 to
  // 138 and OK starts at 146.
  int creditsTop = build.bottom + 2 * s;
  Credits->SetBounds(c, creditsTop, r.right, creditsTop + CreditsHeight);
  int okTop = creditsTop + CreditsHeight + s;
  // Centres OK under the text column. For c = 80, a right edge of 400 and a button 80 wide the
  // bracket is -240, so the left edge is 80 + 120 = 200 and the button's middle is 240.
  int okLeft = c - (ButtonWidth + c - static_cast<int>(r.right)) / 2;
  Ok->SetBounds(okLeft, okTop, okLeft + ButtonWidth, okTop + ButtonHeight);

  int bottom = okTop + ButtonHeight + s;
  // Resizing only on a difference lets a layout that follows the resize come to rest, and leaves a
  // settled window where the user moved it.
  if (client.bottom != bottom) {
    SetClientRect(client.left, client.top, client.right, bottom);
    CenterOnMonitor();
  }
  GuiDialog::OnLayout();
}

// This button is the dialog's own, so its click is passed on as the dialog's IDOK command.
void AboutDlg::OnOkClick(Object*&, EventArgs&) { SendMessage(WM_COMMAND, IDOK, 0); }
