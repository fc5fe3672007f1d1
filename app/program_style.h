#pragma once
// The program's look: Qt's Fusion style, with one difference that cannot be seen. The icon of a
// menu bar's or tool bar's extension button, a button made hidden with the bar and shown only when
// the bar's items do not fit, is read from Qt's pictures when it is first drawn rather than when
// the bar is made. Reading a picture makes Qt load every picture-format plugin it has (to ask each
// whether it reads PNG), about half a millisecond that would otherwise be spent on every start.

#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

// Needs a QApplication: makes ProgramStyle the application's style.
void UseProgramStyle();
