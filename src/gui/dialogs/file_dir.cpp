#include "gui/dialogs/file_dir.h"

#include "domain/state/app_state.h"
#include "gui/ui/interaction.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <cerrno>
#include <system_error>

namespace tv {

namespace {
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString withSlash(const QString& directory)
{
    return directory.endsWith(u'/') ? directory : directory + u'/';
}

QString rootOf(const QString& directory)
{
    const QString root = QStorageInfo(directory).rootPath();
    return root.isEmpty() ? QStringLiteral("/") : root;
}
} // namespace

FileDir::FileDir(DialogValues& values, DesktopSettings& remembered, Interaction& interaction,
                 FileDirPurpose purpose, const QString& proposedName, QWidget* parent)
    : QDialog(parent)
    , m_values(values)
    , m_remembered(remembered)
    , m_interaction(interaction)
    , m_kind(values.DialogMode == DialogMode::NetWorthFiles ? FileKind::NetWorth
                                                            : FileKind::Portfolio)
    , m_purpose(purpose)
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
    , m_DlgButton0(new QPushButton(this))
    , m_DlgButton1(new QPushButton(QStringLiteral("&Cancel"), this))
{
    const bool netWorth = m_kind == FileKind::NetWorth;
    m_extension = netWorth ? QStringLiteral(".KXW") : QStringLiteral(".KXS");
    m_pattern = netWorth ? QStringLiteral("*.kxw") : QStringLiteral("*.kxs");

    setObjectName(QStringLiteral("FileDir"));
    const bool saving = purpose == FileDirPurpose::SaveAs;
    setWindowTitle(saving ? QStringLiteral("Save As") : QStringLiteral("Open"));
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
    m_DlgButton0->setObjectName(QStringLiteral("DlgButton0"));
    m_DlgButton1->setObjectName(QStringLiteral("DlgButton1"));
    m_DlgButton0->setText(saving ? QStringLiteral("&Save") : QStringLiteral("&Open"));
    m_DlgButton0->setDefault(true);
    m_DlgButton1->setAutoDefault(false);
    m_FileTypes->setText(netWorth ? QStringLiteral("Net Worth Data (*.kxw)")
                                  : QStringLiteral("Fund Database (*.kxs)"));
    m_Label1->setBuddy(m_TextBox);
    m_Label2->setBuddy(m_DirsBox);
    m_Label3->setBuddy(m_DriveDropDown);
    m_Label4->setBuddy(m_FileListBox); // the list shows the files of that type
    m_RecentLabel->setBuddy(m_RecentList);
    m_DirsBox->setAccessibleName(QStringLiteral("Directories"));
    m_FileListBox->setAccessibleName(QStringLiteral("Files"));
    m_RecentList->setAccessibleName(QStringLiteral("Recent Files"));
    m_PathSpec->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout;
    grid->addWidget(m_Label1, 0, 0);
    grid->addWidget(m_TextBox, 1, 0);
    grid->addWidget(m_FileListBox, 2, 0);
    grid->addWidget(m_Label4, 3, 0);
    grid->addWidget(m_FileTypes, 4, 0);
    grid->addWidget(m_Label2, 0, 1);
    grid->addWidget(m_PathSpec, 1, 1);
    grid->addWidget(m_DirsBox, 2, 1);
    grid->addWidget(m_Label3, 3, 1);
    grid->addWidget(m_DriveDropDown, 4, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_DlgButton0);
    buttons->addWidget(m_DlgButton1);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);
    grid->addWidget(m_RecentLabel, 5, 0, 1, 2);
    grid->addWidget(m_RecentList, 6, 0, 1, 2);
    setLayout(grid);

    // The "drives" of this system are its mounted file systems.
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            roots << volume.rootPath();
    }
    roots.removeDuplicates();
    roots.sort();
    m_DriveDropDown->addItems(roots);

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

    const QString last = remembered.lastDirectory(m_kind);
    setDirectory(!last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::currentPath());

    const QString proposed = listedFile(proposedName);
    m_TextBox->setText(proposed.isEmpty() ? m_pattern : proposed);
    m_TextBox->selectAll();
    m_TextBox->setFocus();

    m_DirsBox->installEventFilter(this);
    m_FileListBox->installEventFilter(this);
    m_RecentList->installEventFilter(this);
    connect(m_RecentList, &QListWidget::itemClicked, this, &FileDir::showRecentItem);
    connect(m_RecentList, &QListWidget::itemDoubleClicked, this, &FileDir::acceptRecentItem);
    connect(m_DriveDropDown, &QComboBox::activated, this, &FileDir::chooseDrive);
    connect(m_DirsBox, &QListWidget::itemDoubleClicked, this, &FileDir::openDirectoryItem);
    connect(m_FileListBox, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { m_TextBox->setText(item->text()); });
    // Highlighting a file with the arrow keys chooses it as a click does.
    connect(m_FileListBox, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem* item = m_FileListBox->currentItem();
        if (item && item->isSelected() && m_FileListBox->hasFocus())
            m_TextBox->setText(item->text());
    });
    connect(m_FileListBox, &QListWidget::itemDoubleClicked, this,
            [this](const QListWidgetItem* item) { acceptName(m_directory, item->text()); });
    connect(m_DlgButton0, &QPushButton::clicked, this, &FileDir::acceptButton);
    connect(m_DlgButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this,
            [this] { m_values.DialogMode = DialogMode::Cancelled; });
}

QString FileDir::currentDirectory() const
{
    return withSlash(m_directory);
}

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
        if (watched == m_FileListBox) {
            if (const QListWidgetItem* item = m_FileListBox->currentItem())
                acceptName(m_directory, item->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FileDir::setDirectory(const QString& path)
{
    m_directory = QDir::cleanPath(QDir(path).absolutePath());
    m_PathSpec->setText(currentDirectory());
    refreshLists();

    const QString root = rootOf(m_directory);
    int index = m_DriveDropDown->findText(root);
    if (index < 0) {
        m_DriveDropDown->addItem(root);
        index = m_DriveDropDown->count() - 1;
    }
    m_DriveDropDown->setCurrentIndex(index);
}

void FileDir::refreshLists()
{
    const QDir dir(m_directory);
    m_DirsBox->clear();
    if (!dir.isRoot())
        m_DirsBox->addItem(QStringLiteral(".."));
    m_DirsBox->addItems(
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    // Name filters ignore the letter case unless told otherwise.
    m_FileListBox->clear();
    m_FileListBox->addItems(
        dir.entryList(QStringList{m_pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void FileDir::chooseDrive(int index)
{
    const QString root = m_DriveDropDown->itemText(index);
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        const int error = info.exists() ? EACCES : ENOENT;
        m_interaction.message(this, windowTitle(),
                              root + QStringLiteral(": ")
                                  + QString::fromStdString(std::generic_category().message(error)));
        m_DriveDropDown->setCurrentIndex(m_DriveDropDown->findText(rootOf(m_directory)));
        return;
    }
    setDirectory(root);
}

void FileDir::openDirectoryItem(const QListWidgetItem* item)
{
    if (!item)
        return;
    const QString target = QDir(m_directory).absoluteFilePath(item->text());
    if (QFileInfo(target).isDir())
        setDirectory(target);
}

void FileDir::showRecentItem(const QListWidgetItem* item)
{
    if (!item)
        return;
    const QFileInfo file(item->data(Qt::UserRole).toString());
    m_pattern = u'*' + m_extension.toLower(); // a pattern typed before could hide the file
    setDirectory(file.absolutePath());
    m_TextBox->setText(file.fileName());
}

void FileDir::acceptRecentItem(const QListWidgetItem* item)
{
    if (!item)
        return;
    // Taken as if its name were typed in its directory, by the same rules.
    showRecentItem(item);
    acceptButton();
}

void FileDir::acceptButton()
{
    const QString text = m_TextBox->text().trimmed();
    const qsizetype slash = text.lastIndexOf(u'/');
    const QString name = text.mid(slash + 1);
    // Only the name is checked: directories on this system often hold periods themselves.
    const QString upper = name.toUpper();
    const qsizetype period = upper.indexOf(u'.');
    if (period < 0 || upper.mid(period) != m_extension) {
        m_interaction.message(this, QStringLiteral("File Name"),
                              QStringLiteral("Must use ") + m_extension);
        resetNameBox();
        return;
    }

    QString directory = m_directory;
    if (slash >= 0) {
        const QString part = slash == 0 ? QStringLiteral("/") : text.left(slash);
        directory = QDir::cleanPath(QDir(m_directory).absoluteFilePath(part));
    }
    const bool wildcard = name.contains(u'*') || name.contains(u'?');
    if (wildcard || m_purpose == FileDirPurpose::Open) {
        if (directory != m_directory) {
            if (!QFileInfo(directory).isDir()) {
                resetNameBox();
                return;
            }
            setDirectory(directory);
        }
        if (wildcard) {
            m_pattern = name;
            refreshLists();
            resetNameBox();
            return;
        }
        const QString listed = listedFile(name);
        if (listed.isEmpty())
            resetNameBox();
        else
            acceptName(m_directory, listed);
        return;
    }
    acceptName(directory, name);
}

void FileDir::acceptName(const QString& directory, const QString& name)
{
    m_chosenDirectory = withSlash(directory);
    m_chosenName = name;
    m_remembered.rememberLastDirectory(m_kind, m_chosenDirectory);
    accept();
}

void FileDir::resetNameBox()
{
    m_TextBox->setText(m_pattern);
    m_TextBox->selectAll();
    m_TextBox->setFocus();
}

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

std::optional<FileChoice> chooseFile(Interaction& interaction, DialogValues& values,
                                     DesktopSettings& remembered, DialogMode mode,
                                     FileDirPurpose purpose, const QString& proposedName,
                                     QWidget* parent)
{
    values.DialogMode = mode;
    FileDir dialog(values, remembered, interaction, purpose, proposedName, parent);
    if (interaction.runModal(dialog) != QDialog::Accepted) {
        values.DialogMode = DialogMode::Cancelled;
        return std::nullopt;
    }
    return FileChoice{dialog.chosenDirectory(), dialog.chosenName()};
}

} // namespace tv
