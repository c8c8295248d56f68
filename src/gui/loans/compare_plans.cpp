/*
 * Compares one loan under several payment plans in a grid, notes and a balance chart, and finds
 * the extra payment that retires it in a given time. compare() computes m_comparison, and fill()
 * turns that into m_table and refreshes the widgets; print() uses the same m_table, so paper and
 * grid agree. findExtra() stores an answer together with the plan it was solved for, and
 * showExtraAsPlan() needs both to compare again with one more plan.
 */
#include "gui/loans/compare_plans.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"
#include "domain/common/typed_figure.h"
#include "domain/state/app_state.h"
#include "gui/dialogs/printer_header_input.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/chart_widget.h"
#include "gui/ui/forced_colours.h"
#include "gui/ui/grid.h"
#include "gui/ui/interaction.h"
#include "gui/ui/key_filters.h"
#include "gui/ui/return_to.h"
#include "gui/ui/window_button.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tv {

namespace {
// Sizes are in twips, the unit the grid's setters take.
constexpr int kHeadingHeightTwips = 560;
constexpr int kFigureColumnTwips = 1700;

QLabel* labelFor(const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}
} // namespace

// The form's figures and the print inputs are held by value, so this window keeps the ones it
// opened with. state and interaction are held by reference and must outlive it.
ComparePlans::ComparePlans(const MortgageFormInputs& form, std::optional<QDate> firstPaymentDate,
                           const PlanPrintInputs& printInputs, AppState& state,
                           Interaction& interaction, QWidget* returnTo, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_form(form)
    , m_firstPaymentDate(firstPaymentDate)
    , m_printInputs(printInputs)
    , m_state(state)
    , m_interaction(interaction)
    , m_returnTo(returnTo)
    , m_plans(
          comparisonPlans(countAdditionalPayments(form.options, MortgageOptions::kMaxYears) > 0))
    , m_grid(new Grid(interaction, this))
    , m_notes(new QLabel(this))
    , m_chart(new ChartWidget(this))
    , m_years(new QLineEdit(this))
    , m_plan(new QComboBox(this))
    , m_find(makeButton(QStringLiteral("FindExtra"), QStringLiteral("&Find Extra"), this))
    , m_extra(new QLabel(this))
    , m_showPlan(makeButton(QStringLiteral("ShowExtraPlan"), QStringLiteral("Show as P&lan"), this))
    , m_printer(makeButton(QStringLiteral("ComparePrinter"), QStringLiteral("To &Printer"), this))
    , m_back(makeButton(QStringLiteral("CompareBack"), QStringLiteral("&Back"), this))
{
    setObjectName(QStringLiteral("ComparePlans"));
    setWindowTitle(QStringLiteral("Compare Payment Plans"));
    // The window must be created with new, and a caller must not use its pointer after it closes.
    setAttribute(Qt::WA_DeleteOnClose);

    m_grid->setObjectName(QStringLiteral("PlanGrid"));
    m_grid->setAccessibleName(QStringLiteral("Payment plans compared"));
    m_notes->setObjectName(QStringLiteral("PlanNotes"));
    m_notes->setWordWrap(true);
    m_chart->setObjectName(QStringLiteral("PlanChart"));
    m_chart->setMinimumHeight(280);

    m_years->setObjectName(QStringLiteral("InDebtFreeYears"));
    m_years->setAccessibleName(QStringLiteral("Debt-free after ___ years"));
    // Pasting goes through the same rule as typing: digits and one period.
    m_years->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), m_years));
    m_years->setMaxLength(12);
    m_years->setFixedWidth(m_years->fontMetrics().horizontalAdvance(QString(10, u'0')));
    paintAsInput(*m_years);
    m_years->installEventFilter(this);
    m_plan->setObjectName(QStringLiteral("DebtFreePlan"));
    m_plan->setAccessibleName(QStringLiteral("Plan"));
    // Items go in the order of m_plans, so the combo box index is also the plan's index, which
    // findExtra relies on. A plan added by showExtraAsPlan does not appear here.
    for (const PaymentPlan& plan : m_plans)
        m_plan->addItem(plan.name);
    m_extra->setObjectName(QStringLiteral("DebtFreeExtra"));
    m_extra->setAccessibleName(QStringLiteral("Extra each payment"));
    m_showPlan->setEnabled(false);

    auto* debtFree = new QHBoxLayout;
    debtFree->addWidget(labelFor(QStringLiteral("Debt-free after"), m_years, this));
    debtFree->addWidget(m_years);
    debtFree->addWidget(new QLabel(QStringLiteral("years, paying"), this));
    debtFree->addWidget(m_plan);
    debtFree->addWidget(m_find);
    debtFree->addWidget(m_extra, 1);
    debtFree->addWidget(m_showPlan);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_printer);
    buttons->addWidget(m_back);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(m_notes);
    layout->addWidget(m_chart, 1);
    layout->addLayout(debtFree);
    layout->addLayout(buttons);

    connect(m_find, &QPushButton::clicked, this, &ComparePlans::findExtra);
    connect(m_showPlan, &QPushButton::clicked, this, &ComparePlans::showExtraAsPlan);
    connect(m_printer, &QPushButton::clicked, this, &ComparePlans::print);
    connect(m_back, &QPushButton::clicked, this, &QWidget::close);
    // A new plan or a new target makes the last answer stale.
    const auto forget = [this] {
        // The answer, its text and the button are dropped together, so the button cannot add an
        // extra that belongs to another target or plan.
        m_answer = DebtFreeAnswer{};
        m_extra->clear();
        m_showPlan->setEnabled(false);
    };
    // textEdited reports only the user's edits, not text set by code.
    connect(m_years, &QLineEdit::textEdited, this, forget);
    connect(m_plan, &QComboBox::currentIndexChanged, this, forget);

    // Comes after the widgets are set up because fill() writes to them. The caller can ask ok() as
    // soon as the constructor returns.
    compare();
    m_years->setFocus();
}

void ComparePlans::compare()
{
    {
        // The block limits the busy cursor to the calculation; fill() runs after it.
        const BusyCursor busy;
        m_comparison = comparePlans(m_form, m_plans, m_firstPaymentDate);
    }
    fill();
}

void ComparePlans::fill()
{
    // Without a first payment date there are no final dates to show, and planTable is told so by a
    // null pointer.
    const ShortDate* dates = m_firstPaymentDate ? &m_state.dates : nullptr;
    m_table = planTable(m_comparison, m_form.kind, m_state.settings.CurrencySymbol, dates);
    const int columns = int(m_table.headings.size());
    QList<Qt::Alignment> alignments(columns, Qt::AlignRight | Qt::AlignVCenter);
    alignments[0] = Qt::AlignLeft | Qt::AlignVCenter;
    // One row more than there are plans, because row 0 holds the headings: 5 plans need 6 rows,
    // and plan r goes to grid row r + 1.
    m_grid->prepare(int(m_table.rows.size()) + 1, columns, alignments, m_table.headings);
    int nameWidth = 0;
    for (const QStringList& row : m_table.rows)
        nameWidth = std::max(nameWidth, m_grid->fontMetrics().horizontalAdvance(row.value(0)));
    // The widest name plus 16 pixels of room, turned into twips: a name 100 pixels wide gives 116
    // * kTwipsPerPixel.
    m_grid->setColumnWidthTwips(0, (nameWidth + 16) * Grid::kTwipsPerPixel);
    for (int c = 1; c < columns; ++c)
        m_grid->setColumnWidthTwips(c, kFigureColumnTwips);
    m_grid->setHeadingHeight(kHeadingHeightTwips);
    // value(c) gives an empty string where a row has fewer cells than there are headings, so the
    // cell is blank and nothing is read out of range.
    for (int r = 0; r < m_table.rows.size(); ++r)
        for (int c = 0; c < columns; ++c)
            m_grid->setCell(r + 1, c, m_table.rows[r].value(c));
    m_grid->collapseSelection(1, 0);
    // The grid as high as its rows (and a scroll bar), the graph takes the rest.
    m_grid->setFixedHeight(m_grid->sizeHint().height()
                           + m_grid->horizontalScrollBar()->sizeHint().height());
    m_notes->setText(m_table.notes.join(u'\n'));
    m_notes->setVisible(!m_table.notes.isEmpty());
    m_chart->setChart(planBalanceChart(m_comparison, m_state.settings.CurrencySymbol));
}

void ComparePlans::refuse(const CalculatorMessage& message)
{
    // Once the message is dismissed the whole entry is selected, so the next key replaces it.
    m_interaction.message(this, message.title, message.text);
    m_years->setFocus();
    m_years->selectAll();
}

void ComparePlans::findExtra()
{
    const int chosen = m_plan->currentIndex();
    // currentIndex() is -1 when nothing is selected, which must not be used as an index.
    if (chosen < 0 || chosen >= m_plans.size())
        return;
    // Text that yields no number counts as 0 years; the result of solveDebtFree then decides what
    // the user is told.
    const Fixed years = leadingNumber(m_years->text()).value_or(Fixed());
    // Kept with the answer so that showExtraAsPlan builds on the plan that was solved, without
    // reading the combo box again.
    m_answerPlan = m_plans[chosen];
    {
        const BusyCursor busy;
        m_answer = solveDebtFree(m_form, m_answerPlan, years);
    }
    if (!m_answer.found()) {
        // Clears an earlier success first, so no old extra stands beside the refusal.
        m_extra->clear();
        m_showPlan->setEnabled(false);
        refuse(debtFreeMessage(m_answer, m_form.kind));
        return;
    }
    m_extra->setText(QStringLiteral("Extra each payment: ") + m_state.settings.CurrencySymbol
                     + formatNumber(m_answer.extra, u"####,,##0.00"));
    m_showPlan->setEnabled(true);
}

void ComparePlans::showExtraAsPlan()
{
    // The method is public and can be called without the button, so it checks for an answer
    // itself.
    if (!m_answer.found())
        return;
    PaymentPlan plan = m_answerPlan;
    // Only the extra and the name differ from the solved plan; everything else is copied from it.
    plan.extraPerPayment = m_answer.extra;
    plan.name = extraPlanName(m_answerPlan, m_answer.extra, m_state.settings.CurrencySymbol);
    // One plan with an extra at a time: a new answer takes the place of the last one.
    QList<PaymentPlan> plans = m_plans;
    // Only the local copy grows: with 4 plans in m_plans, each answer shown gives 5 rows, never 6.
    plans.append(plan);
    {
        const BusyCursor busy;
        m_comparison = comparePlans(m_form, plans, m_firstPaymentDate);
    }
    fill();
    // The answer is now in the grid, so the button waits for the next successful search.
    m_showPlan->setEnabled(false);
}

void ComparePlans::print()
{
    // The layout function runs only after a header is accepted, and it prints m_table as last
    // filled, with any added extra plan in it.
    printWithHeader(m_interaction, this, [this](const QString& header) {
        return planComparisonPrintout(m_state.settings, header, m_printInputs, m_table);
    });
}

void ComparePlans::closeEvent(QCloseEvent* event)
{
    // m_returnTo is a QPointer, so it is null rather than dangling if that window was destroyed in
    // the meantime.
    showAgain(m_returnTo);
    event->accept();
}

bool ComparePlans::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_years && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter searches at once and is consumed, so it does nothing further in the box.
            findExtra();
            return true;
        }
        const int code = typedKeyCode(*key);
        // A result of 0 means the key was refused, so it is swallowed; other keys reach the box
        // unchanged. The validator still has its say there: after 1.5 a second period does not get
        // in.
        if (code != 0 && NumericKeyFilter(code, m_interaction) == 0)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tv
