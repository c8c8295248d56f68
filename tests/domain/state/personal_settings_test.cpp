/*
 * Checks reading and writing of the one-line settings file: quoted currency symbol, font choice,
 * quoted user name. The reader fills an existing PersonalSettings item by item, so what was read
 * before a failure stays and the later items keep their earlier values. LinesPerPage is not in the
 * file; it shows the outcome, being set to 53 after a failed read and left alone after a complete
 * one. The write tests compare exact bytes or read the file back.
 */
#include "domain/state/personal_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace tv {
namespace {

// A file that cannot be opened gives the same empty result as an empty one; the callers expect
// non-empty bytes, so either fails their comparison.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper only; the calling test goes on with the failure recorded.
// The bytes are flushed when the QFile goes out of scope.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One file content and the settings expected after reading it over the starting values set in the
// test.
struct ReadCase {
    const char* name;
    std::optional<QByteArray> file; // nothing: no settings file
    QString symbol;
    int fontChoice;
    QString userName;
    int linesPerPage;
};

class ReadSettings : public ::testing::TestWithParam<ReadCase> { };

// Every read starts from values that differ from both the defaults and the file, so a value
// that is reset or left alone shows.
TEST_P(ReadSettings, TakesItemsUntilTheFirstFailure)
{
    const ReadCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = settingsFilePath(dir.path());
    if (c.file)
        writeAll(path, *c.file);

    // With these values, "kr", 1 or "Earlier" in a result means the item was not taken, and 58
    // means the read reached the end.
    PersonalSettings settings;
    settings.CurrencySymbol = QStringLiteral("kr");
    settings.PrinterFontChoice = 1;
    settings.UserName = QStringLiteral("Earlier");
    settings.LinesPerPage = 58;
    readPersonalSettings(path, settings);

    EXPECT_EQ(settings.CurrencySymbol, c.symbol);
    EXPECT_EQ(settings.PrinterFontChoice, c.fontChoice);
    EXPECT_EQ(settings.UserName, c.userName);
    EXPECT_EQ(settings.LinesPerPage, c.linesPerPage);
}

// For example, "Fr",0 without a name takes the symbol and the 0, then fails: the name stays
// "Earlier" and the lines become 53. An empty symbol is no failure: it turns into a dollar sign
// and 58 stays. The font choice must be a whole number within 16 bits, so 0.5 is not rounded and
// 70000 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSettings,
    ::testing::Values(
        ReadCase{"complete", QByteArray("\"\xc2\xa3\",0,\"Ann Lee\"\r\n"),
                 QString::fromUtf8("\xc2\xa3"), 0, "Ann Lee", 58},
        ReadCase{"empty_name", QByteArray("\"US\",1,\"\"\r\n"), "US", 1, "", 58},
        ReadCase{"empty_symbol_becomes_dollar", QByteArray("\"\",0,\"Bo\"\r\n"), "$", 0, "Bo", 58},
        ReadCase{"missing_file", std::nullopt, "kr", 1, "Earlier", 53},
        ReadCase{"empty_file", QByteArray(""), "kr", 1, "Earlier", 53},
        ReadCase{"font_choice_not_a_number", QByteArray("\"Fr\",x,\"Bo\"\r\n"), "Fr", 1, "Earlier",
                 53},
        ReadCase{"font_choice_with_fraction", QByteArray("\"Fr\",0.5,\"Bo\"\r\n"), "Fr", 1,
                 "Earlier", 53},
        ReadCase{"font_choice_beyond_16_bits", QByteArray("\"Fr\",70000,\"Bo\"\r\n"), "Fr", 1,
                 "Earlier", 53},
        ReadCase{"name_missing", QByteArray("\"Fr\",0\r\n"), "Fr", 0, "Earlier", 53},
        ReadCase{"unterminated_name", QByteArray("\"Fr\",0,\"Bo\r\n"), "Fr", 0, "Earlier", 53},
        ReadCase{"binary_file", QByteArray("\x00\x01\x02", 3), "kr", 1, "Earlier", 53}),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.name); });

// The symbol has no quotes, so the read fails at the first item. The dollar sign still replaces
// the symbol because it was empty beforehand; in the failing cases above, "kr" was kept.
TEST(ReadSettings, DamagedSymbolStillGivesDollar)
{
    QTemporaryDir dir;
    const QString path = settingsFilePath(dir.path());
    writeAll(path, "1,0,\"Bo\"\r\n");
    PersonalSettings settings;
    settings.CurrencySymbol.clear();
    readPersonalSettings(path, settings);
    EXPECT_EQ(settings.CurrencySymbol, "$");
    EXPECT_EQ(settings.LinesPerPage, 53);
}

TEST(ReadSettings, DirectoryInPlaceOfTheFileIsRefused)
{
    QTemporaryDir dir;
    const QString path = settingsFilePath(dir.path());
    // Creates a directory at the settings file's own path, so the path exists but cannot be read
    // as a file.
    ASSERT_TRUE(QDir().mkpath(path));
    PersonalSettings settings;
    settings.LinesPerPage = 58;
    readPersonalSettings(path, settings);
    EXPECT_EQ(settings.LinesPerPage, 53);
}

TEST(WriteSettings, OneLineOfQuotedSymbolFontChoiceAndQuotedName)
{
    QTemporaryDir dir;
    const QString path = settingsFilePath(dir.path());
    PersonalSettings settings;
    settings.CurrencySymbol = QStringLiteral("$");
    settings.PrinterFontChoice = 1;
    settings.UserName = QStringLiteral("Ann Lee");
    ASSERT_TRUE(writePersonalSettings(path, settings));
    // The font choice is written without quotes, and the line ends in CR LF whatever the platform.
    EXPECT_EQ(readAll(path), QByteArray("\"$\",1,\"Ann Lee\"\r\n"));
}

TEST(WriteSettings, ReadsBackWhatWasWritten)
{
    QTemporaryDir dir;
    const QString path = settingsFilePath(dir.path());
    PersonalSettings written;
    written.CurrencySymbol = QString::fromUtf8("\xe2\x82\xac");
    written.PrinterFontChoice = 1;
    // The comma lies inside the quotes and must not end the name; the non-ASCII letters must
    // survive the encoding both ways.
    written.UserName = QString::fromUtf8("Zo\xc3\xab, Smith");
    ASSERT_TRUE(writePersonalSettings(path, written));

    PersonalSettings read;
    // 58 is still there at the end only if all three items were read.
    read.LinesPerPage = 58;
    readPersonalSettings(path, read);
    EXPECT_EQ(read.CurrencySymbol, written.CurrencySymbol);
    EXPECT_EQ(read.PrinterFontChoice, 1);
    EXPECT_EQ(read.UserName, written.UserName);
    EXPECT_EQ(read.LinesPerPage, 58);
}

TEST(WriteSettings, DoubleQuotesAreLeftOutSoTheFileStaysReadable)
{
    QTemporaryDir dir;
    const QString path = settingsFilePath(dir.path());
    PersonalSettings settings;
    // A quote kept inside the name would end the quoted text early on the next read. Symbol and
    // font choice are left at their defaults, which the expected line shows as "$" and 0.
    settings.UserName = QStringLiteral("Ann \"Nan\" Lee");
    ASSERT_TRUE(writePersonalSettings(path, settings));
    EXPECT_EQ(readAll(path), QByteArray("\"$\",0,\"Ann Nan Lee\"\r\n"));
}

TEST(WriteSettings, FailureIsReturnedWithAReason)
{
    QTemporaryDir dir;
    PersonalSettings settings;
    QString error;
    // The folder "missing" was never created, so the file cannot be made. The error text is
    // optional; the other tests leave it out.
    EXPECT_FALSE(writePersonalSettings(dir.filePath("missing/Personal.tvp"), settings, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace tv
