#pragma once
// The main window made as the program makes it and shown for the whole test.
#include "MainFormFixture.h"

class ShownFormFixture : public MainFormFixture {
protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    form = NewShownForm();
  }
  void TearDown() override {
    if (form && form->Handle_Get()) form->DestroyHandle();
    MainFormFixture::TearDown();
  }

  KorvaneForm* form = nullptr;
};
