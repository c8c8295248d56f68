#pragma once

#include "domain/common/item_file.h"
#include "domain/state/desktop_settings.h"

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace tv {

class Interaction;
struct FileChoice;

// What the files of one kind of document give the shared open and save commands.
struct DocumentFileKind {
    FileKind kind = FileKind::Portfolio; // Portfolio or NetWorth
    QString loadFailureTitle;            // "Load File", "Loading Error"
    QString loadFailureText;
    QString badNameAdvice; // the "Saving Error" text after the name when the name is at fault
};

// What the window holding the document does at each step of the commands.
struct DocumentSteps {
    // The name the file dialog proposes: the document's file name.
    std::function<QString()> fileName;
    // Asks before the document is replaced; true keeps it and stops the command.
    std::function<bool()> keepWork;
    // False when there is nothing to save.
    std::function<bool()> hasContent;
    // Replaces the document with the file at path; a file that does not load leaves an empty
    // document. Either way the document is no longer the one it replaced (its undo steps go).
    std::function<bool(const QString& path)> read;
    // Shows the document after an open (also a cancelled one), a reopen or a handed file.
    std::function<void()> show;
    // Writes the document to the chosen file and, when written, takes its name.
    std::function<bool(const FileChoice& file, SaveError* error)> write;
};

// The open and save commands of a window that holds a document read from a file (the Fund
// Management Menu, the net worth statement), and its reopen button:
// - open: asks before losing work, hides the window, chooses the file, reads it under the busy
//   cursor (a failure gets the kind's message), shows the document and the window again;
// - reopenLast: as open, with the most recent file of the kind and without the file dialog;
// - save: hides the window, "No Records to Save" or the file dialog, writes the file (a failure
//   gets "Saving Error" with the reason or the kind's advice on names), shows the window again.
// A file read or written becomes the kind's most recent file, which the reopen button names.
class DocumentFiles {
public:
    DocumentFiles(QWidget& window, QPushButton& reopenButton, Interaction& interaction,
                  DesktopSettings& desktop, DocumentFileKind kind, DocumentSteps steps);

    void open();
    void reopenLast();
    // Reads path as open does after the file dialog; false when it does not load.
    bool openDocument(const QString& path);
    // The window's state after the save is the caller's: the outcome says how it ended.
    SaveOutcome save();

    // Dialogs sit above the window the document's window sits above.
    QWidget* dialogParent() const;

private:
    bool load(const QString& path);
    // The reopen button is offered while a recent file exists, and names it.
    void updateReopenButton();

    QWidget& m_window;
    QPushButton& m_reopen;
    Interaction& m_interaction;
    DesktopSettings& m_desktop;
    const DocumentFileKind m_kind;
    const DocumentSteps m_steps;
};

} // namespace tv
