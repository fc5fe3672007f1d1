#pragma once
// What the page layout (layout.h) and the formula layout (formula_layout.h) share: the error that
// stops the build of a sheet that cannot be set properly, and the smallest type size.

#include <stdexcept>

namespace sheet {

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No text of a sheet, scripts of scripts included, is set smaller than this (font size, pixels).
constexpr int MinimumTextPx = 11;

}  // namespace sheet
