/*
 * Lets the user pick a file, in FileDir or in the desktop's dialog, and returns its directory and
 * name. chooseFile runs one of the two and carries on in the second when the user leaves the first
 * for it. Inside FileDir, directory changes go through setDirectory, which refills the lists from
 * m_directory and m_pattern; typed text goes through acceptButton, and acceptance ends in
 * acceptName. listedFile searches the file list rather than the disk, so the lists have to be
 * current before a name is looked up.
 */
#include "gui/dialogs/file_dir.h"

#include "gui/ui/interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <system_error>

namespace tv {

namespace {
// Qt reports the main Return key and the keypad's Enter as different keys; both count here.
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Makes directory + name a valid path: "/home/a" becomes "/home/a/", while the root "/" is left as
// it is and not doubled.
QString withSlash(const QString& directory)
{
    return directory.endsWith(u'/') ? directory : directory + u'/';
}

// Gives the mount point of the file system that holds the directory, the same form as the entries
// of the drive list. An empty answer, as for a path Qt finds no volume for, falls back to "/".
QString rootOf(const QString& directory)
{
    const QString root = QStorageInfo(directory).rootPath();
    return root.isEmpty() ? QStringLiteral("/") : root;
}

QString titleOf(FileDirPurpose purpose)
{
    return purpose == FileDirPurpose::SaveAs ? QStringLiteral("Save As") : QStringLiteral("Open");
}

// Where a file dialog opens: the last directory of its kind, else the program's directory.
QString startDirectory(const DesktopSettings& remembered, FileKind kind,
                       const QString& programDirectory)
{
    const QString last = remembered.lastDirectory(kind);
    // The remembered directory may have been deleted or unmounted since, so it is used only while
    // it is still a directory.
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : programDirectory;
}

// The desktop's own file dialog, held to the program's name rule: a refused name gives the
// program's message and the dialog again, where the user was.
std::optional<FileChoice> chooseInDesktopDialog(Interaction& interaction,
                                                DesktopSettings& remembered, FileKind kind,
                                                FileDirPurpose purpose, const QString& proposedName,
                                                const QString& directory,
                                                const QString& programDirectory, QWidget* parent)
{
    const FileNameRule rule = fileNameRule(kind);
    const bool saving = purpose == FileDirPurpose::SaveAs;
    QFileDialog dialog(parent, titleOf(purpose));
    dialog.setObjectName(QStringLiteral("DesktopFileDialog"));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Desktop dialogs may match patterns by letter case: the usual two cases are both listed.
    dialog.setNameFilter(rule.typeName + QStringLiteral(" (") + rule.pattern + u' '
                         + rule.pattern.toUpper() + u')');
    QList<QUrl> places;
    for (const FilePlace& place : filePlaces(programDirectory))
        places << QUrl::fromLocalFile(place.path);
    dialog.setSidebarUrls(places); // Qt's own dialog; a desktop's dialog has places of its own
    dialog.setDirectory(directory);
    // The proposal is preselected only when that file exists in the start directory, as FileDir
    // proposes only a listed file.
    if (!proposedName.isEmpty() && QFileInfo(QDir(directory).filePath(proposedName)).isFile())
        dialog.selectFile(proposedName);
    // The loop ends with a cancelled dialog, an empty selection or an accepted name. A refusal
    // runs the same dialog object again, so its filter and side bar stay set.
    for (;;) {
        if (interaction.runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QFileInfo file(dialog.selectedFiles().constFirst());
        if (rule.accepts(file.fileName())) {
            // absolutePath() has no trailing slash except for the root, and FileChoice::path()
            // simply joins its two parts, so the slash is added here.
            const FileChoice choice{withSlash(file.absolutePath()), file.fileName()};
            remembered.rememberLastDirectory(kind, choice.directory);
            return choice;
        }
        interaction.message(parent, FileNameRule::refusalTitle(), rule.refusal());
        dialog.setDirectory(file.absolutePath());
    }
}
} // namespace

// The order here is the order of the side bar and of the places list. Both documents and home are
// cleaned before they are compared, so "/home/a/" and "/home/a" count as one folder and it is not
// offered twice.
QList<FilePlace> filePlaces(const QString& programDirectory)
{
    const QString home = QDir::homePath();
    QList<FilePlace> places{{QStringLiteral("Home"), home}};
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()
        && QDir::cleanPath(documents) != QDir::cleanPath(home))
        places.append({QStringLiteral("Documents"), documents});
    // A relative program directory is made absolute, since the path is later opened without
    // reference to the current directory.
    places.append({QStringLiteral("Program Directory (samples)"),
                   QDir::cleanPath(QDir(programDirectory).absolutePath())});
    return places;
}

// The members initialise in their declared order, kind, then rule, then pattern, each built from
// the one before; reordering them in the class would read an unset member. The body fills the
// places, drives and recent files, lists the start directory, picks the text of the name box and
// connects the signals last.
FileDir::FileDir(FileKind kind, DesktopSettings& remembered, Interaction& interaction,
                 FileDirPurpose purpose, const QString& proposedName,
                 const QString& programDirectory, QWidget* parent)
    : QDialog(parent)
    , m_remembered(remembered)
    , m_interaction(interaction)
    , m_kind(kind)
    , m_purpose(purpose)
    , m_rule(fileNameRule(m_kind))
    , m_pattern(m_rule.pattern)
    , m_DriveDropDown(new QComboBox(this))
    , m_DirsBox(new QListWidget(this))
    , m_FileListBox(new QListWidget(this))
    , m_TextBox(new QLineEdit(this))
    , m_FileTypes(new QLabel(this))
    , m_PathSpec(new QLabel(this))
    , m_Label1(new QLabel(QStringLiteral("File Name:"), this))
    , m_Label2(new QLabel(QStringLiteral("Directory:"), this))
    , m_Label3(new QLabel(QStringLiteral("Drives:"), this))
    , m_Label4(new QLabel(QStringLiteral("List files of Type:"), this))
    , m_RecentLabel(new QLabel(QStringLiteral("Recent Files:"), this))
    , m_RecentList(new QListWidget(this))
    , m_PlacesLabel(new QLabel(QStringLiteral("Places:"), this))
    , m_PlacesList(new QListWidget(this))
    , m_DesktopDialog(new QCheckBox(QStringLiteral("Use the &desktop's file dialog"), this))
    , m_DlgButton0(new QPushButton(this))
    , m_DlgButton1(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("FileDir"));
    const bool saving = purpose == FileDirPurpose::SaveAs;
    setWindowTitle(titleOf(purpose));
    m_DriveDropDown->setObjectName(QStringLiteral("DriveDropDown"));
    m_DirsBox->setObjectName(QStringLiteral("DirsBox"));
    m_FileListBox->setObjectName(QStringLiteral("FileListBox"));
    m_TextBox->setObjectName(QStringLiteral("TextBox"));
    m_FileTypes->setObjectName(QStringLiteral("FileTypes"));
    m_PathSpec->setObjectName(QStringLiteral("PathSpec"));
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label2->setObjectName(QStringLiteral("Label2"));
    m_Label3->setObjectName(QStringLiteral("Label3"));
    m_Label4->setObjectName(QStringLiteral("Label4"));
    m_RecentLabel->setObjectName(QStringLiteral("RecentLabel"));
    m_RecentList->setObjectName(QStringLiteral("RecentList"));
    m_PlacesLabel->setObjectName(QStringLiteral("PlacesLabel"));
    m_PlacesList->setObjectName(QStringLiteral("PlacesList"));
    m_DesktopDialog->setObjectName(QStringLiteral("DesktopDialog"));
    m_DlgButton0->setObjectName(QStringLiteral("DlgButton0"));
    m_DlgButton1->setObjectName(QStringLiteral("DlgButton1"));
    m_DlgButton0->setText(saving ? QStringLiteral("&Save") : QStringLiteral("&Open"));
    // Enter in the name box presses this button. Cancel has its automatic default turned off
    // below, so it does not take Enter over when it gets the focus.
    m_DlgButton0->setDefault(true);
    m_DlgButton1->setAutoDefault(false);
    m_FileTypes->setText(m_rule.typeCaption());
    m_Label1->setBuddy(m_TextBox);
    m_Label2->setBuddy(m_DirsBox);
    m_Label3->setBuddy(m_DriveDropDown);
    m_Label4->setBuddy(m_FileListBox); // the list shows the files of that type
    m_RecentLabel->setBuddy(m_RecentList);
    m_PlacesLabel->setBuddy(m_PlacesList);
    m_DirsBox->setAccessibleName(QStringLiteral("Directories"));
    m_FileListBox->setAccessibleName(QStringLiteral("Files"));
    m_RecentList->setAccessibleName(QStringLiteral("Recent Files"));
    m_PlacesList->setAccessibleName(QStringLiteral("Places"));
    m_PathSpec->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout;
    grid->addWidget(m_PlacesLabel, 0, 0);
    grid->addWidget(m_PlacesList, 1, 0, 4, 1);
    grid->addWidget(m_Label1, 0, 1);
    grid->addWidget(m_TextBox, 1, 1);
    grid->addWidget(m_FileListBox, 2, 1);
    grid->addWidget(m_Label4, 3, 1);
    grid->addWidget(m_FileTypes, 4, 1);
    grid->addWidget(m_Label2, 0, 2);
    grid->addWidget(m_PathSpec, 1, 2);
    grid->addWidget(m_DirsBox, 2, 2);
    grid->addWidget(m_Label3, 3, 2);
    grid->addWidget(m_DriveDropDown, 4, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_DlgButton0);
    buttons->addWidget(m_DlgButton1);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 5, 1);
    grid->addWidget(m_RecentLabel, 5, 0, 1, 3);
    grid->addWidget(m_RecentList, 6, 0, 1, 3);
    grid->addWidget(m_DesktopDialog, 7, 0, 1, 3);
    setLayout(grid);

    for (const FilePlace& place : filePlaces(programDirectory)) {
        // The visible text is only a label; the handlers read the real path from the item's data.
        auto* item = new QListWidgetItem(place.name, m_PlacesList);
        item->setData(Qt::UserRole, place.path);
        item->setToolTip(QDir::toNativeSeparators(place.path));
    }

    // The "drives" of this system are its mounted file systems.
    QStringList roots;
    // Volumes that are not ready, or whose mount point is not a directory, are left out. One left
    // out here can still join the list later, when setDirectory lands on it.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            roots << volume.rootPath();
    }
    // The same mount point can be reported more than once, and one entry for it is enough.
    roots.removeDuplicates();
    roots.sort();
    m_DriveDropDown->addItems(roots);

    // The text is in the system's notation for reading, while the data keeps the stored path that
    // showRecentItem takes apart.
    for (const QString& path : remembered.recentFiles(m_kind)) {
        auto* item = new QListWidgetItem(QDir::toNativeSeparators(path), m_RecentList);
        item->setData(Qt::UserRole, path);
        item->setToolTip(item->text());
    }
    m_RecentLabel->setVisible(m_RecentList->count() > 0);
    m_RecentList->setVisible(m_RecentList->count() > 0);
    // Room for the files listed without a scroll bar, no more.
    if (m_RecentList->count() > 0)
        m_RecentList->setFixedHeight(m_RecentList->count() * m_RecentList->sizeHintForRow(0)
                                     + 2 * m_RecentList->frameWidth());

    // Has to come before listedFile below, which searches the file list this call fills.
    setDirectory(startDirectory(remembered, m_kind, programDirectory));

    // A proposed name is shown as it is spelled on disk. If it is not listed, the box holds the
    // pattern instead, selected so that typing replaces it.
    const QString proposed = listedFile(proposedName);
    m_TextBox->setText(proposed.isEmpty() ? m_pattern : proposed);
    m_TextBox->selectAll();
    m_TextBox->setFocus();

    m_DirsBox->installEventFilter(this);
    m_FileListBox->installEventFilter(this);
    m_RecentList->installEventFilter(this);
    m_PlacesList->installEventFilter(this);
    connect(m_PlacesList, &QListWidget::itemClicked, this, &FileDir::openPlaceItem);
    connect(m_DesktopDialog, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            switchToDesktopDialog();
    });
    connect(m_RecentList, &QListWidget::itemClicked, this, &FileDir::showRecentItem);
    connect(m_RecentList, &QListWidget::itemDoubleClicked, this, &FileDir::acceptRecentItem);
    // activated is sent only for a choice by the user, so the setCurrentIndex call in setDirectory
    // does not lead back into chooseDrive.
    connect(m_DriveDropDown, &QComboBox::activated, this, &FileDir::chooseDrive);
    connect(m_DirsBox, &QListWidget::itemDoubleClicked, this, &FileDir::openDirectoryItem);
    connect(m_FileListBox, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { m_TextBox->setText(item->text()); });
    // Highlighting a file with the arrow keys chooses it as a click does.
    connect(m_FileListBox, &QListWidget::itemSelectionChanged, this, [this] {
        // The focus test keeps selection changes that happen while the user is elsewhere, such as
        // in the name box, from overwriting the typed text.
        const QListWidgetItem* item = m_FileListBox->currentItem();
        if (item && item->isSelected() && m_FileListBox->hasFocus())
            m_TextBox->setText(item->text());
    });
    // A listed name goes straight to acceptName, without the parsing acceptButton does on typed
    // text.
    connect(m_FileListBox, &QListWidget::itemDoubleClicked, this,
            [this](const QListWidgetItem* item) { acceptName(m_directory, item->text()); });
    connect(m_DlgButton0, &QPushButton::clicked, this, &FileDir::acceptButton);
    connect(m_DlgButton1, &QPushButton::clicked, this, &QDialog::reject);
}

QString FileDir::currentDirectory() const
{
    return withSlash(m_directory);
}

// Watches the four lists the constructor registers. Returning true ends the key press there;
// passed on, it would reach the dialog and press the default button.
bool FileDir::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a list acts on the list's highlighted entry, not on the default button.
    if (isEnter(event)) {
        if (watched == m_DirsBox) {
            openDirectoryItem(m_DirsBox->currentItem());
            return true;
        }
        if (watched == m_RecentList) {
            acceptRecentItem(m_RecentList->currentItem());
            return true;
        }
        if (watched == m_PlacesList) {
            openPlaceItem(m_PlacesList->currentItem());
            return true;
        }
        if (watched == m_FileListBox) {
            // Enter with no current file does nothing, but the key is still consumed.
            if (const QListWidgetItem* item = m_FileListBox->currentItem())
                acceptName(m_directory, item->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The one place that changes m_directory. The path is made absolute and cleaned, so "/home/a/.."
// is stored as "/home", and equal directories compare equal in acceptButton. Lists, path label and
// drive are then brought into line with it. Whether the directory exists is not tested here; a
// missing one gives an empty file list.
void FileDir::setDirectory(const QString& path)
{
    m_directory = QDir::cleanPath(QDir(path).absolutePath());
    m_PathSpec->setText(currentDirectory());
    refreshLists();

    const QString root = rootOf(m_directory);
    int index = m_DriveDropDown->findText(root);
    // A file system mounted after the dialog opened, or skipped by the constructor, is added at
    // the end so that the drive shown matches the directory.
    if (index < 0) {
        m_DriveDropDown->addItem(root);
        index = m_DriveDropDown->count() - 1;
    }
    m_DriveDropDown->setCurrentIndex(index);
}

// Reads both lists anew from disk, for a change of directory or of pattern. The pattern narrows
// only the files; subdirectories are all offered, hidden ones excepted.
void FileDir::refreshLists()
{
    const QDir dir(m_directory);
    m_DirsBox->clear();
    // The root has no parent to go up to.
    if (!dir.isRoot())
        m_DirsBox->addItem(QStringLiteral(".."));
    m_DirsBox->addItems(
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    // Name filters ignore the letter case unless told otherwise.
    m_FileListBox->clear();
    m_FileListBox->addItems(
        dir.entryList(QStringList{m_pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// Checks before moving that the drive can be both listed and entered, since a directory needs the
// read and the execute permission for that.
void FileDir::chooseDrive(int index)
{
    const QString root = m_DriveDropDown->itemText(index);
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        // QFileInfo gives no error code, so one is chosen to obtain the system's own wording: a
        // mount point that is still there counts as access denied, one that is gone as not found.
        const int error = info.exists() ? EACCES : ENOENT;
        m_interaction.message(this, windowTitle(),
                              root + QStringLiteral(": ")
                                  + QString::fromStdString(std::generic_category().message(error)));
        // The drop-down already shows the refused drive, while m_directory has not changed; this
        // puts it back to the drive of the current directory.
        m_DriveDropDown->setCurrentIndex(m_DriveDropDown->findText(rootOf(m_directory)));
        return;
    }
    setDirectory(root);
}

// The ".." entry needs no case of its own: in "/home/a" it gives "/home/a/..", which setDirectory
// cleans to "/home". A directory removed since it was listed is ignored.
void FileDir::openDirectoryItem(const QListWidgetItem* item)
{
    if (!item)
        return;
    const QString target = QDir(m_directory).absoluteFilePath(item->text());
    if (QFileInfo(target).isDir())
        setDirectory(target);
}

// A place that has disappeared since the dialog opened is ignored, and the current listing stays.
void FileDir::openPlaceItem(const QListWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->data(Qt::UserRole).toString();
    if (QFileInfo(path).isDir())
        setDirectory(path);
}

// The setting is stored before the dialog ends, because chooseFile checks it as well as the result
// before it opens the other dialog.
void FileDir::switchToDesktopDialog()
{
    m_remembered.setUseDesktopFileDialog(true);
    done(SwitchedToDesktop);
}

// The pattern is put back before setDirectory, which fills the file list with it. In the other
// order the list could lack the file, and acceptButton would not find it when opening.
void FileDir::showRecentItem(const QListWidgetItem* item)
{
    if (!item)
        return;
    const QFileInfo file(item->data(Qt::UserRole).toString());
    m_pattern = m_rule.pattern; // a pattern typed before could hide the file
    setDirectory(file.absolutePath());
    m_TextBox->setText(file.fileName());
}

// Going through acceptButton means that, when opening, a recent file that no longer exists is not
// accepted: it is missing from the list, and the name box returns to the pattern.
void FileDir::acceptRecentItem(const QListWidgetItem* item)
{
    if (!item)
        return;
    // Taken as if its name were typed in its directory, by the same rules.
    showRecentItem(item);
    acceptButton();
}

// Splits the text at its last slash into directory and name. With "/home/a" listed, "docs/x.kxs"
// gives the name "x.kxs" and the directory "/home/a/docs". The name is checked first; then a
// wildcard changes the listing, Open looks the name up in the list, and Save As accepts it
// directly.
void FileDir::acceptButton()
{
    const QString text = m_TextBox->text().trimmed();
    const qsizetype slash = text.lastIndexOf(u'/');
    // Without a slash the index is -1, so mid(0) takes the whole text.
    const QString typed = text.mid(slash + 1);
    // For Save As the rule judges the result of savedName, and that result is also the name
    // returned.
    const QString name = m_purpose == FileDirPurpose::SaveAs ? m_rule.savedName(typed) : typed;
    // Only the name is checked: directories on this system often hold periods themselves.
    if (!m_rule.accepts(name)) {
        m_interaction.message(this, FileNameRule::refusalTitle(), m_rule.refusal());
        resetNameBox();
        return;
    }

    QString directory = m_directory;
    if (slash >= 0) {
        // For "/x.kxs" the slash is at 0 and left(0) would be empty, which would lose the root.
        const QString part = slash == 0 ? QStringLiteral("/") : text.left(slash);
        // A part that starts with "/" is taken as it is, any other relative to the listed
        // directory: "../b" typed in "/home/a" gives "/home/b".
        directory = QDir::cleanPath(QDir(m_directory).absoluteFilePath(part));
    }
    const bool wildcard = name.contains(u'*') || name.contains(u'?');
    // A pattern and a file to open both depend on the directory's listing, so the dialog moves
    // there first. A plain name to save skips this, as it need not be listed yet.
    if (wildcard || m_purpose == FileDirPurpose::Open) {
        if (directory != m_directory) {
            // A directory that does not exist leaves the listing alone and only resets the name
            // box.
            if (!QFileInfo(directory).isDir()) {
                resetNameBox();
                return;
            }
            setDirectory(directory);
        }
        if (wildcard) {
            // The pattern stays in force in other directories until another is typed or a recent
            // file is shown. It passed the name rule above like any other name.
            m_pattern = name;
            refreshLists();
            resetNameBox();
            return;
        }
        // The listed spelling is the one accepted, so a name typed in another letter case still
        // opens the file on disk. A file the current pattern hides counts as not found.
        const QString listed = listedFile(name);
        if (listed.isEmpty())
            resetNameBox();
        else
            acceptName(m_directory, listed);
        return;
    }
    acceptName(directory, name);
}

// The choice is stored before accept(), which ends the modal run; chooseFile reads it right after.
// The directory is a parameter because Save As can name one that was never listed, and it is that
// one which is remembered.
void FileDir::acceptName(const QString& directory, const QString& name)
{
    m_chosenDirectory = withSlash(directory);
    m_chosenName = name;
    m_remembered.rememberLastDirectory(m_kind, m_chosenDirectory);
    accept();
}

// Shows the pattern in force, selected and focused, so the next typed name replaces it.
void FileDir::resetNameBox()
{
    m_TextBox->setText(m_pattern);
    m_TextBox->selectAll();
    m_TextBox->setFocus();
}

// With "Fund.kxs" and "FUND.kxs" both listed, "FUND.kxs" finds itself, but "fund.kxs" matches two
// and gives an empty string, so the user has to choose. With only the first listed, "fund.kxs"
// gives "Fund.kxs".
QString FileDir::listedFile(const QString& name) const
{
    // The exact name first; otherwise a single listed file that differs only in letter case.
    QString caseless;
    int caselessCount = 0;
    for (int i = 0; i < m_FileListBox->count(); ++i) {
        const QString listed = m_FileListBox->item(i)->text();
        if (listed == name)
            return listed;
        if (listed.compare(name, Qt::CaseInsensitive) == 0) {
            caseless = listed;
            ++caselessCount;
        }
    }
    return caselessCount == 1 ? caseless : QString();
}

// With the desktop setting already on, FileDir is not created at all. Otherwise it runs first, and
// its result decides between returning the choice, giving nothing and going on to the desktop's
// dialog.
std::optional<FileChoice> chooseFile(Interaction& interaction, FileKind kind,
                                     DesktopSettings& remembered, FileDirPurpose purpose,
                                     const QString& proposedName, QWidget* parent)
{
    // Checked in debug builds only; Q_ASSERT does nothing where Qt's debug checks are off.
    Q_ASSERT(kind == FileKind::Portfolio || kind == FileKind::NetWorth);
    const QString programDirectory = QDir::currentPath();
    QString directory = startDirectory(remembered, kind, programDirectory);
    if (!remembered.useDesktopFileDialog()) {
        FileDir dialog(kind, remembered, interaction, purpose, proposedName, programDirectory,
                       parent);
        // SwitchedToDesktop is 2, apart from QDialog's Rejected (0) and Accepted (1), so the three
        // endings cannot be confused.
        const int result = interaction.runModal(dialog);
        if (result == QDialog::Accepted)
            return FileChoice{dialog.chosenDirectory(), dialog.chosenName()};
        if (result != FileDir::SwitchedToDesktop || !remembered.useDesktopFileDialog())
            return std::nullopt;
        directory = dialog.currentDirectory(); // the desktop's dialog goes on from there
    }
    return chooseInDesktopDialog(interaction, remembered, kind, purpose, proposedName, directory,
                                 programDirectory, parent);
}

} // namespace tv
