/*
 * Fills its client area with the hex canvas and hands that canvas the base's open stream when a
 * file is set.
 */
#include "tools/viewer/HexViewer.h"

HexViewer::HexViewer() : ViewerCtrlBase(ViewerHex) {}

HexViewer::~HexViewer() { DisposeOnce(); }

void HexViewer::OnCreate() {
  ViewerCtrlBase::OnCreate();
  _painter->Parent_Set(this);
  _painter->SetVisible(true);
}

void HexViewer::OnLayout() {
  _painter->SetBoundsAndLayout(GetClientRect());
  ViewerCtrlBase::OnLayout();
}

void HexViewer::OnFileSet() { _painter->Stream_Set(OpenStream_Get()); }
