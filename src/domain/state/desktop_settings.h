#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>

namespace tv {

// The kinds of file the program's file choosers remember a directory and recent files for.
enum class FileKind { Portfolio, NetWorth, Import };

// What the program remembers between runs for this desktop user: the size the user gave each
// window, the last directory of each kind of file, the recent portfolio and net worth files and
// the choice of file dialog. Kept in "Tallyvane.conf" (Qt's INI format, through QSettings) in
// the settings directory; every change is written at once. Without a directory nothing is read
// or written, so a fresh state in a test remembers for its own run only.
class DesktopSettings {
public:
    static constexpr int kRecentFilesKept = 8;

    DesktopSettings() = default;
    // Reads what directory/Tallyvane.conf holds; a missing or unreadable file remembers nothing.
    explicit DesktopSettings(const QString& directory);

    // $XDG_CONFIG_HOME/Tallyvane, or ~/.config/Tallyvane when the variable is unset.
    static QString defaultDirectory();
    // The file this keeps its values in; empty without a directory.
    QString filePath() const;

    // Keyed by the window's object name.
    std::optional<QSize> windowSize(const QString& window) const;
    void rememberWindowSize(const QString& window, QSize size);

    // The last directory a file of this kind was opened or saved in, ending in "/"; empty
    // when none is known.
    QString lastDirectory(FileKind kind) const;
    void rememberLastDirectory(FileKind kind, const QString& directory);

    // The recent files of a kind that still exist, newest first, as absolute paths.
    QStringList recentFiles(FileKind kind) const;
    // Puts path first (once) and its directory as the kind's last directory.
    void rememberRecentFile(FileKind kind, const QString& path);

    // true: files are chosen in the desktop's own file dialog instead of the program's.
    bool useDesktopFileDialog() const { return m_useDesktopFileDialog; }
    void setUseDesktopFileDialog(bool use);

private:
    void write(const QString& key, const QVariant& value) const;

    QString m_directory;
    std::map<QString, QSize> m_windowSizes;
    std::map<FileKind, QString> m_lastDirectories;
    std::map<FileKind, QStringList> m_recentFiles;
    bool m_useDesktopFileDialog = false;
};

} // namespace tv
