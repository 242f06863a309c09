/*
 * Turns a file's bytes into a picture and shows it on a canvas above a strip with two buttons.
 * Decode hands the picture to CommitContent, which keeps it in _picture and posts an update;
 * OnUpdate then passes it to the canvas and checks the button that matches the canvas's fit flag.
 * That flag is kept in the canvas alone, so a command changes it there and posts an update instead
 * of touching the buttons.
 */
#include "tools/viewer/ImageViewer.h"

#include "controls/commands/CmdList.h"
#include "controls/commands/Command.h"
#include "gui/draw/DC.h"

ImageViewer::ImageViewer() : ViewerCtrlBase(ViewerImage) {
  if (CmdList* commands = CmdList::Instance()) commands->CommandInvoked.Bind(this, &ImageViewer::OnCommandInvoked);
}

ImageViewer::~ImageViewer() { DisposeOnce(); }

void ImageViewer::Dispose() {
  // The command list is shared, so a binding left in it would call into a disposed viewer.
  if (CmdList* commands = CmdList::Instance()) commands->CommandInvoked.Unbind(this);
  ViewerCtrlBase::Dispose();
  _picture.Release();
}

void ImageViewer::Decode(Result& out, MemoryStream& data, const IProgressCallback& progress, RefPtr<Object>& content) {
  // The cancel flag is polled just this once, as LoadFromStream is not given the progress.
  if (progress.IsCancelled()) {
    out = Result::Cancelled();
    return;
  }
  RefPtr<ImagePlus> picture;
  picture.Attach(new ImagePlus());
  picture->LoadFromStream(out, data);
  if (out.status == Result::StatusSuccess) content.Assign(picture.Get());
}

void ImageViewer::OnCreate() {
  ViewerCtrlBase::OnCreate();
  _painter->Parent_Set(this);
  _painter->SetVisible(true);
  _bestFitButton->Parent_Set(this);
  _bestFitButton->SetVisible(true);
  _bestFitButton->CmdType_Set(CmdType::ImageBestFit);
  _actualSizeButton->Parent_Set(this);
  _actualSizeButton->SetVisible(true);
  _actualSizeButton->CmdType_Set(CmdType::ImageActualSize);
  PostUpdate(1);
}

void ImageViewer::OnLayout() {
  RECT c = GetClientRect();
  int mid = (c.left + c.right) / 2;
  _painter->SetBoundsAndLayout(RECT{c.left, c.top, c.right, c.bottom - StripHeight});
  // Two squares that meet in the middle: a client area 200 wide gives 78 to 100 and 100 to 122.
  _bestFitButton->SetBounds(mid - StripHeight, c.bottom - StripHeight, mid, c.bottom);
  _actualSizeButton->SetBounds(mid, c.bottom - StripHeight, mid + StripHeight, c.bottom);
  ViewerCtrlBase::OnLayout();
}

void ImageViewer::OnUpdate(uint32_t flags) {
  ViewerCtrlBase::OnUpdate(flags);
  _painter->Image_Set(_picture.Get());
  _bestFitButton->Checked_Set(_painter->BestFit_Get() == 1);
  _actualSizeButton->Checked_Set(_painter->BestFit_Get() == 0);
}

void ImageViewer::PaintBackground(DC& dc, const RECT& update) {
  ViewerCtrlBase::PaintBackground(dc, update);
  RECT c = GetClientRect();
  RECT strip{c.left, c.bottom - StripHeight, c.right, c.bottom}, part;
  if (IntersectRect(&part, &strip, &update)) dc.FillSolidRect(part, GetSysColor(COLOR_BTNFACE));
}

void ImageViewer::DropContent() {
  _picture.Release();
  PostUpdate(1);
}

void ImageViewer::CommitContent(Object* content) {
  // Null content gives a null picture here, which clears the canvas at the next update.
  _picture.Assign(dynamic_cast<ImagePlus*>(content));
  PostUpdate(1);
}

void ImageViewer::OnCommandInvoked(Object*&, CommandArgs& args) {
  CmdType id = args.Command ? args.Command->Id_Get() : CmdType::None;
  if (id == CmdType::ImageBestFit) _painter->BestFit_Set(1);
  else if (id == CmdType::ImageActualSize) _painter->BestFit_Set(0);
  else return;
  PostUpdate(1);
}
