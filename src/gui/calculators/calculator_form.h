#pragma once

#include "domain/calculators/calculator_result.h"
#include "domain/calculators/calculator_rules.h"
#include "domain/common/figure_typing.h"
#include "domain/common/fixed.h"
#include "domain/state/app_state.h"
#include "gui/ui/figure_box.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QGridLayout;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;

namespace tv {

class GraphsAll;
struct GraphSource;
class Grid;
class Interaction;
class PrintJob;
class UndoControls;
class UndoHistory;
struct CalculatorInputEdit;

// One yellow input box of a calculator: the control's name, its label, the CalcInputs entry
// it edits, its default, how it shows its figure and which keys it takes.
struct CalculatorInput {
    enum class Keys {
        Numeric,       // digits, the period, Backspace (NumericKeyFilter)
        Integer,       // digits, Backspace (IntegerKeyFilter)
        SignedNumeric, // as Numeric; a minus sign empties the box and then stands first
    };

    QString name;                        // objectName, e.g. "InTerm"
    QString label;                       // the label's text, also the box's accessible name
    int index = 0;                       // CalcInputs entry
    Fixed initial;                       // default figure
    DisplayForm form;                    // display after every commit
    std::optional<DisplayForm> loadForm; // display at load, where it differs
    QStringList samples;                 // drop-down entries; empty: a plain text box
    Keys keys = Keys::Numeric;
    bool yearsLimit = false; // on leaving: above 50 becomes 50, with a message

    static CalculatorInput amount(const QString& name, const QString& label, int index,
                                  Fixed initial, const QStringList& samples = {});
    static CalculatorInput percent(const QString& name, const QString& label, int index,
                                   Fixed initial, const QStringList& samples = {});
    // Whole-number keys, the 50-year check, "###" right-aligned in 17.
    static CalculatorInput years(const QString& name, const QString& label, int index,
                                 Fixed initial, const QStringList& samples = {});
};

// The result grid of a calculator: its columns, how much each is widened from the grid's
// default width (in twips; negative narrows) and the headings of row 0.
struct CalculatorGridSetup {
    int columns = 0;
    QList<int> widenTwips;
    QStringList headings;
    int rows = kCalculatorGridRows;
};

// The shared base of every calculator window: yellow input boxes pre-filled with sample
// figures, a Calculate button that fills a year-by-year result grid, a Quick Help button
// that swaps the grid for a help text in the same place, Show Graph, To Printer and
// Exit to Menu. A calculator adds its boxes and sets up its grid in its constructor and
// supplies its help text, its arithmetic and its printout through the virtual functions.
//
// Controls are named from the window's letter: <p>Calc, <p>Help, <p>Graphs, <p>Printer,
// <p>Exit, <p>TextBox (the help box) and <p>Grid. A calculator whose controls are named or
// captioned otherwise renames them through the accessors.
//
// The shared values of the open calculator (CalcInputs, GrowthTable, ResultCount,
// GraphSelector, GraphTitle) are AppState::calc; they are emptied when the window opens and
// released when it closes. Closing the window (Exit to Menu or the title bar) is the exit
// command; the main menu shows itself again once the window is gone.
class CalculatorForm : public QWidget, private FigureBox::Handler {
    Q_OBJECT
public:
    ~CalculatorForm() override;

    // 1 from the first change of a box until its figure is committed.
    int InputEdited() const { return m_typing.isTyping() ? 1 : 0; }
    // 1 while the help text is shown in place of the grid.
    int HelpShown() const { return m_helpShown ? 1 : 0; }

    // The commands of the buttons.
    void calculate();
    void toggleHelp();
    void showGraph();
    void toPrinter();
    void exitToMenu();
    // Clear List of a window with a comparison list: asks first, then empties the list and
    // its rows, so that a list that reached its limit can start again.
    void clearList();

    // Invalidates the results; called on every change of an input.
    void ResetResults();

    // For a window built ahead of its opening (a spare the menu keeps while it waits): gives
    // the program's values what a new window of this kind gives them as it opens, the shared
    // values emptied and every box's default stored, and shows those figures in the boxes.
    // The window itself must not have been used since it was built.
    void openAfresh();

    Grid& grid() const { return *m_grid; }
    QPlainTextEdit& helpBox() const { return *m_textBox; }
    QPushButton& calcButton() const { return *m_calc; }
    QPushButton& helpButton() const { return *m_help; }
    QPushButton& graphsButton() const { return *m_graphs; }
    QPushButton& printerButton() const { return *m_printer; }
    QPushButton& exitButton() const { return *m_exit; }
    // Clear List, in the windows that keep a comparison list (null in the others).
    QPushButton* clearListButton() const { return m_clearList; }
    // The boxes in the order they were added; a box by its control's name (null if none).
    const QList<FigureBox*>& inputBoxes() const { return m_boxes; }
    FigureBox* inputBox(const QString& name) const;
    // The boxes' undo stack: each figure committed to a box is a step; Ctrl+Z gives the box its
    // figure back and resets the results as a typed change does, Ctrl+Shift+Z and Ctrl+Y make
    // it again.
    UndoHistory& history() const { return *m_history; }

protected:
    // prefix: the window's letter; graphSelector: the calculator's number for the graph form.
    CalculatorForm(AppState& state, Interaction& interaction, QChar prefix,
                   GraphSelector graphSelector, QWidget* parent = nullptr);

    // Building the window, from the calculator's constructor.
    // Adds a box under the earlier ones, sets its CalcInputs entry to the default and shows
    // it; the Enter chain follows the order of adding unless setEnterChain says otherwise.
    FigureBox* addInput(const CalculatorInput& input);
    void setEnterChain(const QList<FigureBox*>& chain);
    // Sizes the grid, aligns it (column 0 centred, the others right-aligned), writes the
    // headings and collapses the selection to the first cell below the headings.
    void SetUpGrid(const CalculatorGridSetup& setup);
    // The label/box rows of the window; a calculator may add controls of its own below them.
    QGridLayout& inputLayout() const { return *m_inputLayout; }
    void setHelpScrollBar(bool shown);
    // Delete empties the box before the results are reset.
    void setDeleteEmptiesBox(bool empties) { m_deleteEmptiesBox = empties; }
    // Whether Show Graph hides this window while the graph is shown (default: it does).
    void setHidesForGraph(bool hides) { m_hidesForGraph = hides; }
    // After a dialog of the calculator wrote figures into CalcInputs and their boxes: every
    // box shows what is stored, so leaving one commits nothing (InputEdited = 0).
    void setInputsCommitted() { m_typing.reset(); }
    // For a calculator whose options change what it computes: the graph Show Graph opens and
    // how a box shows its figure from now on.
    void setGraphSelector(GraphSelector selector) { m_graphSelector = selector; }
    void setDisplayForm(FigureBox& box, const DisplayForm& form);

    // Writes the figure of a box's CalcInputs entry into the box, in the given form (by
    // default the box's display form).
    void showFigure(FigureBox& box, std::optional<DisplayForm> form = std::nullopt);
    // The calculator's own parts.
    virtual QString helpText() const = 0;
    // The arithmetic: the calculator's domain function applied to CalcInputs. Calculate
    // writes what it gives back (see writeResult); a FixedOverflow or other exception thrown
    // from it ends in "Wrong entry, try again" with the grid emptied.
    virtual CalculatorResult computeResult() const = 0;
    // The years of the coming calculation, for the 50-year stop (checked before
    // computeResult) and the grid height after a failure; by default the CalcInputs entry of
    // the first box with the years check, as a whole number (0 when there is none).
    virtual int calculationYears() const;
    // While this holds (comparison lists), ResetResults leaves the grid's rows alone, and a
    // Calculate that starts with it neither resizes nor empties the grid: the result's rows
    // are written over the kept ones.
    virtual bool keepsResultRows() const { return false; }
    // A window that keeps a list of comparisons adds Clear List before Exit to Menu; the
    // button can be pressed while the list holds an entry. listEntries counts them and
    // emptyList empties the calculator's list.
    void addClearListButton();
    virtual int listEntries() const { return 0; }
    virtual void emptyList() { }
    // Called once a result is written, before its message: for what a calculator keeps of
    // its own beyond the shared values (a count of comparisons, print lines).
    virtual void resultWritten(const CalculatorResult&) { }
    // Called when ResetResults has emptied the results: for results a calculator shows
    // outside the grid (figures in labels).
    virtual void resultsReset() { }
    // The printout after the header line, in the common layout.
    virtual CalculatorPrintout printLayout() const;
    // Everything printed between the header line and the end of the job; by default the
    // common layout of printLayout().
    virtual void printBody(PrintJob& job);
    // What Show Graph draws from: by default the shared values as they stand; a calculator
    // with a comparison list adds its own bars.
    virtual GraphSource graphSource() const;
    // Exit to Menu: releases the shared values (and whatever else the calculator holds).
    virtual void releaseValues();
    // What the calculator gives the program's values of its own as it opens, after its boxes'
    // defaults are stored: called from its constructor, once its boxes are added, and again
    // by openAfresh.
    virtual void startOwnValues() { }

    void closeEvent(QCloseEvent* event) override;

    // Shows a result: the grid gets gridRowCount rows (kept as it is for YearsBeyondLimit),
    // emptied below the headings (neither when keepRows), then gridRows; growthTable becomes
    // GrowthTable; by status, ResultCount, GraphTitle and the selection; resultWritten; last
    // the message. A grid row or a table row out of range fails as the arithmetic would.
    void writeResult(CalculatorResult result, bool keepRows = false);

    AppState& state() const { return m_state; }
    Interaction& interaction() const { return m_interaction; }
    QString currencySymbol() const;
    void showMessage(const CalculatorMessage& message);

private:
    struct Box {
        FigureBox* box;
        CalculatorInput input;
    };

    int figureKeyTyped(FigureBox& box, int key) override;
    void figureDeletePressed(FigureBox& box) override;
    bool figureEscapePressed(FigureBox& box) override;
    void figurePicked(FigureBox& box) override;
    void figureLeft(FigureBox& box) override;
    void figureTextChanged(FigureBox& box) override;

    const Box* boxEntry(const FigureBox& box) const;
    // Stores the box's default in its CalcInputs entry and shows it, as the window opens.
    void startFigure(const Box& entry);
    FigureBox* boxOfInput(int index) const;
    void moveFocusOn(FigureBox& box);
    void showHelpBox(bool shown);
    void keepCommit(const CalculatorInputEdit& edit);
    void showUndone(const CalculatorInputEdit& edit, bool undoing);
    void closeHelp();
    void updateClearList();

    AppState& m_state;
    Interaction& m_interaction;
    GraphSelector m_graphSelector;
    FigureTyping m_typing;    // InputEdited: the boxes' shared typing flag
    bool m_helpShown = false; // the Help button's caption shows it
    bool m_deleteEmptiesBox = false;
    bool m_hidesForGraph = true;
    bool m_closing = false; // the window is going: losing the focus commits nothing
    QList<Box> m_entries;
    QList<FigureBox*> m_boxes;
    QList<FigureBox*> m_enterChain;
    QPointer<GraphsAll> m_graphWindow;
    UndoHistory* m_history;
    UndoControls* m_undo;

    QGridLayout* m_inputLayout;
    QStackedLayout* m_resultStack;
    Grid* m_grid;
    QPlainTextEdit* m_textBox;
    QPushButton* m_calc;
    QPushButton* m_help;
    QPushButton* m_graphs;
    QPushButton* m_printer;
    QPushButton* m_exit;
    QPushButton* m_clearList = nullptr;
    QHBoxLayout* m_buttonRow;
};

} // namespace tv
