#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

struct DialogValues;
class Interaction;

// "Input": the one-line text prompt. Every printout asks it for its header line; record entry
// asks it for the name of a new fund (with its own prompt and button caption). The typed line
// is left in InputText; "1" means cancelled (Cancel, Escape or the title bar's close), so a
// line typed as exactly 1 cannot be told from a cancel. A double quote can never be entered,
// neither typed nor pasted. Enter in the box moves the focus to the Continue button, so a
// second Enter accepts.
class PrinterHeaderInput : public QDialog {
    Q_OBJECT
public:
    explicit PrinterHeaderInput(DialogValues& values, QWidget* parent = nullptr);

    void setPrompt(const QString& text);        // the FName label
    void setAcceptCaption(const QString& text); // the Acept button

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogValues& m_values;
    QLabel* m_FName;
    QLineEdit* m_InFName;
    QPushButton* m_Acept;
    QPushButton* m_NAcept;
};

// The header prompt that opens every printout, shown modally through the seam. Returns false
// when the printout is to be abandoned (InputText is "1"); otherwise InputText is the header.
bool askPrintHeader(DialogValues& values, Interaction& interaction, QWidget* parent);

} // namespace tv
