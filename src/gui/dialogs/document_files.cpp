/*
 * Runs the open, reopen and save commands around callbacks supplied by the window that owns the
 * document. The three ways of opening meet in load, which reads the file, then either records it
 * as recent or reports the failure, and refreshes the reopen button. The steps' show callback runs
 * after each read attempt, because even a failed read has replaced the document. The window is
 * hidden while the file dialog is up and shown again on the way out.
 */
#include "gui/dialogs/document_files.h"

#include "gui/dialogs/file_dir.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/interaction.h"

#include <QDir>
#include <QPushButton>
#include <QWidget>

#include <utility>

namespace tv {

DocumentFiles::DocumentFiles(QWidget& window, QPushButton& reopenButton, Interaction& interaction,
                             DesktopSettings& desktop, DocumentFileKind kind, DocumentSteps steps)
    : m_window(window)
    , m_reopen(reopenButton)
    , m_interaction(interaction)
    , m_desktop(desktop)
    , m_kind(std::move(kind))
    , m_steps(std::move(steps))
{
    updateReopenButton();
}

QWidget* DocumentFiles::dialogParent() const
{
    // open and save hide m_window before their dialogs appear, so its own parent is preferred as
    // the dialogs' parent; a window without one stands in itself.
    return m_window.parentWidget() ? m_window.parentWidget() : &m_window;
}

void DocumentFiles::updateReopenButton()
{
    const QStringList recent = m_desktop.recentFiles(m_kind.kind);
    m_reopen.setEnabled(!recent.isEmpty());
    m_reopen.setToolTip(recent.isEmpty() ? QString()
                                         : QDir::toNativeSeparators(recent.constFirst()));
}

bool DocumentFiles::load(const QString& path)
{
    bool loaded;
    {
        // The inner block ends the busy cursor's life before the failure message can open.
        const BusyCursor busy;
        loaded = m_steps.read(path);
    }
    if (loaded)
        m_desktop.rememberRecentFile(m_kind.kind, path);
    else
        m_interaction.message(dialogParent(), m_kind.loadFailureTitle, m_kind.loadFailureText);
    updateReopenButton();
    return loaded;
}

void DocumentFiles::open()
{
    // Opening replaces the document, and a file that fails to load leaves none at all.
    if (m_steps.keepWork())
        return;
    m_window.hide();
    const std::optional<FileChoice> choice
        = chooseFile(m_interaction, m_kind.kind, m_desktop, FileDirPurpose::Open,
                     m_steps.fileName(), dialogParent());
    if (choice && !choice->name.isEmpty())
        load(choice->path());
    // Runs after a cancelled choice too, and before the window reappears, so the window comes back
    // with its document already shown.
    m_steps.show();
    m_window.show();
}

void DocumentFiles::reopenLast()
{
    const QStringList recent = m_desktop.recentFiles(m_kind.kind);
    // The empty list is tested first, so the user is not asked about unsaved work when there is
    // nothing to reopen.
    if (recent.isEmpty() || m_steps.keepWork()) {
        updateReopenButton();
        return;
    }
    load(recent.constFirst());
    m_steps.show();
}

bool DocumentFiles::openDocument(const QString& path)
{
    const bool loaded = load(path);
    m_steps.show();
    return loaded;
}

SaveOutcome DocumentFiles::save()
{
    // Stands when the dialog is cancelled or gives an empty name; the other branches overwrite it.
    SaveOutcome outcome = SaveOutcome::Cancelled;
    m_window.hide();
    if (!m_steps.hasContent()) {
        m_interaction.message(dialogParent(), QStringLiteral("Help"),
                              QStringLiteral("No Records to Save"));
        outcome = SaveOutcome::NothingToSave;
    } else if (const std::optional<FileChoice> choice
               = chooseFile(m_interaction, m_kind.kind, m_desktop, FileDirPurpose::SaveAs,
                            m_steps.fileName(), dialogParent());
               choice && !choice->name.isEmpty()) {
        SaveError error;
        if (m_steps.write(*choice, &error)) {
            outcome = SaveOutcome::Written;
            m_desktop.rememberRecentFile(m_kind.kind, choice->path());
            updateReopenButton();
        } else {
            outcome = SaveOutcome::Failed;
            m_interaction.message(dialogParent(), QStringLiteral("Saving Error"),
                                  saveFailureText(choice->name, error, m_kind.badNameAdvice));
        }
    }
    m_window.show();
    return outcome;
}

} // namespace tv
