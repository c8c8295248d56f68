/*
 * Builds and runs the form the calculators share: a column of input boxes, a results grid, a help
 * text in the same place and a row of command buttons. A figure travels from the typed text
 * through m_typing into the shared CalcInputs, and a box is redrawn from that stored value.
 * Calculate works from the stored figures, puts rows in the grid and the growth table, and sets
 * ResultCount, which Show Graph and To Printer test before doing anything. Any change to a figure
 * empties the results again through ResetResults. Closing the form releases the shared values, so
 * they serve one open calculator at a time.
 */
#include "gui/calculators/calculator_form.h"

#include "domain/calculators/calculator_input_edit.h"
#include "domain/common/number_format.h"
#include "domain/print/print_job.h"
#include "domain/reports/graph_data.h"
#include "domain/state/app_state.h"
#include "gui/dialogs/printer_header_input.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/accessibility.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/edit_command.h"
#include "gui/ui/forced_colours.h"
#include "gui/ui/grid.h"
#include "gui/ui/help_box_keys.h"
#include "gui/ui/interaction.h"
#include "gui/ui/key_filters.h"
#include "gui/ui/shared_key_behaviour.h"
#include "gui/ui/undo_history.h"
#include "gui/ui/window_button.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace tv {

namespace {
const QString kQuickHelp = QStringLiteral("Quick &Help");
const QString kCloseHelp = QStringLiteral("Close &Help");
constexpr int kHeadingHeightTwips = 560;
constexpr int kLabelCharacters = 24;

// Help texts with carriage returns are brought to the plain line feeds that a text box takes as
// line ends.
QString withLineFeeds(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// The fields go by position: the empty optional is loadForm, so the figure opens in its usual
// form, and the closing false is yearsLimit.
CalculatorInput CalculatorInput::amount(const QString& name, const QString& label, int index,
                                        Fixed initial, const QStringList& samples)
{
    return {name,         label,   index,         initial, DisplayForm::amount(),
            std::nullopt, samples, Keys::Numeric, false};
}

CalculatorInput CalculatorInput::percent(const QString& name, const QString& label, int index,
                                         Fixed initial, const QStringList& samples)
{
    return {name,         label,   index,         initial, DisplayForm::percent(),
            std::nullopt, samples, Keys::Numeric, false};
}

// The only one of the three kinds that sets yearsLimit: figureLeft then checks the text against
// the limit and calculationYears reads this input. It also takes whole numbers only.
CalculatorInput CalculatorInput::years(const QString& name, const QString& label, int index,
                                       Fixed initial, const QStringList& samples)
{
    return {name,         label,   index,         initial, DisplayForm::years(),
            std::nullopt, samples, Keys::Integer, true};
}

// Makes everything except the input boxes, which addInput puts into the empty m_inputLayout
// afterwards. The history has to exist before m_undo, which is given its stack.
CalculatorForm::CalculatorForm(AppState& state, Interaction& interaction, QChar prefix,
                               GraphSelector graphSelector, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_interaction(interaction)
    , m_graphSelector(graphSelector)
    , m_history(new UndoHistory({}, this))
    , m_undo(new UndoControls(*this, m_history->stack()))
{
    // The window starts with empty shared values: nothing calculated, nothing to graph.
    m_state.calc.release();

    // The prefix starts the object name of each control. With prefix X the Calculate button is
    // XCalc, and addClearListButton gets the X back by cutting off those last four letters.
    const QString p(prefix);
    m_inputLayout = new QGridLayout;
    m_grid = new Grid(interaction, this);
    m_grid->setObjectName(p + QStringLiteral("Grid"));
    m_textBox = new QPlainTextEdit(this);
    m_textBox->setObjectName(p + QStringLiteral("TextBox"));
    m_textBox->setReadOnly(true);
    // Must follow setReadOnly, which sets interaction flags of its own. The keyboard flag lets the
    // help be read and selected without a mouse.
    m_textBox->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textBox->setAccessibleName(QStringLiteral("Quick Help"));
    paintAsHelp(*m_textBox);

    m_calc = makeButton(p + QStringLiteral("Calc"), QStringLiteral("&Calculate"), this);
    m_help = makeButton(p + QStringLiteral("Help"), kQuickHelp, this);
    m_graphs = makeButton(p + QStringLiteral("Graphs"), QStringLiteral("&Show Graph"), this);
    m_printer = makeButton(p + QStringLiteral("Printer"), QStringLiteral("To &Printer"), this);
    m_exit = makeButton(p + QStringLiteral("Exit"), QStringLiteral("E&xit to Menu"), this);

    // The help box takes exactly the grid's place; only one of them is ever shown.
    auto* results = new QWidget(this);
    m_resultStack = new QStackedLayout(results);
    m_resultStack->setContentsMargins(0, 0, 0, 0);
    m_resultStack->addWidget(m_grid);
    m_resultStack->addWidget(m_textBox);
    // The stack and m_helpShown have to agree; after this line showHelpBox is the one place that
    // changes either.
    m_resultStack->setCurrentWidget(m_grid);

    auto* inputs = new QVBoxLayout;
    inputs->addLayout(m_inputLayout);
    inputs->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(inputs, 0);
    top->addWidget(results, 1);
    m_buttonRow = new QHBoxLayout;
    for (QPushButton* button : {m_calc, m_help, m_graphs, m_printer, m_exit})
        m_buttonRow->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(m_buttonRow);

    // Enter in the help goes back to the first box.
    refuseTypingInHelpBox(*m_textBox, interaction, TypedKeys::Any, [this] {
        if (!m_enterChain.isEmpty())
            m_enterChain.first()->setFocus();
    });

    connect(m_calc, &QPushButton::clicked, this, &CalculatorForm::calculate);
    addCommandKey(*m_help, QKeySequence::HelpContents);
    addCommandKey(*m_printer, QKeySequence::Print);
    connect(m_help, &QPushButton::clicked, this, &CalculatorForm::toggleHelp);
    connect(m_graphs, &QPushButton::clicked, this, &CalculatorForm::showGraph);
    connect(m_printer, &QPushButton::clicked, this, &CalculatorForm::toPrinter);
    connect(m_exit, &QPushButton::clicked, this, &CalculatorForm::exitToMenu);
}

CalculatorForm::~CalculatorForm()
{
    // The boxes call back into this form, and Qt deletes child widgets only after this class's own
    // members are gone. They are detached here, while those members still exist.
    for (FigureBox* box : m_boxes)
        box->detach();
}

// Makes the box and its label, enters it in the lists the other methods search, and shows its
// opening figure. An input with samples gets a box with a list, one without gets a plain box.
FigureBox* CalculatorForm::addInput(const CalculatorInput& input)
{
    FigureBox* box = input.samples.isEmpty()
        ? FigureBox::createPlain(input.name, *this, this)
        : FigureBox::createList(input.name, input.samples, *this, this);
    auto* label = new QLabel(input.label, this);
    label->setWordWrap(true);
    // A label shows its caption on the lines it breaks into beside its box (ui/captions.h),
    // in a column at least kLabelCharacters wide.
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * kLabelCharacters);
    label->setBuddy(box->control());
    nameControl(*box->control(), input.label.simplified());
    // An empty QGridLayout already reports one row, so the first input lands in row 1, the next in
    // row 2, and row 0 stays empty.
    const int row = m_inputLayout->rowCount();
    m_inputLayout->addWidget(label, row, 0);
    m_inputLayout->addWidget(box->control(), row, 1);

    // A percent needs one character more than its form's width, for the sign: a width of 8 gives
    // 9. The box takes the wider of its usual form and its opening form, so neither is cut off.
    const auto characters = [](const DisplayForm& form) {
        return form.width + (form.kind == FigureKind::Percent ? 1 : 0);
    };
    box->setWidthInCharacters(
        std::max(characters(input.form), input.loadForm ? characters(*input.loadForm) : 0));
    // The entry has to be in m_entries before startFigure runs, because showFigure looks the box
    // up there and does nothing for a box it doesn't find.
    m_entries.append({box, input});
    m_boxes.append(box);
    m_undo->passKeysThrough(*box->control());
    // The window opens ready for its first figure (not on the grid, which comes first in the
    // focus chain only because it was made first).
    if (m_boxes.size() == 1)
        box->control()->setFocus();
    // Enter follows the order in which the inputs were added unless setEnterChain replaces it. An
    // input added after that call still goes on the end.
    m_enterChain.append(box);
    startFigure(m_entries.back());
    return box;
}

// Stores the opening value directly, so it makes no undo step. The loadForm, where there is one,
// is used for this showing only; later redraws use the input's form.
void CalculatorForm::startFigure(const Box& entry)
{
    const CalculatorInput& input = entry.input;
    m_state.calc.CalcInputs.at(std::size_t(input.index)) = input.initial;
    showFigure(*entry.box, input.loadForm ? input.loadForm : input.form);
}

// Gives a form built earlier the shared values a new one would have, since they may have changed
// in the meantime. The release comes first because it would otherwise wipe the figures startFigure
// stores, and the derived form's own values come last.
void CalculatorForm::openAfresh()
{
    m_state.calc.release();
    for (const Box& entry : m_entries)
        startFigure(entry);
    startOwnValues();
}

// The last box of the chain leads to Calculate, and the first is where focus returns after Enter
// in the help or after the list is cleared.
void CalculatorForm::setEnterChain(const QList<FigureBox*>& chain)
{
    m_enterChain = chain;
}

// The window title must be set before this call, since the grid takes its accessible name from it
// at the end.
void CalculatorForm::SetUpGrid(const CalculatorGridSetup& setup)
{
    QList<Qt::Alignment> alignments;
    for (int c = 0; c < setup.columns; ++c)
        alignments.append(c == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
    m_grid->prepare(setup.rows, setup.columns, alignments, setup.headings);
    for (int c = 0; c < setup.columns; ++c) {
        // widenTwips may be shorter than the number of columns; the columns it doesn't reach keep
        // the default width.
        const int widen = c < setup.widenTwips.size() ? setup.widenTwips[c] : 0;
        m_grid->setColumnWidthTwips(c, Grid::kDefaultColumnWidthTwips + widen);
    }
    m_grid->setHeadingHeight(kHeadingHeightTwips);
    m_grid->collapseSelection(1, 0);
    // The table is read by the title of the calculation it shows.
    m_grid->setAccessibleName(windowTitle());
}

void CalculatorForm::setHelpScrollBar(bool shown)
{
    m_textBox->setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

FigureBox* CalculatorForm::inputBox(const QString& name) const
{
    for (FigureBox* box : m_boxes) {
        if (box->name() == name)
            return box;
    }
    return nullptr;
}

// Null for a box that did not come from addInput; callers have to test for it.
const CalculatorForm::Box* CalculatorForm::boxEntry(const FigureBox& box) const
{
    for (const Box& entry : m_entries) {
        if (entry.box == &box)
            return &entry;
    }
    return nullptr;
}

FigureBox* CalculatorForm::boxOfInput(int index) const
{
    for (const Box& entry : m_entries) {
        if (entry.input.index == index)
            return entry.box;
    }
    return nullptr;
}

QString CalculatorForm::currencySymbol() const
{
    return m_state.settings.CurrencySymbol;
}

void CalculatorForm::showMessage(const CalculatorMessage& message)
{
    m_interaction.message(this, message.title, message.text);
}

// Changes neither the text on show nor the width of the box: the new form appears at the next
// showFigure. A loadForm stays as it was, so openAfresh still uses it.
void CalculatorForm::setDisplayForm(FigureBox& box, const DisplayForm& form)
{
    for (Box& entry : m_entries) {
        if (entry.box == &box)
            entry.input.form = form;
    }
}

// Draws from the stored value, so text typed but not yet committed is overwritten. A form passed
// in counts for this one call.
void CalculatorForm::showFigure(FigureBox& box, std::optional<DisplayForm> form)
{
    const Box* entry = boxEntry(box);
    if (!entry)
        return;
    const Fixed value = m_state.calc.CalcInputs.at(std::size_t(entry->input.index));
    box.setText(displayText(form ? *form : entry->input.form, value, currencySymbol()));
}

// ---- the input box life cycle

int CalculatorForm::figureKeyTyped(FigureBox& box, int key)
{
    // The return value is the key the box should take, and 0 means none. Enter is used up here to
    // move the focus on.
    if (key == kKeyEnter) {
        moveFocusOn(box);
        return 0;
    }
    const Box* entry = boxEntry(box);
    const CalculatorInput::Keys keys = entry ? entry->input.keys : CalculatorInput::Keys::Numeric;
    // The text is handed to m_typing before the box is emptied, so that Escape can bring it back.
    // Typing a minus over 125 therefore leaves just the minus, wherever the cursor stood.
    if (keys == CalculatorInput::Keys::SignedNumeric && key == '-') {
        // A minus sign can only stand first.
        m_typing.edited(box.text());
        box.setText(QString());
        ResetResults();
        return key;
    }
    const bool integer = keys == CalculatorInput::Keys::Integer;
    const int kept
        = integer ? IntegerKeyFilter(key, m_interaction) : NumericKeyFilter(key, m_interaction);
    // The first key kept replaces the whole figure; a refused key leaves the box as it was.
    const FigureTyping::Key typed
        = m_typing.keyTyped(kept, integer ? FigureKeys::Integer : FigureKeys::Numeric, box.text());
    if (typed.emptyFirst) {
        box.setText(QString());
        ResetResults();
    }
    return typed.passes ? kept : 0;
}

bool CalculatorForm::figureEscapePressed(FigureBox& box)
{
    // No value means there is no typing to take back, and false reports that Escape was not used
    // here.
    const std::optional<QString> shown = m_typing.escaped();
    if (!shown)
        return false;
    box.setText(*shown);
    return true;
}

void CalculatorForm::figureDeletePressed(FigureBox& box)
{
    // As with a key, the old text goes to m_typing before it is cleared.
    m_typing.edited(box.text());
    if (m_deleteEmptiesBox)
        box.setText(QString());
    ResetResults();
}

void CalculatorForm::figurePicked(FigureBox&)
{
    // Besides emptying the results, this marks the box as edited, which is what makes figureLeft
    // commit the picked sample.
    ResetResults();
}

void CalculatorForm::figureTextChanged(FigureBox&)
{
    // Keys have already reset the results; this catches text pasted with the mouse.
    if (!m_typing.isTyping())
        ResetResults();
}

// Commits the box's text as focus leaves it: limit check, reading, storing, redrawing, then the
// undo step. While the window closes nothing is committed and no message appears.
void CalculatorForm::figureLeft(FigureBox& box)
{
    const Box* entry = boxEntry(box);
    if (!entry || m_closing)
        return;
    if (entry->input.yearsLimit && yearsTextAboveLimit(box.text())) {
        showMessage(yearsLimitOnLeavingMessage());
        // Replaced before left() reads the text, so after typing 60 and seeing the message, the
        // user has 50 stored and not 60.
        box.setText(QStringLiteral("50"));
    }
    const FigureTyping::Commit commit = m_typing.left(box.text());
    if (!commit.typed)
        return;
    Fixed& stored = m_state.calc.CalcInputs.at(std::size_t(entry->input.index));
    // A copy is needed because stored is a reference into CalcInputs and changes below. Typing 500
    // over a stored 500 leaves both equal, and no undo step is made.
    const Fixed before = stored;
    if (commit.figure)
        stored = *commit.figure;
    else
        // Too many digits to store: the box goes back to the figure it held.
        showMessage(calculationFailedMessage());
    showFigure(box);
    if (stored != before)
        keepCommit({entry->input.index, before, stored, entry->input.label});
}

// Called once the new value is stored. The edit carries the input's index and not its box, so
// showUndone finds the box through boxOfInput.
void CalculatorForm::keepCommit(const CalculatorInputEdit& edit)
{
    m_history->push(std::make_unique<EditCommand<CalculatorInputEdit>>(
        edit, edit.text(),
        [this](const CalculatorInputEdit& e, bool undoing) { showUndone(e, undoing); }));
}

void CalculatorForm::showUndone(const CalculatorInputEdit& edit, bool undoing)
{
    if (undoing)
        edit.undo(m_state.calc.CalcInputs);
    else
        edit.redo(m_state.calc.CalcInputs);
    if (FigureBox* box = boxOfInput(edit.index))
        showFigure(*box);
    // As a typed change: the results are stale. The box shows what is stored, so leaving it
    // commits nothing, unless another box was being typed in.
    const bool typing = m_typing.isTyping();
    // ResetResults marks the form as being typed in, which is why isTyping is read before it and
    // the mark is removed only if there was none.
    ResetResults();
    if (!typing)
        m_typing.reset();
}

void CalculatorForm::moveFocusOn(FigureBox& box)
{
    // A box outside the chain gives -1 and goes to Calculate, as does the last one: in a chain of
    // three, position 2 has no successor because 3 is not below 3.
    const qsizetype at = m_enterChain.indexOf(&box);
    if (at >= 0 && at + 1 < m_enterChain.size())
        m_enterChain[at + 1]->setFocus();
    else
        m_calc->setFocus(Qt::OtherFocusReason);
}

// ---- results and help

void CalculatorForm::ResetResults()
{
    // Comes before the test for the help, so an edit is noted even while the help is open.
    m_typing.edited();
    // The help stays until it is closed; the results behind it are already empty.
    if (m_helpShown)
        return;
    m_textBox->clear();
    if (!keepsResultRows())
        m_grid->clearDataCells();
    // Set to zero even where the rows stay, so that kept rows alone do not count as a result to
    // graph or print.
    m_state.calc.ResultCount = 0;
    resultsReset();
}

void CalculatorForm::showHelpBox(bool shown)
{
    // Set before updateClearList, which reads it to decide whether the button is enabled.
    m_helpShown = shown;
    m_help->setText(shown ? kCloseHelp : kQuickHelp);
    m_graphs->setEnabled(!shown);
    m_printer->setEnabled(!shown);
    updateClearList();
    m_resultStack->setCurrentWidget(shown ? static_cast<QWidget*>(m_textBox) : m_grid);
}

void CalculatorForm::closeHelp()
{
    // The help must be marked closed first, because ResetResults returns early while it is shown
    // and would leave its text in the box.
    showHelpBox(false);
    ResetResults();
    // Closing the help changed no figure: leaving a box commits nothing.
    m_typing.reset();
}

void CalculatorForm::toggleHelp()
{
    if (m_helpShown) {
        closeHelp();
        return;
    }
    showHelpBox(true);
    // Filled at each opening, since ResetResults clears the text box.
    m_textBox->setPlainText(withLineFeeds(helpText()));
    m_textBox->setFocus(Qt::OtherFocusReason);
}

// ---- Calculate

int CalculatorForm::calculationYears() const
{
    // The first input with a years limit decides, read from its stored value and not from the box.
    // A form without one gets 0.
    for (const Box& entry : m_entries) {
        if (entry.input.yearsLimit)
            return wholeYears(m_state.calc.CalcInputs.at(std::size_t(entry.input.index)));
    }
    return 0;
}

void CalculatorForm::calculate()
{
    if (m_helpShown)
        closeHelp();
    else
        ResetResults();
    m_state.calc.ResultCount = 0;
    // Removes the edited mark that ResetResults has just set, so that leaving a box afterwards
    // commits nothing.
    m_typing.reset();

    // Rows kept from earlier calculations (comparison lists) stay; the new rows go over them.
    const bool keepRows = keepsResultRows();
    CalculatorResult result;
    {
        // Lives only to the end of these braces, so the normal cursor is back before writeResult
        // shows a message.
        const BusyCursor busy;
        const int years = calculationYears();
        // Tested before computeResult, so a term that is too long is never calculated. The first
        // input with a years limit is named as the one to correct.
        if (yearsBeyondLimit(years)) {
            result = CalculatorResult::yearsLimit();
            for (const Box& entry : m_entries) {
                if (entry.input.yearsLimit && !result.refusedInput)
                    result.refusedInput = entry.input.index;
            }
        } else {
            try {
                result = computeResult();
            } catch (const std::exception&) {
                result = CalculatorResult::failed();
                // A failed result still goes through the grid sizing in writeResult, so it needs a
                // row count; a result stopped by the years limit skips that step.
                result.gridRowCount = resultGridRows(years);
            }
        }
    }
    writeResult(std::move(result), keepRows);
}

// Works in a fixed order: the grid and growth table first, because a result that doesn't fit turns
// into a failure there, then the shared count by the final status, and last the message and the
// focus.
void CalculatorForm::writeResult(CalculatorResult result, bool keepRows)
{
    using Status = CalculationOutcome::Status;
    CalculatorValues& calc = m_state.calc;
    // Stopped before the grid is sized for it: the grid stays as it is, emptied.
    if (result.status != Status::YearsBeyondLimit) {
        if (!keepRows) {
            m_grid->setRowCount(result.gridRowCount);
            m_grid->clearDataCells();
        }
        const Grid::Fill fill(*m_grid);
        // Once something does not fit, fits stays false and no more cells are written.
        bool fits = result.lazyRows.empty() || m_grid->setLazyRows(std::move(result.lazyRows));
        for (const ResultGridRow& row : result.gridRows) {
            for (qsizetype c = 0; c < row.cells.size() && fits; ++c)
                fits = m_grid->setCell(row.row, int(c), row.cells[c]);
            if (!fits)
                break;
        }
        // Emptied completely first: a shorter table would otherwise leave rows of the previous
        // calculation behind its own.
        for (auto& row : calc.GrowthTable)
            row = {};
        if (result.growthTable.size() > calc.GrowthTable.size())
            fits = false;
        // Copies no more than there is room for. If the table held 60 rows and 61 came, 60 would
        // be copied and the calculation would count as failed.
        std::copy_n(result.growthTable.begin(),
                    std::min(result.growthTable.size(), calc.GrowthTable.size()),
                    calc.GrowthTable.begin());
        // Has to come before the switch, which reads the status. A result that had already failed
        // is left as it is.
        if (!fits && result.status != Status::Failed)
            result.fail();
    } else if (!keepRows) {
        m_grid->clearDataCells();
    }

    switch (result.status) {
    case Status::Done:
        calc.ResultCount = result.resultCount;
        calc.GraphTitle = result.graphTitle;
        m_grid->collapseSelection(1, 0);
        break;
    case Status::Stopped:
        // A stopped calculation keeps the rows it reached, but the graph title and the grid's
        // selection are left untouched.
        calc.ResultCount = result.resultCount;
        break;
    case Status::Failed:
    case Status::YearsBeyondLimit:
        calc.ResultCount = 0;
        break;
    }
    // Runs before updateClearList, so an entry the derived form adds to its list here is already
    // counted for the button.
    resultWritten(result);
    updateClearList();
    // The message comes after the results are written and before the focus moves, so the user
    // returns from it to the selected figure.
    if (result.message)
        showMessage(*result.message);
    // The box whose figure stopped the calculation is the one to put right.
    if (result.refusedInput) {
        if (FigureBox* box = boxOfInput(*result.refusedInput))
            box->focusSelected();
    }
}

// ---- Show Graph, To Printer, Exit

void CalculatorForm::showGraph()
{
    if (m_state.calc.ResultCount == 0) {
        showMessage(noGraphDataMessage());
        return;
    }
    // Written before graphSource, which takes its data from m_state.
    m_state.calc.GraphSelector = m_graphSelector;
    if (m_graphWindow)
        m_graphWindow->close();
    m_graphWindow = new GraphsAll(graphSource(), m_interaction, this, this);
    m_graphWindow->show();
    if (m_hidesForGraph)
        hide();
}

GraphSource CalculatorForm::graphSource() const
{
    return graphSourceFrom(m_state);
}

// The base layout is empty; a form that prints a table through printBody has to supply its own.
CalculatorPrintout CalculatorForm::printLayout() const
{
    return {};
}

void CalculatorForm::printBody(PrintJob& job)
{
    printCalculatorTable(job, printLayout(), currencySymbol());
}

void CalculatorForm::toPrinter()
{
    if (m_state.calc.ResultCount == 0) {
        showMessage(noPrintDataMessage());
        return;
    }
    // The print job starts only inside this callback, once there is a header, and is ended after
    // the body; its outcome goes back to printWithHeader.
    printWithHeader(m_interaction, this, [this](const QString& header) {
        PrintJob job = PrintJob::startWithHeader(m_state.settings, header);
        printBody(job);
        return std::optional(job.EndPrintJob());
    });
}

void CalculatorForm::exitToMenu()
{
    // Goes through closeEvent, so the button and the window's own close control end the form in
    // the same way.
    close();
}

// For forms that keep a list. Until it is called m_clearList is null, and updateClearList and
// clearList do nothing.
void CalculatorForm::addClearListButton()
{
    // Alt+C is Calculate's: the list clears with Alt+L.
    m_clearList = makeButton(m_calc->objectName().chopped(4) + QStringLiteral("ClearList"),
                             QStringLiteral("C&lear List"), this);
    m_buttonRow->insertWidget(m_buttonRow->indexOf(m_exit), m_clearList);
    // A new button comes last in the tab order, so it is moved between To Printer and Exit to
    // match its place in the row.
    setTabOrder(m_printer, m_clearList);
    setTabOrder(m_clearList, m_exit);
    connect(m_clearList, &QPushButton::clicked, this, &CalculatorForm::clearList);
    updateClearList();
}

void CalculatorForm::updateClearList()
{
    if (m_clearList)
        m_clearList->setEnabled(!m_helpShown && listEntries() > 0);
}

void CalculatorForm::clearList()
{
    const int entries = listEntries();
    // Tested here as well as by disabling the button, so the question never appears for an empty
    // list or while the help is open.
    if (!m_clearList || m_helpShown || entries == 0)
        return;
    // The list is the user's work: No, Escape and closing the question keep it.
    const QString text = entries == 1
        ? QStringLiteral("Clear the entry of the list and start a new list?")
        : QStringLiteral("Clear the %1 entries of the list and start a new list?").arg(entries);
    if (m_interaction.askKeepingWork(this, QStringLiteral("Clear List"), text,
                                     MessageButtons::YesNo, MessageAnswer::No)
        != MessageAnswer::Yes)
        return;
    // Must precede updateClearList, which asks listEntries whether anything is left.
    emptyList();
    // The graph drew the list that is gone.
    if (m_graphWindow)
        m_graphWindow->close();
    // The cells are cleared directly because ResetResults spares them in a form that keeps its
    // rows.
    m_grid->clearDataCells();
    m_grid->collapseSelection(1, 0);
    m_state.calc.ResultCount = 0;
    updateClearList();
    if (!m_enterChain.isEmpty())
        m_enterChain.first()->setFocus();
}

void CalculatorForm::releaseValues()
{
    m_state.calc.release();
}

void CalculatorForm::closeEvent(QCloseEvent* event)
{
    // Set first, because closing can take the focus from a box, and figureLeft would then show a
    // message or store a figure in values about to be released.
    m_closing = true;
    if (m_graphWindow)
        m_graphWindow->close();
    // Follows the closing of the graph, which was drawn from these values.
    releaseValues();
    event->accept();
}

} // namespace tv
