/*
 * Runs the open, reopen, save and openDocument commands of a DocumentFiles object against a
 * one-line document and real files in a temporary directory. A test first sets up the document and
 * the remembered files, queues a script for a dialog it expects, and only then calls the command,
 * which runs the script while the dialog is up. The commands reach the document through the
 * callbacks in DocumentSteps, and these count their calls. Results are read back from those
 * counters, from the messages and dialogs recorded in ui, from the recent files in the settings
 * and from the reopen button.
 */
#include "gui/dialogs/document_files.h"

#include "domain/common/item_file.h"
#include "domain/state/desktop_settings.h"
#include "gui/dialogs/file_dir.h"
#include "support/file_dialog_script.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tv {
namespace {

using test::typeFileName;

// Starts with a space because the message is the file name followed directly by this text:
// "folder.kxs" gives "folder.kxs Bad filename, must be...".
const QString kBadName = QStringLiteral(" Bad filename, must be in the form MYFILE.KXS");

// A document of one line of text, kept in a file as "doc:" and the text; a file without that
// mark is damaged. It records what the shared commands asked of it.
struct Document {
    QString text;
    QString name;
    bool keepWork = false; // the answer to "go back and save?"
    int keepAsked = 0;
    int shown = 0;
    int reads = 0;
    // Sampled inside the read step, since the wait cursor is gone again by the time the command
    // returns.
    bool busyWhileReading = false;

    // The callbacks capture this, so the Document must keep its address and outlive whatever holds
    // the steps. Assigning a new value to the same object is fine.
    DocumentSteps steps()
    {
        DocumentSteps s;
        s.fileName = [this] { return name; };
        s.keepWork = [this] {
            ++keepAsked;
            return keepWork;
        };
        s.hasContent = [this] { return !text.isEmpty(); };
        s.read = [this](const QString& path) {
            ++reads;
            // overrideCursor() is null while no override is set, so that is tested before its
            // shape is asked for.
            busyWhileReading = QApplication::overrideCursor() != nullptr
                && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            QFile file(path);
            // A file that cannot be opened gives empty bytes, which lack the mark, so a missing
            // file fails in the same way as a damaged one.
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            if (!bytes.startsWith("doc:")) {
                // A failed read leaves an empty document behind; the earlier text and name are not
                // kept.
                text.clear();
                name.clear();
                return false;
            }
            // Skips the four characters of the mark: "doc:kept" gives "kept".
            text = QString::fromUtf8(bytes.mid(4));
            name = QFileInfo(path).fileName();
            return true;
        };
        s.show = [this] { ++shown; };
        // The name changes only after the file is written, so a failed save can be recognised by
        // the old name.
        s.write = [this](const FileChoice& file, SaveError* error) {
            if (!saveFileAtomically(file.path(), "doc:" + text.toUtf8(), error))
                return false;
            name = file.name;
            return true;
        };
        return s;
    }
};

// Members are destroyed in reverse order. m_files comes last so that it goes first, while the
// window, button, settings and document it was given still exist.
class DocumentFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // Ends in a slash so that a file name can be appended directly.
        dir = m_tmp.path() + u'/';
        desktop.rememberLastDirectory(FileKind::Portfolio, dir);
        // One file with the mark, one without it, and a folder whose name has the right extension
        // but cannot be written as a file.
        ASSERT_TRUE(write(QStringLiteral("good.kxs"), "doc:kept"));
        ASSERT_TRUE(write(QStringLiteral("damaged.kxs"), "garbage"));
        ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("folder.kxs")));
        window.show();
    }
    // Made once the test has set up what the files remember.
    DocumentFiles& files()
    {
        // Built on the first call and kept, so anything the constructor should find must be
        // remembered before that call.
        if (!m_files)
            m_files = std::make_unique<DocumentFiles>(
                window, *reopen, ui, desktop,
                DocumentFileKind{FileKind::Portfolio, QStringLiteral("Load File"),
                                 QStringLiteral("The document is damaged."), kBadName},
                document.steps());
        return *m_files;
    }
    // A short write counts as a failure too.
    bool write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(dir + name);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    QStringList recent() const { return desktop.recentFiles(FileKind::Portfolio); }

    QTemporaryDir m_tmp;
    QString dir;
    DesktopSettings desktop;
    test::ScriptedInteraction ui;
    QWidget window;
    // Owned by the window, its parent, which deletes it; no delete is needed here.
    QPushButton* reopen = new QPushButton(QStringLiteral("&Reopen Last File"), &window);
    Document document;
    std::unique_ptr<DocumentFiles> m_files;
};

TEST_F(DocumentFilesTest, OpenReadsTheChosenFileAndNamesItOnTheReopenButton)
{
    // Called only to build the object, which sets the button's first state.
    files();
    EXPECT_FALSE(reopen->isEnabled()); // nothing opened or saved yet
    ui.dialogScripts.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Open"));
        typeFileName(QStringLiteral("GOOD.KXS"))(d); // the listed file, any case
    });
    files().open();
    EXPECT_TRUE(ui.messages.isEmpty());
    // The question is put even though the document is still empty.
    EXPECT_EQ(document.keepAsked, 1);
    EXPECT_TRUE(document.busyWhileReading);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(document.text, QStringLiteral("kept"));
    EXPECT_EQ(document.shown, 1);
    EXPECT_TRUE(window.isVisible());
    // The remembered path has the spelling on disk, not the GOOD.KXS that was typed.
    EXPECT_EQ(recent(), QStringList{dir + QStringLiteral("good.kxs")});
    EXPECT_TRUE(reopen->isEnabled());
    EXPECT_EQ(reopen->toolTip(), dir + QStringLiteral("good.kxs"));
}

TEST_F(DocumentFilesTest, KeepingTheWorkStopsOpenAndReopenBeforeAnyFile)
{
    // Gives reopenLast() a file it could read; without one, zero reads would prove nothing.
    desktop.rememberRecentFile(FileKind::Portfolio, dir + QStringLiteral("good.kxs"));
    document.text = QStringLiteral("unsaved");
    document.keepWork = true;
    files().open();
    files().reopenLast();
    // One question for each of the two commands.
    EXPECT_EQ(document.keepAsked, 2);
    EXPECT_EQ(ui.dialogsShown, 0);
    EXPECT_EQ(document.reads, 0);
    EXPECT_EQ(document.shown, 0);
    EXPECT_EQ(document.text, QStringLiteral("unsaved"));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(DocumentFilesTest, CancellingTheFileDialogReadsNothingButShowsTheDocumentAgain)
{
    document.text = QStringLiteral("mine");
    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
    files().open();
    EXPECT_EQ(ui.dialogsShown, 1);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(document.reads, 0);
    EXPECT_EQ(document.text, QStringLiteral("mine"));
    EXPECT_EQ(document.shown, 1); // what depends on the open is shown again all the same
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(recent().isEmpty());
}

TEST_F(DocumentFilesTest, ADamagedFileGetsTheKindsMessageAndIsNotRemembered)
{
    // With an older entry in place, a damaged file added by mistake would show up at the front of
    // the list and in the tooltip.
    desktop.rememberRecentFile(FileKind::Portfolio, dir + QStringLiteral("good.kxs"));
    document.text = QStringLiteral("mine");
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("damaged.kxs")));
    files().open();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Load File"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("The document is damaged."));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the message waits with the usual one
    EXPECT_EQ(document.shown, 1);
    EXPECT_TRUE(window.isVisible());
    // The file read before stays the one to reopen.
    EXPECT_EQ(recent(), QStringList{dir + QStringLiteral("good.kxs")});
    EXPECT_EQ(reopen->toolTip(), dir + QStringLiteral("good.kxs"));

    // A file handed to the window (the command line, the desktop) goes the same way.
    EXPECT_FALSE(files().openDocument(dir + QStringLiteral("damaged.kxs")));
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(document.shown, 2);
    EXPECT_TRUE(files().openDocument(dir + QStringLiteral("good.kxs")));
    EXPECT_EQ(document.text, QStringLiteral("kept"));
    // Still the two messages from the damaged file: a successful read adds none.
    EXPECT_EQ(ui.messages.size(), 2);
}

TEST_F(DocumentFilesTest, ReopenLastReadsTheNewestFileWithoutTheDialog)
{
    // The file remembered last is the newest, so good.kxs comes before damaged.kxs.
    desktop.rememberRecentFile(FileKind::Portfolio, dir + QStringLiteral("damaged.kxs"));
    desktop.rememberRecentFile(FileKind::Portfolio, dir + QStringLiteral("good.kxs"));
    files();
    EXPECT_TRUE(reopen->isEnabled());
    EXPECT_EQ(reopen->toolTip(), dir + QStringLiteral("good.kxs"));
    files().reopenLast();
    EXPECT_EQ(ui.dialogsShown, 0);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(document.keepAsked, 1);
    EXPECT_EQ(document.text, QStringLiteral("kept"));
    EXPECT_EQ(document.shown, 1);

    // The newest file gone, the one before it is next; gone too, the button is off.
    ASSERT_TRUE(QFile::remove(dir + QStringLiteral("good.kxs")));
    files().reopenLast();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Load File"));
    // The second read is damaged.kxs, which exists but fails, hence the one message.
    EXPECT_EQ(document.reads, 2);
    ASSERT_TRUE(QFile::remove(dir + QStringLiteral("damaged.kxs")));
    files().reopenLast();
    // Both files are gone, so nothing is read and no message is added; the call only switches the
    // button off.
    EXPECT_EQ(document.reads, 2);
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_FALSE(reopen->isEnabled());
    EXPECT_EQ(reopen->toolTip(), QString());
}

TEST_F(DocumentFilesTest, SaveEndsInOneOfFourOutcomes)
{
    struct Case {
        const char* name;
        QString text;  // the document; empty has nothing to save
        QString typed; // the name typed in the file dialog; empty cancels it
        SaveOutcome outcome;
        QString message; // the "Saving Error" text, or "No Records to Save"
    };
    const Case cases[] = {
        {"an empty document",
         {},
         {},
         SaveOutcome::NothingToSave,
         QStringLiteral("No Records to Save")},
        {"the dialog cancelled", QStringLiteral("text"), {}, SaveOutcome::Cancelled, {}},
        {"a new file",
         QStringLiteral("text"),
         QStringLiteral("Mine.kxs"),
         SaveOutcome::Written,
         {}},
        {"a folder that is not there", QStringLiteral("text"), QStringLiteral("gone/x.kxs"),
         SaveOutcome::Failed,
         QStringLiteral("x.kxs could not be saved: No such file or directory")},
        {"a name taken by a folder", QStringLiteral("text"), QStringLiteral("folder.kxs"),
         SaveOutcome::Failed, QStringLiteral("folder.kxs") + kBadName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned into the existing object because the steps hold its address. This also resets
        // the counters and gives a name that only a successful write replaces.
        document = Document{.text = c.text, .name = QStringLiteral("old.kxs")};
        ui.messages.clear();
        ui.dialogsShown = 0;
        desktop.rememberLastDirectory(FileKind::Portfolio, dir); // not the missing folder
        // The list carries over between cases: Mine.kxs, once written, is still in it when the
        // failing cases run.
        const QStringList before = recent();
        // An empty document shows no dialog, so a script queued for it would be left over for the
        // next case.
        if (!c.text.isEmpty()) {
            if (c.typed.isEmpty()) {
                ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
            } else {
                ui.dialogScripts.push_back([&c](QDialog& d) {
                    EXPECT_EQ(d.windowTitle(), QStringLiteral("Save As"));
                    typeFileName(c.typed)(d);
                });
            }
        }

        EXPECT_EQ(files().save(), c.outcome);
        EXPECT_TRUE(window.isVisible());
        // A failed save does not bring the dialog up again.
        EXPECT_EQ(ui.dialogsShown, c.text.isEmpty() ? 0 : 1);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.messages.isEmpty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1);
            // Besides the failures, only the empty document has a message, and that one is titled
            // Help.
            EXPECT_EQ(ui.messages[0].title,
                      c.outcome == SaveOutcome::Failed ? QStringLiteral("Saving Error")
                                                       : QStringLiteral("Help"));
            EXPECT_EQ(ui.messages[0].text, c.message);
        }
        if (c.outcome == SaveOutcome::Written) {
            QFile saved(dir + c.typed);
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_EQ(saved.readAll(), QByteArray("doc:text"));
            EXPECT_EQ(document.name, c.typed);
            // The newest file is first in the list.
            EXPECT_EQ(recent().value(0), dir + c.typed);
            EXPECT_EQ(reopen->toolTip(), dir + c.typed);
        } else {
            EXPECT_EQ(document.name, QStringLiteral("old.kxs"));
            EXPECT_EQ(recent(), before);
        }
    }
}

} // namespace
} // namespace tv
