#pragma once

#include "domain/common/figure_typing.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class Interaction;
class ShortDate;

// "Date Input": the date of the first payment. The box shows the date in the short date
// format; the first key typed after opening or after a valid entry empties it; Enter moves
// to &OK. When the box is left its text must be a date: it then becomes firstPaymentDate,
// otherwise "Not a valid date, try again. " with the form a date takes and the box gets the date
// back and keeps the focus. &OK (and closing the dialog) first commits what was typed.
class MortDateInput : public QDialog {
    Q_OBJECT
public:
    MortDateInput(QDate& firstPaymentDate, const ShortDate& dates, Interaction& interaction,
                  QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the box; false (after the message) when it does not hold a date.
    bool commit();

    QDate& m_date;
    const ShortDate& m_dates;
    Interaction& m_interaction;
    FigureTyping m_typing; // from the first key until the box is read
    QLabel* m_Label1;
    QLineEdit* m_InDate;
    QPushButton* m_OkExit;
};

} // namespace tv
