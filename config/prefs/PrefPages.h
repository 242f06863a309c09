#pragma once
// The simple preference pages: each edits items of one section of the working copy through
// check boxes and, on two of them, a group box, the colour and font editors or a number box.
#include "config/prefs/PrefPageBase.h"
#include "controls/ColorEditor.h"
#include "controls/FontEditor.h"
#include "controls/GroupBox.h"
#include "controls/NumUpDown.h"

// Check rows of the content width, 16 high, 8 apart from the content top.
class PrefCheckRowsPage : public PrefPageBase {
public:
  void OnLayout() override;
};

class PrefPageGeneral : public PrefCheckRowsPage {
public:
  PrefPageGeneral();
};

class PrefPageDisplay : public PrefCheckRowsPage {
public:
  PrefPageDisplay();
};

class PrefPageArchives : public PrefCheckRowsPage {
public:
  PrefPageArchives();
};

class PrefPageFileView : public PrefPageBase {
public:
  PrefPageFileView();
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
};

class PrefPageConfirm : public PrefPageBase {
public:
  PrefPageConfirm();
  void OnLayout() override;
};

class PrefPageFontsColors : public PrefPageBase {
public:
  static constexpr int ColorCount = 6;

  PrefPageFontsColors();
  ~PrefPageFontsColors() override;
  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
  void ApplyTexts() override;

  Holder<ColorEditor> ColorEditors[ColorCount];
  Holder<FontEditor> FontBox;

private:
  void OnColorChanged(Object*& sender, EventArgs& args);
  void OnFontChanged(Object*& sender, EventArgs& args);
};

class PrefPageToolTabs : public PrefPageBase {
public:
  static constexpr int MinTitle = 5;
  static constexpr int MaxTitle = 256;

  PrefPageToolTabs();
  ~PrefPageToolTabs() override;
  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;

  Holder<NumUpDown> TitleLength;

private:
  void OnLengthChanged(Object*& sender, EventArgs& args);

  bool _loaded = false;
};
