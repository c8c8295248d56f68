#pragma once

#include <QDialog>
#include <QList>

class QPushButton;
class QRadioButton;

namespace tv {

struct MortgageOptions;

// "Accelerated payments": the days in the year that fix the interest factor of weekly and
// biweekly payments. The option chosen becomes DaysInYearChoice; E&xit (or closing the
// dialog) leaves. The form's results stay: the choice applies from the next calculation.
class MortIrfTable : public QDialog {
    Q_OBJECT
public:
    explicit MortIrfTable(MortgageOptions& options, QWidget* parent = nullptr);

    // The options by index: "365.25", "365" ... "360" (objectName "IRFactor<index>").
    const QList<QRadioButton*>& IRFactor() const { return m_IRFactor; }

private:
    MortgageOptions& m_options;
    QList<QRadioButton*> m_IRFactor;
    QPushButton* m_ExitMort;
};

} // namespace tv
