#pragma once
// The viewer kinds: the mode a viewer tab is set to and the kind of viewer control it hosts.
enum ViewerMode : int { ViewerNone = 0, ViewerAuto = 1, ViewerImage = 2, ViewerText = 3, ViewerHex = 4 };
