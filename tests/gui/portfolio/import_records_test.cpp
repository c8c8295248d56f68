/*
 * Drives imports of CSV and QIF files from the Fund Management Menu through the file dialog and
 * the preview, and checks what reaches the portfolio, the info line, the printout and the
 * remembered column layouts. Each test starts with the sample portfolio of 5 funds and 54 records
 * already in memory. Dialogs are answered by scripts queued in ui, so a script must be queued
 * before the click that opens its dialog. Cancelled and refused imports are checked by comparing
 * the portfolio's file bytes from before and after.
 */
#include "gui/portfolio/import_records.h"

#include "domain/imports/import_layouts.h"
#include "domain/portfolio/portfolio_file.h"
#include "domain/print/print_job.h"
#include "domain/reports/current_value_report.h"
#include "domain/state/app_state.h"
#include "gui/portfolio/fund_menu.h"
#include "gui/ui/grid.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace tv {
namespace {

const QString kData = QStringLiteral(TV_TEST_DATA_DIR "/imports/");
const QString kSample = QStringLiteral(TV_TEST_DATA_DIR "/../../resources/samples/DtaSampl.KXS");

using Script = std::function<void(ImportRecords&)>;

class ImportRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        state.dates = ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
        state.homeDirectory = m_home.path();
        menu = std::make_unique<FundMenu>(state, ui);
        menu->show();
        ASSERT_TRUE(loadPortfolioFile(state.portfolio, kSample, QStringLiteral("DtaSampl.KXS")));
        // The menu was built and shown before the sample was loaded, so its info line is brought
        // up to date here.
        menu->UpdateInfoLine();
    }

    // Presses "&Import Records", picks the file in the file dialog and hands the preview to
    // the script, which ends it.
    void import(const QString& path, const Script& script)
    {
        // The click below opens both dialogs in turn, so both scripts must already be waiting, the
        // file dialog's first. An ASSERT that fails inside a script leaves only that script, not
        // the test.
        ui.dialogScripts.push_back([path](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->windowTitle(), QStringLiteral("Import Records"));
            EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptOpen);
            files->selectFile(path);
            dialog.accept();
        });
        ui.dialogScripts.push_back([script](QDialog& dialog) {
            auto* preview = qobject_cast<ImportRecords*>(&dialog);
            ASSERT_NE(preview, nullptr);
            script(*preview);
        });
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("ImportRec")),
                          Qt::LeftButton);
        // A script still queued here means that one of the two dialogs did not open.
        EXPECT_TRUE(ui.dialogScripts.empty());
    }

    static void click(ImportRecords& dialog, const char* button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    static Grid* records(ImportRecords& dialog)
    {
        return dialog.findChild<Grid*>(QStringLiteral("Records"));
    }
    static QStringList refused(ImportRecords& dialog)
    {
        QStringList texts;
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Refused"));
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    static void chooseUnnamedFund(ImportRecords& dialog, const QString& name)
    {
        dialog.findChild<QComboBox*>(QStringLiteral("UnnamedFund"))->setCurrentText(name);
    }

    // Prints all records with default-constructed settings and the fixture's US dates, which gives
    // a text that can be compared with a stored one.
    QString recordsPrintout()
    {
        PersonalSettings settings;
        auto job = PrintJob::startPrintout(settings, QStringLiteral("After the import"));
        EXPECT_TRUE(printRecordsReport(*job, state.portfolio, kAllRecordsRow, state.dates,
                                       QStringLiteral("$"), QString()));
        return job->EndPrintJob().toText();
    }
    QByteArray savedBytes() { return portfolioFileBytes(state.portfolio, state.dates); }

    QTemporaryDir m_home;
    AppState state;
    test::ScriptedInteraction ui;
    // Declared last so that it is destroyed first, while the state and ui it was built with still
    // exist.
    std::unique_ptr<FundMenu> menu;
};

TEST_F(ImportRecordsTest, TheButtonFollowsTheMenuRowWithAnAccessKeyOfItsOwn)
{
    const QList<QPushButton*> buttons = menu->findChildren<QPushButton*>();
    // Gives the button's position in the list, or buttons.size() if no button has that name. The
    // ASSERT_LT below rules out the second case before the position is used as an index.
    const auto at = [&](const char* name) {
        return std::find_if(buttons.begin(), buttons.end(),
                            [name](const QPushButton* b) { return b->objectName() == name; })
            - buttons.begin();
    };
    ASSERT_LT(at("ImportRec"), buttons.size());
    // A missing Exitbutton fails here as well: its position would be buttons.size(), and no button
    // can come after that.
    EXPECT_EQ(at("ImportRec"), at("Exitbutton") + 1);
    EXPECT_EQ(buttons.at(at("ImportRec"))->text(), QStringLiteral("&Import Records"));
    for (const QPushButton* b : buttons) {
        if (b->objectName() != QLatin1String("ImportRec")) {
            EXPECT_FALSE(b->text().contains(QStringLiteral("&I"), Qt::CaseInsensitive))
                << b->text().toStdString();
        }
    }
}

TEST_F(ImportRecordsTest, ACsvAndAQifFileJoinTheSampleAsTypedRecords)
{
    import(kData + QStringLiteral("broker.csv"), [](ImportRecords& d) {
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("FileLabel"))->text(),
                  QStringLiteral("broker.csv    comma, quoted, header, UTF-8"));
    EXPECT_TRUE(d.findChild<QPlainTextEdit*>(QStringLiteral("FirstLines"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Trade Date,Security,Action,Quantity")));
    EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("MapFund"))->currentText(),
              QStringLiteral("Security"));
    EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("DateOrder"))->currentText(),
              QStringLiteral("Year-Month-Day"));
    Grid* grid = records(d);
    ASSERT_EQ(grid->rowCount(), 6); // the heading and five records
    // The first line equals the sample's first record: flagged and left out.
    EXPECT_EQ(grid->cell(1, PreviewColumn::Include), QStringLiteral("No"));
    EXPECT_EQ(grid->cell(1, PreviewColumn::Note),
              QStringLiteral("likely duplicate of a record in memory"));
    EXPECT_EQ(grid->cell(2, PreviewColumn::BookValue), QStringLiteral("$1,829.9500"));
    // The suffix marks a fund that is not in memory yet. It is the one fund the two imports add,
    // taking the count from 5 to 6.
    EXPECT_EQ(grid->cell(4, PreviewColumn::Fund),
              QStringLiteral("Fairway Bond Fund, Class A (new)"));
    EXPECT_EQ(grid->cell(5, PreviewColumn::Code), QStringLiteral("F"));
    // A line that cannot become a record is listed here with its number and the reason, and the
    // other lines can still be imported.
    EXPECT_EQ(refused(d),
              QStringList{QStringLiteral("Line 7: the action \"Transfer\" has no record code")});
    // Picks a fund of the sample for records without a fund name, so this choice adds no fund to
    // the total.
    chooseUnnamedFund(d, QStringLiteral("Harbor Blue Chip Index"));
    click(d, "Import");
});
    import(kData + QStringLiteral("broker.qif"), [](ImportRecords& d) {
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("FileLabel"))->text(),
                  QStringLiteral("broker.qif    QIF investment, UTF-8"));
    // QIF marks each field with a letter at the start of its line, so there are no columns to map.
    EXPECT_FALSE(d.findChild<QComboBox*>(QStringLiteral("MapDate"))->isEnabled());
    EXPECT_EQ(records(d)->rowCount(), 4);
    // This has to be an ASSERT, because the next check reads entry 0.
    ASSERT_EQ(refused(d).size(), 1);
    EXPECT_TRUE(refused(d)[0].startsWith(QStringLiteral("Line 22: a stock split gives a ratio")));
    click(d, "Import");
    } // namespace
);
EXPECT_TRUE(ui.messages.isEmpty());
EXPECT_EQ(state.portfolio.FundCount, 6);
// The CSV adds 4 of its 5 records, as the likely duplicate stays out, and the QIF file adds the 3
// below its heading row: 54 + 4 + 3 = 61.
EXPECT_EQ(state.portfolio.RecordCount, 54 + 4 + 3);
EXPECT_EQ(state.portfolio.FileChanged, 1);
EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("InfoBox"))->text(),
          QStringLiteral("DtaSampl.KXS    Funds = 6    Records = 61"));
EXPECT_EQ(recordsPrintout(), test::golden(QStringLiteral("imports/sample-after-import.txt")));

// The mapping chosen for the CSV layout is remembered for the next file like it.
const ImportLayouts layouts = loadImportLayouts(m_home.path());
// Two files were imported but one layout is stored, since the QIF file has no column headings to
// remember.
ASSERT_EQ(layouts.size(), 1u);
// A layout is looked up by the file's headings joined with tabs, so their text and order both
// count.
EXPECT_EQ(layouts[0].first,
          QStringLiteral("Trade Date\tSecurity\tAction\tQuantity\tPrice\tCommission\tAmount"));
// Columns count from 0: Trade Date is 0, Security 1, Action 2 and Quantity 3.
EXPECT_EQ(layouts[0].second.column(ImportField::Shares), 3);
} // namespace tv

TEST_F(ImportRecordsTest, CancelLeavesMemoryExactlyAsItWas)
{
    // Comparing the whole saved file catches a change in any stored value, which the record and
    // fund counts alone would miss.
    const QByteArray before = savedBytes();
    import(kData + QStringLiteral("broker.csv"), [](ImportRecords& d) {
        // A choice is made before cancelling, so the test also covers a preview the user has
        // already worked in.
        chooseUnnamedFund(d, QStringLiteral("A New Fund"));
    click(d, "Cancel");
});
EXPECT_EQ(savedBytes(), before);
EXPECT_EQ(state.portfolio.FileChanged, 0);
EXPECT_EQ(state.portfolio.FundCount, 5);
// The mapping is remembered only by an import that goes through, not by looking at the preview.
EXPECT_TRUE(loadImportLayouts(m_home.path()).empty());
}

TEST_F(ImportRecordsTest, AnImportPastThirtyFundsIsRefusedWholeSayingHowManyItNeeds)
{
    QTemporaryDir dir;
    QByteArray bytes = "Date,Fund,Action,Price,Shares\n";
    // Each line names a new fund, so the sample's 5 funds and these 26 make 31, one more than the
    // limit.
    for (int f = 1; f <= 26; ++f)
        bytes += "2024-01-15,New Fund " + QByteArray::number(f) + ",Buy,1,1\n";
    const QString path = dir.filePath(QStringLiteral("many.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes the buffered bytes to disk before the import opens the file by its path.
    file.close();

    const QByteArray before = savedBytes();
    import(path, [this](ImportRecords& d) {
        // The refusal comes as a message while the preview stays open, so the script still has to
        // end the dialog with Cancel.
        click(d, "Import");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Import Records"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("This import needs 31 funds. Files are limited to 30 funds. "
                             "Nothing was imported."));
    EXPECT_TRUE(d.isVisible() || d.result() != QDialog::Accepted);
    click(d, "Cancel");
});
// Refused whole: the first 25 new funds would have fitted, yet none of them was added.
EXPECT_EQ(savedBytes(), before);
}

TEST_F(ImportRecordsTest, ALikelyDuplicateGoesInWhenTheUserIncludesIt)
{
    import(kData + QStringLiteral("broker.csv"), [](ImportRecords& d) {
        Grid* grid = records(d);
    // The model has no heading row, so its row 0 is row 1 for cell(). visualRect() answers in
    // viewport coordinates, and therefore the click goes to the viewport and not to the grid.
    const QRect cell = grid->visualRect(grid->model()->index(0, PreviewColumn::Include));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid->cell(1, PreviewColumn::Include), QStringLiteral("Yes"));
    chooseUnnamedFund(d, QStringLiteral("Harbor Blue Chip Index"));
    click(d, "Import");
});
// All five records go in this time, against four when the duplicate is left out.
EXPECT_EQ(state.portfolio.RecordCount, 54 + 5);
// Records are numbered from 1, so 55 is the first place after the sample's 54.
EXPECT_EQ(state.portfolio.RecordInfo[55].date.toDate(state.dates), QDate(2019, 1, 15));
}

TEST_F(ImportRecordsTest, AFileThatCannotBeReadIsNamedWithTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening for writing and closing at once leaves a file of zero bytes.
    file.close();
    // The import() helper does not fit here: it queues a script for the preview and expects it to
    // be used up, but an empty file ends in a message instead.
    ui.dialogScripts.push_back([path](QDialog& dialog) {
        qobject_cast<QFileDialog*>(&dialog)->selectFile(path);
        dialog.accept();
    });
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("ImportRec")), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Import Records"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("empty.csv cannot be imported: the file is empty."));
    EXPECT_EQ(state.portfolio.RecordCount, 54);
}

} // namespace
} // namespace tv
