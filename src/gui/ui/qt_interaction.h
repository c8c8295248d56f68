#pragma once

#include "gui/ui/interaction.h"

#include <optional>

namespace tv {

// The program's real seam: QMessageBox for messages, the system beep, QDialog::exec() for
// modal dialogs, the printer backend it was given and the system clock.
class QtInteraction : public Interaction {
public:
    explicit QtInteraction(PrinterBackend& printer)
        : m_printer(printer)
    {
    }

    MessageAnswer message(QWidget* parent, const QString& title, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok) override;
    MessageAnswer askKeepingWork(QWidget* parent, const QString& title, const QString& text,
                                 MessageButtons buttons, MessageAnswer keepAnswer) override;
    void beep() override;
    int runModal(QDialog& dialog) override;
    PrinterBackend& printer() override { return m_printer; }
    QDate today() override { return QDate::currentDate(); }

private:
    MessageAnswer ask(QWidget* parent, const QString& title, const QString& text,
                      MessageButtons buttons, std::optional<MessageAnswer> escapeAnswer);
    PrinterBackend& m_printer;
};

} // namespace tv
