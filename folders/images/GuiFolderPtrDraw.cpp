// GuiFolderPtr lives below the drawing toolkit, so its drawing is defined here, beside the image
// service it draws through.
#include "folders/GuiFolderPtr.h"
#include "folders/images/GuiImageManager.h"

void GuiFolderPtr::DrawIcon(DC& dc, const RECT& rect, bool small, bool open, PictureRepeats* repeats) {
  if (GuiImageManager* images = GuiImageManager::Instance())
    images->DrawFolderIcon(this, dc, rect, small, open, repeats);
}
