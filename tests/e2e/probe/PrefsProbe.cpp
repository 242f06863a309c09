/*
 * Answers two text requests by walking live GUI objects and appending key=value lines to one
 * string. One request goes through a fixed set of configuration sections and turns each supported
 * item into text; the other gathers the toolbars' state, the list lines supplied by the panel code
 * and the tab strips, in that order. If the form or configuration it needs is missing, the answer
 * is empty, yet the request still counts as handled.
 */
#include "tests/e2e/probe/PrefsProbe.h"

#include <windows.h>

#include "settings/guiitems/ConfigItemFont.h"
#include "settings/items/ConfigItemBool.h"
#include "settings/items/ConfigItemColor.h"
#include "settings/items/ConfigItemInt.h"
#include "config/sections/GuiConfig.h"
#include "controls/commands/GuiToolbar.h"
#include "controls/commands/ToolsCtrl.h"
#include "controls/docking/UserTabCtrl.h"
#include "panels/LayoutCtrl.h"
#include "shell/KorvaneForm.h"
#include "shell/MainCtrl.h"
#include "tests/e2e/probe/ProbePanels.h"

namespace {

void AddLine(std::wstring& out, const std::wstring& key, const std::wstring& value) { out += key + L"=" + value + L"\n"; }

// The item's dynamic type picks the text form. Null or another type gives an empty string, which
// Settings takes as nothing to report. A font is reduced to its face name, so a change of size
// alone doesn't show.
std::wstring ValueText(ConfigItem* item) {
  if (auto* b = dynamic_cast<ConfigItemBool*>(item)) return b->Value_Get() ? L"True" : L"False";
  if (auto* i = dynamic_cast<ConfigItemInt*>(item)) return std::to_wstring(i->Value_Get());
  if (auto* c = dynamic_cast<ConfigItemColor*>(item)) return ProbeColorText(c->Value_Get());
  if (auto* f = dynamic_cast<ConfigItemFont*>(item)) return f->Value_Get().LogFont_Get().lf.lfFaceName;
  return std::wstring();
}

std::wstring Settings() {
  std::wstring out;
  GuiConfig* config = GuiConfig::Instance();
  if (!config) return out;
  ConfigItem* sections[] = {config->General.Get(), config->Display.Get(), config->FileView.Get(),
                            config->Confirmation.Get(), config->ToolTabs.Get(), config->Archives.Get()};
  for (ConfigItem* section : sections)
    for (int i = 0; i < section->Count_Get(); ++i) {
      ConfigItem* item = section->Item_Get(i);
      std::wstring value = ValueText(item);
      // Goes one level deep: an item without a text form is dropped, not descended into.
      if (!value.empty())
        AddLine(out, std::wstring(section->Name_Get().Text()) + L"." + item->Name_Get().Text(), value);
    }
  return out;
}

// The rectangle comes by value, so the caller's copy keeps its client coordinates. The 2 makes
// MapWindowPoints treat it as two corner points: 0,0,80,20 in a window whose client area starts at
// 100,50 becomes "100,50,180,70".
std::wstring ScreenRect(HWND window, RECT r) {
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
         std::to_wstring(r.bottom);
}

void Toolbars(KorvaneForm* form, GuiConfig* config, std::wstring& out) {
  std::wstring flat;
  for (int i = 0; i < config->Toolbars->Count_Get(); ++i) {
    GuiToolbar* bar = form->ToolbarOf(config->Toolbars->Toolbar_Get(i));
    // Hidden or windowless toolbars leave no placeholder, so a digit's position isn't the
    // toolbar's index: flat, hidden, not flat gives "10".
    if (bar && bar->Handle_Get() && IsWindowVisible(bar->Handle_Get())) flat += bar->Flat_Get() ? L"1" : L"0";
  }
  AddLine(out, L"toolbars.flat", flat);
}

void TabStrips(KorvaneForm* form, std::wstring& out) {
  MainCtrl* main = form->MainCtrl_Get();
  LayoutCtrl* layout = main && main->Layouts_Get() ? main->Layouts_Get()->SelectedLayout_Get() : nullptr;
  // Sides count from 1. A side without a tab control adds no lines at all, while one with zero
  // tabs still reports its rows and an empty title list.
  for (uint32_t side = 1; layout && side <= 2; ++side) {
    ToolsCtrl* tools = layout->CurrentToolsCtrl_Get(side);
    UserTabCtrl* tabs = tools ? tools->Tabs_Get() : nullptr;
    if (!tabs) continue;
    std::wstring key = L"side" + std::to_wstring(side) + L".";
    AddLine(out, key + L"tabrows", std::to_wstring(tabs->Rows_Get()));
    std::wstring titles;
    for (int i = 0; i < tabs->Count_Get(); ++i) titles += (i ? L"|" : L"") + std::wstring(tabs->Item_Get(i)->Text_Get().Text());
    AddLine(out, key + L"titles", titles);
    if (tabs->Count_Get() > 0) AddLine(out, key + L"tab0", ScreenRect(tabs->Handle_Get(), tabs->Item_Get(0)->ItemRect));
  }
}

std::wstring Look() {
  std::wstring out;
  KorvaneForm* form = KorvaneForm::MainInstance();
  GuiConfig* config = GuiConfig::Instance();
  if (!form || !config) return out;
  Toolbars(form, config, out);
  out += ProbeListLook();
  TabStrips(form, out);
  return out;
}

}  // namespace

bool PrefsProbeAnswer(const std::wstring& request, std::wstring& answer) {
  if (request == L"settings") answer = Settings();
  else if (request == L"look") answer = Look();
  else return false;
  return true;
}
