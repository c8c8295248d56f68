#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tv {

struct AppState;

// The "Personalize" window: the user's name, the currency symbol and the printer font, and the
// choice of file dialog (the program's or the desktop's, kept with the desktop settings and
// written at once). The name and the font change the settings as they are edited; the symbol
// is taken when the window is left. Leaving it in any way (its exit button, Escape, the title bar)
// saves the settings file; a failed write is not reported and the settings stay in effect for the
// run.
class ChangeFnt : public QDialog {
    Q_OBJECT
public:
    explicit ChangeFnt(AppState& state, QWidget* parent = nullptr);

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key as typedKeyCode gives it; true when it is consumed here.
    bool currencyKey(int key);
    bool nameKey(int key);
    void currencyLeft();
    void nameLeft();
    void exitFonts();

    AppState& m_state;
    // Set once the currency box has been emptied for new input; cleared when it loses focus.
    bool m_currencyEdited = false;

    QLabel* m_myNameLabel;
    QLineEdit* m_inMyName;
    QLabel* m_currencyLabel;
    QLineEdit* m_inCurrency;
    QGroupBox* m_frame1;
    QRadioButton* m_option1;
    QRadioButton* m_option2;
    QCheckBox* m_desktopDialog;
    QPushButton* m_exitFonts;
};

} // namespace tv
