#pragma once

#include <QDate>
#include <QString>

class QDialog;
class QWidget;

namespace tv {

class PrinterBackend;

enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// The one seam through which windows reach everything modal or audible: message boxes,
// the beep, the shared modal dialogs and the printer; and the clock. The application hands a real
// Qt implementation to its windows; tests hand a scripted one that records what was shown and
// answers as the test says.
class Interaction {
public:
    virtual ~Interaction() = default;

    // A message box with the program's exact title, text and buttons. Texts use CR LF as
    // their line break; the real implementation shows it as a line break.
    virtual MessageAnswer message(QWidget* parent, const QString& title, const QString& text,
                                  MessageButtons buttons = MessageButtons::Ok)
        = 0;
    // A question that guards unsaved work: Escape and closing the box give keepAnswer, the
    // answer that keeps the work, instead of the usual No or Cancel.
    virtual MessageAnswer askKeepingWork(QWidget* parent, const QString& title, const QString& text,
                                         MessageButtons buttons, MessageAnswer keepAnswer)
    {
        (void)keepAnswer;
        return message(parent, title, text, buttons);
    }
    virtual void beep() = 0;
    // Shows a dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int runModal(QDialog& dialog) = 0;
    virtual PrinterBackend& printer() = 0;
    // Today's date. Windows ask the seam rather than the system clock, so that what depends on
    // the date is tested on a date the test chooses.
    virtual QDate today() { return QDate::currentDate(); }
};

} // namespace tv
