#pragma once

#include "domain/common/figure_typing.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class Grid;
class Interaction;
struct MortgageOptions;

// "Additional Payments": extra principal payments by year for years 1 to years (the term
// rounded). A year typed in InYear and an amount in InPayment go into the table and the
// grid PGrid as soon as the amount box is left; &OK counts the years with an amount into
// AdditionalPaymentCount, &Erase all sets every amount to zero. Escape and closing the
// dialog keep the amounts, as OK does.
class MortPrePay : public QDialog {
    Q_OBJECT
public:
    MortPrePay(MortgageOptions& options, int years, Interaction& interaction,
               QWidget* parent = nullptr);

    Grid& PGrid() const { return *m_PGrid; }

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The checks made when a box is left; false when the focus was sent back.
    bool leaveYear();
    bool leavePayment();
    bool commitFocusedBox();
    void showRow(int year);
    void eraseAll();

    MortgageOptions& m_options;
    int m_years;
    Interaction& m_interaction;
    int m_year = 0;        // the year the next amount is for
    FigureTyping m_typing; // the first key in a box replaces what it shows
    QLabel* m_yearLabel;
    QLineEdit* m_InYear;
    QLabel* m_paymentLabel;
    QLineEdit* m_InPayment;
    Grid* m_PGrid;
    QPushButton* m_DoNotUse;
    QPushButton* m_UsePrePay;
};

} // namespace tv
