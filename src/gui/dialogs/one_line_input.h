#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class Interaction;

// What one use of the one-line input dialog asks. The names are the
// objectNames of the dialog and its controls, by which windows, tests and accessibility tools
// find them.
struct OneLinePrompt {
    // Which keys the box takes.
    enum class Keys {
        Figure, // what NumericKeyFilter passes; other keys beep, a paste of anything else is
                // refused
        Text,   // any text but the double quote, which is dropped silently, typed or pasted
    };

    QString dialogName, caption;
    QString labelName, prompt;
    QString boxName;
    QString acceptName, acceptCaption;
    QString cancelName, cancelCaption;
    Keys keys = Keys::Text;
    int minimumChars = 0;      // width of the box in average characters, 0 for the layout's choice
    QString initialText;       // what the box holds when the dialog opens, selected
    bool enterAccepts = false; // Enter in the box answers as the accept button does
};

// The one modal dialog with a prompt, one line to type and accept and cancel buttons. Enter in
// the box does not close it: it moves the focus to the accept button, so a second Enter accepts
// (unless the prompt's Enter accepts at once).
class OneLineInput : public QDialog {
    Q_OBJECT
public:
    // interaction beeps for refused keys; a Text prompt refuses none and may go without one.
    OneLineInput(Interaction* interaction, const OneLinePrompt& prompt, QWidget* parent = nullptr);

    void setPrompt(const QString& text);        // the label
    void setAcceptCaption(const QString& text); // the accept button

    void accept() override;
    void reject() override;

    // The line accepted, or nothing after Cancel, Escape or the title bar's close (and before
    // the dialog has closed). Every line typed, "1" or an empty one too, is an answer.
    const std::optional<QString>& answer() const { return m_answer; }

    // Runs the prompt modally through the seam and gives its answer.
    std::optional<QString> ask(Interaction& interaction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Interaction* m_interaction;
    std::optional<QString> m_answer;
    const OneLinePrompt m_prompt;
    QLabel* m_label;
    QLineEdit* m_box;
    QPushButton* m_accept;
    QPushButton* m_cancel;
};

} // namespace tv
