/*
 * Takes a current price for each fund in a grid and starts the calculation that uses them. Grid
 * row f stands for fund f, and the price itself lives in FundTotals of the shared state, so the
 * grid is only its display. Selecting a cell sets m_row and m_column and empties m_buffer; each
 * accepted character is then added to the buffer, and the whole number is read again, stored and
 * shown. calculate() works on those stored prices and closes the window only when it succeeds.
 */
#include "gui/portfolio/fund_curr_value.h"

#include "domain/common/number_format.h"
#include "domain/common/typed_figure.h"
#include "domain/reports/current_value.h"
#include "domain/state/app_state.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/grid.h"
#include "gui/ui/interaction.h"
#include "gui/ui/key_filters.h"
#include "gui/ui/shared_key_behaviour.h"
#include "gui/ui/window_button.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tv {

namespace {
constexpr int kGridRows = 35;
// Rows past this one can be selected, but typing there brings only the row limit message.
constexpr int kLastPriceRow = 30;
constexpr int kNameColumn = 0;
constexpr int kPriceColumn = 1;
// Room for the widest price a user types in practice, "$999,999,999.00".
const QString kWidePrice = QStringLiteral("$999,999,999.00");
} // namespace

FundCurrValue::FundCurrValue(AppState& state, Interaction& interaction, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_state(state)
    , m_interaction(interaction)
    , m_CPGrid(new Grid(interaction, this))
    , m_CurValOK(makeButton(QStringLiteral("CurValOK"), QStringLiteral("&Calculate"), this))
    , m_CancelBut(makeButton(QStringLiteral("CancelBut"), QStringLiteral("E&xit to Menu"), this))
    , m_Help9(makeButton(QStringLiteral("Help9"), QStringLiteral("Quick &Help"), this))
{
    setObjectName(QStringLiteral("FundCurrValue"));
    setWindowTitle(QStringLiteral("Enter Current Price Per Share for Each Fund"));
    m_CPGrid->setObjectName(QStringLiteral("CPGrid"));
    m_CPGrid->setAccessibleName(QStringLiteral("Current Price"));

    PortfolioTables& p = m_state.portfolio;
    // Prices stay from an earlier visit unless fund 1 has none.
    if (p.FundTotals[1][TotalsColumn::CurrentPrice].isZero())
        p.clearFundTotals();
    zeroDerivedTotals(p);

    m_CPGrid->prepare(kGridRows, 2, {Qt::AlignLeft, Qt::AlignRight},
                      {QStringLiteral("Name of Fund"), QStringLiteral("Current Price")});
    const QFontMetrics metrics = m_CPGrid->fontMetrics();
    // showPriceText() adds the same three average characters when it checks whether a price still
    // fits.
    const int padding = 3 * metrics.averageCharWidth();
    int nameWidth = metrics.horizontalAdvance(QStringLiteral("Name of Fund"));
    for (int f = 1; f <= p.FundCount; ++f) {
        m_CPGrid->setCell(f, kNameColumn, p.FundNames[f].name);
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(p.FundNames[f].name));
        showPrice(f);
    }
    // The default width is kept in twips and is divided down to pixels here, the unit the font
    // metrics give. It is the least width of the name column, however short the names are.
    m_CPGrid->setColumnWidth(
        kNameColumn,
        std::max(nameWidth + padding, Grid::kDefaultColumnWidthTwips / Grid::kTwipsPerPixel));
    m_CPGrid->setColumnWidth(kPriceColumn,
                             metrics.horizontalAdvance(m_state.settings.CurrencySymbol + kWidePrice)
                                 + padding);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_CurValOK, m_Help9, m_CancelBut})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_CPGrid, 1);
    layout->addLayout(buttons);

    connect(m_CPGrid, &Grid::cellSelected, this, &FundCurrValue::cellChosen);
    connect(m_CPGrid, &Grid::focusGained, this, &FundCurrValue::reselect);
    connect(m_CPGrid, &Grid::keyDown, this, &FundCurrValue::keyDown);
    connect(m_CPGrid, &Grid::charTyped, this, &FundCurrValue::charTyped);
    connect(m_CurValOK, &QPushButton::clicked, this, &FundCurrValue::calculate);
    connect(m_CancelBut, &QPushButton::clicked, this, &QWidget::close);
    addCommandKey(*m_Help9, QKeySequence::HelpContents);
    connect(m_Help9, &QPushButton::clicked, this, &FundCurrValue::quickHelp);

    // Typing can start at once, in fund 1's price.
    m_CPGrid->collapseSelection(m_row, m_column);
    m_CPGrid->setFocus(Qt::OtherFocusReason);
}

// Emptying the buffer makes the next digit start a new number; otherwise it would be added to the
// digits typed in the cell just left.
void FundCurrValue::cellChosen(int row, int column)
{
    m_row = row;
    m_column = column;
    m_buffer.clear();
}

// Puts the grid's selection back on the remembered cell and leaves m_buffer alone, so charTyped()
// can call it in the middle of a number.
void FundCurrValue::reselect()
{
    m_CPGrid->collapseSelection(m_row, m_column);
}

// Shows the stored price when the window opens. Typed prices go through priceText() in charTyped()
// instead, so the two ways of writing a price must be kept in mind when either changes.
void FundCurrValue::showPrice(int row)
{
    showPriceText(row,
                  currentPriceText(m_state.portfolio.FundTotals[row][TotalsColumn::CurrentPrice],
                                   m_state.settings.CurrencySymbol));
}

// The column only widens here: a shorter text leaves the width as it is, so the grid does not jump
// while a price is typed or cleared.
void FundCurrValue::showPriceText(int row, const QString& text)
{
    m_CPGrid->setCell(row, kPriceColumn, text);
    // A price never shows cut: its column grows with it.
    const int needed = m_CPGrid->fontMetrics().horizontalAdvance(text)
        + 3 * m_CPGrid->fontMetrics().averageCharWidth();
    if (needed > m_CPGrid->naturalColumnWidth(kPriceColumn))
        m_CPGrid->setColumnWidth(kPriceColumn, needed);
}

// Resets the stored price, the buffer and the shown text together; with the buffer left filled,
// the next digit would continue the deleted number. The callers check the row and column first,
// since m_row is used as an index here without a test.
void FundCurrValue::clearSelectedCell()
{
    m_state.portfolio.FundTotals[m_row][TotalsColumn::CurrentPrice] = Fixed();
    m_buffer.clear();
    showPriceText(m_row, QString());
}

void FundCurrValue::keyDown(int qtKey)
{
    // These are the limits charTyped() applies before Backspace, so both keys clear only a price
    // cell in rows 1 to 30.
    if (qtKey == Qt::Key_Delete && m_column == kPriceColumn && m_row >= 1 && m_row <= kLastPriceRow)
        clearSelectedCell();
}

void FundCurrValue::charTyped(int typed)
{
    const int code = decimalKey(typed);
    // The row limit is tested before the column, so a key typed in the name column below row 30
    // gets the message too. The cursor object lives until the return and so covers the whole
    // message.
    if (m_row > kLastPriceRow) {
        const NormalCursorWhileAsking normal;
        m_interaction.message(this, QStringLiteral("Help"), QStringLiteral("30 Row limit."));
        return;
    }
    if (m_column != kPriceColumn || m_row < 1)
        return; // names cannot be edited
    // cellChosen() also empties the buffer, so Enter ends the number. In the grid's last row the
    // selection stays where it is, and the digits typed so far stay in the buffer.
    if (code == kKeyEnter) {
        // The grid reports only the user's own selections, so the move is remembered here.
        if (m_row + 1 < m_CPGrid->rowCount())
            cellChosen(m_row + 1, m_column);
        reselect();
        return;
    }
    // Backspace clears the whole cell, not just the last digit.
    if (code == kKeyBackspace) {
        clearSelectedCell();
        return;
    }
    if (!(code == '.' || (code >= '0' && code <= '9'))) {
        m_interaction.beep();
        return;
    }
    // The number is tried with the new character before the buffer takes it, so a refused key
    // leaves buffer, price and display unchanged. Typing 1 and then 2 reads "1" and then "12",
    // each time from the start.
    const std::optional<Fixed> price = leadingNumber(m_buffer + QChar(code));
    if (!price) {
        // One digit more than a price can hold: refused like any other key.
        m_interaction.beep();
        return;
    }
    m_buffer += QChar(code);
    reselect();
    // The price is stored at every keystroke. There is no separate step when the cell is left, so
    // Calculate and closing the window both find what was typed last.
    m_state.portfolio.FundTotals[m_row][TotalsColumn::CurrentPrice] = *price;
    // What is typed shows as a price at once, a typed 0 too.
    showPriceText(m_row, priceText(*price, m_state.settings.CurrencySymbol));
}

void FundCurrValue::calculate()
{
    PricesCheck check;
    int missingFund = 0;
    {
        // The inner scope ends the busy cursor before any message below is shown.
        const BusyCursor busy;
        check = calculateCurrentPrices(m_state.portfolio, &missingFund);
    }
    switch (check) {
    case PricesCheck::Ok:
        // The signal goes out before close(): FundMenu opens its table in the connected slot, so
        // it already has that table when this window is gone and does not show itself in between.
        emit calculated();
        close();
        return;
    case PricesCheck::MissingEntry:
        // The message names the fund and the cursor waits in its price, ready for typing.
        m_interaction.message(this, QStringLiteral("Entry Error"),
                              QStringLiteral("Check missing entry\r\n\r\nNo current price for ")
                                  + m_state.portfolio.FundNames[missingFund].name
                                  + QStringLiteral("."));
        // The grid does not report a selection made by code, so the remembered cell is set by hand
        // first; reselect() then moves the visible selection to it.
        cellChosen(missingFund, kPriceColumn);
        reselect();
        m_CPGrid->setFocus(Qt::OtherFocusReason);
        return;
    case PricesCheck::CannotCalculate:
        m_interaction.message(this, QStringLiteral("Error"), QStringLiteral("Cannot calculate."));
        return;
    }
}

void FundCurrValue::quickHelp()
{
    m_interaction.message(
        this, QStringLiteral("Help"),
        QStringLiteral("Select Current Price cell by clicking on it or by using arrow keys to move "
                       "around. Selected cell will have dotted lines around it.\r\n\r\n"
                       "Cell will only accept input from number and period or decimal keys. "
                       "Delete entries with Backspace key.\r\n\r\n"
                       "For DtaSampl enter ")
            + m_state.settings.CurrencySymbol
            + QStringLiteral("20.00 for all Current Price inputs. "));
}

} // namespace tv
