/*
 * Asks for one line of text in a modal dialog whose names, captions and key rules all come from a
 * OneLinePrompt. ask() clears the stored answer, runs the dialog through the given Interaction and
 * returns what accept() stored, while reject() leaves nothing stored. Typed keys pass through
 * eventFilter, which handles Enter and screens characters for a Figure prompt; the box's validator
 * covers pasted text as well.
 */
#include "gui/dialogs/one_line_input.h"

#include "domain/common/stored_text.h"
#include "gui/ui/interaction.h"
#include "gui/ui/key_filters.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tv {

namespace {

// Drops every double quote from what is typed or pasted; the rest stays.
class NoQuoteValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Cleans input in place and then calls it Acceptable, so the box keeps the rest of a paste
    // instead of refusing all of it: 5" pipe becomes 5 pipe.
    State validate(QString& input, int& pos) const override
    {
        input = withoutDoubleQuotes(input, pos);
        return Acceptable;
    }
};

} // namespace

OneLineInput::OneLineInput(Interaction* interaction, const OneLinePrompt& prompt, QWidget* parent)
    : QDialog(parent)
    , m_interaction(interaction)
    , m_prompt(prompt)
    , m_label(new QLabel(prompt.prompt, this))
    , m_box(new QLineEdit(this))
    , m_accept(new QPushButton(prompt.acceptCaption, this))
    , m_cancel(new QPushButton(prompt.cancelCaption, this))
{
    // eventFilter dereferences m_interaction for a Figure prompt, so only a Text prompt may pass
    // null.
    Q_ASSERT(prompt.keys == OneLinePrompt::Keys::Text || interaction != nullptr);
    setObjectName(prompt.dialogName);
    setWindowTitle(prompt.caption);
    m_label->setObjectName(prompt.labelName);
    m_label->setBuddy(m_box);
    m_box->setObjectName(prompt.boxName);
    if (prompt.keys == OneLinePrompt::Keys::Figure)
        // Pasted text gets no further than typed keys: digits and periods only.
        m_box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_box));
    else
        m_box->setValidator(new NoQuoteValidator(m_box));
    if (prompt.minimumChars > 0)
        m_box->setMinimumWidth(m_box->fontMetrics().averageCharWidth() * prompt.minimumChars);
    m_accept->setObjectName(prompt.acceptName);
    m_cancel->setObjectName(prompt.cancelName);
    // Enter in the box only moves the focus; a focused button answers Enter itself.
    m_accept->setAutoDefault(true);
    m_cancel->setAutoDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_box);
    layout->addLayout(buttons);

    // Selected in full so that the first key typed replaces the initial text.
    m_box->setText(prompt.initialText);
    m_box->selectAll();
    m_box->installEventFilter(this);
    m_box->setFocus();
    connect(m_accept, &QPushButton::clicked, this, &OneLineInput::accept);
    connect(m_cancel, &QPushButton::clicked, this, &OneLineInput::reject);
}

void OneLineInput::setPrompt(const QString& text)
{
    m_label->setText(text);
}

void OneLineInput::setAcceptCaption(const QString& text)
{
    m_accept->setText(text);
}

void OneLineInput::accept()
{
    // Stored before the base class ends the modal run, because ask() reads m_answer as soon as
    // runModal returns.
    m_answer = m_box->text();
    QDialog::accept();
}

void OneLineInput::reject()
{
    m_answer.reset();
    QDialog::reject();
}

std::optional<QString> OneLineInput::ask(Interaction& interaction)
{
    // Without this, a dialog run a second time could still hold the line from its first run.
    m_answer.reset();
    // A seam that gives no answer at all leaves the prompt unanswered, as Cancel does.
    if (interaction.runModal(*this) != QDialog::Accepted)
        return std::nullopt;
    return m_answer;
}

bool OneLineInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_prompt.enterAccepts)
                accept();
            else
                m_accept->setFocus(Qt::TabFocusReason);
            // Enter is consumed here; passed on, it could reach the dialog and press its default
            // button as well.
            return true;
        }
        if (m_prompt.keys == OneLinePrompt::Keys::Figure) {
            // A key without a code goes to the box unfiltered. For the others, NumericKeyFilter
            // says what the key counts as, and a true result from keyTypedAs means the box must
            // not see the original key too.
            const int code = typedKeyCode(*key);
            if (code != 0 && keyTypedAs(*m_box, code, NumericKeyFilter(code, *m_interaction)))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tv
