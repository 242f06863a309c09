/*
 * Measures, wraps and paints a label's text. UpdateTextLayout fills Lines and Paragraphs for the
 * current client width; OnLayout, OnTextChanged and OnCreate call it, so Paint only has to read
 * Lines. With neither WordWrap nor MultiLine the text is measured and drawn directly as one line.
 * Both ways end in the virtual DrawTextLine, where the link version puts in an underlined font and
 * its own colour.
 */
#include "gui/LabelEx.h"

#include "foundation/FileSystem.h"
#include "foundation/HeapedBox.h"
#include "gui/draw/DC.h"
#include "gui/resources/ResourceManager.h"

void LabelEx::SetBoundsEx(int left, int top, int right, int bottom, bool force) {
  Control::SetBoundsEx(left, top, right, bottom, force || AutoSize);
}

namespace {

void CopyInto(Strings& out, const HeapedBoxList<String>& list) {
  out.Clear();
  for (int i = 0; i < list.Count_Get(); ++i) out.Insert(i, list[i].Text(), list[i].Length_Get());
}

}  // namespace

namespace {

// Labels show file names and paths: an "&" in them is a character, never a mnemonic prefix.
const UINT TextFlags = DT_NOPREFIX;

}  // namespace

// Lines first takes the wrapped result and is replaced by Paragraphs when the text is only split
// at line breaks. The window is needed for its DC and client width; without one both lists keep
// their old content.
void LabelEx::UpdateTextLayout() {
  EnsureHandle();
  if (!Handle_Get()) return;
  ClientDC dc(Handle_Get());
  String text = GetText();
  HeapedBoxList<String> lines, paragraphs;
  dc.WrapText(text, &GetFont(), lines, CompactPaths, GetClientRect(), paragraphs);
  CopyInto(Lines, lines);
  CopyInto(Paragraphs, paragraphs);
  if (!WordWrap && MultiLine) Lines.Assign(Paragraphs);
}

// Counts the lines of the last layout and does not wrap again: 3 lines at a text height of 16 give
// 48.
int LabelEx::GetLinesHeight() {
  if (Lines.Count_Get() == 0 || !Handle_Get()) return 0;
  ClientDC dc(Handle_Get());
  return Lines.Count_Get() * dc.GetTextHeight(&GetFont());
}

void LabelEx::OnLayout() {
  if (WordWrap || MultiLine) UpdateTextLayout();
  if (AutoSize && Handle_Get()) {
    int w = 0, h = 0;
    {
      // The DC and the font selection end with this block, before the bounds change below.
      ClientDC dc(Handle_Get());
      DcSelection font(dc, &GetFont());
      if (WordWrap || MultiLine) {
        for (int i = 0; i < Lines.Count_Get(); ++i) {
          SIZE line = dc.GetTextExtent(Lines[i].Text(), Lines[i].Length_Get(), nullptr, TextFlags);
          if (line.cx > w) w = line.cx;
          h += line.cy;
        }
      } else {
        String text = GetText();
        SIZE size = dc.GetTextExtent(text.Text(), text.Length_Get(), nullptr, TextFlags);
        w = size.cx;
        h = text.IsEmpty() ? 0 : size.cy;
      }
    }
    RECT b = GetBounds();
    int l = b.left, t = b.top, r = b.right, bt = b.bottom;
    if (CenterVertically) {
      // Keeps the middle: between 10 and 50 with a height of 16, the top becomes 30 - 8 = 22 and
      // the bottom 38.
      t = (t + bt) / 2 - h / 2;
      bt = t + h;
    } else if (CenterHorizontally) {
      l = (l + r) / 2 - w / 2;
      r = l + w;
    } else {
      bt = t + h;
    }
    // One edge stays: 10 to 110 with a width of 40 becomes 70 to 110 when right-aligned, else 10
    // to 50. After horizontal centring both ways give the same.
    if (AlignRight) l = r - w;
    else r = l + w;
    RECT now = GetBounds();
    RECT wanted{l, t, r, bt};
    // A label that already fits its text does not set its bounds again from within its own layout.
    if (!EqualRect(&now, &wanted)) SetBounds(l, t, r, bt);
  }
  Control::OnLayout();
}

void LabelEx::OnTextChanged() {
  UpdateTextLayout();
  Invalidate();
}

void LabelEx::OnCreate() {
  if (WordWrap || MultiLine) UpdateTextLayout();
  Control::OnCreate();
}

void LabelEx::DrawTextLine(DC& dc, const wchar_t* text, int left, int top, int right, int bottom) {
  COLORREF color = UseTextColor ? TextColor : GetSysColor(COLOR_WINDOWTEXT);
  // Unclipped: a centred line's box is its measured width, and some glyphs are drawn past their
  // advance; the label's own window still bounds the text.
  dc.DrawText(text, -1, RECT{left, top, right, bottom}, color, DT_NOCLIP | TextFlags);
}

void LabelEx::Paint(DC& dc, const RECT& updateRect) {
  ObjectId self = ObjectId_Get();
  Control::Paint(dc, updateRect);
  // The base's painting may end this object's life, so the id is looked up before a member is
  // touched.
  if (!ObjectIndex::Find(self)) return;
  RECT c = GetClientRect();
  if (!Transparent) dc.FillSolidRect(updateRect, GetSysColor(COLOR_BTNFACE));
  DcSelection font(dc, &GetFont());
  if (WordWrap || MultiLine) {
    int lineHeight = dc.Handle_Get() ? dc.GetTextExtent(L"W30", 3).cy : 0;
    int n = Lines.Count_Get();
    int top = c.top;
    // In a client height of 100, 3 lines of 16 start at 50 - 24 = 26.
    if (CenterVertically) top = (c.top + c.bottom) / 2 - n * lineHeight / 2;
    for (int i = 0; i < n; ++i) {
      int left = c.left, right = c.right;
      if (CenterHorizontally) {
        int width = dc.GetTextExtent(Lines[i].Text(), Lines[i].Length_Get(), nullptr, TextFlags).cx;
        left = (c.left + c.right) / 2 - width / 2;
        right = left + width;
      }
      DrawTextLine(dc, Lines[i].Text(), left, top + i * lineHeight, right, top + (i + 1) * lineHeight);
    }
    return;
  }
  String text = GetText();
  SIZE size = dc.GetTextExtent(text.Text(), text.Length_Get(), nullptr, TextFlags);
  int width = c.right - c.left;
  if (CompactPaths && width < size.cx) {
    dc.CompactPath(text, width, nullptr, TextFlags);
    // Measured again, since centring and right alignment go by the width that is drawn.
    size = dc.GetTextExtent(text.Text(), text.Length_Get(), nullptr, TextFlags);
  }
  int top = c.top, bottom = c.bottom;
  if (CenterVertically) {
    top = (c.top + c.bottom) / 2 - size.cy / 2;
    bottom = top + size.cy;
  }
  int left = c.left, right = c.right;
  if (CenterHorizontally) {
    left = (c.left + c.right) / 2 - size.cx / 2;
    right = left + size.cx;
  } else if (AlignRight) {
    left = c.right - size.cx;
  }
  DrawTextLine(dc, text.Text(), left, top, right, bottom);
}

void LinkLabel::DrawTextLine(DC& dc, const wchar_t* text, int left, int top, int right, int bottom) {
  LogFont underlined = GetFont().LogFont_Get();
  underlined.lf.lfUnderline = TRUE;
  Font font(underlined);
  // Declared after the font, so it is destroyed first and the font is no longer selected when it
  // goes.
  DcSelection selection(dc, &font);
  dc.DrawText(text, -1, RECT{left, top, right, bottom}, LinkColor, DT_NOCLIP | TextFlags);  // as the plain label's
}

void LinkLabel::OnMouseEnter() {
  Invalidate();
  LabelEx::OnMouseEnter();
}

void LinkLabel::OnMouseLeave() {
  Invalidate();
  LabelEx::OnMouseLeave();
}

void LinkLabel::GetCursor(int, int, Cursor*& cursor) {
  ResourceManager* resources = ResourceManager::Instance();
  cursor = resources ? &resources->LinkCursor_Get() : nullptr;
  // A link cursor without a handle is reported as none, the same as a missing resource manager.
  if (cursor && !cursor->Handle_Get()) cursor = nullptr;
}

void LinkLabel::OnMouseUp(MouseArgs& args) {
  if (!Url.IsEmpty())
    if (FileSystem* files = FileSystem::Instance()) {
      Result ignored;  // a browser that does not start is not reported
      files->OpenInBrowser(ignored, Url);
    }
  LabelEx::OnMouseUp(args);
}
