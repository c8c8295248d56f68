#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;

namespace tv {

class ShortDate;

// "Keep Snapshot": asks the date a snapshot of the statement is kept under, today to begin
// with, shown and typed in the program's short date format.
class SnapshotDateInput : public QDialog {
    Q_OBJECT
public:
    SnapshotDateInput(const QDate& today, const ShortDate& dates, QWidget* parent = nullptr);

    QDate date() const;
    QDateEdit& dateBox() const { return *m_date; }

private:
    QDateEdit* m_date;
    QPushButton* m_keep;
    QPushButton* m_cancel;
};

} // namespace tv
