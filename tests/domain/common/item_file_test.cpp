/*
 * Checks the item format end to end: ItemWriter turns texts and numbers into comma-separated
 * lines, ItemReader takes them back in the same order, and the save functions bring the bytes to
 * disk. The first tests work on bytes in memory, covering the forms a reader accepts, the damage
 * it must refuse and the length limits. The rest use a temporary directory and real files, and
 * provoke failures with permissions, a file size limit, a small mounted disk and a name that
 * changes while it is opened. Where a save over an existing file fails, they check that the old
 * contents are still there.
 */
#include "domain/common/item_file.h"

#include "support/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {
namespace {

using test::fx;

// An unreadable file gives the same empty result as an empty one; the checks below compare with
// contents that are not empty, so a missing file still fails them.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(ItemWriter, WritesQuotedTextsShortNumbersAndCrLfLines)
{
    ItemWriter writer;
    writer.integer(2);
    writer.integer(1);
    writer.text(QStringLiteral("All Records"));
    writer.text(QStringLiteral("31"));
    writer.endLine();
    // The quotes and the line end inside the text are dropped and the parts join up, giving
    // GrowthFund: inside a quoted item either would break the reading.
    writer.text(QStringLiteral("Café \"Growth\"\r\nFund"));
    writer.text(QStringLiteral(" 1"));
    writer.endLine();
    for (const char* figure : {"1", "2", "-4", "0.5", "-0.0001", "1234.5678"})
        writer.number(fx(figure));
    // An empty text is written as two quotes, where empty() in a test below writes nothing between
    // the commas.
    writer.text(QString());
    writer.endLine();

    EXPECT_EQ(writer.bytes(),
              QByteArray("2,1,\"All Records\",\"31\"\r\n"
                         "\"Caf\xC3\xA9 GrowthFund\",\" 1\"\r\n"
                         "1,2,-4,0.5,-0.0001,1234.5678,\"\"\r\n"));
}

TEST(ItemReader, ReadsBackWhatTheWriterWrote)
{
    ItemWriter writer;
    writer.integer(-7);
    writer.text(QStringLiteral(" 1"));
    writer.number(Fixed::fromRaw(std::numeric_limits<std::int64_t>::min()));
    writer.endLine();
    writer.text(QStringLiteral("Ünïcödé, with a comma"));
    writer.number(fx("0.0001"));
    writer.endLine();

    ItemReader reader(writer.bytes());
    EXPECT_EQ(reader.readInteger(), -7);
    EXPECT_EQ(reader.readText(), u" 1");
    EXPECT_EQ(reader.readFixed(), Fixed::fromRaw(std::numeric_limits<std::int64_t>::min()));
    // The end of the first line is not the end of the stream: the reader crosses it with no call
    // for it.
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.readText(), QStringLiteral("Ünïcödé, with a comma"));
    EXPECT_EQ(reader.readFixed(), fx("0.0001"));
    EXPECT_TRUE(reader.atEnd());
}

// Fields that may hold a text, a number or nothing are read as they stand.
TEST(ItemReader, ReadsItemsOfEitherKindAndEmptyOnes)
{
    ItemWriter writer;
    writer.empty();
    writer.text(QStringLiteral("Car"));
    writer.number(fx("-2.5"));
    writer.empty();
    writer.endLine();
    // Four items and three commas: an empty item at either end of the line shows through its comma
    // alone.
    EXPECT_EQ(writer.bytes(), QByteArray(",\"Car\",-2.5,\r\n"));

    using Kind = ItemReader::Item::Kind;
    // The added line tells two empty fields apart: a pair of quotes is Quoted with no text, a
    // field with nothing in it is Empty. The blanks around 1e2 do not belong to its text.
    ItemReader reader(writer.bytes() + "\"\", 1e2 \r\n");
    const std::pair<Kind, QString> expected[] = {
        {Kind::Empty, QString()},
        {Kind::Quoted, QStringLiteral("Car")},
        {Kind::Bare, QStringLiteral("-2.5")},
        {Kind::Empty, QString()},
        {Kind::Quoted, QString()},
        {Kind::Bare, QStringLiteral("1e2")},
    };
    for (const auto& [kind, text] : expected) {
        const std::optional<ItemReader::Item> item = reader.readItem();
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(item->kind, kind);
        EXPECT_EQ(item->text, text);
    }
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.readItem().has_value());
}

// An input box holds up to 32767 characters and takes pasted control characters; whatever
// the writer is given, the file it writes must load again.
TEST(ItemReader, ReadsBackAnyTextTheWriterWasGiven)
{
    const QString longName(32767, u'n');
    // The literal is split after each escape because a hex escape takes all hex digits that
    // follow: \x01b would be one character.
    const QString pasted = QStringLiteral("a\x01"
                                          "b\tc\x1b"
                                          "d\x7f"
                                          "e");
    ItemWriter writer;
    writer.text(longName);
    writer.text(QStringLiteral(" 1"));
    writer.endLine();
    writer.text(pasted);
    writer.endLine();

    ItemReader reader(writer.bytes());
    QString error;
    EXPECT_EQ(reader.readText(&error), longName) << error.toStdString();
    EXPECT_EQ(reader.readText(&error), u" 1") << error.toStdString();
    // The control characters 0x01, 0x1b and 0x7f are gone and the tab has stayed, so what is read
    // back differs from what was given but loads.
    EXPECT_EQ(reader.readText(&error), QStringLiteral("ab\tcde")) << error.toStdString();
    EXPECT_TRUE(reader.atEnd());
}

// One stream of items: 'T' reads a text, 'N' a number, 'I' a whole number; the expected
// values are given in the same order as texts (numbers in their plain form).
struct StreamCase {
    const char* name;
    QByteArray bytes;
    const char* reads;
    QStringList values;
};

class ItemStream : public ::testing::TestWithParam<StreamCase> { };

TEST_P(ItemStream, AcceptsTheFormsOfOlderFiles)
{
    const StreamCase& c = GetParam();
    ItemReader reader(c.bytes);
    QStringList values;
    // op walks the letters, so op - c.reads in the message is the number of the failed read,
    // counted from zero.
    for (const char* op = c.reads; *op; ++op) {
        QString error;
        std::optional<QString> value;
        if (*op == 'T') {
            value = reader.readText(&error);
        } else if (*op == 'N') {
            if (const auto figure = reader.readFixed(&error))
                value = figure->toPlainText();
        } else if (const auto whole = reader.readInteger(&error)) {
            value = QString::number(*whole);
        }
        ASSERT_TRUE(value) << "read " << (op - c.reads) << ": " << error.toStdString();
        values.append(*value);
    }
    EXPECT_EQ(values, c.values);
    EXPECT_TRUE(reader.atEnd());
}

// An empty field reads as 0 where a number is due and as an empty text where a text is due. In
// 1,\r\n2 the comma opens a field that the line end closes, giving 1, 0, 2, while a line holding
// nothing but blanks gives no item. The byte E9 alone is not valid UTF-8, so that text is taken as
// Latin-1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemStream,
    ::testing::Values(
        StreamCase{"crlf_lines", "1,\"a\"\r\n2,\"b\"\r\n", "NTNT", {"1", "a", "2", "b"}},
        StreamCase{"lf_lines", "1,\"a\"\n2,\"b\"\n", "NTNT", {"1", "a", "2", "b"}},
        StreamCase{"cr_lines", "1,\"a\"\r2,\"b\"\r", "NTNT", {"1", "a", "2", "b"}},
        StreamCase{"no_final_line_end", "1,\"a\"", "NT", {"1", "a"}},
        StreamCase{"blanks_and_tabs_around_items",
                   "  \t3 ,  \"x y\"  ,\t4  \r\n",
                   "NTN",
                   {"3", "x y", "4"}},
        StreamCase{"number_forms",
                   "0.5,.5,-.5,-0.5,+2,1.5E+3,1e-4,007,-0",
                   "NNNNNNNNN",
                   {"0.5", "0.5", "-0.5", "-0.5", "2", "1500", "0.0001", "7", "0"}},
        StreamCase{"more_than_four_decimals_round",
                   "1.23455,-1.23455",
                   "NN",
                   {"1.2346", "-1.2346"}},
        StreamCase{"whole_number_with_exponent", "1e2,5.0", "II", {"100", "5"}},
        StreamCase{"empty_fields", ",,\"\"\r\n", "NTT", {"0", "", ""}},
        StreamCase{"empty_field_before_line_end", "1,\r\n2", "NNN", {"1", "0", "2"}},
        StreamCase{"empty_field_at_end", "1,", "NN", {"1", "0"}},
        StreamCase{"blank_lines_between_lines", "\r\n1\r\n\r\n  \r\n2\r\n\r\n", "NN", {"1", "2"}},
        StreamCase{"long_run_of_blanks", QByteArray(5000, ' ') + "1", "N", {"1"}},
        StreamCase{"quoted_comma_and_blanks", "\" a, b \"", "T", {" a, b "}},
        StreamCase{"quoted_number_text", "\" 1\",\"31\"", "TT", {" 1", "31"}},
        StreamCase{"utf8", "\"Caf\xC3\xA9\"", "T", {QStringLiteral("Café")}},
        StreamCase{"latin1_fallback", "\"Caf\xE9\"", "T", {QStringLiteral("Café")}},
        StreamCase{"byte_order_mark", "\xEF\xBB\xBF\"a\",1", "TN", {"a", "1"}},
        StreamCase{"end_of_file_mark", "\"a\",1\r\n\x1A", "TN", {"a", "1"}}),
    [](const ::testing::TestParamInfo<StreamCase>& row) { return std::string(row.param.name); });

// The reads are made in order; the one at failAt must fail with a reason, and so must
// every read after it.
struct DamageCase {
    const char* name;
    QByteArray bytes;
    const char* reads;
    // Counted from zero: 3 in the case truncated_record means that three reads succeed and the
    // fourth fails.
    int failAt;
};

class DamagedItems : public ::testing::TestWithParam<DamageCase> { };

TEST_P(DamagedItems, FailWithAReason)
{
    const DamageCase& c = GetParam();
    ItemReader reader(c.bytes);
    auto read = [&reader](char op, QString* error) {
        if (op == 'T')
            return bool(reader.readText(error));
        if (op == 'N')
            return bool(reader.readFixed(error));
        return bool(reader.readInteger(error));
    };
    for (int i = 0; i < c.failAt; ++i) {
        QString error;
        ASSERT_TRUE(read(c.reads[i], &error)) << "read " << i << ": " << error.toStdString();
    }
    QString error;
    EXPECT_FALSE(read(c.reads[c.failAt], &error));
    EXPECT_FALSE(error.isEmpty());
    // The second failing read is a text whatever the first one was, and must repeat the first
    // reason word for word. atEnd stays false, so a caller that checks it cannot take damage for a
    // complete file.
    QString again;
    EXPECT_FALSE(reader.readText(&again)) << "a damaged stream stays damaged";
    EXPECT_EQ(again, error);
    EXPECT_FALSE(reader.atEnd());
}

// The 1 in front is a good item, so the failure must come at read 1, the run of 5000 nines.
const QByteArray kLongNumber = "1," + QByteArray(5000, '9');

// The NUL byte needs an explicit length of 5, as a plain literal would stop at it. Its case fails
// at read 0 although the 1 stands before the NUL, so the byte spoils the file ahead of the item
// that holds it. With a quote left open, the line end is damage and not part of the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedItems,
    ::testing::Values(
        DamageCase{"empty_file", "", "N", 0}, DamageCase{"only_line_ends", "\r\n\r\n", "T", 0},
        DamageCase{"truncated_record", "1,2,3\r\n", "NNNN", 3},
        DamageCase{"truncated_inside_quote", "1,\"abc", "NT", 1},
        DamageCase{"quote_not_closed_on_its_line", "\"abc\r\n\"def\"", "T", 0},
        DamageCase{"text_after_closing_quote", "\"abc\"x,1", "TN", 0},
        DamageCase{"number_where_text_is_due", "12,\"a\"", "TT", 0},
        DamageCase{"text_where_number_is_due", "\"12\",3", "NN", 0},
        DamageCase{"fraction_where_whole_number_is_due", "1.5", "I", 0},
        DamageCase{"letters_in_a_number", "12a", "N", 0}, DamageCase{"two_points", "1.2.3", "N", 0},
        DamageCase{"blank_inside_a_number", "1 2", "N", 0},
        DamageCase{"number_out_of_range", "1e20", "N", 0},
        DamageCase{"nul_byte", QByteArray("1,\0,2", 5), "NNN", 0},
        DamageCase{"control_byte", "\"a\x01\"", "T", 0},
        DamageCase{"over_long_number", kLongNumber, "NN", 1},
        DamageCase{"over_long_text", "\"" + QByteArray(kMaxItemLength + 1, 'x') + "\"", "T", 0}),
    [](const ::testing::TestParamInfo<DamageCase>& row) { return std::string(row.param.name); });

// The writer joins on one line what a file may hold on several; the cap is per item, so a
// file the reader takes always saves to one it takes again.
TEST(ItemLimits, WhatLoadsAtTheLimitsSavesAndLoadsAgain)
{
    // Each é takes two bytes in UTF-8, so the item on disk is twice as long as the limit counts.
    const QString longest(kMaxItemLength, u'\u00e9'); // characters, not bytes, are counted
    const QByteArray file = "\"" + longest.toUtf8() + "\"\r\n" + "1234567890.1234\r\n";
    ItemReader reader(file);
    const auto name = reader.readText();
    const auto number = reader.readFixed();
    ASSERT_TRUE(name && number);
    ASSERT_EQ(name->size(), kMaxItemLength);

    ItemWriter writer;
    writer.text(*name);
    writer.number(*number);
    writer.endLine();
    // The writer has put both items on one line, longer than either line read before, and the
    // reader must still take it.
    ItemReader again(writer.bytes());
    EXPECT_EQ(again.readText(), longest);
    EXPECT_EQ(again.readFixed(), number);
    EXPECT_TRUE(again.atEnd());
}

TEST(ItemLimits, AnOverLongItemNamesItsOwnLine)
{
    // CR LF is one line end: the over-long text stands on line 3.
    ItemReader reader("1\r\n2\r\n\"" + QByteArray(kMaxItemLength + 1, 'x') + "\"\r\n");
    QString error;
    ASSERT_TRUE(reader.readFixed());
    ASSERT_TRUE(reader.readFixed());
    EXPECT_FALSE(reader.readText(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("line 3:"))) << error.toStdString();
}

class ItemFiles : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object per test, so the tests share no directory, and it is
    // deleted with the object.
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(ItemFiles, OpenReadsARegularFileWhole)
{
    writeAll(path("a.kxs"), "2,\"x\"\r\n");
    QString error;
    auto reader = ItemReader::openFile(path("a.kxs"), &error);
    ASSERT_TRUE(reader) << error.toStdString();
    EXPECT_EQ(reader->readFixed(), Fixed::fromInt(2));
    EXPECT_EQ(reader->readText(), u"x");
    EXPECT_TRUE(reader->atEnd());
}

// None of these may hang or crash: a FIFO without a writer blocks an open for reading, and
// /dev/zero never ends.
TEST_F(ItemFiles, OpenRefusesWhatIsNotASmallRegularFile)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.kxs")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.kxs")));
    {
        QFile large(path("large.kxs"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        // resize sets the size without writing the bytes. A file of exactly kMaxItemFileSize is
        // refused; the next test takes one that is a byte shorter.
        ASSERT_TRUE(large.resize(kMaxItemFileSize));
    }
    ASSERT_TRUE(QFile::link(path("loop.kxs"), path("loop.kxs"))) << "a symlink to itself";
    QStringList targets = {path("missing.kxs"),         path("fifo.kxs"),  path("folder.kxs"),
                           QStringLiteral("/dev/zero"), path("large.kxs"), path("loop.kxs")};
    if (::geteuid() != 0) { // permissions do not bind root
        writeAll(path("unreadable.kxs"), "1\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path("unreadable.kxs")).constData(), 0), 0);
        targets << path("unreadable.kxs");
    }
    for (const QString& target : targets) {
        QString error;
        EXPECT_FALSE(ItemReader::openFile(target, &error)) << target.toStdString();
        EXPECT_FALSE(error.isEmpty()) << target.toStdString();
    }
}

TEST_F(ItemFiles, JustBelowTheSizeCapIsRead)
{
    // Blank lines are no items, so the reader reaches the one item at the very end.
    QByteArray bytes(kMaxItemFileSize - 4, '\n');
    // Three bytes on top of the cap less four make one byte below the cap.
    bytes += "\"x\"";
    writeAll(path("big.kxs"), bytes);
    QString error;
    auto reader = ItemReader::openFile(path("big.kxs"), &error);
    ASSERT_TRUE(reader) << error.toStdString();
    EXPECT_EQ(reader->readText(), u"x");
}

TEST_F(ItemFiles, SaveReplacesTheFileAndReadsBack)
{
    writeAll(path("p.kxs"), "old contents");
    ItemWriter writer;
    writer.text(QStringLiteral("Growth"));
    writer.number(fx("-11.25"));
    writer.endLine();
    QString error;
    ASSERT_TRUE(writer.save(path("p.kxs"), &error)) << error.toStdString();
    EXPECT_EQ(readAll(path("p.kxs")), QByteArray("\"Growth\",-11.25\r\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.kxs")})
        << "no temporary file is left behind";
}

// A file the program can make again is written whole, as a new file, and never over another.
TEST_F(ItemFiles, AnUnsyncedSaveWritesANewFileWholeAndReplacesNothing)
{
    ASSERT_TRUE(saveFileUnsynced(path("s.kxs"), "sample\r\n"));
    EXPECT_EQ(readAll(path("s.kxs")), QByteArray("sample\r\n"));
    const QFileInfo written(path("s.kxs"));
    EXPECT_TRUE(written.isWritable());
    EXPECT_TRUE(written.permissions().testFlag(QFileDevice::ReadUser));

    // The name is taken now, so the call must fail and leave the first contents alone.
    EXPECT_FALSE(saveFileUnsynced(path("s.kxs"), "another"));
    EXPECT_EQ(readAll(path("s.kxs")), QByteArray("sample\r\n"));
    EXPECT_FALSE(saveFileUnsynced(path("missing/s.kxs"), "x"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("s.kxs")})
        << "no temporary file is left behind";
}

TEST_F(ItemFiles, SaveToAMissingDirectoryOrOntoADirectoryFails)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.kxs")));
    for (const QString& target : {path("missing/p.kxs"), path("folder.kxs")}) {
        QString error;
        EXPECT_FALSE(saveFileAtomically(target, "1\r\n", &error)) << target.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(QFileInfo(path("folder.kxs")).isDir());
}

TEST_F(ItemFiles, SaveIntoAnUnwritableDirectoryFailsAndKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("locked")));
    writeAll(path("locked/p.kxs"), "old contents");
    // Mode 0500 lets the owner enter and list the folder but not create a file in it. The old file
    // itself stays writable, so the failure shows that the save needs a new file beside it. The
    // mode is given back below so that the temporary directory can be removed.
    ASSERT_EQ(::chmod(QFile::encodeName(path("locked")).constData(), 0500), 0);
    QString error;
    EXPECT_FALSE(saveFileAtomically(path("locked/p.kxs"), "new contents", &error));
    EXPECT_FALSE(error.isEmpty());
    ::chmod(QFile::encodeName(path("locked")).constData(), 0700);
    EXPECT_EQ(readAll(path("locked/p.kxs")), QByteArray("old contents"));
}

// The name is swapped between a regular file and a FIFO as fast as the system renames, while
// files are opened through it: an open must never wait for the FIFO's writer, nor read it.
TEST_F(ItemFiles, AFileSwappedForAFifoWhileItIsOpenedIsRefusedAtOnce)
{
    writeAll(path("regular"), "1\r\n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    const QByteArray target = QFile::encodeName(path("swapped.kxs"));
    const QByteArray regular = QFile::encodeName(path("regular"));
    const QByteArray fifo = QFile::encodeName(path("fifo"));
    const QByteArray spare = QFile::encodeName(path("spare"));
    // A hard link: swapped.kxs is a second name for the regular file, so renaming over it later
    // leaves the name regular in place.
    ASSERT_EQ(::link(regular.constData(), target.constData()), 0);

    std::atomic<bool> stop = false;
    // link gives the next file the spare name and rename moves that over the target in one step,
    // so swapped.kxs exists at any moment, as one kind or the other.
    std::thread swapper([&] {
        for (bool toFifo = true; !stop; toFifo = !toFifo) {
            ::link(toFifo ? fifo.constData() : regular.constData(), spare.constData());
            ::rename(spare.constData(), target.constData());
        }
    });
    std::atomic<int> opened = 0;
    std::atomic<int> attempts = 0;
    std::atomic<int> wrongContents = 0;
    std::atomic<bool> done = false;
    std::thread reader([&] {
        const auto enough = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (int i = 0; i < 3000 && std::chrono::steady_clock::now() < enough; ++i) {
            std::optional<ItemReader> file = ItemReader::openFile(path("swapped.kxs"));
            ++attempts;
            // A refused open is right while the name leads to the FIFO, so it counts as an attempt
            // but not as an error.
            if (!file)
                continue;
            ++opened;
            if (file->readInteger() != 1)
                ++wrongContents;
        }
        done = true;
    });
    // An open that waits on the FIFO makes no progress however long it is given; a loaded
    // machine only slows the opens down. A writer sets a waiting open free, so the test ends
    // either way.
    bool blocked = false;
    // No count equals -1, so the first look at attempts starts the clock anew.
    int seen = -1;
    auto lastProgress = std::chrono::steady_clock::now();
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto now = std::chrono::steady_clock::now();
        // A changed count proves that an open has returned since the last look, about 20 ms
        // earlier; ten seconds with none is taken as a waiting open.
        if (attempts != seen) {
            seen = attempts;
            lastProgress = now;
        } else if (now - lastProgress > std::chrono::seconds(10)) {
            blocked = true;
            // With O_NONBLOCK this open fails at once if nobody has the FIFO open for reading, so
            // the watcher itself cannot hang; if it succeeds, the waiting reader is released and
            // sees the end of the data after the close.
            const int w = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            if (w >= 0)
                ::close(w);
        }
    }
    // The reader is joined first, so the name keeps changing until its last open is over.
    reader.join();
    stop = true;
    swapper.join();
    EXPECT_FALSE(blocked) << "an open waited for the FIFO's writer";
    EXPECT_EQ(wrongContents, 0) << "a FIFO was read as a file";
    // Without a single open of the regular file, the two checks above would hold for a reader that
    // refuses everything.
    EXPECT_GT(opened, 0);
}

// A private document keeps a private previous version: the backup takes the document's
// permissions, whatever the umask.
TEST_F(ItemFiles, TheBackupOfAPrivateDocumentIsPrivate)
{
    // A mask of 022 would leave a newly made file readable by group and others, so a backup made
    // with default permissions would show. The mask belongs to the whole process and is put back
    // before the result is checked.
    const mode_t oldMask = ::umask(022);
    writeAll(path("p.kxs"), "first\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path("p.kxs")).constData(), 0600), 0);
    QString error;
    const bool saved = saveFileKeepingBackup(path("p.kxs"), "second\r\n", &error);
    ::umask(oldMask);
    ASSERT_TRUE(saved) << error.toStdString();
    const auto mode = [this](const char* name) {
        struct stat info { };
        EXPECT_EQ(::stat(QFile::encodeName(path(name)).constData(), &info), 0) << name;
        // Keeps the permission bits and drops the file type that st_mode also holds.
        return info.st_mode & 07777;
    };
    EXPECT_EQ(mode("p.kxs"), 0600u);
    // The backup is its temporary copy renamed, so it shows the mode that copy had all along.
    EXPECT_EQ(mode("p.kxs.bak"), 0600u);
    EXPECT_EQ(readAll(path("p.kxs.bak")), QByteArray("first\r\n"));
}

// A file size limit makes the disk look full; the limit binds root as well.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is set, because SIGXFSZ ends the process by default;
    // with it ignored, a write past the limit fails with EFBIG.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Lowers the soft limit alone: the hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        // The handler returns after the limit is lifted, so no write can meet the lowered limit
        // with the default action.
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

TEST_F(ItemFiles, SaveOnAFullDiskFailsAndKeepsTheOldFile)
{
    const QByteArray old = "old contents\r\n";
    writeAll(path("p.kxs"), old);
    // Small enough to stay in QSaveFile's buffer until flush(), and large enough to write
    // past it at once: both ways must be caught.
    for (const qsizetype size : {qsizetype(3000), qsizetype(200000)}) {
        const QByteArray bytes(size, 'x');
        QString error;
        // Starts as true so that the check below cannot pass without the save having run.
        bool saved = true;
        {
            // The limit covers the whole process, so the inner block lifts it before the checks
            // read files and report.
            FileSizeLimit limit(1024);
            ASSERT_TRUE(limit.active());
            saved = saveFileAtomically(path("p.kxs"), bytes, &error);
        }
        EXPECT_FALSE(saved) << size;
        EXPECT_FALSE(error.isEmpty()) << size;
        // Qt gives this text when a device has no error recorded, so it would mean that the reason
        // was lost on the way.
        EXPECT_FALSE(error.contains(QStringLiteral("Unknown error"))) << error.toStdString();
        EXPECT_EQ(readAll(path("p.kxs")), old) << size;
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.kxs")})
            << "the temporary file is removed";
    }
}

// Only a name the file system cannot take is called a bad name; any other failure carries
// the system's reason, which the save failure message shows.
TEST_F(ItemFiles, ASaveFailureTellsABadNameFromTheSystemsReason)
{
    const QString badName = QStringLiteral(" Bad Filename. Must be in the form MYFILE.KXW");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.kxw")));
    // A file name of 300 characters is longer than the 255 bytes common Linux file systems take;
    // the second name is a directory.
    for (const QString& name :
         {QString(300, u'n') + QStringLiteral(".KXW"), QStringLiteral("folder.kxw")}) {
        SaveError error;
        EXPECT_FALSE(saveFileKeepingBackup(path(name.toUtf8().constData()), "1\r\n", &error));
        EXPECT_TRUE(error.badName) << error.text.toStdString();
        EXPECT_EQ(saveFailureText(QStringLiteral("X.KXW"), error, badName),
                  QStringLiteral("X.KXW") + badName);
    }
    SaveError error;
    {
        FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        // 3000 bytes against a limit of 1024: the name is good here, so the system's reason must
        // come through.
        EXPECT_FALSE(saveFileKeepingBackup(path("full.kxw"), QByteArray(3000, 'x'), &error));
    }
    EXPECT_FALSE(error.badName);
    EXPECT_EQ(error.reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(saveFailureText(QStringLiteral("FULL.KXW"), error, badName),
              QStringLiteral("FULL.KXW could not be saved: ") + error.reason);
}

TEST_F(ItemFiles, ADocumentSaveKeepsThePreviousVersionOneGeneration)
{
    QString error;
    ASSERT_TRUE(saveFileKeepingBackup(path("p.kxs"), "first\r\n", &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("p.kxs.bak"))) << "a new file has no previous version";

    // From here on there is a version to keep: this save leaves first in the backup, and the next
    // one replaces it with second, so first is gone after three saves.
    ASSERT_TRUE(saveFileKeepingBackup(path("p.kxs"), "second\r\n", &error)) << error.toStdString();
    ASSERT_TRUE(saveFileKeepingBackup(path("p.kxs"), "third\r\n", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path("p.kxs")), QByteArray("third\r\n"));
    EXPECT_EQ(readAll(path("p.kxs.bak")), QByteArray("second\r\n"));
    QStringList files = QDir(m_dir.path()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("p.kxs"), QStringLiteral("p.kxs.bak")}));
}

TEST_F(ItemFiles, ASaveThatCannotKeepThePreviousVersionFailsAndTouchesNothing)
{
    writeAll(path("p.kxs"), "old contents");
    // A directory under the backup's name keeps the backup from being made. The document must
    // still be the old one afterwards, so it may not be replaced before its backup is in place.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("p.kxs.bak")));
    QString error;
    EXPECT_FALSE(saveFileKeepingBackup(path("p.kxs"), "new contents", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path("p.kxs")), QByteArray("old contents"));
    EXPECT_TRUE(QFileInfo(path("p.kxs.bak")).isDir());
}

// A real small file system, for the saves that must fail on a full or read-only disk. Only
// root may mount; elsewhere the tests fall back to the file size limit above.
class SmallDisk {
public:
    explicit SmallDisk(const QString& directory)
        : m_path(QFile::encodeName(directory))
    {
        // The mount is not tried unless the user is root, and a refused mount leaves m_mounted
        // false, which the tests answer by skipping. 64 KiB is little enough to fill at once.
        m_mounted = ::geteuid() == 0
            && ::mount("tmpfs", m_path.constData(), "tmpfs", 0, "size=64k,nr_inodes=64") == 0;
    }
    ~SmallDisk()
    {
        // MNT_DETACH takes the disk out of the tree even if a file on it is still open. The object
        // is local to a test, so this happens before the fixture deletes its directory.
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    // Writes a filler file until the disk refuses another byte.
    void fill()
    {
        QFile filler(QString::fromLocal8Bit(m_path) + QStringLiteral("/filler"));
        // Unbuffered, so that write itself reports the full disk instead of a later flush.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(1024, 'f');
        // Whole blocks fill the bulk; the single bytes after them use up what is left of the last
        // part.
        while (filler.write(block) == block.size()) { }
        while (filler.write("f", 1) == 1) { }
    }
    bool makeReadOnly()
    {
        return ::mount("tmpfs", m_path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k")
            == 0;
    }

private:
    QByteArray m_path;
    bool m_mounted = false;
};

TEST_F(ItemFiles, SaveOnAReallyFullDiskReportsWhyAndKeepsTheOldFile)
{
    const QString disk = path("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    SmallDisk small(disk);
    if (!small.mounted())
        GTEST_SKIP()
            << "needs root to mount a small disk; the file size limit test covers the rest";
    const QString target = disk + QStringLiteral("/p.kxs");
    const QByteArray old = "old contents\r\n";
    // Must come before fill(), which leaves no room for it.
    writeAll(target, old);
    small.fill();
    // Below and above QSaveFile's 16 KiB buffer: one fails in flush(), the other in write().
    for (const qsizetype size : {qsizetype(3000), qsizetype(40000)}) {
        QString error;
        EXPECT_FALSE(saveFileAtomically(target, QByteArray(size, 'x'), &error)) << size;
        EXPECT_TRUE(error.contains(QStringLiteral("No space left on device")))
            << error.toStdString();
        EXPECT_EQ(readAll(target), old) << size;
        QStringList files = QDir(disk).entryList(QDir::Files);
        files.removeAll(QStringLiteral("filler"));
        EXPECT_EQ(files, QStringList{QStringLiteral("p.kxs")}) << "no temporary file is left";
    }
    // A document save fails already at keeping the previous version, and touches nothing.
    QString error;
    EXPECT_FALSE(saveFileKeepingBackup(target, "new\r\n", &error));
    EXPECT_EQ(readAll(target), old);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".bak")));
}

TEST_F(ItemFiles, SaveOnAReadOnlyDiskFailsAndKeepsTheOldFile)
{
    const QString disk = path("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    SmallDisk small(disk);
    if (!small.mounted())
        GTEST_SKIP() << "needs root to mount a read-only disk; the unwritable directory test "
                        "covers the rest";
    const QString target = disk + QStringLiteral("/p.kxs");
    writeAll(target, "old contents");
    // The old file is written first, as nothing can be written after this.
    ASSERT_TRUE(small.makeReadOnly());
    QString error;
    EXPECT_FALSE(saveFileKeepingBackup(target, "new contents", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(target), QByteArray("old contents"));
    EXPECT_EQ(QDir(disk).entryList(QDir::Files), QStringList{QStringLiteral("p.kxs")});
}

} // namespace
} // namespace tv
