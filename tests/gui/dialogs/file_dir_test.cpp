/*
 * Drives the FileDir dialog, and chooseFile() around it, over real temporary directories. Most
 * tests show the dialog without blocking, set the name box, click a button or send keys, and then
 * read result(), chosenDirectory() and chosenName() along with the recorded messages and the
 * remembered directory. Widgets are found by object name, so those names are part of what the
 * tests depend on. Where chooseFile() runs the dialog itself, scripts queued beforehand act on it,
 * and the last test follows the choice from FileDir into a QFileDialog.
 */
#include "gui/dialogs/file_dir.h"

#include "domain/state/desktop_settings.h"
#include "support/scripted_interaction.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <QTest>
#include <utility>

#include <gtest/gtest.h>

namespace tv {
namespace {

// Each dialog gets kind, remembered and ui from the fixture, so a test that wants the other kind
// sets it before calling open(). Dialogs are locals of the tests and are gone before these members
// are destroyed.
class FileDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_dir = m_tmp.path() + u'/';
        // Two matching files in different letter case, one foreign extension and one file of the
        // other kind, so each listing has something to include and something to leave out.
        for (const char* name : {"alpha.kxs", "BETA.KXS", "notes.txt", "house.kxw"})
            touch(m_dir + QString::fromLatin1(name));
        ASSERT_TRUE(QDir(m_dir).mkdir(QStringLiteral("sub")));
        touch(m_dir + QStringLiteral("sub/inner.kxs"));
        // Both kinds start in the same directory, so their listings differ only by extension.
        remembered.rememberLastDirectory(FileKind::Portfolio, m_dir);
        remembered.rememberLastDirectory(FileKind::NetWorth, m_dir);
    }
    // Returns void because ASSERT_TRUE needs that. A failure ends only this helper, and the
    // calling test runs on.
    static void touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Uses show(), which returns at once, so the test itself can act on the dialog; the caller
    // owns it.
    std::unique_ptr<FileDir> open(FileDirPurpose purpose, const QString& proposed = {})
    {
        auto d
            = std::make_unique<FileDir>(kind, remembered, ui, purpose, proposed, m_program.path());
        d->show();
        return d;
    }
    static QLineEdit* nameBox(FileDir& d)
    {
        return d.findChild<QLineEdit*>(QStringLiteral("TextBox"));
    }
    // Gives the names in the order of the list, so comparing them checks the sorting as well.
    static QStringList files(FileDir& d)
    {
        QStringList names;
        auto* list = d.findChild<QListWidget*>(QStringLiteral("FileListBox"));
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // Replaces the whole text of the box, then clicks DlgButton0, which is Open or Save depending
    // on the purpose. The click is handled before this returns, so the result can be checked
    // straight away.
    static void typeAndAccept(FileDir& d, const QString& text)
    {
        nameBox(d)->setText(text);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("DlgButton0")), Qt::LeftButton);
    }

    QTemporaryDir m_tmp;
    QTemporaryDir m_program; // the program's directory
    QString m_dir;
    FileKind kind = FileKind::Portfolio;
    DesktopSettings remembered;
    test::ScriptedInteraction ui;
};

TEST_F(FileDirTest, OpensInTheLastDirectoryListingMatchingFilesWhateverTheirCase)
{
    auto d = open(FileDirPurpose::Open);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Open"));
    EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("DlgButton0"))->text(),
              QStringLiteral("&Open"));
    EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("DlgButton1"))->text(),
              QStringLiteral("&Cancel"));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("FileTypes"))->text(),
              QStringLiteral("Fund Database (*.kxs)"));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("PathSpec"))->text(), m_dir);
    // Matching and sorting both ignore case: by character code BETA.KXS would come before
    // alpha.kxs. The folder sub is not listed here either.
    EXPECT_EQ(files(*d), (QStringList{QStringLiteral("alpha.kxs"), QStringLiteral("BETA.KXS")}));
    // With no name proposed, the box starts with the pattern.
    EXPECT_EQ(nameBox(*d)->text(), QStringLiteral("*.kxs"));
    // As the label's buddy, the name box gets the focus from the label's shortcut key.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label1"))->buddy(), nameBox(*d));
}

TEST_F(FileDirTest, ProposedNameIsShownSelectedOnlyWhenThatFileIsListed)
{
    auto listed = open(FileDirPurpose::SaveAs, QStringLiteral("alpha.kxs"));
    EXPECT_EQ(listed->windowTitle(), QStringLiteral("Save As"));
    EXPECT_EQ(listed->findChild<QPushButton*>(QStringLiteral("DlgButton0"))->text(),
              QStringLiteral("&Save"));
    EXPECT_EQ(nameBox(*listed)->text(), QStringLiteral("alpha.kxs"));
    // The name is selected so that typing replaces it.
    EXPECT_EQ(nameBox(*listed)->selectedText(), QStringLiteral("alpha.kxs"));
    // gone.kxs is not in the directory, so the box falls back to the pattern.
    auto missing = open(FileDirPurpose::SaveAs, QStringLiteral("gone.kxs"));
    EXPECT_EQ(nameBox(*missing)->text(), QStringLiteral("*.kxs"));
}

TEST_F(FileDirTest, NetWorthModeListsKxwFilesAndWantsThatExtension)
{
    kind = FileKind::NetWorth;
    auto d = open(FileDirPurpose::SaveAs);
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("FileTypes"))->text(),
              QStringLiteral("Net Worth Data (*.kxw)"));
    EXPECT_EQ(files(*d), QStringList{QStringLiteral("house.kxw")});
    // The extension belongs to the other kind, so it is refused; the dialog stays usable and takes
    // the next name.
    typeAndAccept(*d, QStringLiteral("plan.kxs"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Must use .KXW"));
    // The check ignores case, and the name is passed on as typed, not changed to .KXW.
    typeAndAccept(*d, QStringLiteral("plan.Kxw"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->chosenName(), QStringLiteral("plan.Kxw"));
}

TEST_F(FileDirTest, OffersTheRecentFilesOfItsKindAndTakesOneWithADoubleClick)
{
    // A separate directory, so that the recent list is seen to reach beyond the one the dialog
    // opens in.
    QTemporaryDir elsewhere;
    const QString gone = elsewhere.path() + QStringLiteral("/gone.kxs");
    const QString older = elsewhere.path() + QStringLiteral("/older.KXS");
    touch(gone);
    touch(older);
    // Remembered from oldest to newest; the dialog lists them the other way round, with alpha.kxs
    // before older.KXS.
    remembered.rememberRecentFile(FileKind::Portfolio, older);
    remembered.rememberRecentFile(FileKind::Portfolio, gone);
    remembered.rememberRecentFile(FileKind::Portfolio, m_dir + QStringLiteral("alpha.kxs"));
    remembered.rememberRecentFile(FileKind::NetWorth, m_dir + QStringLiteral("house.kxw"));
    // Removed after it was remembered, so it is in the history but not on disk, and the dialog
    // must leave it out.
    ASSERT_TRUE(QFile::remove(gone));
    // Sets the starting directory explicitly, so the change to the other one below can only come
    // from the click.
    remembered.rememberLastDirectory(FileKind::Portfolio, m_dir);

    auto d = open(FileDirPurpose::Open);
    auto* recent = d->findChild<QListWidget*>(QStringLiteral("RecentList"));
    ASSERT_NE(recent, nullptr);
    QStringList listed;
    for (int i = 0; i < recent->count(); ++i)
        listed << recent->item(i)->text();
    EXPECT_EQ(listed, (QStringList{m_dir + QStringLiteral("alpha.kxs"), older}));
    EXPECT_TRUE(recent->isVisible());
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("RecentLabel"))->buddy(), recent);

    // A click shows the file in its directory; a double click takes it.
    const QRect second = recent->visualItemRect(recent->item(1));
    // An item view takes mouse events through its viewport, and visualItemRect() gives positions
    // in that viewport.
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(d->currentDirectory(), elsewhere.path() + u'/');
    EXPECT_EQ(nameBox(*d)->text(), QStringLiteral("older.KXS"));
    QTest::mouseDClick(recent->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->chosenDirectory(), elsewhere.path() + u'/');
    EXPECT_EQ(d->chosenName(), QStringLiteral("older.KXS"));
    EXPECT_TRUE(ui.messages.isEmpty());

    // Each kind has its own history: of the remembered files only house.kxw was stored for net
    // worth.
    kind = FileKind::NetWorth;
    auto netWorth = open(FileDirPurpose::SaveAs);
    recent = netWorth->findChild<QListWidget*>(QStringLiteral("RecentList"));
    ASSERT_EQ(recent->count(), 1);
    EXPECT_EQ(recent->item(0)->text(), m_dir + QStringLiteral("house.kxw"));
}

TEST_F(FileDirTest, NamesWithoutExactlyKxsAfterTheFirstPeriodAreRefused)
{
    // Everything after the first period must be the extension. "sample.kxs.bak" leaves "kxs.bak"
    // and "my.old.kxs" leaves "old.kxs", so both are refused, the second even though it ends in
    // .kxs.
    for (const char* typed : {"sample.txt", "sample.kxs.bak", "my.old.kxs", ".kx"}) {
        SCOPED_TRACE(typed);
        // Each name must give exactly one message, so the count starts again.
        ui.messages.clear();
        auto d = open(FileDirPurpose::SaveAs);
        typeAndAccept(*d, QString::fromLatin1(typed));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Must use .KXS"));
        EXPECT_EQ(nameBox(*d)->text(), QStringLiteral("*.kxs")); // reset to the pattern
        EXPECT_TRUE(d->isVisible());
        EXPECT_NE(d->result(), QDialog::Accepted);
    }
}

TEST_F(FileDirTest, SaveAsAddsTheExtensionToANameTypedWithoutOne)
{
    // The extension added is in upper case: "mynet" becomes "mynet.KXS" for one kind and
    // "mynet.KXW" for the other.
    for (const auto& [fileKind, extension] :
         {std::pair{FileKind::Portfolio, ".KXS"}, std::pair{FileKind::NetWorth, ".KXW"}}) {
        SCOPED_TRACE(extension);
        kind = fileKind;
        auto d = open(FileDirPurpose::SaveAs);
        typeAndAccept(*d, QStringLiteral("mynet"));
        EXPECT_TRUE(ui.messages.isEmpty());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(d->chosenName(), QStringLiteral("mynet") + QLatin1String(extension));
    }
    // Opening still wants the name of a file with the extension.
    ui.messages.clear();
    kind = FileKind::Portfolio;
    auto d = open(FileDirPurpose::Open);
    typeAndAccept(*d, QStringLiteral("sample"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Must use .KXS"));
    EXPECT_NE(d->result(), QDialog::Accepted);
}

TEST_F(FileDirTest, SaveAsAcceptsANewNameAsTypedInTheCurrentDirectory)
{
    auto d = open(FileDirPurpose::SaveAs);
    // Changed while the dialog is open: the dialog must keep the directory it started in, and
    // accepting must write that directory back over this one.
    remembered.rememberLastDirectory(FileKind::Portfolio, QStringLiteral("/"));
    typeAndAccept(*d, QStringLiteral("sample.kxs"));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->chosenDirectory(), m_dir);
    EXPECT_EQ(d->chosenName(), QStringLiteral("sample.kxs"));
    EXPECT_EQ(remembered.lastDirectory(FileKind::Portfolio), m_dir);
}

TEST_F(FileDirTest, OpenAcceptsOnlyAListedFile)
{
    auto d = open(FileDirPurpose::Open);
    // A well-formed name that is not listed gives no message; the box just goes back to the
    // pattern.
    typeAndAccept(*d, QStringLiteral("missing.kxs"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(nameBox(*d)->text(), QStringLiteral("*.kxs"));
    // A name that differs only in letter case finds the one file of that name.
    typeAndAccept(*d, QStringLiteral("beta.kxs"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The result has the spelling on disk, not the one typed.
    EXPECT_EQ(d->chosenName(), QStringLiteral("BETA.KXS"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(FileDirTest, APathChangesTheDirectoryAndAWildcardThePattern)
{
    auto d = open(FileDirPurpose::Open);
    // Splits into a directory and a pattern: "sub/" is entered and "*.KXS" becomes the new
    // pattern, shown as typed. It still matches inner.kxs, because case is ignored.
    typeAndAccept(*d, QStringLiteral("sub/*.KXS"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->currentDirectory(), m_dir + QStringLiteral("sub/"));
    EXPECT_EQ(files(*d), QStringList{QStringLiteral("inner.kxs")});
    EXPECT_EQ(nameBox(*d)->text(), QStringLiteral("*.KXS"));
    // A full path leaves sub/ and takes the file in a single step.
    typeAndAccept(*d, m_dir + QStringLiteral("alpha.kxs"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->chosenDirectory(), m_dir);
    EXPECT_EQ(d->chosenName(), QStringLiteral("alpha.kxs"));
}

TEST_F(FileDirTest, ListsNavigateAndPickFiles)
{
    auto d = open(FileDirPurpose::Open);
    // Waits for the window to be on screen, so the lists are laid out before item positions are
    // used.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    auto* dirs = d->findChild<QListWidget*>(QStringLiteral("DirsBox"));
    auto* fileList = d->findChild<QListWidget*>(QStringLiteral("FileListBox"));
    const QList<QListWidgetItem*> sub = dirs->findItems(QStringLiteral("sub"), Qt::MatchExactly);
    ASSERT_EQ(sub.size(), 1);
    dirs->setCurrentItem(sub[0]);
    QTest::keyClick(dirs, Qt::Key_Return); // opens the directory, does not press Open
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("PathSpec"))->text(),
              m_dir + QStringLiteral("sub/"));
    // Taken after the move, because the list now holds the files of sub/.
    const QPoint first = fileList->visualItemRect(fileList->item(0)).center();
    QTest::mouseClick(fileList->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(nameBox(*d)->text(), QStringLiteral("inner.kxs"));
    // The first click only fills the name box; the double click accepts.
    QTest::mouseDClick(fileList->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->chosenDirectory(), m_dir + QStringLiteral("sub/"));
    EXPECT_EQ(d->chosenName(), QStringLiteral("inner.kxs"));
}

TEST_F(FileDirTest, ArrowKeysInTheFileListPutTheHighlightedNameInTheNameBox)
{
    auto d = open(FileDirPurpose::Open);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    auto* fileList = d->findChild<QListWidget*>(QStringLiteral("FileListBox"));
    // Focus by tabbing must leave the pattern alone; only moving the highlight changes the name.
    fileList->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(nameBox(*d)->text(), QStringLiteral("*.kxs")); // tabbing in chooses nothing
    QTest::keyClick(fileList, Qt::Key_Down);
    QTest::keyClick(fileList, Qt::Key_Down);
    // Compared with the current item and not with a fixed name, so it does not matter which row
    // the first key press lands on.
    ASSERT_NE(fileList->currentItem(), nullptr);
    EXPECT_EQ(nameBox(*d)->text(), fileList->currentItem()->text());
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("DlgButton0")), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->chosenName(), fileList->currentItem()->text());
}

TEST_F(FileDirTest, CancelAndTitleBarCloseReject)
{
    auto d = open(FileDirPurpose::Open);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("DlgButton1")), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    auto closed = open(FileDirPurpose::Open);
    // close() sends the same close event as the title bar's button.
    closed->close();
    EXPECT_EQ(closed->result(), QDialog::Rejected);
    EXPECT_EQ(remembered.lastDirectory(FileKind::Portfolio), m_dir); // unchanged by a cancel
}

TEST_F(FileDirTest, ChooseFileGivesTheChoiceOrNothingForCancel)
{
    // The cast holds because the desktop's dialog is not switched on in these settings, so
    // chooseFile() shows a FileDir.
    ui.dialogScripts.push_back(
        [](QDialog& d) { typeAndAccept(static_cast<FileDir&>(d), QStringLiteral("alpha.kxs")); });
    const std::optional<FileChoice> chosen
        = chooseFile(ui, FileKind::Portfolio, remembered, FileDirPurpose::Open, {}, nullptr);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->path(), m_dir + QStringLiteral("alpha.kxs"));

    // A cancelled dialog gives an empty optional, so callers must test the result before using it.
    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
    EXPECT_FALSE(chooseFile(ui, FileKind::NetWorth, remembered, FileDirPurpose::SaveAs, {}, nullptr)
                     .has_value());
}

TEST_F(FileDirTest, EnterOnAFocusedButtonPressesThatButtonNotTheDefaultOne)
{
    // With a name that would replace a file, Enter on Cancel must cancel, not save.
    auto d = open(FileDirPurpose::SaveAs, QStringLiteral("alpha.kxs"));
    // Keyboard focus only takes effect in the active window, so the test activates it and waits
    // before sending keys.
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // A name that Save would accept: had Enter reached the default button, the result would be
    // Accepted.
    nameBox(*d)->setText(QStringLiteral("alpha.kxs"));
    auto* cancel = d->findChild<QPushButton*>(QStringLiteral("DlgButton1"));
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // A cancelled dialog leaves no chosen name behind.
    EXPECT_TRUE(d->chosenName().isEmpty());

    // With the focus in the name box, Enter is the default button's.
    auto again = open(FileDirPurpose::Open);
    again->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(again.get()));
    nameBox(*again)->setFocus();
    nameBox(*again)->setText(QStringLiteral("alpha.kxs"));
    QTest::keyClick(nameBox(*again), Qt::Key_Return);
    EXPECT_EQ(again->result(), QDialog::Accepted);
    EXPECT_EQ(again->chosenName(), QStringLiteral("alpha.kxs"));
}

// Home, Documents and the program's directory are one click (or Enter) away, wherever the dialog
// opened.
TEST_F(FileDirTest, PlacesReachHomeDocumentsAndTheSamplesInOneStep)
{
    QTemporaryDir home;
    // Qt takes the home directory from HOME on Unix, so this has to come before the places are
    // asked for.
    qputenv("HOME", home.path().toLocal8Bit());
    const QString documents = home.path() + QStringLiteral("/Documents");
    // Cleaned so that extra separators cannot upset the path comparisons below.
    const QString program = QDir::cleanPath(m_program.path());
    // Without a documents folder of its own there is no such place.
    QStringList names;
    for (const FilePlace& place : filePlaces(program))
        names << place.name;
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Home"), QStringLiteral("Program Directory (samples)")}));
    // Made before the dialog is opened, so that Documents is now among the places and the count
    // goes from two to three.
    ASSERT_TRUE(QDir().mkpath(documents));
    // One file in each of these two places, so the listing shows which directory the dialog is in.
    touch(documents + QStringLiteral("/Mine.KXS"));
    touch(program + QStringLiteral("/DtaSampl.KXS"));

    auto d = open(FileDirPurpose::Open);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    auto* places = d->findChild<QListWidget*>(QStringLiteral("PlacesList"));
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("PlacesLabel"))->buddy(), places);
    ASSERT_EQ(places->count(), 3);
    EXPECT_EQ(places->item(0)->text(), QStringLiteral("Home"));
    EXPECT_EQ(places->item(1)->text(), QStringLiteral("Documents"));
    EXPECT_EQ(places->item(2)->text(), QStringLiteral("Program Directory (samples)"));
    EXPECT_EQ(d->currentDirectory(), m_dir); // the last directory, as before

    QTest::mouseClick(places->viewport(), Qt::LeftButton, {},
                      places->visualItemRect(places->item(1)).center());
    EXPECT_EQ(d->currentDirectory(), documents + u'/');
    EXPECT_EQ(files(*d), QStringList{QStringLiteral("Mine.KXS")});
    // The row is only highlighted here; the Enter that follows makes the move.
    places->setCurrentRow(2);
    QTest::keyClick(places, Qt::Key_Return); // goes there, does not press Open
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->currentDirectory(), program + u'/');
    EXPECT_EQ(files(*d), QStringList{QStringLiteral("DtaSampl.KXS")});
    places->setCurrentRow(0);
    QTest::keyClick(places, Qt::Key_Return);
    EXPECT_EQ(d->currentDirectory(), home.path() + u'/');

    // Relative to the home directory reached just before, so it leads to Documents below it, and
    // accepting remembers that directory.
    typeAndAccept(*d, QStringLiteral("Documents/Mine.KXS"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->chosenDirectory(), documents + u'/');
    EXPECT_EQ(remembered.lastDirectory(FileKind::Portfolio), documents + u'/');
}

// A script for the desktop's dialog: checks what it was opened with, then takes path.
auto desktopDialogTaking(const QString& path, QFileDialog::AcceptMode mode, const QString& filter,
                         const QString& directory)
{
    // Captures by copy, because the script runs after this function has returned and its arguments
    // may be temporaries.
    return [=](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        // A failed ASSERT leaves only the script, so the dialog is then not accepted.
        ASSERT_NE(files, nullptr) << dialog.metaObject()->className();
        EXPECT_EQ(files->acceptMode(), mode);
        // Saving must allow a name that does not exist yet, while opening wants an existing file.
        EXPECT_EQ(files->fileMode(),
                  mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                  : QFileDialog::ExistingFile);
        EXPECT_EQ(files->nameFilters(), QStringList{filter});
        // absolutePath() has no slash at the end here, while the directories in these tests do.
        EXPECT_EQ(files->directory().absolutePath() + u'/', directory);
        files->selectFile(path);
        dialog.accept();
    };
}

// The check box hands the choice over to the desktop's dialog at once and from then on; a name
// chosen there passes the same rule, with the same message, as one typed in the program's.
TEST_F(FileDirTest, TheDesktopsDialogTakesOverUnderTheSameNameRule)
{
    const QString filter = QStringLiteral("Fund Database (*.kxs *.KXS)");
    // Scripts are used up in the order they are queued: this one for FileDir, then one for each
    // showing of the desktop's dialog.
    ui.dialogScripts.push_back([&](QDialog& dialog) {
        ASSERT_EQ(dialog.objectName(), QStringLiteral("FileDir"));
        auto& fileDir = static_cast<FileDir&>(dialog);
        // Moves away from the starting directory, so the next script can check that the desktop's
        // dialog opens where this one stood.
        typeAndAccept(fileDir, QStringLiteral("sub/*.kxs")); // moves on to sub/ first
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("DesktopDialog"));
        EXPECT_EQ(box->text(), QStringLiteral("Use the &desktop's file dialog"));
        QTest::mouseClick(box, Qt::LeftButton);
    });
    const QString sub = m_dir + QStringLiteral("sub/");
    ui.dialogScripts.push_back(desktopDialogTaking(sub + QStringLiteral("plan.txt"),
                                                   QFileDialog::AcceptSave, filter, sub));
    // The desktop's dialog refuses a name without an extension, whereas FileDir adds one when
    // saving. This and plan.txt account for the two messages.
    ui.dialogScripts.push_back(
        desktopDialogTaking(sub + QStringLiteral("plan"), QFileDialog::AcceptSave, filter, sub));
    ui.dialogScripts.push_back(desktopDialogTaking(sub + QStringLiteral("Plan.Kxs"),
                                                   QFileDialog::AcceptSave, filter, sub));
    const std::optional<FileChoice> saved
        = chooseFile(ui, FileKind::Portfolio, remembered, FileDirPurpose::SaveAs, {}, nullptr);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->directory, sub);
    EXPECT_EQ(saved->name, QStringLiteral("Plan.Kxs"));
    // No script is left, so each refusal brought the dialog up again until Plan.Kxs was taken.
    EXPECT_TRUE(ui.dialogScripts.empty());
    ASSERT_EQ(ui.messages.size(), 2);
    for (const auto& message : ui.messages) {
        EXPECT_EQ(message.title, QStringLiteral("File Name"));
        EXPECT_EQ(message.text, QStringLiteral("Must use .KXS"));
    }
    EXPECT_TRUE(remembered.useDesktopFileDialog());
    EXPECT_EQ(remembered.lastDirectory(FileKind::Portfolio), sub);

    // From now on the desktop's dialog is the one shown, for statements too.
    ui.messages.clear();
    const QString house = m_dir + QStringLiteral("house.kxw");
    const QString statements = QStringLiteral("Net Worth Data (*.kxw *.KXW)");
    // Wrong extension first, then the right one, hence one message. The last directory is kept for
    // each kind, so net worth still starts in m_dir although the other kind moved to sub/.
    ui.dialogScripts.push_back(desktopDialogTaking(m_dir + QStringLiteral("alpha.kxs"),
                                                   QFileDialog::AcceptOpen, statements, m_dir));
    ui.dialogScripts.push_back(
        desktopDialogTaking(house, QFileDialog::AcceptOpen, statements, m_dir));
    const std::optional<FileChoice> opened
        = chooseFile(ui, FileKind::NetWorth, remembered, FileDirPurpose::Open, {}, nullptr);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->path(), house);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Must use .KXW"));

    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
    EXPECT_FALSE(chooseFile(ui, FileKind::Portfolio, remembered, FileDirPurpose::Open, {}, nullptr)
                     .has_value());
    // Counted over the whole test: one FileDir and three desktop dialogs for the save, two for the
    // statement and one cancelled.
    EXPECT_EQ(ui.dialogsShown, 7);
}

} // namespace
} // namespace tv
