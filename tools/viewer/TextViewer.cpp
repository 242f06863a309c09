/*
 * Joins the base's loading to the text canvas. Decode makes lines of the file's bytes,
 * CommitContent keeps them in _text, and the posted update hands them to the canvas in OnUpdate.
 * DropContent takes the same path with an empty reference, so the canvas keeps the old lines until
 * that update runs.
 */
#include "tools/viewer/TextViewer.h"

TextViewer::TextViewer() : ViewerCtrlBase(ViewerText) {}

TextViewer::~TextViewer() { DisposeOnce(); }

void TextViewer::Dispose() {
  _text.Release();
  ViewerCtrlBase::Dispose();
}

void TextViewer::Decode(Result& out, MemoryStream& data, const IProgressCallback& progress, RefPtr<Object>& content) {
  RefPtr<TextImage> text;
  text.Attach(new TextImage());
  // The reader scans the memory copy in place, from the stream's position.
  uint64_t position = data.Position_Get();
  text->Load(out, data.Data_Get() + position, data.Size_Get() - position, &progress);
  // After a failed or cancelled read, content stays as it was passed in.
  if (out.status == Result::StatusSuccess) content.Assign(text.Get());
}

void TextViewer::OnCreate() {
  ViewerCtrlBase::OnCreate();
  _painter->Parent_Set(this);
  _painter->SetVisible(true);
  PostUpdate(1);
}

void TextViewer::OnLayout() {
  RECT c = GetClientRect();
  _painter->SetBoundsAndLayout(c);
  ViewerCtrlBase::OnLayout();
}

void TextViewer::OnUpdate(uint32_t flags) {
  ViewerCtrlBase::OnUpdate(flags);
  _painter->Document_Set(_text.Get());
}

void TextViewer::DropContent() {
  _text.Release();
  PostUpdate(1);
}

void TextViewer::CommitContent(Object* content) {
  _text.Assign(dynamic_cast<TextImage*>(content));
  PostUpdate(1);
}
