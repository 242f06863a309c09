// The picture canvas: its content size from the mode, and the picture drawn through GDI+.
#include "tools/viewer/ImagePainter.h"

#include "settings/texts/LangGui.h"
#include "gui/draw/DC.h"
#include "gui/resources/TGraphics.h"

ImagePainter::ImagePainter() {
  FocusOnClick = true;
  DoubleBuffer = true;
  SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
}

ImagePainter::~ImagePainter() { DisposeOnce(); }

void ImagePainter::Dispose() {
  _image.Release();
  AutoScrollCtrl::Dispose();
}

void ImagePainter::Image_Set(ImagePlus* image) {
  if (image == _image.Get()) return;
  _image.Assign(image);
  // The new picture starts at its top left corner; setting the one already shown returned above
  // and keeps its scroll position.
  if (HScrollPos_Get() != 0) HScrollPos_Set(0);
  if (VScrollPos_Get() != 0) VScrollPos_Set(0);
  RequestLayout();
  Invalidate();
}

void ImagePainter::BestFit_Set(int flag) {
  // Any non-zero flag becomes 1, so that 2 after 1 is not taken for a change.
  flag = flag ? 1 : 0;
  if (flag == _bestFit) return;
  _bestFit = flag;
  RequestLayout();
  Invalidate();
}

void ImagePainter::OnLayout() {
  int64_t width = 0, height = 0;
  if (_bestFit) {
    // The content is made exactly as large as the full client area; the base shows a bar only for
    // content larger than that, so none appears.
    RECT full = GetFullClientRect();
    width = full.right - full.left;
    height = full.bottom - full.top;
  } else if (_image) {
    width = _image->GetWidth();
    height = _image->GetHeight();
  }
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  // A changed size asks for one more layout; once the stored size is equal, the asking stops.
  if (width != ContentWidth_Get() || height != ContentHeight_Get()) RequestLayout();
  ContentSize_Set(width, height);
  AutoScrollCtrl::OnLayout();
}

void ImagePainter::Paint(DC& dc, const RECT& update) {
  RECT client = GetClientRect();
  _drawn = RECT{0, 0, 0, 0};
  COLORREF window = GetSysColor(COLOR_WINDOW);
  // An image object without a handle counts as no picture and gets the text instead.
  if (_image && _image->Handle_Peek()) {
    RECT target = client;
    int width = static_cast<int>(_image->GetWidth()), height = static_cast<int>(_image->GetHeight());
    if (!_bestFit) {
      // Scrolled by 30 and 50, a 400 by 300 picture in a client at 0, 0 gets the target -30, -50,
      // 370, 250.
      target.left = client.left - static_cast<int>(HScrollPos_Get());
      target.top = client.top - static_cast<int>(VScrollPos_Get());
      target.right = target.left + width;
      target.bottom = target.top + height;
    }
    {
      // The graphics object ends with this block, before dc is drawn on directly again.
      TGraphics graphics(dc);
      Result out;
      graphics.DrawImage(out, *_image, target.left, target.top, target.right - target.left, target.bottom - target.top,
                         width, height, _bestFit ? TGraphics::Fit : TGraphics::NaturalSize, &_drawn);
    }
    dc.FillOutside(window, update, _drawn);
  } else {
    dc.FillSolidRect(update, window);
    LangGui* texts = LangGui::Instance();
    DcSelection font(dc, &GetFont());
    dc.DrawText(texts ? texts->GuiTools.NoPreviewAvailable.Text_Get().Text() : L"No preview available", -1, client,
                GetSysColor(COLOR_WINDOWTEXT), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  AutoScrollCtrl::Paint(dc, update);
}
