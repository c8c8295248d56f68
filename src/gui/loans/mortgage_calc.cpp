/*
 * Runs the loan calculator window for both mortgages and personal loans, the mode being fixed when
 * the window is built. The controls and the shared state are gathered by formInputs(),
 * computeResult() passes them to calculateMortgage() and keeps the whole answer in m_result, and
 * resultWritten() then copies the figures into the labels. The printout and the graph read
 * m_result later instead of calculating again. Changing a list, the view, the dates or the
 * rounding box clears the results, so that what is shown belongs to the current choices. The
 * dialogs for dates, extra payments and days in the year work on the shared state, which the next
 * calculation picks up.
 */
#include "gui/loans/mortgage_calc.h"

#include "domain/loans/mortgage_printout.h"
#include "domain/state/app_state.h"
#include "gui/loans/compare_plans.h"
#include "gui/loans/mort_date_input.h"
#include "gui/loans/mort_irf_table.h"
#include "gui/loans/mort_pre_pay.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/captions.h"
#include "gui/ui/focus_leaving.h"
#include "gui/ui/forced_colours.h"
#include "gui/ui/grid.h"
#include "gui/ui/interaction.h"
#include "gui/ui/key_filters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tv {

namespace {
// These captions also serve as state: toggleDates() compares the button's text with kViewDates to
// learn which way to switch, so the button must not be given any other text.
const QString kViewDates = QStringLiteral("&View Payment dates");
const QString kViewNumbers = QStringLiteral("&View Payment No.");

QComboBox* selectionList(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    paintAsInput(*list);
    return list;
}
} // namespace

// m_captions is built from m_mode, so m_mode has to stay declared before it in the class. Controls
// are added from top to bottom, each taking the next free row of the input layout, so the order of
// the statements is the order on screen.
MortgageCalc::MortgageCalc(AppState& state, Interaction& interaction, QWidget* parent)
    : CalculatorForm(state, interaction, u'M', GraphSelector::Mortgage, parent)
    , m_mode(state.menu.MortgageMode)
    , m_captions(mortgageCaptions(m_mode))
{
    setObjectName(QStringLiteral("MortgageCalc"));
    setWindowTitle(m_captions.title);

    CalculatorInput principal
        = CalculatorInput::amount(QStringLiteral("InPrincipal"), m_captions.principalLabel,
                                  kMortgagePrincipal, m_captions.principal);
    principal.form = principalForm();
    principal.loadForm = m_captions.principalLoadForm;
    m_inPrincipal = addInput(principal);

    CalculatorInput rate = CalculatorInput::percent(QStringLiteral("InRate"), m_captions.rateLabel,
                                                    kMortgageRate, m_captions.rate, rateSamples());
    rate.form = rateForm();
    rate.loadForm = m_captions.rateLoadForm;
    m_inRate = addInput(rate);

    // The two modes keep the box's figure in different slots: years in kMortgageTerm, months in
    // kLoanMonths. The starting value is held in years, so a loan multiplies it by 12; 5 years
    // would start the box at 60.
    const bool loan = m_mode == MortgageMode::PersonalLoan;
    CalculatorInput term = CalculatorInput::years(
        QStringLiteral("InTerm"), m_captions.termLabel, loan ? kLoanMonths : kMortgageTerm,
        loan ? m_captions.termYears * Fixed::fromInt(12) : m_captions.termYears,
        m_captions.termSamples);
    term.yearsLimit = false; // the form's own limits: 40 years, 480 months
    term.form = DisplayForm::years(16);
    term.loadForm = DisplayForm::years(14);
    m_inTerm = addInput(term);
    // Called here because a virtual call made while the base class is being constructed cannot
    // reach this class's version. It needs m_captions, which is ready by now.
    startOwnValues();
    // Qt runs the filter installed last first, so installing it after addInput() puts this form's
    // handling of the term ahead of filters installed there.
    m_inTerm->control()->installEventFilter(this);
    // Picking a term from the list starts the additional payments afresh.
    connect(m_inTerm->list(), &QComboBox::activated, this,
            [this] { this->state().mortgage.clearAdditionalPayments(); });

    QGridLayout& inputs = inputLayout();
    const auto addList = [&](QComboBox* list, const QString& caption) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(list);
        list->setAccessibleName(caption.simplified());
        // Read once, before either widget is added: adding the label makes the row count grow, and
        // a second call would put the list one row below its caption.
        const int row = inputs.rowCount();
        inputs.addWidget(label, row, 0);
        inputs.addWidget(list, row, 1);
        list->installEventFilter(this);
        // Connected after selectionList() has put the items in. Adding the first item changes the
        // current index, and a reset at that moment would come before the result labels exist.
        connect(list, &QComboBox::currentIndexChanged, this, [this] { ResetResults(); });
    };
    m_comperiod = selectionList(QStringLiteral("Comperiod"), compoundingTexts(), this);
    addList(m_comperiod, QStringLiteral(" Interest compounding  periods per year."));
    m_freqPmt = selectionList(QStringLiteral("FreqPmt"), frequencyTexts(), this);
    addList(m_freqPmt, QStringLiteral(" Frequency and type    of each payment."));

    auto* view = new QGroupBox(this);
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    view->setObjectName(QStringLiteral("Frame1"));
    view->setAccessibleName(QStringLiteral("Show payments"));
    auto* viewLayout = new QHBoxLayout(view);
    m_option2 = new QRadioButton(QStringLiteral(" Annual "), view);
    m_option2->setObjectName(QStringLiteral("Option2"));
    m_option1 = new QRadioButton(QStringLiteral(" All "), view);
    m_option1->setObjectName(QStringLiteral("Option1"));
    viewLayout->addWidget(m_option2);
    viewLayout->addWidget(m_option1);
    m_option2->setChecked(true);
    // clicked comes from the user only, so the setChecked() above does not reach setView(); m_view
    // already starts as Annual to match the button checked there.
    connect(m_option2, &QRadioButton::clicked, this, [this] { setView(ScheduleView::Annual); });
    connect(m_option1, &QRadioButton::clicked, this, [this] { setView(ScheduleView::All); });
    inputs.addWidget(view, inputs.rowCount(), 0, 1, 2);

    const auto makeButton = [this](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(true);
        return button;
    };
    m_dateNumber = makeButton(QStringLiteral("MDateNumber"), kViewDates);
    m_addPrePay = makeButton(QStringLiteral("MAddPrePay"), QStringLiteral("&Additional Payments"));
    m_showIrf = makeButton(QStringLiteral("MShowIRF"), QStringLiteral("Days in year"));
    auto* options = new QHBoxLayout;
    options->addWidget(m_dateNumber);
    options->addWidget(m_addPrePay);
    options->addWidget(m_showIrf);
    m_comparePlans = makeButton(QStringLiteral("MComparePlans"), QStringLiteral("Co&mpare Plans"));
    options->addWidget(m_comparePlans);
    inputs.addLayout(options, inputs.rowCount(), 0, 1, 2);
    m_lenderRound = new QCheckBox(lenderRoundingCaption(), this);
    m_lenderRound->setObjectName(QStringLiteral("MLenderRound"));
    inputs.addWidget(m_lenderRound, inputs.rowCount(), 0, 1, 2);
    // The handler reads the two final payment pointers when the box is toggled, not now. They are
    // set further down, so nothing may toggle the box before the constructor has created them.
    connect(m_lenderRound, &QCheckBox::toggled, this, [this](bool on) {
        ResetResults();
        // The final payment differs from the others only when the lender rounds.
        m_finalPayment->setVisible(on);
        m_finalPaymentShownAs->setVisible(on);
    });
    connect(m_comparePlans, &QPushButton::clicked, this, &MortgageCalc::showComparePlans);
    connect(m_dateNumber, &QPushButton::clicked, this, &MortgageCalc::toggleDates);
    connect(m_addPrePay, &QPushButton::clicked, this, &MortgageCalc::showAdditionalPayments);
    connect(m_showIrf, &QPushButton::clicked, this, &MortgageCalc::showDaysInYear);

    // The first free row below the controls. The result rows are counted from it, first to first +
    // 7, with the notices at first + 8, so a new result row means renumbering those after it.
    const int first = inputs.rowCount();
    m_inDays
        = addResultLabel(QStringLiteral("InDays"), QStringLiteral(" Days     in year."), first);
    m_periodicR = addResultLabel(QStringLiteral("PeriodicR"),
                                 QStringLiteral(" Interest rate   factor."), first + 1);
    m_numPmtsYear = addResultLabel(QStringLiteral("NumPmtsYear"),
                                   QStringLiteral(" No. of payments  each year."), first + 2);
    m_inMonthPi = addResultLabel(QStringLiteral("InMonthPI"),
                                 QStringLiteral(" Principal+Interest   payment."), first + 3);
    m_endMortYear
        = addResultLabel(QStringLiteral("EndMortYear"), m_captions.finalPaymentLabel, first + 4);
    m_allPayments
        = addResultLabel(QStringLiteral("AllPayments"), m_captions.totalPaidLabel, first + 5);
    m_totSavd = addResultLabel(QStringLiteral("TotSavd"),
                               QStringLiteral(" Total interest      savings."), first + 6);
    m_finalPayment
        = addResultLabel(QStringLiteral("FinalPayment"), finalPaymentCaption(), first + 7);
    // addResultLabel() returns only the value label, so the caption is fetched from column 0 of
    // the same row. The offset here must stay the same as in the call above, or the rounding box
    // would show and hide another row's caption.
    m_finalPaymentShownAs
        = qobject_cast<QLabel*>(inputLayout().itemAtPosition(first + 7, 0)->widget());
    // The rounding box starts unchecked and sends no signal for that, so the pair is hidden by
    // hand to agree with it.
    m_finalPayment->setVisible(false);
    m_finalPaymentShownAs->setVisible(false);
    m_notices = new QLabel(this);
    m_notices->setObjectName(QStringLiteral("MNotices"));
    m_notices->setWordWrap(true);
    m_notices->setAccessibleName(QStringLiteral("Notes on the result"));
    keepWrittenText(*m_notices);
    // Room for two notes from the start, so a result with notes does not move the layout.
    m_notices->setMinimumHeight(2 * m_notices->fontMetrics().lineSpacing());
    inputLayout().addWidget(m_notices, first + 8, 0, 1, 2);

    // The chain covers the figure boxes only. From the term, eventFilter() carries Enter on to the
    // compounding list, then the frequency list, then the Calculate button.
    setEnterChain({m_inPrincipal, m_inRate, m_inTerm});
    setHelpScrollBar(true);
    SetUpGrid({kMortgageGridColumns, mortgageGridWidenTwips(), mortgageGridHeadings(m_mode),
               kMortgageGridRowsAtLoad});

    // Show Graph and To Printer do the form's own part around the shared one.
    disconnect(&graphsButton(), &QPushButton::clicked, this, nullptr);
    disconnect(&printerButton(), &QPushButton::clicked, this, nullptr);
    // The disconnects above drop the connections from these two buttons to this form. With them
    // still in place a click would run the shared command as well as the one connected here.
    connect(&graphsButton(), &QPushButton::clicked, this, &MortgageCalc::showGraph);
    connect(&printerButton(), &QPushButton::clicked, this, &MortgageCalc::toPrinter);
    printerButton().setText(QStringLiteral(" To &Printer"));
}

MortgageCalc::~MortgageCalc() = default;

void MortgageCalc::startOwnValues()
{
    // A new form starts from 365 days and no additional payments, and the term in years also
    // where the box takes months.
    state().mortgage.DaysInYearChoice = MortgageOptions::kDefaultDaysInYear;
    state().mortgage.clearAdditionalPayments();
    // This slot is kept in years in both modes. termYears() falls back on it when the months
    // cannot be converted, so it needs a usable value before the first calculation.
    state().calc.CalcInputs[kMortgageTerm] = m_captions.termYears;
}

// Puts the caption in column 0 and an empty sunken box in column 1 of the row, and returns the box
// for resultWritten() to fill. Both widgets are children of the form, which deletes them.
QLabel* MortgageCalc::addResultLabel(const QString& name, const QString& caption, int row)
{
    auto* label = new QLabel(caption, this);
    auto* value = new QLabel(this);
    value->setObjectName(name);
    keepWrittenText(*value);
    value->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    paintAsResult(*value);
    // Room for 15 digits even while the box is empty, so the column does not start out narrow and
    // widen when figures arrive.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QString(15, u'0')));
    // The captions hold runs of spaces for their layout. simplified() trims the ends and reduces
    // each run to one space: " Days     in year." becomes "Days in year." for a screen reader.
    value->setAccessibleName(caption.simplified());
    label->setBuddy(value);
    inputLayout().addWidget(label, row, 0);
    inputLayout().addWidget(value, row, 1);
    return value;
}

// Gives the term in years in either mode. A loan's months are divided by 12 and then rounded half
// to even, so 480 months give 40 and 90 months give 7.5 before rounding. If the quotient does not
// fit a Fixed, the years last stored in kMortgageTerm are returned instead of letting the
// exception out.
Fixed MortgageCalc::termYears() const
{
    const CalculatorValues& calc = state().calc;
    if (m_mode == MortgageMode::Mortgage)
        return calc.CalcInputs[kMortgageTerm];
    try {
        return roundHalfEven(calc.CalcInputs[kLoanMonths].toDouble() / 12.0);
    } catch (const FixedOverflow&) {
        return calc.CalcInputs[kMortgageTerm];
    }
}

QString MortgageCalc::helpText() const
{
    return mortgageHelpText(m_mode);
}

// The one place where the controls and the shared state are put together for a calculation.
// Calculate and Compare Plans both use it, so the two work from the same loan. The first payment
// date is filled in even when dates are off; showDates tells whether they are wanted.
MortgageFormInputs MortgageCalc::formInputs() const
{
    const AppState& s = state();
    MortgageFormInputs in;
    in.kind = m_mode;
    in.principal = s.calc.CalcInputs[kMortgagePrincipal];
    in.rate = s.calc.CalcInputs[kMortgageRate];
    in.termYears = termYears();
    in.compoundingIndex = m_comperiod->currentIndex();
    in.frequencyIndex = m_freqPmt->currentIndex();
    in.daysInYearChoice = s.mortgage.DaysInYearChoice;
    in.options = s.mortgage;
    in.view = m_view;
    in.showDates = m_showDates;
    in.firstPaymentDate = s.menu.FirstPaymentDate;
    in.currencySymbol = currencySymbol();
    in.lenderRounding = m_lenderRound->isChecked();
    return in;
}

CalculatorResult MortgageCalc::computeResult() const
{
    // The method is const, yet it has to keep the labels, notices and heading for later, which is
    // why m_result is mutable. Only the shared part goes back to the caller.
    m_result = calculateMortgage(formInputs(), state().dates);
    return m_result.calc;
}

void MortgageCalc::resultWritten(const CalculatorResult& result)
{
    // Done before the status is looked at, so the stored term in years follows the box even when
    // the calculation did not succeed.
    state().calc.CalcInputs[kMortgageTerm] = termYears();
    if (result.status != CalculationOutcome::Status::Done)
        return;
    // Replaces the heading set up with the grid, because the heading of the first column comes
    // with each result.
    grid().setCell(0, 0, m_result.firstColumnHeading);
    const MortgageLabels& l = m_result.labels;
    m_inDays->setText(l.InDays);
    m_periodicR->setText(l.PeriodicR);
    m_numPmtsYear->setText(l.NumPmtsYear);
    m_inMonthPi->setText(l.InMonthPI);
    m_endMortYear->setText(l.EndMortYear);
    m_allPayments->setText(l.AllPayments);
    m_totSavd->setText(l.TotSavd);
    m_finalPayment->setText(l.FinalPayment);
    // One note to a line. Without notes the joined text is empty, which also removes those of the
    // previous result.
    m_notices->setText(m_result.notices.join(u'\n'));
}

// Empties this form's own labels. m_result keeps its old contents, so it cannot tell whether there
// is a result; showGraph() and toPrinter() test ResultCount for that.
void MortgageCalc::resultsReset()
{
    for (QLabel* label : {m_inDays, m_periodicR, m_numPmtsYear, m_inMonthPi, m_endMortYear,
                          m_allPayments, m_totSavd, m_finalPayment, m_notices})
        label->clear();
}

void MortgageCalc::setView(ScheduleView view)
{
    m_view = view;
    ResetResults();
}

void MortgageCalc::toggleDates()
{
    ResetResults();
    // The caption names what a click will do, so kViewDates means that payment numbers are showing
    // now. m_showDates is set before the dialog opens and the dialog's outcome is not examined, so
    // dates stay on however it is closed.
    if (m_dateNumber->text() == kViewDates) {
        m_dateNumber->setText(kViewNumbers);
        m_showDates = true;
        MortDateInput dialog(state().menu.FirstPaymentDate, state().dates, interaction(), this);
        interaction().runModal(dialog);
    } else {
        m_dateNumber->setText(kViewDates);
        m_showDates = false;
    }
}

void MortgageCalc::showAdditionalPayments()
{
    ResetResults();
    const Fixed years = termYears();
    // Stores the term as it stands now, since the user may have changed it after the last
    // calculation. The dialog works directly on state().mortgage, so nothing has to be copied back
    // when it closes.
    state().calc.CalcInputs[kMortgageTerm] = years;
    MortPrePay dialog(state().mortgage, additionalPaymentYears(years), interaction(), this);
    interaction().runModal(dialog);
}

void MortgageCalc::showDaysInYear()
{
    MortIrfTable dialog(state().mortgage, this);
    interaction().runModal(dialog);
}

void MortgageCalc::showGraph()
{
    if (state().calc.ResultCount == 0) {
        showMessage(noGraphDataMessage());
        return;
    }
    // Set before the source is taken from the same state. The mortgage part is then added from
    // m_result, which the shared state does not hold.
    state().calc.GraphSelector = GraphSelector::Mortgage;
    GraphSource source = graphSourceFrom(state());
    source.mortgage = mortgageGraphInput(m_result, state().calc.CalcInputs[kMortgagePrincipal]);
    // Only one graph window is kept. The QPointer turns null by itself when the window is
    // destroyed, so a graph the user has already closed is skipped here.
    if (m_graphWindow)
        m_graphWindow->close();
    m_graphWindow = new GraphsAll(std::move(source), interaction(), this, this);
    m_graphWindow->show();
    hide();
}

// Needs no earlier Calculate, because the inputs are read straight from the form. The new window
// is asked for ok() before the previous comparison is closed, so a failure leaves that one and
// this form as they were.
void MortgageCalc::showComparePlans()
{
    const MortgageFormInputs in = formInputs();
    PlanPrintInputs print;
    print.kind = m_mode;
    print.principal = in.principal;
    print.rate = in.rate;
    print.termText = m_inTerm->text();
    print.compoundingText = m_comperiod->currentText();
    print.daysInYear = daysInYear(in.daysInYearChoice).caption;
    // The final payment dates only once the user has given a first payment date.
    const std::optional<QDate> first
        = m_showDates ? std::optional<QDate>(in.firstPaymentDate) : std::nullopt;
    auto* window = new ComparePlans(in, first, print, state(), interaction(), this, this);
    if (!window->ok()) {
        // The message is copied out first, since the window that supplied it is deleted before the
        // message is shown.
        const CalculatorMessage message = window->message();
        delete window;
        showMessage(message);
        return;
    }
    if (m_compareWindow)
        m_compareWindow->close();
    m_compareWindow = window;
    window->show();
    hide();
}

void MortgageCalc::toPrinter()
{
    if (state().calc.ResultCount == 0) {
        showMessage({QStringLiteral("Help"), QStringLiteral(" No data to Print. Calculate.")});
        return;
    }
    CalculatorForm::toPrinter();
}

void MortgageCalc::printBody(PrintJob& job)
{
    // The description of the loan is read from the controls now, while the figures come from the
    // last calculation. A new control that affects the loan must therefore call ResetResults()
    // when it changes, as the lists and the rounding box do, or the page could describe a
    // different loan from the one in its table.
    MortgagePrintInputs in;
    in.kind = m_mode;
    in.principal = state().calc.CalcInputs[kMortgagePrincipal];
    in.rate = state().calc.CalcInputs[kMortgageRate];
    in.termText = m_inTerm->text();
    in.compoundingText = m_comperiod->currentText();
    in.frequencyText = m_freqPmt->currentText();
    in.view = m_view;
    in.showDates = m_showDates;
    in.lenderRounding = m_lenderRound->isChecked();
    printMortgageBody(job, in, m_result, currencySymbol(), state().dates);
}

// Closes the windows opened from this form, then drops the extra payments and the kept result
// before the base class releases its own values.
void MortgageCalc::releaseValues()
{
    if (m_graphWindow)
        m_graphWindow->close();
    if (m_compareWindow)
        m_compareWindow->close();
    state().mortgage.clearAdditionalPayments();
    m_result = {};
    CalculatorForm::releaseValues();
}

// Any entry that brings a limit message is replaced by the longest term, 40 years or the same term
// in months, 40 * 12 = 480. The message is shown first, while the box still holds what the user
// typed.
void MortgageCalc::checkTermLimit(FigureBox& box)
{
    const TermEntry entry = termOnLeaving(m_mode, box.text());
    if (!entry.limitMessage)
        return;
    showMessage(*entry.limitMessage);
    box.setText(m_mode == MortgageMode::Mortgage ? QStringLiteral("40") : QStringLiteral("480"));
}

// Returning true swallows an event; false lets it go on to the remaining filters and the control
// itself. The term box and the key presses of the two lists are settled here, and everything else
// goes to the base class.
bool MortgageCalc::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_inTerm->control()) {
        // Before the shared handling of the box: the term's own limit, and Enter moving on
        // to the compounding list.
        if (event->type() == QEvent::FocusOut) {
            // Qt also sends FocusOut when a popup opens or another window becomes active, so the
            // limit is checked only when focusReallyLeft() confirms that the user has moved on.
            if (focusReallyLeft(*event))
                checkTermLimit(*m_inTerm);
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Qt reports the main Enter key as Key_Return and the one on the number pad as
            // Key_Enter, so both are tested.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_comperiod->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }
    if ((watched == m_comperiod || watched == m_freqPmt) && event->type() == QEvent::KeyPress) {
        // Selection only: Enter moves on; a typed character is refused and clears the
        // results. Arrow keys and the keys that open the list choose as usual.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == m_comperiod)
                m_freqPmt->setFocus(Qt::TabFocusReason);
            else
                calcButton().setFocus(Qt::TabFocusReason);
            return true;
        }
        // A combo box normally jumps to an item starting with the typed letter. Swallowing the key
        // prevents that, so typing cannot change the choice unnoticed.
        if (typedKeyCode(*key) != 0) {
            interaction().beep();
            ResetResults();
            return true;
        }
        return false;
    }
    return CalculatorForm::eventFilter(watched, event);
}

} // namespace tv
