#pragma once
// The platform's own face of Mirvane's windows: button faces and texts, bevels, the tab control,
// selections, the buttons of the message boxes. The window descriptions fix the colours that carry
// meaning and leave this face to the platform; they were made for a light one. The desktop's
// colour scheme (a dark KDE or GNOME scheme, qt6ct …) reaches Qt as the application palette, so
// each of Mirvane's windows carries the style's light standard palette of its own instead, and looks
// the same on every desktop. The desktop's fonts are left alone.

#include <QPalette>

class QWidget;

// The light standard palette of the application's style, every role of every group set, so that
// no role falls back to the application palette.
QPalette StandardPalette();

// Makes the standard palette the application's, for what Qt shows on Mirvane's behalf (an edit's
// context menu, a tooltip): the desktop's palette then only fills in the roles it leaves unset,
// which are none.
void UseStandardApplicationPalette();

// Gives `window` the standard palette under the roles its own description sets. Call it on every
// top-level window and popup Mirvane makes, after its description is applied: windows do not take
// the palette of their parent. Children inherit it. It holds even when the application palette
// is replaced later.
void UseStandardLook(QWidget *window);
