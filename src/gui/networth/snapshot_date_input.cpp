/*
 * Asks for one date in a dialog: the two buttons end it as accepted or rejected, and date() reads
 * whatever the box holds at that moment, even after Cancel, so a caller has to check the dialog's
 * result first.
 */
#include "gui/networth/snapshot_date_input.h"

#include "domain/common/short_date.h"
#include "gui/ui/window_button.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tv {

SnapshotDateInput::SnapshotDateInput(const QDate& today, const ShortDate& dates, QWidget* parent)
    : QDialog(parent)
    , m_date(new QDateEdit(today, this))
    , m_keep(makeButton(QStringLiteral("KeepSnapshot"), QStringLiteral("&Keep"), this))
    , m_cancel(makeButton(QStringLiteral("CancelSnapshot"), QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("SnapshotDateInput"));
    setWindowTitle(QStringLiteral("Keep Snapshot"));
    m_date->setObjectName(QStringLiteral("SnapshotDate"));
    // QDateEdit also reads typed input by its display format, so this pattern rules typing as well
    // as display.
    m_date->setDisplayFormat(dates.pattern());
    m_date->setCalendarPopup(true);
    auto* label
        = new QLabel(QStringLiteral("Keep the calculated statement as it stands on &date:"), this);
    // The buddy makes the label's &d work: Alt+D moves the focus to the date box.
    label->setBuddy(m_date);
    m_keep->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_keep);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_date);
    layout->addLayout(buttons);

    connect(m_keep, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_date->setFocus();
}

QDate SnapshotDateInput::date() const
{
    return m_date->date();
}

} // namespace tv
