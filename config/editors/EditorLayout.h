#pragma once
// Layout helpers the editors share.
class Window;

// The width of a label's one-line text in its font; 0 before the label has its window.
int LabelTextWidth(Window& label);
