#pragma once
// Shown forms, a list with plain rows that logs what reaches its virtual operations, and the
// helpers of the list and label-editing tests.
#include <windows.h>

#include <string>
#include <vector>

#include "controls/views/UserListBase.h"
#include "gui/draw/DC.h"
#include "gui/window/WindowTestSupport.h"

namespace listtest {

// The shown, activated top-level form of the tests, with the given client size.
RefPtr<wintest::LogForm> ShowForm(int width, int height);
// Destroys the shared form; before the services go.
void ReleaseSharedForm();
// Sends a key down to a window through the toolkit's routing.
void SendKey(Window& window, WPARAM key);
// Presses (or releases) a key in the thread's key state, as GetKeyState reads it.
void SetKeyDown(int key, bool down);
// Releases every modifier and mouse button in the thread's key state.
void ReleaseKeys();
std::string Narrow(const String& text);
// Paints the window and saves what the screen shows of it as build/screenshots/<name>.
bool CaptureWindow(Window& window, const wchar_t* name);

// A clock the test moves by hand, for the delayed calls.
struct FakeClock {
  FakeClock();
  ~FakeClock();
  void Advance(DWORD ms);
};

// Rows of 18 pixels from the top of the client area; text "item N".
class RowList : public UserListBase {
public:
  RowList() { SetStyle(WS_CHILD | WS_VISIBLE); }
  RECT GetItemRect(int index) override;
  int ItemFromPoint(int x, int y) override;
  void GetItemText(int index, int column, String& text) override;
  void OnItemActivate(int index) override { Add("activate", index); }
  void OnItemContextMenu(int index) override { Add("menu", index); }
  void BeginItemRename(int index) override { Add("rename", index); }
  void OnItemRemoved(int index) override { Add("removed", index); }
  void BeginDrag() override { Add("drag", -1); }
  void OnItemRenamed(Item* item, const String& text, bool cancelled) override {
    log.push_back(std::string(cancelled ? "cancel " : "commit ") + std::to_string(IndexOf(item)) + ":" + Narrow(text));
  }
  void OnItemDragDrop(int index, DragDropArgs& args) override {
    static const char* kinds[] = {"", "enter", "over", "leave", "drop"};
    log.push_back(std::string(kinds[args.Kind]) + " " + std::to_string(index));
    args.Effect = DROPEFFECT_COPY;
  }
  void Add(const char* what, int index) { log.push_back(std::string(what) + " " + std::to_string(index)); }
  // Indexes of the selected items in selection order.
  std::vector<int> Selection();
  void Fill(int count);

  static constexpr int RowHeight = 18;
  std::vector<std::string> log;
};

// A list of any view level with texts "item N" (column 0) and "N.c" (column c), a coloured square
// for the image, and a log of activations and renames.
template <class Base> class TextList : public Base {
public:
  void GetItemText(int index, int column, String& text) override {
    if (column == 0) text.Assign(index < static_cast<int>(names.size()) ? names[index].c_str() : L"item ");
    else text.Assign(std::to_wstring(index).c_str());
    if (column == 0 && index >= static_cast<int>(names.size())) text.Append(std::to_wstring(index).c_str());
    if (column > 0) text.Append((L"." + std::to_wstring(column)).c_str());
  }
  void DrawItemImage(DC& dc, const RECT& rect, int, bool small) override {
    int size = small ? 12 : 28;
    int left = (rect.left + rect.right - size) / 2, top = (rect.top + rect.bottom - size) / 2;
    dc.FillSolidRect(RECT{left, top, left + size, top + size}, RGB(70, 140, 200));
  }
  void OnItemActivate(int index) override { log.push_back("activate " + std::to_string(index)); }
  void Fill(int count) {
    for (int i = 0; i < count; ++i) UserListBase::Add();
  }
  std::vector<int> Selection() {
    std::vector<int> out;
    for (int i = 0; i < this->SelectedItems.Count_Get(); ++i) out.push_back(this->IndexOf(this->SelectedItems[i]));
    return out;
  }
  // Names for the first items; the rest are "item N".
  std::vector<std::wstring> names;
  std::vector<std::string> log;
};

// A list of type L shown on the shared form in a view, with a Name and a Size column, count items
// and the client size given (no edge: client and bounds agree).
template <class L> struct ShownList {
  ShownList(int view, int count, int width, int height, std::vector<std::wstring> names = {}) {
    form = ShowForm(width, height);
    list.Attach(new L());
    list->names = names;
    list->SetStyle(list->Style_Get() | WS_VISIBLE);
    list->SetExStyle(0);
    list->Header->Items.Insert(0)->Text_Set(L"Name");
    list->Header->Items.Insert(1)->Text_Set(L"Size");
    list->Header->Items[0]->Width_Set(150);
    list->Parent_Set(form);
    list->SetBounds(0, 0, width, height);
    list->Fill(count);
    list->SetViewMode(view);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }
  ~ShownList() { ReleaseKeys(); }
  void Activate() {
    list->SetFocus(true);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    ASSERT_TRUE(list->ActiveWithin);
  }
  // A key as the list's form routes it; true when the list handled it.
  bool Key(WPARAM key) {
    KeyArgs args;
    args.Key = static_cast<unsigned>(key);
    list->OnKeyDown(args);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    return args.Handled;
  }
  RefPtr<wintest::LogForm> form;
  RefPtr<L> list;
};

}  // namespace listtest
