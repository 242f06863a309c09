/*
 * Creates the skins, tracks which one is current and registers the manager as the handler of its
 * configuration section for as long as it lives. A choice read by LoadXml goes through FindSkin
 * and then SetCurrentSkin, so a loaded skin is announced just like one picked at run time.
 */
#include "gui/draw/SkinManager.h"

#include "foundation/ConfigStorage.h"

SkinManager::SkinManager() : SkinChanged(this) {
  CtrlSkin* skins[] = {new SkinAquaBlue(), new SkinAquaSilver(), new SkinDefault()};
  for (CtrlSkin* skin : skins) {
    _skins.Add(skin);
    skin->ReleaseRef();  // the list holds it now
  }
  // Index 2 is the SkinDefault entry of the array above, so reordering that array changes the
  // starting skin.
  _current.Assign(_skins[2]);
  if (ConfigStorage* storage = ConfigStorage::Instance()) storage->Section_Set(L"Skins", this);
}

SkinManager::~SkinManager() {
  if (ConfigStorage* storage = ConfigStorage::Instance()) storage->Section_Set(L"Skins", nullptr);
}

void SkinManager::SetCurrentSkin(CtrlSkin* skin) {
  if (!skin || skin == _current.Get()) return;
  _current.Assign(skin);
  SkinChanged.Post();
}

CtrlSkin* SkinManager::FindSkin(const wchar_t* name) const {
  if (!name) return nullptr;
  for (int i = 0; i < _skins.Count_Get(); ++i)
    if (_skins[i]->Name.Equals(name)) return _skins[i];
  return nullptr;
}

void SkinManager::SaveXml(XmlNode* element) {
  // Storing the name and not the index keeps a saved choice valid when the list order changes.
  XmlNode::SetAttribute(element->attributes, L"CurrentSkin", _current->Name.Text());
}

void SkinManager::LoadXml(XmlNode* element) {
  XmlAttribute* name = XmlNode::FindItem(element->attributes, L"CurrentSkin");
  if (!name) return;
  if (CtrlSkin* skin = FindSkin(name->value.Text())) SetCurrentSkin(skin);
}

CtrlSkin* GetCurrentSkin() {
  SkinManager* manager = SkinManager::Instance();
  return manager ? manager->CurrentSkin_Get() : nullptr;
}
