#pragma once
// Placeholder of the page; its content comes with the page's own work.

#include <QWidget>

class GraphicsPage : public QWidget {
    Q_OBJECT
public:
    explicit GraphicsPage(QWidget *parent = nullptr);
    // The plotter's share of the main window's creation handler.
    void FormCreate() {}
};
