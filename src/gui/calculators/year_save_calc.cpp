/*
 * Takes an amount and a rate, works out what regular investments reach by the end of the year and
 * hands that figure to a callback. Typed text stays in m_typing until the box is left; figureLeft
 * then commits it to CalcInputs, the only place calculate reads the two figures from. calculate
 * keeps its result in m_yearAmount, which insertAmount passes on. Starting an edit clears the
 * result, so a figure from old inputs is not inserted. The state and the interaction are held by
 * reference and must outlive the dialog.
 */
#include "gui/calculators/year_save_calc.h"

#include "domain/calculators/savings_growth.h"
#include "domain/state/app_state.h"
#include "gui/ui/accessibility.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/captions.h"
#include "gui/ui/forced_colours.h"
#include "gui/ui/interaction.h"
#include "gui/ui/key_filters.h"
#include "gui/ui/window_button.h"

#include <QColor>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tv {

namespace {

QRadioButton* makeOption(const QString& name, const QString& caption, QWidget* parent)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

} // namespace

YearSaveCalc::YearSaveCalc(AppState& state, Interaction& interaction, Insert insert,
                           QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_interaction(interaction)
    , m_insert(std::move(insert))
{
    setWindowTitle(QStringLiteral("Investments made during each Year"));
    // Both figures start at 0, whatever the state held before the dialog was opened.
    m_state.calc.CalcInputs[SavingsInput::EachRate] = Fixed();
    m_state.calc.CalcInputs[SavingsInput::EachAmount] = Fixed();

    // The dialog is passed twice: as the handler that receives the box's events and as the parent
    // of its control.
    m_inDeposit = FigureBox::createPlain(QStringLiteral("inDeposit"), *this, this);
    m_inRate = FigureBox::createPlain(QStringLiteral("inRate"), *this, this);
    m_inDeposit->setWidthInCharacters(yearDepositForm().width);
    m_inRate->setWidthInCharacters(yearRateForm().width + 1);

    m_option1 = makeOption(QStringLiteral("Option1"), QStringLiteral("Monthly"), this);
    m_option2 = makeOption(QStringLiteral("Option2"), QStringLiteral("Quarterly"), this);
    m_option3 = makeOption(QStringLiteral("Option3"), QStringLiteral("Semiannually"), this);
    // Set before the options are connected further down, so it does not start a calculation while
    // the dialog is still being built.
    m_option1->setChecked(true);

    m_resultAnt = new QLabel(this);
    m_resultAnt->setObjectName(QStringLiteral("ResultAnt"));
    keepWrittenText(*m_resultAnt);
    m_resultAnt->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_resultAnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paintAsResult(*m_resultAnt, QColor(0, 255, 0));
    m_resultAnt->setFrameShape(QFrame::Panel);
    m_resultAnt->setFrameShadow(QFrame::Sunken);
    // Reserves room for one character more than the form's width, measured in zeros: a width of 10
    // would give 11. The font must be set first, because the measure uses it.
    m_resultAnt->setMinimumWidth(
        m_resultAnt->fontMetrics().horizontalAdvance(QString(yearDepositForm().width + 1, u'0')));

    m_yCalc = makeButton(QStringLiteral("YCalc"), QStringLiteral("&Calculate"), this);
    m_yInsert = makeButton(QStringLiteral("YInsert"), QStringLiteral("&Insert"), this);
    m_yExit = makeButton(QStringLiteral("YExit"), QStringLiteral("E&xit"), this);

    auto* boxes = new QGridLayout;
    const auto addRow = [this, boxes](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        // Gives assistive technology the caption without its padding spaces.
        nameControl(*control, caption.simplified());
        const int row = boxes->rowCount();
        boxes->addWidget(label, row, 0);
        boxes->addWidget(control, row, 1);
    };
    addRow(QStringLiteral(" Amount of each Investment"), m_inDeposit->control());
    addRow(QStringLiteral(" Annual Interest/Growth (%)"), m_inRate->control());

    auto* frame = new QGroupBox(QStringLiteral("      Invested"), this);
    auto* options = new QVBoxLayout(frame);
    // Adding the options to the frame's layout makes them children of the frame, and radio buttons
    // with the same parent exclude each other, so no button group is needed.
    for (QRadioButton* option : {m_option1, m_option2, m_option3})
        options->addWidget(option);
    boxes->addWidget(frame, boxes->rowCount(), 0, 1, 2);
    addRow(QStringLiteral(" Amount at end of Year"), m_resultAnt);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_yCalc, m_yInsert, m_yExit})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    setTabOrder(m_inDeposit->control(), m_inRate->control());
    setTabOrder(m_inRate->control(), m_option1);

    connect(m_yCalc, &QPushButton::clicked, this, &YearSaveCalc::calculate);
    connect(m_yInsert, &QPushButton::clicked, this, &YearSaveCalc::insertAmount);
    connect(m_yExit, &QPushButton::clicked, this, &YearSaveCalc::exitDialog);
    for (QRadioButton* option : {m_option1, m_option2, m_option3}) {
        // A click recalculates even on the option already chosen (the click has committed
        // the box that was being edited); the arrow keys choose through toggled.
        connect(option, &QRadioButton::clicked, this, &YearSaveCalc::calculate);
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                calculate();
        });
    }
    m_inDeposit->setFocus();
}

YearSaveCalc::~YearSaveCalc()
{
    // The controls are deleted by the QWidget destructor, after this class's members are gone.
    // Detaching here ends the link to the handler while it is still whole.
    for (FigureBox* box : {m_inDeposit, m_inRate})
        box->detach();
}

InvestmentFrequency YearSaveCalc::frequency() const
{
    if (m_option2->isChecked())
        return InvestmentFrequency::Quarterly;
    if (m_option3->isChecked())
        return InvestmentFrequency::Semiannually;
    // Monthly is the fallback, so a valid frequency is returned even if no option is checked.
    return InvestmentFrequency::Monthly;
}

void YearSaveCalc::calculate()
{
    // Cleared first, so both early returns below leave 0 for insertAmount and not the figure of an
    // earlier run.
    m_yearAmount = Fixed();
    const auto& inputs = m_state.calc.CalcInputs;
    const YearAmountResult result
        = yearAmount(inputs[SavingsInput::EachAmount], inputs[SavingsInput::EachRate], frequency());
    if (result.failure) {
        const NormalCursorWhileAsking normal;
        m_interaction.message(this, result.failure->title, result.failure->text);
        return;
    }
    // No failure and no amount is a third outcome: there is nothing to report and nothing to show.
    if (!result.YearAmount)
        return;
    m_yearAmount = *result.YearAmount;
    m_resultAnt->setText(
        displayText(yearDepositForm(), m_yearAmount, m_state.settings.CurrencySymbol));
}

void YearSaveCalc::insertAmount()
{
    // An empty callback is allowed and does nothing. The dialog stays open, and without a result
    // the amount handed over is 0.
    if (m_insert)
        m_insert(m_yearAmount);
}

void YearSaveCalc::exitDialog()
{
    // A box can lose the focus while the dialog closes. With m_typing reset, figureLeft returns at
    // its typed test, and these two zeros are not overwritten.
    m_state.calc.CalcInputs[SavingsInput::EachRate] = Fixed();
    m_state.calc.CalcInputs[SavingsInput::EachAmount] = Fixed();
    // Leaving commits nothing any more: the figures are gone with the dialog.
    m_typing.reset();
    // Called on the base class, so every way out, Escape included, ends with the Accepted code;
    // the caller cannot tell them apart by it.
    QDialog::accept();
}

void YearSaveCalc::reject()
{
    // Escape and the title bar leave as Exit does.
    exitDialog();
}

// ---- the two boxes

void YearSaveCalc::clearResult()
{
    // The amount Insert hands over is always the one shown: none once the figures change.
    m_resultAnt->clear();
    m_yearAmount = Fixed();
}

int YearSaveCalc::figureKeyTyped(FigureBox& box, int key)
{
    // Enter walks from the amount to the rate and then to Calculate. Moving the focus leaves the
    // box, which commits its figure, so it is stored before Calculate can be pressed. Returning 0
    // swallows the key.
    if (key == kKeyEnter) {
        if (&box == m_inDeposit)
            m_inRate->setFocus();
        else
            m_yCalc->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    // The filter may swallow or replace the key, so its answer, not the original key, goes on to
    // m_typing and back to the box.
    const int kept = NumericKeyFilter(key, m_interaction);
    const FigureTyping::Key typed = m_typing.keyTyped(kept, FigureKeys::Numeric, box.text());
    // The first key of an edit can replace the old figure: with 500 in the box, typing 7 empties
    // it and then lets the 7 through, giving 7 and not 5007.
    if (typed.emptyFirst) {
        box.setText(QString());
        clearResult();
    }
    return typed.passes ? kept : 0;
}

void YearSaveCalc::figureDeletePressed(FigureBox& box)
{
    // Delete changes the figure too: what is left is committed on leaving the box.
    if (!m_typing.isTyping())
        clearResult();
    m_typing.edited(box.text());
}

bool YearSaveCalc::figureEscapePressed(FigureBox& box)
{
    // A returned text means an edit was open: it goes back into the box, and true keeps Escape
    // from closing the dialog.
    const std::optional<QString> shown = m_typing.escaped();
    if (!shown)
        return false; // Escape leaves the dialog, as Exit does
    box.setText(*shown);
    return true;
}

// These boxes are given no sample figures, so a pick needs no action.
void YearSaveCalc::figurePicked(FigureBox&)
{
}

void YearSaveCalc::figureTextChanged(FigureBox&)
{
    // Keys have already started the edit; this catches text pasted with the mouse.
    if (!m_typing.isTyping()) {
        clearResult();
        m_typing.edited();
    }
}

void YearSaveCalc::figureLeft(FigureBox& box)
{
    // Passing through a box without typing ends here, so its figure and the result shown stay as
    // they are.
    const FigureTyping::Commit commit = m_typing.left(box.text());
    if (!commit.typed)
        return;
    const bool deposit = &box == m_inDeposit;
    // A reference into the state, so the assignment below is the commit itself.
    Fixed& stored
        = m_state.calc.CalcInputs[deposit ? SavingsInput::EachAmount : SavingsInput::EachRate];
    if (commit.figure) {
        stored = *commit.figure;
    } else {
        const NormalCursorWhileAsking normal;
        const CalculatorMessage failed = calculationFailedMessage();
        m_interaction.message(this, failed.title, failed.text);
    }
    // Shows the stored figure in its proper form, whether or not the text could be read. If 500
    // was stored and the new text gives no figure, the message appears and the box returns to 500.
    box.setText(displayText(deposit ? yearDepositForm() : yearRateForm(), stored,
                            m_state.settings.CurrencySymbol));
}

} // namespace tv
