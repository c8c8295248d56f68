#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

struct DialogValues;
class Interaction;

// "Input ": the one-value dialog. With DialogMode 1 or 2 (the net worth sheets) it asks
// whether to insert a blank line at LineNumber; otherwise for the current price per share.
// LineNumber is reset to 0 once the prompt is made; DialogMode is left to the caller.
// The box takes only what NumericKeyFilter passes (others beep); Enter moves the focus to OK.
// OK leaves the typed text in ValueInputText; Cancel, Escape and the title bar's close leave
// it empty. The caller reads the number from the text itself.
class FundCurValInput : public QDialog {
    Q_OBJECT
public:
    FundCurValInput(DialogValues& values, Interaction& interaction, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogValues& m_values;
    Interaction& m_interaction;
    QLabel* m_Label1;
    QLineEdit* m_CurVal;
    QPushButton* m_Accept;
    QPushButton* m_NoAccept;
};

} // namespace tv
