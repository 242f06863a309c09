/*
 * Shows one tip and sizes itself to the wrapped text. OnCreate looks the tip up by its id and
 * starts from a provisional size; OnLayout measures the text and trims the height; OnDestroy reads
 * the check box back into DoNotShowChecked.
 */
#include "config/dialogs/TipDlg.h"

#include <algorithm>

#include "config/dialogs/TipInfo.h"
#include "settings/texts/LangGui.h"
#include "foundation/LangItem.h"
#include "gui/resources/ResourceManager.h"

const wchar_t TipTypeDescription[] = L"None = 0, OpenDirCurPanel = 1";

TipDlg::TipDlg() {}

TipDlg::~TipDlg() { DisposeOnce(); }

void TipDlg::Tip_Set(TipInfo* tip) { _tip = tip ? tip->ObjectId_Get() : ObjectId(); }

void TipDlg::OnCreate() {
  GuiDialog::OnCreate();
  LangGui* texts = LangGui::Instance();
  SetText(texts ? texts->Tips.DidYouKnow.Text_Get().Text() : L"Did you know...");
  OkButton->SetVisible(true);

  Icon->SizeMode = 2;
  if (ResourceManager* resources = ResourceManager::Instance()) Icon->Image.SetIcon(resources->InformationIcon_Get());
  Icon->Parent_Set(this);
  Icon->SetVisible(true);

  Text->WordWrap = true;
  Text->Parent_Set(this);
  // When the tip or its text cannot be found, the label keeps the text it has.
  if (TipInfo* tip = ObjectIndex::Find<TipInfo>(_tip))
    if (LangItem* item = LangItem::Find(tip->TextId)) Text->SetText(item->Text_Get().Text());
  Text->SetVisible(true);

  Check->Parent_Set(this);
  Check->SetText(texts ? texts->Tips.DontShowAgain.Text_Get().Text() : L"Do not show this message again.");
  Check->SetChecked(DoNotShowChecked);
  Check->SetVisible(true);

  RECT bounds = GetBounds();
  SetBounds(bounds.left, bounds.top, bounds.left + 400, bounds.top + 300);
  CenterOnMonitor();
}

void TipDlg::OnLayout() {
  RECT r = GetContentRect();
  Icon->SetBounds(r.left, r.top, r.right, r.bottom);
  Icon->OnLayout();
  RECT icon = Icon->GetBounds();
  // The full-height bounds fix the wrapping width first; the height of the wrapped lines can then
  // be measured and the label cut to it.
  Text->SetBounds(icon.right + Margin, r.top, r.right, r.bottom);
  Text->UpdateTextLayout();
  int textBottom = r.top + Text->GetLinesHeight();
  Text->SetBounds(icon.right + Margin, r.top, r.right, textBottom);
  // The check box goes below the lower of the two: an icon ending at 40, text ending at 72 and a
  // margin of 8 put it at 80.
  int y = std::max(static_cast<int>(icon.bottom), textBottom) + Margin;
  Check->SetBounds(r.left, y, r.right, y + CheckBoxHeight);
  RECT before = GetContentRect();
  SetContentRect(r.left, r.top, r.right, y + CheckBoxHeight);
  RECT after = GetContentRect();
  if (!EqualRect(&before, &after)) CenterOnMonitor();
  GuiDialog::OnLayout();
}

void TipDlg::OnDestroy() {
  // Read before the base call, while the box still has its window; without one the former value
  // stays.
  if (Check->Handle_Get()) DoNotShowChecked = (Check->SendMessage(BM_GETCHECK, 0, 0) & 1) != 0;
  GuiDialog::OnDestroy();
}
