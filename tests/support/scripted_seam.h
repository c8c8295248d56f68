#pragma once

#include "gui/ui/interaction.h"
#include "gui/ui/printer_backend.h"
#include "gui/ui/window_close_guard.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace tv::test {

// A scripted seam: records every message, beep, dialog and print job, and answers from queues
// its user fills. A question (Yes/No, OK/Cancel) or a modal dialog nobody scripted is handed to
// unscripted, when set, and answered No, Cancel or rejected; without it, an empty answer queue
// answers Ok / Yes and a modal dialog without a script is rejected, as if the user pressed
// Cancel. Today is a fixed date its user may change. Window tests use ScriptedInteraction
// (support/scripted_interaction.h), which fails the test on what it did not script; the tools
// that drive windows use this one with a handler of their own.
class ScriptedSeam : public Interaction, public PrinterBackend {
public:
    struct Message {
        QString title;
        QString text;
        MessageButtons buttons;
        // Set for a question that guards unsaved work: what Escape would answer.
        std::optional<MessageAnswer> keepAnswer = std::nullopt;
    };

    MessageAnswer message(QWidget*, const QString& title, const QString& text,
                          MessageButtons buttons) override
    {
        messages.push_back({title, text, buttons});
        if (answers.empty()) {
            if (unscripted && buttons != MessageButtons::Ok) {
                unscripted(QStringLiteral("unscripted question \"%1\": %2").arg(title, text));
                return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
            }
            return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
        }
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    MessageAnswer askKeepingWork(QWidget* parent, const QString& title, const QString& text,
                                 MessageButtons buttons, MessageAnswer keepAnswer) override
    {
        const MessageAnswer a = message(parent, title, text, buttons);
        messages.back().keepAnswer = keepAnswer;
        return a;
    }
    void beep() override { ++beeps; }
    int runModal(QDialog& dialog) override
    {
        ++dialogsShown;
        if (dialogScripts.empty()) {
            if (unscripted)
                unscripted(QStringLiteral("unscripted dialog ") + dialog.objectName());
            return QDialog::Rejected;
        }
        auto script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
        // A script may run the dialog's own loop, as the real seam does.
        const WindowCloseGuard::NestedLoop loop;
        // The script drives the real dialog (types, clicks its buttons); the result is what
        // the dialog ended with.
        dialog.setResult(-1);
        script(dialog);
        return dialog.result() == -1 ? QDialog::Rejected : dialog.result();
    }
    PrinterBackend& printer() override { return *this; }
    QDate today() override { return todaysDate; }

    bool printDocument(const PrintDocument& document, QString* error) override
    {
        documents.push_back(document);
        if (printerError.isEmpty())
            return true;
        if (error)
            *error = printerError;
        return false;
    }
    bool printPicture(const PaintFunction& paint, QString* error) override
    {
        ++pictures;
        lastPicture = paint;
        if (printerError.isEmpty())
            return true;
        if (error)
            *error = printerError;
        return false;
    }

    // A dialog script: the user cancels the dialog (as its Cancel button, Escape or the title
    // bar's close do).
    static void cancel(QDialog& dialog) { dialog.reject(); }

    // What the test sets up.
    std::deque<MessageAnswer> answers;
    std::deque<std::function<void(QDialog&)>> dialogScripts;
    QString printerError;
    // What nobody scripted is handed here; when empty, it is answered as above.
    std::function<void(const QString& what)> unscripted;
    QDate todaysDate{2025, 3, 14};

    // What the windows did.
    QList<Message> messages;
    int beeps = 0;
    int dialogsShown = 0;
    QList<PrintDocument> documents;
    int pictures = 0;
    PaintFunction lastPicture;
};

} // namespace tv::test
