/*
 * Shows message boxes and dialogs modally through Qt and gives back the user's answer. Both kinds
 * of question run through ask(), which builds the box, waits in exec() and maps the pressed button
 * to a MessageAnswer; an optional escape answer is the one difference between them. Message boxes
 * and runModal() hold the same two guard objects while their event loop runs.
 */
#include "gui/ui/qt_interaction.h"

#include "gui/ui/busy_cursor.h"
#include "gui/ui/window_close_guard.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace tv {

namespace {

QMessageBox::StandardButton standardButton(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    }
    // Reached for a value outside the enumeration; no button matches it.
    return QMessageBox::NoButton;
}

} // namespace

MessageAnswer QtInteraction::message(QWidget* parent, const QString& title, const QString& text,
                                     MessageButtons buttons)
{
    return ask(parent, title, text, buttons, std::nullopt);
}

MessageAnswer QtInteraction::askKeepingWork(QWidget* parent, const QString& title,
                                            const QString& text, MessageButtons buttons,
                                            MessageAnswer keepAnswer)
{
    return ask(parent, title, text, buttons, keepAnswer);
}

MessageAnswer QtInteraction::ask(QWidget* parent, const QString& title, const QString& text,
                                 MessageButtons buttons, std::optional<MessageAnswer> escapeAnswer)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QMessageBox box(parent);
    // The platform puts the application's name on a window whose title is empty; a blank
    // keeps the title empty as the program has it.
    box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
    box.setText(shown);
    // Left to itself Qt guesses the format, and a text that looks like HTML would be shown without
    // its tags.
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
    // Escape and the title bar's close give the escape button: by default No, Cancel, or OK
    // alone; for a question that guards unsaved work, the answer that keeps it.
    if (escapeAnswer) {
        // button() gives null when the box lacks that button, for instance Cancel in a YesNo box;
        // the choice of escape button is then left to Qt.
        if (QAbstractButton* keep = box.button(standardButton(*escapeAnswer)))
            box.setEscapeButton(keep);
    }

    // Both guards are named locals so that they live until ask() returns; unnamed temporaries
    // would be gone before exec() starts its event loop.
    const NormalCursorWhileAsking normal;
    const WindowCloseGuard::NestedLoop loop;
    const int pressed = box.exec();
    // In a YesNo box with Yes as the keep answer, Escape counts as a click on Yes and gives Yes,
    // not the usual No.
    if (box.clickedButton() == box.escapeButton() && escapeAnswer)
        return *escapeAnswer;
    switch (static_cast<QMessageBox::StandardButton>(pressed)) {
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
    // A result that is none of the four buttons still needs an answer: the keep answer first,
    // otherwise the one that declines, or Ok where that is the sole button.
    if (escapeAnswer)
        return *escapeAnswer;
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
    // As in ask(), the guards must span exec(); the dialog's result is returned unchanged.
    const NormalCursorWhileAsking normal;
    const WindowCloseGuard::NestedLoop loop;
    return dialog.exec();
}

} // namespace tv
