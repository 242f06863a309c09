#pragma once
// The stock push buttons: captions from the common texts of the text tables, set by the posted
// ApplyTexts soon after construction and again whenever the texts are applied. Whoever places one
// binds its Click.
#include "controls/Button.h"
#include "foundation/Localizable.h"

// A button whose caption is the text of one id.
class StockButton : public Button, public Localizable {
public:
  explicit StockButton(int textId) : _textId(textId) {}
  ~StockButton() override { DisposeOnce(); }
  void ApplyTexts() override;
  int TextId_Get() const { return _textId; }

private:
  int _textId;
};

class ButtonOK : public StockButton {
public:
  ButtonOK() : StockButton(5001) {}
};
class ButtonCancel : public StockButton {
public:
  ButtonCancel() : StockButton(5002) {}
};
class ButtonApply : public StockButton {
public:
  ButtonApply() : StockButton(5003) {}
};
class ButtonYes : public StockButton {
public:
  ButtonYes() : StockButton(5004) {}
};
class ButtonNo : public StockButton {
public:
  ButtonNo() : StockButton(5005) {}
};
class ButtonAdd : public StockButton {
public:
  ButtonAdd() : StockButton(5006) {}
};
class ButtonRemove : public StockButton {
public:
  ButtonRemove() : StockButton(5007) {}
};
class ButtonUp : public StockButton {
public:
  ButtonUp() : StockButton(5008) {}
};
class ButtonDown : public StockButton {
public:
  ButtonDown() : StockButton(5009) {}
};
class ButtonRename : public StockButton {
public:
  ButtonRename() : StockButton(5010) {}
};
class ButtonSetDefaults : public StockButton {
public:
  ButtonSetDefaults() : StockButton(5014) {}
};

// The text of an id from the text tables; empty when no table holds it.
String UiText(int id);
