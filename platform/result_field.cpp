/*
 * Fills a line edit, moving its cursor after the text.
 */
#include "platform/result_field.h"

#include <QLineEdit>

void ShowResult(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
}
