/*
 * Enters a folder view in the registry of each interface it implements during construction and
 * takes it out during destruction; both steps are skipped when the registry's Instance is null.
 */
#include "controls/FolderSelectionManager.h"

IFolderSelection::IFolderSelection() {
  if (FolderSelectionManager* manager = FolderSelectionManager::Instance()) manager->AddControl(this);
}

IFolderSelection::~IFolderSelection() {
  if (FolderSelectionManager* manager = FolderSelectionManager::Instance()) manager->RemoveControl(this);
}

IFolderSelectable::IFolderSelectable() {
  if (FolderSelectableManager* manager = FolderSelectableManager::Instance()) manager->AddControl(this);
}

IFolderSelectable::~IFolderSelectable() {
  if (FolderSelectableManager* manager = FolderSelectableManager::Instance()) manager->RemoveControl(this);
}
