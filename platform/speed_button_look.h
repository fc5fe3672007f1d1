#pragma once
// What the platform does for a speed button's caption to be read: a face the caption colour
// stands out on, and a caption that fits between the button's borders.

class QToolButton;

// A button whose caption colour has a contrast below 3 : 1 on the standard light face (yellow,
// lime, aqua) gets a dark face instead, as the standard one is the platform's choice; any other
// keeps the standard face. Call it after the window description is applied.
void UseReadableFace(QToolButton *button);

// A caption wider than the room within the button's frame, less two pixels each side, is set in a
// narrower form of its font (down to three quarters of its width) until it fits; its text and
// height stay as they are.
void FitCaption(QToolButton *button);
