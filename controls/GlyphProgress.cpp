// The progress glyph. The strip is copied once into a memory DC on white, so that every frame is
// one transparent blit of part of it; a strip that cannot be had leaves the glyph still and
// empty, without a timer repainting nothing ten times a second.
#include "controls/GlyphProgress.h"

#include "gui/Window.h"
#include "gui/draw/ImageList.h"
#include "gui/resources/ResourceManager.h"

GlyphProgress::GlyphProgress() {
  _timer.Interval_Set(IntervalMs);
  _timer.Tick.Bind(this, &GlyphProgress::OnTick);
}

GlyphProgress::~GlyphProgress() { _timer.Stop(); }

SharedImage* GlyphProgress::LoadStrip() {
  ResourceManager* resources = ResourceManager::Instance();
  return resources ? resources->GetImage(AlternateLook ? AlternateStripId : StripId, L"resctrl") : nullptr;
}

void GlyphProgress::EnsureLoaded() {
  if (_loaded) return;
  Window* owner = GetOwnerWindow();
  if (!owner || !owner->Handle_Get()) return;
  _loaded = true;
  SharedImage* strip = LoadStrip();
  if (!strip || strip->IsEmpty() || !strip->List_Get()) return;
  _strip.Assign(*strip);
  int width = _strip.Width_Get(), height = _strip.Height_Get();
  if (width <= 0 || height < FrameCount) return;
  ClientDC client(owner->Handle_Get());
  if (!_stripDc.Create(&client, width, height)) return;
  _source = RECT{0, 0, width, height};
  _stripDc.FillSolidRect(_source, KeyColor);
  _stripDc.DrawImageListItem(_source, *_strip.List_Get(), _strip.Index_Get());
  _frameWidth = width;
  _frameHeight = height / FrameCount;
  _timer.Start();
}

void GlyphProgress::OnTick(Object*&, EventArgs&) {
  if (!_loaded) {
    _timer.Stop();
    return;
  }
  _frame = (_frame + 1) % FrameCount;
  Invalidate();
}

void GlyphProgress::Paint(DC& dc, const RECT& updateRect) {
  EnsureLoaded();
  if (_loaded && _frameHeight > 0 && dc.Handle_Get()) {
    RECT client = GetClientRect();
    GdiTransparentBlt(dc.Handle_Get(), client.left, client.top, client.right - client.left, client.bottom - client.top,
                      _stripDc.Handle_Get(), 0, _source.top + _frame * _frameHeight, _frameWidth, _frameHeight,
                      KeyColor);
  }
  Glyph::Paint(dc, updateRect);
}

void GlyphProgress::OnLayout() {
  EnsureLoaded();
  Glyph::OnLayout();
}
