// One key press of the calculator page: the click signal, the guarded handler, the calculator's
// operation and the new texts of the display and the indicator. Each benchmark cycles through a
// few keys that bring the calculator back to where it started, so every iteration does the same
// work; the figure is the time of one key press.

#include "pages/calculator/calculator.h"
#include "pages/calculator/calculator_page.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Clicks the named keys of a shown page in turn, one key per iteration.
void ClickCycle(benchmark::State &state, std::initializer_list<const char *> names, bool paint)
{
    CalculatorPage page(nullptr);
    page.show();
    QApplication::processEvents();
    std::vector<QToolButton *> keys;
    for (const char *name : names)
        keys.push_back(page.findChild<QToolButton *>(name));
    auto *display = page.findChild<QLabel *>("pole");
    std::size_t next = 0;
    for (auto _ : state) {
        keys[next]->click();
        if (paint)
            display->repaint();
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// A digit typed after "CE": "0" becomes "07", then "CE" shows "0" again.
void BM_PageDigitAndClear(benchmark::State &state)
{
    ClickCycle(state, {"kalk_7", "kalk_clear"}, false);
}
BENCHMARK(BM_PageDigitAndClear);

// 2 [*] 3 [=]: entry, an operation key, and "=" writing its result.
void BM_PageArithmetic(benchmark::State &state)
{
    ClickCycle(state, {"kalk_2", "kalk_umn", "kalk_3", "kalk_ravno"}, false);
}
BENCHMARK(BM_PageArithmetic);

// 2 [sqrt]: a function key, whose 15-digit result text is the costliest a key writes.
void BM_PageFunction(benchmark::State &state)
{
    ClickCycle(state, {"kalk_2", "kalk_sqrt"}, false);
}
BENCHMARK(BM_PageFunction);

// The arithmetic cycle again, with the display painted after every key.
void BM_PageArithmeticPainted(benchmark::State &state)
{
    ClickCycle(state, {"kalk_2", "kalk_umn", "kalk_3", "kalk_ravno"}, true);
}
BENCHMARK(BM_PageArithmeticPainted);

// The calculator alone, for the share of the page's own work.
void BM_CalculatorArithmetic(benchmark::State &state)
{
    Calculator calc;
    const CalculatorKey keys[] = {CalculatorKey::Digit2, CalculatorKey::Multiply, CalculatorKey::Digit3,
                                  CalculatorKey::Equals};
    std::size_t next = 0;
    for (auto _ : state) {
        calc.Press(keys[next]);
        benchmark::DoNotOptimize(calc.display.data());
        next = (next + 1) % 4;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculatorArithmetic);

}  // namespace
