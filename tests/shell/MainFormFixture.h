#pragma once
// The program's services without a saved file, and the main window made as the program makes it.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/ConfigStorage.h"
#include "shell/KorvaneApp.h"
#include "shell/KorvaneForm.h"
#include "support/PumpUntilIdle.h"

class MainFormFixture : public ::testing::Test {
protected:
  void SetUp() override {
    app = new KorvaneApp();
    app->Init();
    file = ConfigStorage::Instance()->FilePath_Get().Text();
    DeleteFileW(file.c_str());
  }
  void TearDown() override {
    // The quit message the destroyed window posted ends no loop here.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    app->Exit();
    app->ReleaseRef();
  }
  KorvaneForm* NewForm() {
    app->CreateMainForm();
    KorvaneForm* form = app->MainForm_Get();
    form->Create();
    return form;
  }
  // The main window made, brought to the front and settled.
  KorvaneForm* NewShownForm() {
    KorvaneForm* form = NewForm();
    SetForegroundWindow(form->Handle_Get());
    testsupport::PumpUntilIdle();
    return form;
  }
  static std::string ReadAll(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  KorvaneApp* app = nullptr;
  std::wstring file;
};
