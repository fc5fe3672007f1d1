#pragma once
// What Qt's bridge to the Linux accessibility bus (AT-SPI) leaves out, sent on its own connection:
//
// - The states "showing" and "visible" of the controls of a page coming to the front (and
//   leaving it). Qt announces only "showing", and only for the page itself. A screen reader that
//   looked at a control while its page was hidden (Orca does, when a hidden control is named)
//   keeps that control's old states and leaves it out of its flat review, and a page it saw
//   hidden stays "not visible" to it with everything on it.
// - The new text of a changed accessible name or description. Qt 6.4 sends the object instead of
//   its text, and Orca, which speaks the text of the event, says nothing.
//
// Elsewhere (no accessibility bus, another platform) these do nothing.

class QWidget;

// The controls of `page` are announced as showing and visible whenever the page is shown, and as
// neither when it is hidden.
void AnnounceShowingOf(QWidget *page);

// From now on every change of an accessible name or description carries its new text. Once, in
// the program's start-up, before the first window is made.
void AnnounceNewNamesWithTheirText();
