#include "ui/qt_interaction.h"

#include "ui/busy_cursor.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace tv {

MessageAnswer QtInteraction::message(QWidget* parent, const QString& title, const QString& text,
                                     MessageButtons buttons)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MessageButtons::OkCancel:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    }

    // Escape and the title bar's close give the escape button: No, Cancel, or OK alone.
    const NormalCursorWhileAsking normal;
    switch (static_cast<QMessageBox::StandardButton>(box.exec())) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    default:
        break;
    }
    switch (buttons) {
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::OkCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
}

void QtInteraction::beep()
{
    QApplication::beep();
}

int QtInteraction::runModal(QDialog& dialog)
{
    const NormalCursorWhileAsking normal;
    return dialog.exec();
}

} // namespace tv
