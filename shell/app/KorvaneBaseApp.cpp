#include "shell/app/KorvaneBaseApp.h"

#include "foundation/RegistryManager.h"

const wchar_t KorvaneBaseApp::ProductName[] = L"Korvane";

KorvaneBaseApp::KorvaneBaseApp() {
  _slots.Add(L"RegistryManager", [this]() -> HeapedObjectBase* { return new RegistryManager(ProgramInfo_Get()->productName.Text()); });
  ProgramInfo* info = ProgramInfo_Get();
  info->companyName = L"Brashwick";
  info->productName = ProductName;
  info->shortName = L"korvx";
  info->version = L"2.14";
  info->build = 142;
  info->buildDate = 634118112000000000LL;  // 11 June 2010, 00:00
  // No home page or help page is published: the About box, the Homepage command and the
  // uninstaller's feedback question offer an address only when one is set here.
}

KorvaneBaseApp::~KorvaneBaseApp() { Exit(); }

void KorvaneBaseApp::Init() { _slots.CreateAll(); }

void KorvaneBaseApp::Exit() { _slots.ReleaseReverse(); }
