/*
 * Builds the table that ties each placeholder to its part type and gives the entries their
 * descriptions. The constructor fills the manager's table without descriptions, and ApplyTexts
 * later sets them from the current UI texts, matching by type. Table returns that table or,
 * without a manager, a shared one filled in the same way but left without descriptions.
 */
#include "services/MulRenManager.h"

#include "settings/texts/LangGui.h"

namespace {

// MulRenText has no row, because literal text has no placeholder.
void Fill(AutoPtrList<MulRenManager::ParamInfo>& table) {
  const struct {
    int32_t type;
    const wchar_t* placeholder;
  } rows[] = {{MulRenName, L"[n]"},    {MulRenExtension, L"[e]"}, {MulRenCounter, L"[c]"},
              {MulRenNow, L"[d]"},     {MulRenCreated, L"[dc]"},  {MulRenModified, L"[dm]"}};
  for (const auto& row : rows) {
    MulRenManager::ParamInfo* info = table.InsertNew(table.Count_Get());
    info->Type = row.type;
    info->Placeholder = row.placeholder;
  }
}

}  // namespace

MulRenManager::MulRenManager() { Fill(_params); }

void MulRenManager::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  if (!texts) return;
  const LangGuiTools& tools = texts->GuiTools;
  for (int i = 0; i < _params.Count_Get(); ++i) {
    ParamInfo* info = _params[i];
    switch (info->Type) {
      case MulRenName: info->Description = tools.Name.Text_Get(); break;
      case MulRenExtension: info->Description = tools.Extention.Text_Get(); break;
      case MulRenCounter: info->Description = tools.Counter.Text_Get(); break;
      case MulRenNow: info->Description = tools.DateTimeCurrent.Text_Get(); break;
      case MulRenCreated: info->Description = tools.DateTimeCreated.Text_Get(); break;
      case MulRenModified: info->Description = tools.DateTimeModified.Text_Get(); break;
      default: info->Description.Clear(); break;
    }
  }
}

const AutoPtrList<MulRenManager::ParamInfo>& MulRenManager::Table() {
  if (MulRenManager* manager = Instance()) return manager->_params;
  // Built on first need and never deleted, so a returned reference stays valid until the process
  // ends.
  static AutoPtrList<ParamInfo>* fallback = [] {
    auto* table = new AutoPtrList<ParamInfo>();
    Fill(*table);
    return table;
  }();
  return *fallback;
}
