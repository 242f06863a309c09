#pragma once
// ImageViewer: the viewer control of pictures. Its load decodes the file through GDI+ after the
// picture's header has been checked (unknown formats and oversized pictures are refused unread);
// two buttons below the canvas run the commands that fit the picture or show it at its actual
// size, and every image viewer follows those commands from wherever they come.
#include "controls/GlyphCmdButton.h"
#include "controls/commands/Command.h"
#include "controls/commands/CommandArgs.h"
#include "foundation/Holder.h"
#include "tools/viewer/ImagePainter.h"
#include "tools/viewer/ViewerCtrlBase.h"

class ImageViewer : public ViewerCtrlBase {
public:
  static constexpr int StripHeight = 22;

  ImageViewer();
  ~ImageViewer() override;

  ImagePainter* Painter() const { return _painter.Get(); }
  GlyphCmdButton* BestFitButton() const { return _bestFitButton.Get(); }
  GlyphCmdButton* ActualSizeButton() const { return _actualSizeButton.Get(); }

  static void Decode(Result& out, MemoryStream& data, const IProgressCallback& progress, RefPtr<Object>& content);

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;

protected:
  void Dispose() override;
  ViewerDecodeFn Decoder_Get() override { return &ImageViewer::Decode; }
  bool UsesGdiPlus() override { return true; }
  void DropContent() override;
  void CommitContent(Object* content) override;
  Widget* Painter_Get() override { return _painter.Get(); }
  void PaintBackground(DC& dc, const RECT& updateRect) override;

private:
  void OnCommandInvoked(Object*& sender, CommandArgs& args);

  Holder<ImagePainter> _painter;
  Holder<GlyphCmdButton> _bestFitButton;
  Holder<GlyphCmdButton> _actualSizeButton;
  RefPtr<ImagePlus> _picture;
};
