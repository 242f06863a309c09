#pragma once
// TextViewer: the viewer control of text files. Its load decodes the file into a TextImage (UTF-16
// after a byte-order mark, else the ANSI code page); its canvas is a TextPainter.
#include "foundation/Holder.h"
#include "tools/viewer/TextPainter.h"
#include "tools/viewer/ViewerCtrlBase.h"

class TextViewer : public ViewerCtrlBase {
public:
  TextViewer();
  ~TextViewer() override;

  TextPainter* Painter() const { return _painter.Get(); }
  TextImage* Text_Get() const { return _text.Get(); }

  // The decode of the load's thread.
  static void Decode(Result& out, MemoryStream& data, const IProgressCallback& progress, RefPtr<Object>& content);

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;

protected:
  void Dispose() override;
  ViewerDecodeFn Decoder_Get() override { return &TextViewer::Decode; }
  void DropContent() override;
  void CommitContent(Object* content) override;
  Widget* Painter_Get() override { return _painter.Get(); }

private:
  Holder<TextPainter> _painter;
  RefPtr<TextImage> _text;
};
