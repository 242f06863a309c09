// The probe's question about the multi-rename tab a scenario works: its rows with their new names
// and where its buttons are, so that the scenario clicks them as a person does.
#include "tests/e2e/probe/MultiRenameProbe.h"

#include <windows.h>

#include "folders/FolderBase.h"
#include "panels/GuiToolManager.h"
#include "tools/MultiRenameTool.h"

namespace {

MultiRenameTool* ShownTool() {
  GuiToolManager* tools = GuiToolManager::Instance();
  for (int i = 0; tools && i < tools->Count_Get(); ++i)
    if (auto* tool = dynamic_cast<MultiRenameTool*>(tools->Item_Get(i)))
      if (tool->IsShown()) return tool;
  return nullptr;
}

std::wstring ScreenRect(Widget& widget) {
  RECT r = widget.ClientToScreenRect(widget.GetClientRect());
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
         std::to_wstring(r.bottom);
}

}  // namespace

bool MultiRenameProbeAnswer(const std::wstring& request, std::wstring& answer) {
  if (request != L"multirename") return false;
  MultiRenameTool* tool = ShownTool();
  if (!tool) {
    answer = L"tool=0\n";
    return true;
  }
  std::wstring rows;
  FolderListBase::FolderList& list = tool->List->Folders_Get();
  for (int i = 0; i < list.Count_Get(); ++i)
    if (FolderBase* item = list.Item_Get(i))
      rows += (rows.empty() ? L"" : L"|") + std::wstring(item->Name_Get().Text()) + L">" + item->NewName.Text();
  answer = L"tool=1\nrows=" + rows + L"\nnamepart=" + ScreenRect(*tool->Options->NamePart) + L"\nrename=" +
           ScreenRect(*tool->RenameButton) + L"\n";
  return true;
}
