/*
 * Asks for one date and writes it straight into the caller's QDate. m_typing records whether the
 * box holds an unread entry, and commit() alone reads it, either when the box is left or when the
 * dialog is closed. Once read, the entry is no longer pending, so the later call from accept() or
 * reject() does nothing more.
 */
#include "gui/loans/mort_date_input.h"

#include "domain/common/short_date.h"
#include "gui/ui/focus_leaving.h"
#include "gui/ui/interaction.h"
#include "gui/ui/key_filters.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

// firstPaymentDate and dates are held by reference and must outlive the dialog. The caller's date
// changes at each valid commit, even while the dialog is still open.
MortDateInput::MortDateInput(QDate& firstPaymentDate, const ShortDate& dates,
                             Interaction& interaction, QWidget* parent)
    : QDialog(parent)
    , m_date(firstPaymentDate)
    , m_dates(dates)
    , m_interaction(interaction)
    , m_Label1(new QLabel(QStringLiteral(" Type in the date of   the first payment"), this))
    , m_InDate(new QLineEdit(this))
    , m_OkExit(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("MortDateInput"));
    setWindowTitle(QStringLiteral("Date Input"));
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setBuddy(m_InDate);
    m_InDate->setObjectName(QStringLiteral("InDate"));
    m_InDate->setText(m_dates.toText(m_date));
    m_InDate->setMinimumWidth(m_InDate->fontMetrics().averageCharWidth() * 14);
    m_OkExit->setObjectName(QStringLiteral("OkExit"));
    m_OkExit->setAutoDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_OkExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Label1);
    layout->addWidget(m_InDate);
    layout->addLayout(buttons);

    m_InDate->installEventFilter(this);
    // Catches edits that are not plain keys, such as a paste. setText does not emit textEdited, so
    // putting the date back does not count as typing.
    connect(m_InDate, &QLineEdit::textEdited, this, [this] { m_typing.edited(); });
    connect(m_OkExit, &QPushButton::clicked, this, &MortDateInput::accept);
    m_InDate->setFocus();
}

bool MortDateInput::commit()
{
    // An untouched box is not parsed: opening the dialog and pressing OK leaves the date as it
    // was.
    if (!m_typing.isTyping())
        return true;
    // Read or refused, the box shows the date again and the next key starts afresh.
    m_typing.reset();
    if (const std::optional<QDate> date = m_dates.fromText(m_InDate->text())) {
        m_date = *date;
        m_InDate->setText(m_dates.toText(m_date));
        return true;
    }
    // Typing is already reset, so if a focus change during the message calls commit() again, it
    // returns at once without a second message.
    m_interaction.message(this, QStringLiteral("Entry error"),
                          m_dates.notValidDateMessage(m_interaction.today()));
    m_InDate->setText(m_dates.toText(m_date));
    m_InDate->setFocus();
    return false;
}

void MortDateInput::accept()
{
    // A refused entry keeps the dialog open.
    if (commit())
        QDialog::accept();
}

// Escape and the title bar's close leave as OK does: the dialog has no other way out.
void MortDateInput::reject()
{
    if (commit())
        QDialog::accept();
}

bool MortDateInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_InDate) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Moving the focus also makes the box lose it, and that is what commits the entry.
                m_OkExit->setFocus(Qt::TabFocusReason);
                return true;
            }
            const int code = typedKeyCode(*key);
            // True for the key that starts a new entry. The old date is cleared and the key then
            // goes to the empty box, so typing 3 leaves just 3; Backspace has done its work by the
            // clearing and is consumed.
            if (code != 0 && m_typing.textKeyTyped(m_InDate->text())) {
                m_InDate->clear();
                if (code == kKeyBackspace)
                    return true;
            }
        } else if (focusReallyLeft(*event)) {
            commit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tv
