/*
 * Edits the additional payment of each loan year directly in the shared MortgageOptions. Leaving
 * the year box checks the year and keeps it in m_year; leaving the amount box writes the amount to
 * that year's row, redraws it and clears both boxes for the next pair. Closing first takes the
 * figure in the focused box and then recounts the payments. A year is at once the index into
 * AdditionalPayments and the grid row, with row 0 for headings.
 */
#include "gui/loans/mort_pre_pay.h"

#include "domain/common/number_format.h"
#include "domain/common/typed_figure.h"
#include "domain/loans/mortgage_rules.h"
#include "domain/state/mortgage_options.h"
#include "gui/ui/focus_leaving.h"
#include "gui/ui/grid.h"
#include "gui/ui/interaction.h"
#include "gui/ui/key_filters.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace tv {

namespace {
constexpr int kMinimumRows = 20;

CalculatorMessage yearMissingMessage()
{
    return {QStringLiteral("Help"), QStringLiteral(" Year number does not exist.")};
}
} // namespace

// The clamp keeps every later index into AdditionalPayments between 1 and kMaxYears. With 0 years
// the loops over the rows do nothing. options is held by reference and changes as the user types,
// not only at OK.
MortPrePay::MortPrePay(MortgageOptions& options, int years, Interaction& interaction,
                       QWidget* parent)
    : QDialog(parent)
    , m_options(options)
    , m_years(std::clamp(years, 0, MortgageOptions::kMaxYears))
    , m_interaction(interaction)
    , m_yearLabel(new QLabel(QStringLiteral("Year"), this))
    , m_InYear(new QLineEdit(this))
    , m_paymentLabel(new QLabel(QStringLiteral("Amount"), this))
    , m_InPayment(new QLineEdit(this))
    , m_PGrid(new Grid(interaction, this))
    , m_DoNotUse(new QPushButton(QStringLiteral("&Erase all"), this))
    , m_UsePrePay(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("MortPrePay"));
    setWindowTitle(QStringLiteral("Additional Payments"));
    m_InYear->setObjectName(QStringLiteral("InYear"));
    m_InPayment->setObjectName(QStringLiteral("InPayment"));
    m_yearLabel->setBuddy(m_InYear);
    m_paymentLabel->setBuddy(m_InPayment);
    // Pasted text gets no further than typed keys.
    m_InYear->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_InYear));
    m_InPayment->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]*")), m_InPayment));
    m_PGrid->setObjectName(QStringLiteral("PGrid"));
    m_PGrid->setAccessibleName(QStringLiteral("Additional payments"));
    m_DoNotUse->setObjectName(QStringLiteral("DoNotUse"));
    m_UsePrePay->setObjectName(QStringLiteral("UsePrePay"));
    m_DoNotUse->setAutoDefault(true);
    m_UsePrePay->setAutoDefault(true);

    bool anyAmount = false;
    for (int y = 1; y <= m_years; ++y)
        anyAmount = anyAmount || m_options.AdditionalPayments[std::size_t(y)].amount > Fixed();
    // With no amount in the term, the rows get their year numbers here, so the grid shows 1, 2, 3
    // and so on. If there is an amount, the stored year numbers are shown as they are.
    if (!anyAmount) {
        for (int y = 1; y <= m_years; ++y)
            m_options.AdditionalPayments[std::size_t(y)].year = Fixed::fromInt(y);
    }
    m_PGrid->setColumnWidthTwips(0, 1400);
    m_PGrid->setColumnWidthTwips(1, 2000);
    // Room for the heading and each year, but at least 20 rows: 10 years give max(20, 11) = 20,
    // and 25 years give 26.
    m_PGrid->prepare(std::max(kMinimumRows, m_years + 1), 2, {Qt::AlignCenter, Qt::AlignRight},
                     {QStringLiteral("Year Number"), QStringLiteral("Amount of Payment")});
    for (int y = 1; y <= m_years; ++y)
        showRow(y);
    m_PGrid->collapseSelection(1, 0);

    auto* boxes = new QGridLayout;
    boxes->addWidget(m_yearLabel, 0, 0);
    boxes->addWidget(m_InYear, 1, 0);
    boxes->addWidget(m_paymentLabel, 0, 1);
    boxes->addWidget(m_InPayment, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_DoNotUse);
    buttons->addWidget(m_UsePrePay);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(m_PGrid);
    layout->addLayout(buttons);

    m_InYear->installEventFilter(this);
    m_InPayment->installEventFilter(this);
    connect(m_DoNotUse, &QPushButton::clicked, this, &MortPrePay::eraseAll);
    connect(m_UsePrePay, &QPushButton::clicked, this, &MortPrePay::accept);
    m_InYear->setFocus();
}

// Does no range check of its own; callers pass a year from 1 to m_years.
void MortPrePay::showRow(int year)
{
    const AdditionalPayment& row = m_options.AdditionalPayments[std::size_t(year)];
    m_PGrid->setCell(year, 0, formatNumber(row.year, u"###"));
    m_PGrid->setCell(year, 1, formatNumber(row.amount, u"####,,##0.00"));
}

bool MortPrePay::leaveYear()
{
    const std::optional<Fixed> year = leadingNumber(m_InYear->text());
    // With a 25-year term, 25 passes and 26 is refused. 0 passes too, so the box can be left, but
    // leavePayment then takes no amount for it.
    if (!year || *year > Fixed::fromInt(m_years) || year->isNegative()) {
        const CalculatorMessage m = yearMissingMessage();
        m_interaction.message(this, m.title, m.text);
        m_InYear->setFocus();
        return false;
    }
    // The row that leavePayment will write to; this is the only place that sets it.
    m_year = wholeYears(*year);
    return true;
}

bool MortPrePay::leavePayment()
{
    // An empty amount is no entry, so the user can pass through the box without changing a row.
    if (m_InPayment->text().isEmpty())
        return true;
    // The year box is read again because m_year outlives the clearing of the boxes: an amount
    // typed beside an emptied year box must not go to the year before.
    const std::optional<Fixed> year = leadingNumber(m_InYear->text());
    if (!year || *year <= Fixed() || m_year <= 0) {
        m_interaction.message(this, QStringLiteral("Help"),
                              QStringLiteral(" Must have a valid year number."));
        m_InPayment->clear();
        m_InYear->setFocus();
        return false;
    }
    if (const std::optional<Fixed> amount = leadingNumber(m_InPayment->text())) {
        AdditionalPayment& row = m_options.AdditionalPayments[std::size_t(m_year)];
        row.year = Fixed::fromInt(m_year);
        // Replaces the year's amount and does not add to it: 500 and then 200 for the same year
        // leaves 200. Typing 0 takes a single year's payment out.
        row.amount = *amount;
        showRow(m_year);
    } else {
        m_interaction.beep(); // too large to store: the amount is dropped
    }
    // Reached after a dropped amount as well, which counts as a finished entry and returns true.
    m_InYear->clear();
    m_InPayment->clear();
    return true;
}

// A button pressed by its access key while a box holds a figure takes the figure first.
bool MortPrePay::commitFocusedBox()
{
    if (m_InYear->hasFocus())
        return leaveYear();
    if (m_InPayment->hasFocus())
        return leavePayment();
    return true;
}

void MortPrePay::eraseAll()
{
    // Clears the years of this term only, and only their amounts; the year numbers stay.
    for (int y = 1; y <= m_years; ++y)
        m_options.AdditionalPayments[std::size_t(y)].amount = Fixed();
    m_options.AdditionalPaymentCount = 0;
    // Calls the base class directly, because this class's own accept() would first take up a
    // figure still standing in a box and undo part of the erasing.
    QDialog::accept();
}

void MortPrePay::accept()
{
    // A refused figure keeps the dialog open, with the focus already back in the year box.
    if (!commitFocusedBox())
        return;
    // Counted after the commit so that an amount just taken from the box is included.
    m_options.AdditionalPaymentCount = countAdditionalPayments(m_options, m_years);
    QDialog::accept();
}

void MortPrePay::reject()
{
    // Escape and the title bar's close keep the entries as OK does: rows are written as each
    // amount is left, so there is nothing to roll back.
    accept();
}

bool MortPrePay::eventFilter(QObject* watched, QEvent* event)
{
    const bool year = watched == m_InYear;
    if (year || watched == m_InPayment) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                (year ? m_InPayment : m_InYear)->setFocus(Qt::TabFocusReason);
                return true;
            }
            const int code = typedKeyCode(*key);
            if (code != 0) {
                auto* box = static_cast<QLineEdit*>(watched);
                // Each key goes through three steps: the filter for this box says what it counts
                // as, m_typing says whether it passes and whether it starts a new figure, and
                // keyTypedAs enters it.
                const int kept = year ? IntegerKeyFilter(code, m_interaction)
                                      : NumericKeyFilter(code, m_interaction);
                // Both boxes share m_typing; its reset whenever a box is left keeps one box's
                // state from carrying over to the other.
                const FigureTyping::Key typed = m_typing.keyTyped(
                    kept, year ? FigureKeys::Integer : FigureKeys::Numeric, box->text());
                if (!typed.passes)
                    return true;
                // The first key of a new figure replaces the old one: 7 typed over 12 leaves 7,
                // not 127.
                if (typed.emptyFirst)
                    box->clear();
                if (keyTypedAs(*box, code, kept))
                    return true;
            }
        } else if (focusReallyLeft(*event)) {
            // Every leaving checks what the box shows, typed or not; the next key starts afresh.
            m_typing.reset();
            // The results are not needed here, since the focus has already gone and a refusal
            // moves it back by itself.
            if (year)
                leaveYear();
            else
                leavePayment();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tv
