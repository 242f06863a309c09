#pragma once
// Windows are moved and sized without being drawn again: the toolkit's windows paint what a
// layout changed themselves. Such a move leaves the pixels of the window's children as they were,
// so whoever moves many windows at once compares this count before and after and draws the tree
// again once.

// How often a window was moved or sized without a redraw since the start; GUI thread.
unsigned UndrawnMoves_Get();
