/*
 * Routes the calling thread's Windows hook calls to that thread's manager and then on down the
 * hook chain. The hook procedures are static, so each finds its manager through Current, which
 * looks up the calling thread's record in HookManagerList. Handlers run inside the hook call and
 * may destroy the manager, so the hook handle needed afterwards is read before they run.
 */
#include "foundation/HookManager.h"

HookManager::HookManager() {
  HookActivity.Sender_Set(this);
  KeyHook.Sender_Set(this);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  DWORD thread = GetCurrentThreadId();
  msgFilterHook.Assign(SetWindowsHookExW(WH_MSGFILTER, &MsgFilterProc, instance, thread));
  mouseHook.Assign(SetWindowsHookExW(WH_MOUSE, &MouseProc, instance, thread));
  keyboardHook.Assign(SetWindowsHookExW(WH_KEYBOARD, &KeyboardProc, instance, thread));
}

HookManager::~HookManager() {
  keyboardHook.Unhook();
  mouseHook.Unhook();
  msgFilterHook.Unhook();
}

HookManager* HookManager::Current() {
  HookManagerList* list = HookManagerList::Instance();
  HookManagerList::ThreadContext* context = list ? list->Contexts_Get().FindCurrent() : nullptr;
  return context ? context->manager.Get() : nullptr;
}

namespace {

LRESULT ActivityHook(HandleKeeperHook HookManager::*which, int code, WPARAM wParam, LPARAM lParam) {
  HookManager* manager = HookManager::Current();
  if (!manager) return CallNextHookEx(nullptr, code, wParam, lParam);
  HHOOK hook = (manager->*which).Handle_Get();
  // Negative codes skip the handlers and go straight to the next hook, as Windows requires of a
  // hook procedure.
  if (code >= 0 && manager->HookActivity.HasHandlers()) {
    // The handlers may end the manager (its thread being stopped): the handle was read before.
    manager->HookActivity.Invoke();
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK HookManager::MsgFilterProc(int code, WPARAM wParam, LPARAM lParam) {
  return ActivityHook(&HookManager::msgFilterHook, code, wParam, lParam);
}

LRESULT CALLBACK HookManager::MouseProc(int code, WPARAM wParam, LPARAM lParam) {
  return ActivityHook(&HookManager::mouseHook, code, wParam, lParam);
}

LRESULT CALLBACK HookManager::KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  HookManager* manager = Current();
  if (!manager) return CallNextHookEx(nullptr, code, wParam, lParam);
  HHOOK hook = manager->keyboardHook.Handle_Get();
  if (code >= 0) {
    // Unlike ActivityHook, this needs the manager again after HookActivity, for KeyHook. Looking
    // its id up afterwards tells whether it still exists without touching the pointer.
    ObjectId id = manager->ObjectId_Get();
    if (manager->HookActivity.HasHandlers()) manager->HookActivity.Invoke();
    if (!ObjectIndex::Find(id)) return CallNextHookEx(hook, code, wParam, lParam);
    if (manager->KeyHook.HasHandlers()) {
      KeyArgs args;
      args.Key = static_cast<unsigned int>(wParam);
      args.HookCode = code;
      // Bit 31 of lParam is clear for a press and set for a release: 0x001E0001 gives Down true,
      // 0xC01E0001 gives false.
      args.Down = (static_cast<DWORD>(lParam) & 0x80000000u) == 0;
      manager->KeyHook.Invoke(args);
      if (args.Handled) return 1;
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

HookManagerList::HookManagerList() {
  if (ThreadList* list = ThreadList::Instance()) list->AddContextList(&_contexts);
}

HookManagerList::~HookManagerList() {
  // The destructor body runs before _contexts is destroyed, so the thread list drops its pointer
  // while the records still exist.
  if (ThreadList* list = ThreadList::Instance()) list->RemoveContextList(&_contexts);
}
