#pragma once
// Pictures drawn again and again in one paint. Over the same plain background a picture looks the
// same wherever it lands, so within one paint into a memory DC its first drawing that lies wholly
// inside the painted area is copied for the later ones: an image list's draw of a picture with
// alpha, or a themed glyph, costs some 0.1 ms under Wine, a copy inside the buffer about 1 us. The
// caller vouches that every box it names lies on the same plain background before the picture.
#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

class PictureRepeats {
public:
  // What the picture is made of: values that tell it apart, such as the addresses of its parts.
  using Key = std::array<uintptr_t, 6>;

  // dc: the paint's DC; area: the part of it being painted. Nothing is copied on a DC that is not
  // a memory DC (a window's pixels may be covered).
  PictureRepeats(HDC dc, const RECT& area);

  // Copies the picture of key into box when its first drawing lies wholly inside the area.
  bool Copy(const Key& key, const RECT& box);
  // The picture of key has been drawn into box.
  void Drawn(const Key& key, const RECT& box);

private:
  struct Seen {
    Key key;
    RECT box;
  };
  const Seen* Find(const Key& key) const;

  HDC _dc;
  RECT _area;
  bool _enabled;
  std::vector<Seen> _seen;
};
