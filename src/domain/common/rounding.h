#pragma once

#include "domain/common/fixed.h"

namespace tv {

// The rounding rules of the program's arithmetic, each in one place. A computed double becomes
// a figure or a shown cent only through one of these, so two screens that round the same
// figure agree, and a change of rule is made once.
//
// The decimal rules take a double as the decimal it stands for, its shortest round-trip text:
// 0.00015 is a tie although the binary value is a little below it. The cent rules work in
// binary on the double as it is, as the calculators that use them always have: 1.005 * 100
// is 100.49999..., so 1.005 does not round up.
//
// rule                           places  ties               used for
// Fixed::fromDouble, roundDouble  4       away from zero     every stored calculator figure
// roundHalfEven                   4       to even            amortization amounts
// roundHalfEvenTo8Decimals        8       to even            amortization rate factors
// roundToCent                    2       away from zero     a loan's year rows, as shown
// centsOfProduct                 2       towards +infinity  a lender's interest each payment
// roundToCentHalfUp               2       towards +infinity  capital required's shown growth
// cutToCent                       2       none: down         retirement: what can be taken
// cutToCentWithOffset             2 (+)   none: down         retirement income and value
//
// Fixed's own arithmetic (products, the decimal text reader) rounds halves away from zero, the
// first rule; so do the number formats when they show a figure to fewer decimals
// (number_format.h).
// The rules that give a Fixed throw FixedOverflow for NaN, infinities and figures outside the
// stored range.

// Four decimals, halves to the even digit: 0.00005 -> 0, 0.00015 -> 0.0002, -0.00015 ->
// -0.0002. Figures at or above 9e14 in size throw.
Fixed roundHalfEven(double value);

// Eight decimals, halves to the even digit: 0.123456785 -> 0.12345678. The rate factors stay
// far below 1; figures at or above 9e10 in size throw FixedOverflow.
double roundHalfEvenTo8Decimals(double value);

// A stored figure in whole cents, halves away from zero, exactly (in ten-thousandths): the
// cents the number formats show for it. 1.2350 -> 1.24, -1.2350 -> -1.24, 1.2349 -> 1.23.
// Throws FixedOverflow only within half a cent of the stored range's ends.
Fixed roundToCent(Fixed value);

// A figure times an eight-decimal factor, in whole cents, halves towards plus infinity, worked
// exactly in decimal (the factor taken to its eight decimals): 1,234.5600 x 0.00843750 =
// 10.41630... -> 10.42, 100.0000 x 0.00005 = 0.005 -> 0.01. A lender charges each payment's
// interest so. Throws FixedOverflow when the cents do not fit a figure.
Fixed centsOfProduct(Fixed amount, double eightDecimalFactor);

// Whole cents, halves towards plus infinity, in binary: floor(value x 100 + 0.5) / 100.
// 0.125 -> 0.13, -0.125 -> -0.12.
double roundToCentHalfUp(double value);

// Whole cents towards minus infinity, in binary: floor(value x 100) / 100. 0.129 -> 0.12,
// -0.121 -> -0.13.
double cutToCent(double value);

// The figure cut to whole cents (as cutToCent) plus 0.05 of a cent, stored with halves away
// from zero: 1.239 -> 1.2305, -1.231 -> -1.2395. The retirement table keeps that half-cent
// offset in each stored figure, so a figure shown to two decimals never rounds up a cent.
Fixed cutToCentWithOffset(double value);

} // namespace tv
