#pragma once

#include "domain/calculators/year_savings.h"
#include "domain/common/figure_typing.h"
#include "domain/common/fixed.h"
#include "gui/ui/figure_box.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tv {

struct AppState;
class Interaction;

// "Investments made during each Year": the amount reached at the end of the year by an
// investment made every month, quarter or half-year, with simple interest on each for the
// periods it is held, which Insert hands to the savings calculator as its annual amount.
// The amount of each investment is CalcInputs 8, the rate CalcInputs 7; both return to 0
// when the dialog closes.
class YearSaveCalc : public QDialog, private FigureBox::Handler {
    Q_OBJECT
public:
    // insert: writes the amount into the savings calculator (its annual amount and box).
    using Insert = std::function<void(Fixed yearAmount)>;

    YearSaveCalc(AppState& state, Interaction& interaction, Insert insert,
                 QWidget* parent = nullptr);
    ~YearSaveCalc() override;

    // The result shown, in cents; 0 when none is shown (not calculated, a zero rate, or the
    // figures changed since).
    Fixed YearAmount() const { return m_yearAmount; }
    InvestmentFrequency frequency() const;

    // The commands of the buttons.
    void calculate();
    void insertAmount();
    void exitDialog();

    void reject() override;

private:
    int figureKeyTyped(FigureBox& box, int key) override;
    void figureDeletePressed(FigureBox& box) override;
    bool figureEscapePressed(FigureBox& box) override;
    void figurePicked(FigureBox& box) override;
    void figureLeft(FigureBox& box) override;
    void figureTextChanged(FigureBox& box) override;

    void clearResult();

    AppState& m_state;
    Interaction& m_interaction;
    Insert m_insert;
    Fixed m_yearAmount;
    FigureTyping m_typing; // from the first change of a box until its figure is committed

    FigureBox* m_inDeposit;
    FigureBox* m_inRate;
    QRadioButton* m_option1;
    QRadioButton* m_option2;
    QRadioButton* m_option3;
    QLabel* m_resultAnt;
    QPushButton* m_yCalc;
    QPushButton* m_yInsert;
    QPushButton* m_yExit;
};

} // namespace tv
