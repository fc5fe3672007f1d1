#pragma once
// Placeholder of the page; its content comes with the page's own work.

#include <QWidget>

class CalculatorPage : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorPage(QWidget *parent = nullptr);

};
