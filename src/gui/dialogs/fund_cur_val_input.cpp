#include "dialogs/fund_cur_val_input.h"

#include "state/app_state.h"
#include "ui/interaction.h"
#include "ui/key_filters.h"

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

QString promptFor(const DialogValues& values)
{
    if (values.DialogMode == DialogMode::AssetsLine
        || values.DialogMode == DialogMode::LiabilitiesLine)
        return QStringLiteral("   Insert a blank line       at line number ")
            + QString::number(values.LineNumber) + QStringLiteral(" ?");
    return QStringLiteral("   Current Price per         Share");
}


} // namespace

FundCurValInput::FundCurValInput(DialogValues& values, Interaction& interaction, QWidget* parent)
    : QDialog(parent)
    , m_values(values)
    , m_interaction(interaction)
    , m_Label1(new QLabel(promptFor(values), this))
    , m_CurVal(new QLineEdit(this))
    , m_Accept(new QPushButton(QStringLiteral("&OK"), this))
    , m_NoAccept(new QPushButton(QStringLiteral("&Cancel"), this))
{
    m_values.LineNumber = 0;

    setObjectName(QStringLiteral("FundCurValInput"));
    setWindowTitle(QStringLiteral("Input "));
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setBuddy(m_CurVal);
    m_CurVal->setObjectName(QStringLiteral("CurVal"));
    // Pasted text gets no further than typed keys: digits and periods only.
    m_CurVal->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]*")), m_CurVal));
    m_Accept->setObjectName(QStringLiteral("Accept"));
    m_NoAccept->setObjectName(QStringLiteral("NoAccept"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_Accept);
    buttons->addWidget(m_NoAccept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Label1);
    layout->addWidget(m_CurVal);
    layout->addLayout(buttons);

    m_CurVal->installEventFilter(this);
    m_CurVal->setFocus();
    connect(m_Accept, &QPushButton::clicked, this, &FundCurValInput::accept);
    connect(m_NoAccept, &QPushButton::clicked, this, &FundCurValInput::reject);
}

void FundCurValInput::accept()
{
    m_values.ValueInputText = m_CurVal->text();
    QDialog::accept();
}

void FundCurValInput::reject()
{
    m_values.ValueInputText.clear();
    QDialog::reject();
}

bool FundCurValInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_CurVal && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_Accept->setFocus(Qt::TabFocusReason);
            return true;
        }
        const int code = typedKeyCode(*key);
        if (code != 0 && NumericKeyFilter(code, m_interaction) == 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tv
