#pragma once
// The page "Дискриминант": three coefficient fields, the OK button and three result fields. Enter
// in a coefficient field presses OK.

#include <QWidget>

#include <memory>

namespace Ui {
class QuadraticPage;
}

class QuadraticPage : public QWidget {
    Q_OBJECT
public:
    explicit QuadraticPage(QWidget *parent = nullptr);
    ~QuadraticPage() override;

    void Disk_OKClick();

private:
    std::unique_ptr<Ui::QuadraticPage> ui;
};
