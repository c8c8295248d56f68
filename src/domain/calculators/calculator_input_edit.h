#pragma once

#include "domain/common/fixed.h"

#include <QString>

#include <array>
#include <cstddef>

namespace tv {

// A figure committed to one of a calculator's boxes (its CalcInputs entry), kept so that it
// can be taken back and made again exactly.
struct CalculatorInputEdit {
    int index = 0; // the CalcInputs entry
    Fixed before;
    Fixed after;
    QString box; // the box's label, naming the step

    // inputs: CalcInputs.
    void undo(std::array<Fixed, 9>& inputs) const { inputs.at(std::size_t(index)) = before; }
    void redo(std::array<Fixed, 9>& inputs) const { inputs.at(std::size_t(index)) = after; }
    // "change to " and the label on one line, without its closing period or colon
    QString text() const;
};

} // namespace tv
