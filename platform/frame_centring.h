#pragma once
// Centring a window's frame on the work area of its screen.

class QWidget;

// What the frame is centred on: the screen's work area (without panels and docks), or the whole
// screen.
enum class CentreOn { WorkArea, WholeScreen };

// Moves the shown top-level `window` so that its frame is centred on `area` of its screen, and
// moves it again when the window manager frames it: many (openbox among them) add
// the frame only after the window is shown, and before that Qt knows no frame margins, so the
// window alone would be centred and its frame would sit half a title bar too high. Follows the
// frame for a moment once its margins are known; stops at once when the window is maximized,
// minimized or made full screen.
void CentreFrameOnScreen(QWidget *window, CentreOn area = CentreOn::WorkArea);
