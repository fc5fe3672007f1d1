#pragma once
// The page "Калькулятор": twenty-eight keys, the display `pole` and the memory indicator
// `M_StaticText`. The calculator itself is the plain Calculator; each key's handler runs its
// operation and shows the display and indicator texts. While the page is in front every key can
// also be typed (each key's tooltip names its keyboard key). The display's right-button menu, and
// Ctrl+C on the focused display, copy its text ("Копировать").

#include <QWidget>

#include <memory>

#include "pages/calculator/calculator.h"
#include "platform/buildable_page.h"

namespace Ui {
class CalculatorPage;
}

class CalculatorPage : public BuildablePage {
    Q_OBJECT
public:
    explicit CalculatorPage(QWidget *parent = nullptr);
    ~CalculatorPage() override;

    void kalk_0Click();
    void kalk_1Click();
    void kalk_2Click();
    void kalk_3Click();
    void kalk_4Click();
    void kalk_5Click();
    void kalk_6Click();
    void kalk_7Click();
    void kalk_8Click();
    void kalk_9Click();
    void kalk_pointClick();
    void kalk_p_or_mClick();
    void kalk_clearClick();
    void kalk_plusClick();
    void kalk_minusClick();
    void kalk_umnClick();
    void kalk_delClick();
    void kalk_ravnoClick();
    void kalk_sqrtClick();
    void kalk_sinClick();
    void kalk_cosClick();
    void kalk_tgClick();
    void kalk_ctgClick();
    void kalk_mem_pClick();
    void kalk_mem_mClick();
    void kalk_mem_rClick();
    void kalk_mem_cClick();
    void kalk_undoClick();
    void pole_copyClick();

    // The calculator's state, read by tests.
    const Calculator &calculator() const { return m_calculator; }

protected:
    void BuildControls() override;

private:
    void ShowTexts();
    void BindKeyboard();

    std::unique_ptr<Ui::CalculatorPage> ui;
    Calculator m_calculator;
};
