/*
 * Draws a folder's path and finds which ancestor a point on it stands for. Paint and HitTest both
 * derive the text afresh from the folder they are given, so for the same folder a hit is worked
 * out on the text that was drawn.
 */
#include "panels/FolderPathPainter.h"

#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderDrive.h"
#include "folders/FolderFd.h"
#include "folders/FolderShell.h"

String FolderPathPainter::PathText(FolderBase* folder) {
  if (!folder) return String();
  FolderBase* parent = folder->Parent_Get();
  // A drive is a shell item too, but its root is a place on disk like any folder below it.
  bool shell = dynamic_cast<FolderShell*>(folder) && !dynamic_cast<FolderDrive*>(folder);
  bool onDisk = !dynamic_cast<FolderDesktop*>(parent) && dynamic_cast<FolderFd*>(folder) && !shell && !folder->IsInNetwork();
  if (onDisk) {
    String path = FolderFd::FilePath_Get(folder);
    if (!path.IsEmpty()) return path;
  }
  return FolderBase::DisplayPath_Get(folder);
}

void FolderPathPainter::Paint(FolderBase* folder, DC& dc, Font* font, COLORREF color, const RECT& rect, POINT mouse) {
  FolderPath = PathText(folder);
  Path_Set(FolderPath.Text());
  Draw(dc, font, color, rect, mouse);
}

FolderBase* FolderPathPainter::HitTest(DC& dc, Font* font, const RECT& rect, POINT point, FolderBase* folder) {
  FolderPath = PathText(folder);
  Path_Set(FolderPath.Text());
  Layout(dc, font, rect);
  int part = PartAt(point);
  if (part < 0 || !folder) return nullptr;
  FolderBase* result = folder;
  // The last part stands for the folder itself: with 4 parts, a hit on part 1 climbs 4 - 1 - 1 = 2
  // parents. Running out of parents gives null.
  for (int up = Parts.Count_Get() - 1 - part; up > 0 && result; --up) result = result->Parent_Get();
  return result;
}
