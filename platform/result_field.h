#pragma once
// Fields the program writes its results into.

class QLineEdit;
class QString;

// Sets the text of `field` with its cursor at the start, so that a text longer than the field is
// seen from its first character: a number cut at its front reads as another number. (QLineEdit
// leaves the cursor at the end of a text it is given and scrolls to keep the cursor in view.)
void ShowResult(QLineEdit *field, const QString &text);
