#pragma once
// The decode seam of the thumbnail tests: it counts decodes and can hold them at a gate, so a test
// can act while the thread is inside a decode.
#include <windows.h>

#include <atomic>
#include <map>

#include "folders/images/ThumbnailManager.h"
#include "support/Pump.h"

namespace imagetest {

class DecodeGate {
public:
  DecodeGate() {
    _gate = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    _entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    Current() = this;
    _previous = ThumbnailManager::Decoder_Set(&Decode);
  }
  ~DecodeGate() {
    Open();
    ThumbnailManager::Decoder_Set(_previous);
    Current() = nullptr;
    CloseHandle(_gate);
    CloseHandle(_entered);
  }
  // Decodes from now on wait at the gate until Open.
  void Close() {
    ResetEvent(_entered);
    ResetEvent(_gate);
  }
  void Open() { SetEvent(_gate); }
  // Waits until a decode is held at the closed gate.
  bool WaitEntered() { return WaitForSingleObject(_entered, testsupport::kPatienceMs) == WAIT_OBJECT_0; }
  int Decodes() const { return _decodes.load(); }

private:
  static DecodeGate*& Current() {
    static DecodeGate* current = nullptr;
    return current;
  }
  static bool Decode(ImagePlus& image, const wchar_t* path) {
    DecodeGate* gate = Current();
    if (gate) {
      ++gate->_decodes;
      SetEvent(gate->_entered);
      WaitForSingleObject(gate->_gate, testsupport::kPatienceMs);
    }
    return ThumbnailManager::DecodeWithGdiPlus(image, path);
  }

  HANDLE _gate;
  HANDLE _entered;
  std::atomic<int> _decodes{0};
  ThumbnailManager::DecodeFn _previous;
};

// Counts ThumbnailChanged per item.
class ChangedCounter : public Object {
public:
  std::map<FolderBase*, int> counts;
  int total = 0;
  void On(Object*&, ThumbnailManager::ThumbnailChangedArgs& args) {
    ++counts[args.Item];
    ++total;
  }
  int Of(FolderBase* item) { return counts.count(item) ? counts[item] : 0; }
};

}  // namespace imagetest
