/*
 * Adds up simple interest period by period in double, then rounds the year's total to cents in
 * integers; a total that does not fit becomes a message, not an exception.
 */
#include "domain/calculators/year_savings.h"

namespace tv {

YearAmountResult yearAmount(Fixed deposit, Fixed rate, InvestmentFrequency frequency)
{
    if (rate.isZero())
        return {};
    const int p = int(frequency);
    const double d = deposit.toDouble();
    const double q = rate.toDouble() / 100.0 / p;
    double interest = 0;
    // At 12 % monthly q is 0.01 and i sums to 78, so deposits of 100 earn 78.
    for (int i = 1; i <= p; ++i)
        interest += d * q * i;
    const std::optional<Fixed> amount = Fixed::fromDouble(interest + d * p);
    if (!amount)
        return {std::nullopt, calculationFailedMessage()};
    // To cents, halves up: the whole part of amount × 100 + 0.5, in hundredths.
    constexpr std::int64_t cent = Fixed::Scale / 100;
    std::int64_t cents = amount->raw() / cent;
    // Division truncates toward zero; this makes it a floor: raw -150 gives -1, then -2.
    if (amount->raw() % cent < 0)
        --cents;
    const Fixed down = Fixed::fromRaw(cents * cent);
    if ((*amount - down).raw() < cent / 2)
        return {down, std::nullopt};
    if (const std::optional<Fixed> up = down.checkedAdd(Fixed::fromRaw(cent)))
        return {up, std::nullopt};
    return {std::nullopt, calculationFailedMessage()};
}

DisplayForm yearDepositForm()
{
    return DisplayForm::amount(13);
}

DisplayForm yearRateForm()
{
    return DisplayForm::percent(15);
}

} // namespace tv
