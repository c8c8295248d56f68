/*
 * Kills a separate program while it saves and checks that the target still holds one of two known
 * versions whole. For each kind of file, a Kind supplies the two byte strings and a function that
 * tells whether a file loads. killRepeatedly writes them to disk, starts the victim, waits for its
 * ready file, kills it after a random pause and examines target and backup. A last test runs a
 * plain save through the same loop, which must be caught damaging the file.
 */
#include "domain/common/item_file.h"
#include "domain/common/short_date.h"
#include "domain/networth/net_worth_file.h"
#include "domain/networth/net_worth_history.h"
#include "domain/networth/net_worth_session.h"
#include "domain/portfolio/portfolio_file.h"
#include "domain/state/personal_settings.h"
#include "domain/state/start_up.h"
#include "support/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

// Handed to posix_spawn so the victim runs with the environment of the test.
extern char** environ;

namespace tv {
namespace {

// Kills per file kind; the program's saves must survive every one of them.
int killRounds()
{
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("TV_KILL_ROUNDS", &ok);
    // An unset variable, one that is not a number, zero and a negative count all fall back to
    // 1000.
    return ok && rounds > 0 ? rounds : 1000;
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // The placeholder equals neither version, so a target that has vanished counts as damaged.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

const ShortDate& usDates()
{
    static const ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));
    return dates;
}

// The largest portfolio, 30 funds and 1,000 records, with figures that differ by variant.
QByteArray largestPortfolio(int variant)
{
    QByteArray text = "1000,30,\"All Records\",\"31\"\r\n";
    for (int f = 1; f <= 30; ++f)
        text += QStringLiteral("\"Fund %1 variant %2\",\"%3\"\r\n")
                    .arg(f)
                    .arg(variant)
                    .arg(f, 2)
                    .toUtf8();
    const char* const codes = "BSCDFU";
    for (int r = 1; r <= 1000; ++r) {
        // r % 6 walks through the six codes in turn, starting with S at r = 1; nothing here is
        // random, so equal variants give equal bytes.
        const char code = codes[r % 6];
        text += QStringLiteral("%1,%2.25,%3.5,9.95,0,%4.75,\"%5\",\"%6/%7/2021\"\r\n")
                    .arg(1 + r % 30)
                    .arg(10 + variant)
                    .arg(r)
                    .arg(r * 3 + variant)
                    .arg(QChar::fromLatin1(code))
                    .arg(1 + r % 12)
                    .arg(1 + r % 28)
                    .toUtf8();
    }
    return text;
}

// What a kill may leave: the previous file or the new one, whole.
struct Kind {
    // Also the first argument for the victim and the start of the directory name.
    const char* name;
    QByteArray first; // as the program writes them
    QByteArray second;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    bool (*loads)(const QString& path);
};

Kind portfolioKind()
{
    // normal passes the text through the program's reader and writer, so both versions have the
    // exact form the program gives a file.
    const auto normal = [](int variant) {
        return portfolioFileBytes(
            test::present(readPortfolio(largestPortfolio(variant)), "the largest portfolio"),
            usDates());
    };
    return {"portfolio", normal(1), normal(2),
            [](const QString& path) { return readPortfolioFile(path).has_value(); }};
}

// Two full sheets of 30 rows, with figures that differ by variant.
QByteArray fullStatement(int variant)
{
    QByteArray text = "30,30\r\n";
    for (int row = 1; row <= 31; ++row) {
        // Row 31 has neither name nor figure and closes the list of 30 filled rows.
        if (row == 31) {
            text += "\"\",,\"\",\r\n";
            break;
        }
        text += QStringLiteral("\"Asset %1 v%2\",%3.25,\"Debt %1 v%2\",%4.5\r\n")
                    .arg(row)
                    .arg(variant)
                    .arg(row * 1000 + variant)
                    .arg(row * 300 + variant)
                    .toUtf8();
    }
    return text;
}

Kind netWorthKind()
{
    const auto normal = [](int variant) {
        // The file is needed just for the load: the directory goes away on return, and the values
        // live on in memory until they are turned into bytes.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.KXW"));
        writeAll(path, fullStatement(variant));
        NetWorthValues values;
        if (!loadNetWorthFile(values, path, QStringLiteral("s.KXW")))
            return QByteArray("<statement does not load>");
        return netWorthFileBytes(values);
    };
    return {"networth", normal(1), normal(2),
            [](const QString& path) { return readNetWorthFile(path).has_value(); }};
}

// A history of a hundred snapshots of two full sheets, with figures that differ by variant.
Kind historyKind()
{
    const auto normal = [](int variant) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.KXW"));
        writeAll(path, fullStatement(variant));
        NetWorthValues values;
        if (!loadNetWorthFile(values, path, QStringLiteral("s.KXW")))
            return QByteArray("<statement does not load>");
        PersonalSettings settings;
        NetWorthSession session(values, settings);
        session.CalculateSheets();
        NetWorthHistory history;
        // The snapshots hold the same sheets and lie a week apart, the last one 99 × 7 = 693 days
        // after the first.
        for (int day = 0; day < 100; ++day)
            history.put(snapshotOf(values, QDate(2020, 1, 1).addDays(day * 7)));
        return historyFileBytes(history);
    };
    return {"history", normal(1), normal(2),
            [](const QString& path) { return readHistoryFile(path).has_value(); }};
}

Kind settingsKind()
{
    return {"settings", "\"EUR\",1,\"Ada Lovelace\"\r\n", "\"$\",0,\"Grace Hopper\"\r\n",
            [](const QString& path) {
                PersonalSettings settings;
                readPersonalSettings(path, settings);
                // The reader's result is not asked for here; a user name from one of the two
                // versions shows that the file was read.
                return settings.UserName == QStringLiteral("Ada Lovelace")
                    || settings.UserName == QStringLiteral("Grace Hopper");
            }};
}

class InterruptedSave : public ::testing::Test {
protected:
    // Runs the victim for a random moment, kills it, and returns what the target holds.
    // damaged counts targets that are neither version whole or do not load.
    int killRepeatedly(const Kind& kind, const char* mode, int rounds, bool stopAtFirstDamage)
    {
        // Kind and mode name the directory together, as in portfolioatomic; the test below builds
        // the same name to look for leftovers.
        const QDir dir(m_dir.filePath(QString::fromLatin1(kind.name) + QString::fromLatin1(mode)));
        QDir().mkpath(dir.path());
        const QString first = dir.filePath(QStringLiteral("first"));
        const QString second = dir.filePath(QStringLiteral("second"));
        writeAll(first, kind.first);
        writeAll(second, kind.second);
        const QString target = dir.filePath(QStringLiteral("Target.KXS"));
        // The target starts out whole, so a kill before the first save has finished still finds
        // the old version.
        writeAll(target, kind.first);

        std::mt19937 random(20261220);
        std::uniform_int_distribution<int> pause(0, 4000); // microseconds of saving
        const QString ready = dir.filePath(QStringLiteral("ready"));
        int damaged = 0;
        for (int round = 0; round < rounds; ++round) {
            // A ready file from the round before would end the wait below at once.
            QFile::remove(ready);
            const QByteArray args[] = {TV_SAVE_VICTIM,
                                       kind.name,
                                       mode,
                                       QFile::encodeName(target),
                                       QFile::encodeName(first),
                                       QFile::encodeName(second),
                                       QFile::encodeName(ready)};
            // Seven arguments and the closing null. The pointers lead into args, which must live
            // until posix_spawn has returned.
            char* argv[8];
            for (int i = 0; i < 7; ++i)
                argv[i] = const_cast<char*>(args[i].constData());
            argv[7] = nullptr;
            pid_t pid = 0;
            if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
                ADD_FAILURE() << "cannot start " << TV_SAVE_VICTIM;
                return damaged;
            }
            // Kill it at a random moment once it saves (a slow start, as under the sanitizers,
            // must not make every kill land before the first save).
            for (int waited = 0; waited < 10000 && !QFileInfo::exists(ready); ++waited)
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
            ::kill(pid, SIGKILL);
            // Waiting for the killed process makes sure it can no longer write when the target is
            // read, and leaves no zombie behind.
            int status = 0;
            ::waitpid(pid, &status, 0);
            // If the victim exits on its own, the kill interrupted nothing and the round proves
            // nothing, so the run stops.
            if (!WIFSIGNALED(status)) {
                ADD_FAILURE() << "the victim ended by itself, status " << status;
                return damaged;
            }

            const QByteArray now = readAll(target);
            const bool whole = (now == kind.first || now == kind.second) && kind.loads(target);
            const QString backup = backupPathFor(target);
            // No backup is fine, as a kill can come before the first one is made; one that exists
            // must be a whole version.
            const bool backupWhole = !QFileInfo::exists(backup) || readAll(backup) == kind.first
                || readAll(backup) == kind.second;
            if (!whole || !backupWhole) {
                ++damaged;
                if (stopAtFirstDamage)
                    return damaged;
                // Puts a good file back so that one damage is not counted again in the rounds that
                // follow.
                writeAll(target, kind.first);
            }
            // What the next start of the program does with the leftovers of a killed save.
            removeLeftoverSaveFiles(dir.path());
        }
        return damaged;
    }

    QTemporaryDir m_dir;
};

class InterruptedSaveOfKind : public InterruptedSave,
                              public ::testing::WithParamInterface<Kind (*)()> { };

TEST_P(InterruptedSaveOfKind, EveryKillLeavesTheOldFileOrTheNewOneWholeAndLoadable)
{
    const Kind kind = GetParam()();
    const int rounds = killRounds();
    EXPECT_EQ(killRepeatedly(kind, "atomic", rounds, false), 0) << rounds << " kills";
    QStringList left
        = QDir(m_dir.filePath(QString::fromLatin1(kind.name) + QStringLiteral("atomic")))
              .entryList(QDir::Files);
    // These names may stay; whatever else is in the directory is a temporary file that the cleanup
    // missed.
    for (const char* expected : {"first", "second", "ready", "Target.KXS", "Target.KXS.bak"})
        left.removeAll(QString::fromLatin1(expected));
    EXPECT_EQ(left, QStringList()) << "no temporary file outlives the next start";
}

INSTANTIATE_TEST_SUITE_P(Kinds, InterruptedSaveOfKind,
                         ::testing::Values(&portfolioKind, &netWorthKind, &historyKind,
                                           &settingsKind),
                         [](const ::testing::TestParamInfo<Kind (*)()>& row) {
                             return std::string(row.param().name);
                         });

// The plain save stops at the first damage found, since one is enough.
TEST_F(InterruptedSave, TheHarnessCatchesAPlainTruncateAndWriteSave)
{
    // Proof that the test above can fail: the naive save is caught within the same budget.
    EXPECT_GT(killRepeatedly(portfolioKind(), "plain", killRounds(), true), 0);
}

} // namespace
} // namespace tv
