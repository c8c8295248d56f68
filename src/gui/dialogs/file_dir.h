#pragma once

#include "domain/state/desktop_settings.h"
#include "domain/state/file_name_rule.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tv {

class Interaction;

enum class FileDirPurpose { Open, SaveAs };

// A folder the file dialogs reach in one step: the user's home, documents folder and the
// program's directory, which holds the samples.
struct FilePlace {
    QString name; // "Home", "Documents", "Program Directory (samples)"
    QString path; // absolute
};
// The places, the documents folder only where it is a folder of its own.
QList<FilePlace> filePlaces(const QString& programDirectory);

// The program's own file dialog for portfolio files (FileKind::Portfolio, "*.kxs") and net
// worth files (FileKind::NetWorth, "*.kxw"). It lists the files of a directory that match the
// pattern (letter case ignored) and accepts only a name that FileNameRule accepts; the name is kept
// as typed. A name with "*" or "?" becomes the new pattern. It opens in the last directory
// remembered for its kind of file (else the program's directory), offers the places of
// filePlaces (a click or Enter goes there) and the recent files of that kind (a click shows one,
// a double click or Enter takes it). Accepting remembers the directory; Cancel, Escape and the
// title bar reject it. Its check box "Use the desktop's file dialog" turns
// the setting on and ends the dialog with SwitchedToDesktop.
class FileDir : public QDialog {
    Q_OBJECT
public:
    // The result of a dialog the user left for the desktop's file dialog.
    static constexpr int SwitchedToDesktop = 2;

    // Lists the files of kind (Portfolio or NetWorth); proposedName is shown when that file is
    // listed.
    FileDir(FileKind kind, DesktopSettings& remembered, Interaction& interaction,
            FileDirPurpose purpose, const QString& proposedName, const QString& programDirectory,
            QWidget* parent = nullptr);

    // After acceptance: the directory, always ending in "/", and the file name.
    const QString& chosenDirectory() const { return m_chosenDirectory; }
    const QString& chosenName() const { return m_chosenName; }

    // The directory listed now, ending in "/".
    QString currentDirectory() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setDirectory(const QString& path);
    void refreshLists();
    void chooseDrive(int index);
    void openPlaceItem(const QListWidgetItem* item);
    void switchToDesktopDialog();
    void openDirectoryItem(const QListWidgetItem* item);
    void showRecentItem(const QListWidgetItem* item);
    void acceptRecentItem(const QListWidgetItem* item);
    void acceptButton();
    void acceptName(const QString& directory, const QString& name);
    void resetNameBox();
    QString listedFile(const QString& name) const;

    DesktopSettings& m_remembered;
    Interaction& m_interaction;
    FileKind m_kind;
    FileDirPurpose m_purpose;
    FileNameRule m_rule;
    QString m_pattern;
    QString m_directory; // absolute, without a trailing "/" except for the root
    QString m_chosenDirectory;
    QString m_chosenName;

    QComboBox* m_DriveDropDown;
    QListWidget* m_DirsBox;
    QListWidget* m_FileListBox;
    QLineEdit* m_TextBox;
    QLabel* m_FileTypes;
    QLabel* m_PathSpec;
    QLabel* m_Label1;
    QLabel* m_Label2;
    QLabel* m_Label3;
    QLabel* m_Label4;
    QLabel* m_RecentLabel;
    QListWidget* m_RecentList; // the recent files of this kind, full paths, newest first
    QLabel* m_PlacesLabel;
    QListWidget* m_PlacesList; // filePlaces(), each item's path as its data
    QCheckBox* m_DesktopDialog;
    QPushButton* m_DlgButton0;
    QPushButton* m_DlgButton1;
};

struct FileChoice {
    QString directory; // ends in "/"
    QString name;
    QString path() const { return directory + name; }
};

// Every choice of a portfolio or net worth file (kind Portfolio or NetWorth): shows the file
// dialog the user chose modally through the seam and gives the chosen file, or nothing for
// Cancel. The program's directory is the current one, as start-up makes it.
//
// The dialog is FileDir, or, with DesktopSettings::useDesktopFileDialog(), the desktop's own
// (QFileDialog, through the desktop portal where there is one) with the same start directory,
// name rule and message: a refused name gives "Must use .KXS" and the dialog again. Either
// remembers the directory of the file chosen.
std::optional<FileChoice> chooseFile(Interaction& interaction, FileKind kind,
                                     DesktopSettings& remembered, FileDirPurpose purpose,
                                     const QString& proposedName, QWidget* parent);

} // namespace tv
