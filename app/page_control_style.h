#pragma once
// The page control's geometry: each tab page gets a client area of exactly 640 × 359 pixels inside
// the 648 × 393 control, as the pages are laid out in pixels for that size.

#include <QProxyStyle>

class PageControlStyle : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
};
