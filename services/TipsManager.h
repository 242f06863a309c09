#pragma once
// The program's tips: each shown in the tip dialog when the program asks for it, until the user
// leaves "Do not show this message again." ticked; the choices are kept in the "TipsManager"
// section of the configuration file.
#include "config/dialogs/TipInfo.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Singleton.h"
#include "foundation/XmlNode.h"

class Widget;

class TipsManager : public ObjectSingleton<TipsManager>, public IXmlSerializeable {
public:
  TipsManager();
  ~TipsManager() override;

  // The first tip of that type; null when none.
  TipInfo* FindTip(int32_t type) const;
  // Shows the tip over the main form unless it is absent or not to be shown; returns when the
  // dialog has closed.
  void ShowTip(int32_t type);
  int Count_Get() const { return _tips.Count_Get(); }

  void WriteXml(XmlNode* node) override;
  void ReadXml(XmlNode* node) override;

  // The owner of the dialog, the main form; the shell puts it here.
  static inline Widget* (*MainForm)() = nullptr;

private:
  AutoPtrList<TipInfo> _tips;
};
