#pragma once
// InUnknown: the holder of one COM interface pointer together with the id of the interface it
// stands for. The holder owns one reference and releases it when it is emptied or destroyed. The
// shell's interfaces (IShellFolder, IEnumIDList, IExtractIconW) are reached only through holders
// derived from it; each holder is used on the thread (apartment) that filled it.
#include <windows.h>
#include <unknwn.h>

#include "foundation/Guid.h"
#include "foundation/Result.h"

class InUnknown {
public:
  explicit InUnknown(const GUID& iid) : Iid(iid) {}
  InUnknown(const InUnknown&) = delete;
  InUnknown& operator=(const InUnknown&) = delete;
  virtual ~InUnknown() { Release(); }

  // Releases the held interface; the holder is empty afterwards.
  void Release();
  // Holds p (its reference becomes the holder's) in place of the current interface.
  void Attach(IUnknown* p);
  IUnknown* Unknown_Get() const { return _interface; }
  bool IsEmpty() const { return _interface == nullptr; }

  // Gives target its own reference to source's interface, asked for by target's interface id.
  // The target is emptied first and stays empty on every failure.
  static void CloneTo(Result& out, const InUnknown& source, InUnknown& target);
  // Gives target a reference to the held object's interface of target's id. Target is emptied
  // first and stays empty on every failure.
  void QueryInterface(Result& out, InUnknown* target) const;
  // A new in-process instance of the class, asked for by target's interface id, into target.
  static void CreateComInstance(const GUID& classId, Result& out, InUnknown& target);

  const Guid Iid;

protected:
  IUnknown* _interface = nullptr;
};

// A failing HRESULT as an error result with the system's text for it (the code itself when the
// system has none); any success value as success.
void ResultFromHResult(Result& out, HRESULT hr);
