#pragma once
// The About box: fixed texts naming the program, its version, its maker and the release date.

#include <QDialog>

#include <memory>

namespace Ui {
class TAboutBox;
}

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    // Esc does not close the box: it has no cancel button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The icon's picture at the box's device pixel ratio: 32 × 32, or its 64 × 64 variant at 2.
    void ShowIconPicture();
    // The box's rows as the description of its button, for screen readers.
    void DescribeBoxOnItsButton();

    std::unique_ptr<Ui::TAboutBox> ui;
};

extern TAboutBox *AboutBox;
