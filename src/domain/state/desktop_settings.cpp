/*
 * Loads the remembered values into memory once, in the constructor, and answers later reads from
 * there. A change that passes its checks updates the member first and then hands the same value to
 * write, which opens the file for that one key. The key helpers serve both loading and saving, so
 * the two sides cannot drift apart in their names.
 */
#include "domain/state/desktop_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tv {

namespace {

const auto kFileName = QLatin1String("Tallyvane.conf");
const auto kWindowsGroup = QLatin1String("windows/");
const auto kUseDesktopDialogKey = QLatin1String("fileDialog/useDesktopDialog");

// The constructor loads only the kinds listed here, so a new FileKind needs an entry as well as a
// case in kindName.
constexpr FileKind kKinds[] = {FileKind::Portfolio, FileKind::NetWorth, FileKind::Import};

QString kindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Portfolio:
        return QStringLiteral("portfolio");
    case FileKind::NetWorth:
        return QStringLiteral("netWorth");
    case FileKind::Import:
        return QStringLiteral("import");
    }
    return {};
}

QString lastDirectoryKey(FileKind kind)
{
    return QStringLiteral("lastDirectory/") + kindName(kind);
}

QString recentFilesKey(FileKind kind)
{
    return QStringLiteral("recentFiles/") + kindName(kind);
}

QString withSlash(const QString& directory)
{
    // An empty directory stays empty, since adding the slash would turn it into the root
    // directory.
    return directory.isEmpty() || directory.endsWith(u'/') ? directory : directory + u'/';
}

} // namespace

DesktopSettings::DesktopSettings(const QString& directory)
    : m_directory(directory)
{
    const QSettings file(filePath(), QSettings::IniFormat);
    for (const QString& key : file.allKeys()) {
        // allKeys gives full key paths, so "windows/main" is kept under "main", the name that
        // windowSize looks up.
        if (!key.startsWith(kWindowsGroup))
            continue;
        const QSize size = file.value(key).toSize();
        // A stored value that does not convert to a size comes out invalid and is skipped, so
        // windowSize reports nothing for that window.
        if (size.isValid() && !size.isEmpty())
            m_windowSizes[key.mid(kWindowsGroup.size())] = size;
    }
    for (FileKind kind : kKinds) {
        const QString last = file.value(lastDirectoryKey(kind)).toString();
        if (!last.isEmpty())
            m_lastDirectories[kind] = withSlash(last);
        const QStringList recent = file.value(recentFilesKey(kind)).toStringList();
        if (!recent.isEmpty())
            m_recentFiles[kind] = recent.mid(0, kRecentFilesKept);
    }
    m_useDesktopFileDialog = file.value(kUseDesktopDialogKey, false).toBool();
}

QString DesktopSettings::defaultDirectory()
{
    // GenericConfigLocation is $XDG_CONFIG_HOME, or ~/.config without it.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Tallyvane"));
}

QString DesktopSettings::filePath() const
{
    return m_directory.isEmpty() ? QString() : QDir(m_directory).filePath(kFileName);
}

std::optional<QSize> DesktopSettings::windowSize(const QString& window) const
{
    const auto found = m_windowSizes.find(window);
    if (found == m_windowSizes.end())
        return std::nullopt;
    return found->second;
}

void DesktopSettings::rememberWindowSize(const QString& window, QSize size)
{
    if (window.isEmpty() || size.isEmpty())
        return;
    m_windowSizes[window] = size;
    write(kWindowsGroup + window, size);
}

QString DesktopSettings::lastDirectory(FileKind kind) const
{
    const auto found = m_lastDirectories.find(kind);
    return found == m_lastDirectories.end() ? QString() : found->second;
}

void DesktopSettings::rememberLastDirectory(FileKind kind, const QString& directory)
{
    if (directory.isEmpty())
        return;
    m_lastDirectories[kind] = withSlash(directory);
    write(lastDirectoryKey(kind), m_lastDirectories[kind]);
}

QStringList DesktopSettings::recentFiles(FileKind kind) const
{
    // Missing files are only left out of the answer. The stored list still holds them, so a file
    // that comes back shows up again, unless rememberRecentFile has rewritten the list in between.
    QStringList present;
    const auto found = m_recentFiles.find(kind);
    if (found == m_recentFiles.end())
        return present;
    for (const QString& path : found->second) {
        if (QFileInfo(path).isFile())
            present << path;
    }
    return present;
}

void DesktopSettings::rememberRecentFile(FileKind kind, const QString& path)
{
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    // Files that went missing leave the list as it is written again.
    QStringList recent = recentFiles(kind);
    // Removing before prepending moves a known path to the front instead of listing it twice.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    // A ninth path pushes out the oldest, as the list is cut to kRecentFilesKept.
    m_recentFiles[kind] = recent.mid(0, kRecentFilesKept);
    write(recentFilesKey(kind), m_recentFiles[kind]);
    rememberLastDirectory(kind, info.absolutePath());
}

void DesktopSettings::setUseDesktopFileDialog(bool use)
{
    m_useDesktopFileDialog = use;
    write(kUseDesktopDialogKey, use);
}

void DesktopSettings::write(const QString& key, const QVariant& value) const
{
    // The member has already been changed by the caller, so the value still holds for this run.
    if (m_directory.isEmpty())
        return;
    // QSettings writes the whole file through a temporary file and a rename.
    QSettings file(filePath(), QSettings::IniFormat);
    file.setValue(key, value);
    // sync writes the value out now and takes in changes other programs have made to the file.
    file.sync();
}

} // namespace tv
