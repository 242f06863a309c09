#pragma once
// Owns the three skins and the current one ("Windows Default" at first), keeps the choice in the
// "Skins" section of the configuration file, and posts SkinChanged when the skin changes.
#include "foundation/AutoPtrList.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"
#include "foundation/XmlNode.h"
#include "gui/draw/CtrlSkin.h"

class SkinManager : public ObjectSingleton<SkinManager>, public IXmlSerializeable {
public:
  SkinManager();
  ~SkinManager() override;

  // Null or the current skin change nothing; else the skin becomes current and SkinChanged is
  // posted (once while a post waits).
  void SetCurrentSkin(CtrlSkin* skin);
  CtrlSkin* CurrentSkin_Get() const { return _current.Get(); }
  // The skin of exactly that name (case counts); null when none.
  CtrlSkin* FindSkin(const wchar_t* name) const;
  int Count_Get() const { return _skins.Count_Get(); }
  CtrlSkin* Skin_Get(int index) const { return _skins[index]; }

  void SaveXml(XmlNode* element);
  // A name of no skin, or none, keeps the current skin.
  void LoadXml(XmlNode* element);
  void WriteXml(XmlNode* element) override { SaveXml(element); }
  void ReadXml(XmlNode* element) override { LoadXml(element); }

  // Delivered on the manager's thread after a change.
  MultiMessenger SkinChanged;

private:
  AutoPtrList<CtrlSkin> _skins;
  RefPtr<CtrlSkin> _current;
};

// The current skin; null without the manager.
CtrlSkin* GetCurrentSkin();
