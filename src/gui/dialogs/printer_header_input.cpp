#include "dialogs/printer_header_input.h"

#include "common/stored_text.h"
#include "state/app_state.h"
#include "ui/interaction.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace tv {

namespace {

const QString kCancelled = QStringLiteral("1");

// Drops every double quote from what is typed or pasted; the rest stays.
class NoQuoteValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        const qsizetype before = pos - withoutDoubleQuotes(input.left(pos)).size();
        input = withoutDoubleQuotes(std::move(input));
        pos -= int(before);
        return Acceptable;
    }
};

} // namespace

PrinterHeaderInput::PrinterHeaderInput(DialogValues& values, QWidget* parent)
    : QDialog(parent)
    , m_values(values)
    , m_FName(new QLabel(QStringLiteral(" Type in one line header information."), this))
    , m_InFName(new QLineEdit(this))
    , m_Acept(new QPushButton(QStringLiteral("Continue &Printout"), this))
    , m_NAcept(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("PrinterHeaderInput"));
    setWindowTitle(QStringLiteral("Input"));
    m_FName->setObjectName(QStringLiteral("FName"));
    m_FName->setBuddy(m_InFName);
    m_InFName->setObjectName(QStringLiteral("InFName"));
    m_InFName->setValidator(new NoQuoteValidator(m_InFName));
    m_InFName->setMinimumWidth(m_InFName->fontMetrics().averageCharWidth() * 60);
    m_Acept->setObjectName(QStringLiteral("Acept"));
    m_NAcept->setObjectName(QStringLiteral("NAcept"));
    // Enter in the box only moves the focus; no button is pressed by it.
    m_Acept->setAutoDefault(true);
    m_NAcept->setAutoDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_Acept);
    buttons->addWidget(m_NAcept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_FName);
    layout->addWidget(m_InFName);
    layout->addLayout(buttons);

    m_InFName->installEventFilter(this);
    m_InFName->setFocus();
    connect(m_Acept, &QPushButton::clicked, this, &PrinterHeaderInput::accept);
    connect(m_NAcept, &QPushButton::clicked, this, &PrinterHeaderInput::reject);
}

void PrinterHeaderInput::setPrompt(const QString& text)
{
    m_FName->setText(text);
}

void PrinterHeaderInput::setAcceptCaption(const QString& text)
{
    m_Acept->setText(text);
}

void PrinterHeaderInput::accept()
{
    m_values.InputText = m_InFName->text();
    QDialog::accept();
}

void PrinterHeaderInput::reject()
{
    m_values.InputText = kCancelled;
    QDialog::reject();
}

bool PrinterHeaderInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_InFName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_Acept->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool askPrintHeader(DialogValues& values, Interaction& interaction, QWidget* parent)
{
    PrinterHeaderInput dialog(values, parent);
    if (interaction.runModal(dialog) != QDialog::Accepted)
        values.InputText = kCancelled;
    return values.InputText != kCancelled;
}

} // namespace tv
