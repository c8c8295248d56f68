#pragma once

#include <QDir>
#include <QString>

namespace tv {

class ItemReader;

// Lines per printed page: Courier New 11 point (font choice 1) fits 58, the standard printer
// font 53.
inline constexpr int kCourierFontChoice = 1;
inline constexpr int kCourierLinesPerPage = 58;
inline constexpr int kStandardLinesPerPage = 53;
constexpr int linesPerPageFor(int printerFontChoice)
{
    return printerFontChoice == kCourierFontChoice ? kCourierLinesPerPage : kStandardLinesPerPage;
}

// The three personal settings of "Personal.tvp", and the lines per printed page that the
// print routines set from the font choice.
struct PersonalSettings {
    QString CurrencySymbol = QStringLiteral("$"); // prefix of money figures; "$" when empty
    int PrinterFontChoice = 0;                    // 0 standard printer font, 1 Courier New 11
    QString UserName;                             // shown on the main menu when not empty
    int LinesPerPage = kStandardLinesPerPage;
};

inline constexpr auto kSettingsFileName = "Personal.tvp";

// The settings file in the program's directory; relative to the current directory (which the
// program makes its own directory at start-up) when no directory is given.
inline QString settingsFilePath(const QString& homeDirectory)
{
    const QString name = QString::fromLatin1(kSettingsFileName);
    return homeDirectory.isEmpty() ? name : QDir(homeDirectory).filePath(name);
}

// Reads the settings file at start-up: the items read before a failure stay in effect, a
// missing or damaged file is not reported, and an empty symbol becomes "$".
void readPersonalSettings(const QString& path, PersonalSettings& settings);
// The same for a file's items already in memory.
void readPersonalSettings(ItemReader& reader, PersonalSettings& settings);
// One line: the quoted symbol, the font choice, the quoted name, CR LF.
bool writePersonalSettings(const QString& path, const PersonalSettings& settings,
                           QString* error = nullptr);

} // namespace tv
