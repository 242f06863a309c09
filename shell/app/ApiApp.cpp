/*
 * Registers one factory per service at construction and runs none of them before Init, so the
 * derived constructors have time to fill the identity. Slots are filled in the order added and
 * released last first, which lets a service rely on those above it.
 */
#include "shell/app/ApiApp.h"

#include "settings/texts/LangApi.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderCleaner.h"
#include "folders/FolderManager.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/ApiSettings.h"
#include "foundation/AppInstanceList.h"
#include "foundation/Configurable.h"
#include "foundation/TempFilesManager.h"

ApiApp::ApiApp() {
  using S = ServiceSlots;
  _slots.Add(L"AppInstanceList", S::Of<AppInstanceList>());
  _slots.Add(L"ApiSettings", S::Of<ApiSettings>());
  _slots.Add(L"LangApi", S::Of<LangApi>());
  _slots.Add(L"FolderCleaner", S::Of<FolderCleaner>());
  _slots.Add(L"FtpManager", S::Of<FtpManager>());
  _slots.Add(L"RootFolders", S::Of<RootFolders>());
  _slots.Add(L"ConfigurableManager", S::Of<ConfigurableManager>());
  _slots.Add(L"FolderManager", S::Of<FolderManager>());
  _slots.Add(L"FolderArchiveManager", S::Of<FolderArchiveManager>());
  // The temporary folder is named after the product, known once the identity is filled.
  _slots.Add(L"TempFilesManager", [this]() -> HeapedObjectBase* {
    return new TempFilesManager(ProgramInfo_Get()->productName.Text());
  });
}

// Repeating an earlier Exit does no harm, because an empty slot is skipped.
ApiApp::~ApiApp() { Exit(); }

void ApiApp::Init() { _slots.CreateAll(); }

void ApiApp::Exit() { _slots.ReleaseReverse(); }
