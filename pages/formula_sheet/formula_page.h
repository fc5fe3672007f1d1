#pragma once
// The page "Формулы": fifteen numbered formula sheets read from a folder, one on show at a time,
// with stepping buttons, three topic buttons, fifteen number buttons and a box naming the file.
// Every button also has a key while the page is in front (its tooltip names it).

#include "platform/buildable_page.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class FormulaSheetPage;
}

class FormulaSheetPage : public BuildablePage {
    Q_OBJECT
public:
    explicit FormulaSheetPage(QWidget *parent = nullptr);
    ~FormulaSheetPage() override;

    // The folder the numbered sheets are read from, with its trailing separator.
    void SetFormulaFolder(const QString &folder) { m_folder = folder; }
    QString FormulaFolder() const { return m_folder; }

    // The number of the sheet on show (the start picture stands for number 1). Only the handlers
    // below change it; after a failed load it runs ahead of the picture on show.
    std::int32_t img_number = 1;

    void Button_NextClick();
    void Button_PrevClick();
    void trigonom_ButtonClick();
    void Button_logClick();
    void Button_proizClick();
    void Button_img1Click();
    void Button_img2Click();
    void Button_img3Click();
    void Button_img4Click();
    void Button_img5Click();
    void Button_img6Click();
    void Button_img7Click();
    void Button_img8Click();
    void Button_img9Click();
    void Button_img10Click();
    void Button_img11Click();
    void Button_img12Click();
    void Button_img13Click();
    void Button_img14Click();
    void Button_img15Click();
    // The picture's right-button menu: the sheet on show to the clipboard, or into a PNG, JPEG
    // or BMP file.
    void Image_Formuls_copyClick();
    void Image_Formuls_saveClick();

protected:
    void BuildControls() override;
    // The built-in start picture is decoded when the page is first shown, not while the window
    // starts: the page is not the one in front.
    void showEvent(QShowEvent *event) override;

private:
    // Steps 2 and 3 of every handler: the path of sheet img_number, loaded into Image_Formuls
    // (at twice the resolution where the screen has it and the sheet has a picture for it).
    // Raises the picture's error and leaves the picture on show when the file does not load.
    void LoadSheet();
    // Step 5: the file-name box names sheet img_number.
    void ShowSheetName();
    // A jump straight to one sheet: the number, the load, then both stepping buttons.
    void ShowSheet(std::int32_t number, bool nextEnabled, bool prevEnabled);
    // The buttons that lead to a sheet are named by their caption and its topic, for screen readers.
    void NameSheetButtons();
    // The picture's accessible name and description say which sheet it shows.
    void NamePicture();
    void BindKeyboard();

    std::unique_ptr<Ui::FormulaSheetPage> ui;
    QString m_folder;
    // The sheet the picture shows (the start picture is sheet 1); behind img_number after a
    // failed load. The picture's accessible name names it.
    std::int32_t m_shownNumber = 1;
};
