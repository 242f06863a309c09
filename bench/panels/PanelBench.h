#pragma once
// What the panel benchmarks share: the program's services for a folder list, and a shown folder
// browser panel whose list is in Details, sorted by name, with the parent row.
#include <windows.h>

#include <string>

#include "PanelServices.h"
#include "gui/Form.h"
#include "panels/FolderBrowser.h"

namespace bench {

class ShownPanel {
public:
  ShownPanel(int width, int height);
  ~ShownPanel();
  // Delivers everything posted, then paints what waits.
  void PumpAndPaint();
  RefPtr<Form> form;
  RefPtr<FolderBrowser> panel;
  // The panel's list.
  DirFolderList* list = nullptr;
};

// The folder of a local path in this thread's tree, or null.
FolderDirectory* LocalDirectory(const std::wstring& path, FolderPtr& keep);

}  // namespace bench
