/*
 * Sets up a visible list view for benchmarks and drives it. A popup form holds a details list with
 * two columns, whose texts are computed from the index while the sort keys sit in a KeyedItem on
 * each item. Fill attaches those keys and ByKey reads them back, so the comparer works only on
 * items filled that way. Pump runs the thread's messages until things are quiet, and ShownList
 * calls it after building and after releasing its windows.
 */
#include "ListBench.h"

#include "foundation/MsgrManager.h"
#include "foundation/Timer.h"
#include "gui/draw/DC.h"
#include "support/WindowServiceStack.h"

namespace bench {

Services::Services() {
  testsupport::AddWindowServices(_stack);
  _stack.Add<TimerManager>();
  _stack.Add<ListViewableManager>();
}

Services::~Services() { _stack.Clear(); }

void BenchList::GetItemText(int index, int column, String& text) {
  if (column == 0) {
    text.Assign(L"file ");
    text.Append(std::to_wstring(index).c_str());
    text.Append(L".txt");
  } else {
    text.Assign(std::to_wstring(index * 37 % 100000).c_str());
  }
}

void BenchList::DrawItemImage(DC& dc, const RECT& rect, int, bool) {
  RECT box{rect.left + 2, rect.top + 3, rect.right - 2, rect.bottom - 3};
  dc.FillSolidRect(box, RGB(70, 140, 200));
}

// The fixed seed gives the same keys in every run. The shift drops the low bits, which repeat
// quickly in such a generator.
void BenchList::Fill(int count) {
  unsigned seed = 12345;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    UserListItem* item = Add();
    item->Data.Attach(new KeyedItem(seed >> 8));
  }
}

int ByKey::Compare(int a, int b) {
  unsigned ka = dynamic_cast<KeyedItem*>(_list.GetAt(a)->Data.Get())->key;
  unsigned kb = dynamic_cast<KeyedItem*>(_list.GetAt(b)->Data.Get())->key;
  // Compares instead of subtracting, since an unsigned difference wraps: 1 - 2 would give
  // 4294967295.
  return ka < kb ? -1 : ka > kb ? 1 : 0;
}

ShownList::ShownList(int width, int height) {
  form.Attach(new Form());
  form->SetStyle(WS_POPUP | WS_VISIBLE);
  form->EnsureHandle();
  SetWindowPos(form->Handle_Get(), HWND_TOP, 20, 20, width, height, SWP_SHOWWINDOW);
  list.Attach(new BenchList());
  list->SetStyle(list->Style_Get() | WS_VISIBLE);
  list->Header->Items.Insert(0)->Text_Set(L"Name");
  list->Header->Items.Insert(1)->Text_Set(L"Size");
  list->Header->Items[0]->Width_Set(160);
  list->Parent_Set(form);
  list->SetBounds(0, 0, width, height);
  list->SetViewMode(ListViewDetails);
  Pump();
}

ShownList::~ShownList() {
  list = RefPtr<BenchList>();
  form = RefPtr<Form>();
  Pump();
}

void SelectAll(UserListBase& list) {
  for (int i = 0; i < list.Count_Get(); ++i) list.Select(list.GetAt(i));
}

void Invert(UserListBase& list) {
  for (int i = 0; i < list.Count_Get(); ++i) {
    UserListItem* item = list.GetAt(i);
    if (item->Selected) list.Deselect(item);
    else list.Select(item);
  }
}

// Returns after two passes in a row with no message and no pending call; anything found in between
// starts the count again.
void Pump() {
  for (int idle = 0; idle < 2;) {
    MSG msg;
    bool any = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgrManager* manager = MsgrManager::Current();
    bool pending = manager && (manager->PendingAsyncCalls_Get() > 0 || manager->PendingDelayedCalls_Get() > 0);
    idle = any || pending ? 0 : idle + 1;
    // With calls pending it sleeps up to 5 ms or until input arrives, instead of spinning;
    // otherwise the wait returns at once.
    if (!any) MsgWaitForMultipleObjects(0, nullptr, FALSE, pending ? 5 : 0, QS_ALLINPUT);
  }
}

}  // namespace bench
