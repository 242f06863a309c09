#include "tools/ViewerTool.h"

#include "config/texts/LangGui.h"
#include "folders/FolderBase.h"

ViewerTool::ViewerTool() : GuiTool(ToolTypeViewer) {
  BackgroundFill = true;
  LangGui* texts = LangGui::Instance();
  UserInfo->Caption_Set(texts ? texts->GuiTools.Viewer.Text_Get().Text() : L"Viewer");
}

FolderBase* ViewerTool::File_Get() const { return ObjectIndex::Find<FolderBase>(_file); }

void ViewerTool::File_Set(FolderBase* file) { _file.Assign(file); }

void ViewerTool::Locked_Set(bool locked) {
  if (_locked == locked) return;
  _locked = locked;
  PostUpdate(1);
}
