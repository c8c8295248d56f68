// A program that does nothing but save, for the interrupted-save test, which kills it with
// SIGKILL at random moments:
//   tv_save_victim KIND MODE TARGET FIRST SECOND READY
// KIND is portfolio, networth, history or settings: FIRST and SECOND are files of that kind, read
// once and then saved to TARGET in turn, forever, through the program's own save of that kind. MODE
// atomic uses it; MODE plain truncates TARGET and writes it in 4 KiB pieces instead, the naive save
// the test must be able to catch (its bytes are made once, so that nearly all its time is the
// save itself). READY is created after a first round of saves, so that the test kills the
// program while it saves, not while it starts.

#include "domain/common/item_file.h"
#include "domain/common/short_date.h"
#include "domain/networth/net_worth_file.h"
#include "domain/networth/net_worth_history.h"
#include "domain/portfolio/portfolio_file.h"
#include "domain/state/personal_settings.h"

#include <QFile>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

namespace {

using namespace tv;

QByteArray contents(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool plainSave(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    for (qsizetype at = 0; at < bytes.size(); at += 4096) {
        if (file.write(bytes.mid(at, 4096)) < 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7)
        return 2;
    const bool portfolio = std::strcmp(argv[1], "portfolio") == 0;
    const bool networth = std::strcmp(argv[1], "networth") == 0;
    const bool history = std::strcmp(argv[1], "history") == 0;
    const bool plain = std::strcmp(argv[2], "plain") == 0;
    const QString target = QString::fromLocal8Bit(argv[3]);
    const ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));

    std::function<bool()> saves[2];
    for (int i = 0; i < 2; ++i) {
        const QByteArray bytes = contents(argv[4 + i]);
        if (portfolio) {
            const std::optional<PortfolioTables> tables = readPortfolio(bytes);
            if (!tables)
                return 3;
            const QByteArray file = portfolioFileBytes(*tables, dates);
            saves[i] = [=, &dates] {
                return plain ? plainSave(target, file) : savePortfolioFile(*tables, target, dates);
            };
        } else if (networth) {
            NetWorthValues values;
            if (!loadNetWorthFile(values, QString::fromLocal8Bit(argv[4 + i]),
                                  QStringLiteral("x.KXW")))
                return 3;
            const QByteArray file = netWorthFileBytes(values);
            saves[i] = [=] {
                return plain ? plainSave(target, file) : saveNetWorthFile(values, target);
            };
        } else if (history) {
            const std::optional<NetWorthHistory> snapshots = readHistory(bytes);
            if (!snapshots)
                return 3;
            const QByteArray file = historyFileBytes(*snapshots);
            saves[i] = [=] {
                return plain ? plainSave(target, file) : saveHistoryFile(*snapshots, target);
            };
        } else {
            ItemReader reader(bytes);
            PersonalSettings settings;
            readPersonalSettings(reader, settings);
            saves[i] = [=] {
                return plain ? plainSave(target, bytes) : writePersonalSettings(target, settings);
            };
        }
    }
    // One whole save first, so that the kills fall into the loop's steady state.
    if (!saves[1]())
        return 4;
    QFile ready(QString::fromLocal8Bit(argv[6]));
    if (!ready.open(QIODevice::WriteOnly))
        return 5;
    ready.close();
    for (unsigned long n = 0;; ++n) {
        if (!saves[n % 2]())
            return 4;
    }
}
