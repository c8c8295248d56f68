// The net worth history at the size a statement may reach: a thousand snapshots of two full
// sheets, read from their file, and the history window opened on them and painted.

#include "bench_support.h"

#include "domain/networth/net_worth_history.h"
#include "domain/networth/net_worth_session.h"
#include "domain/state/app_state.h"
#include "gui/networth/net_history.h"
#include "support/scripted_seam.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace tv;

QByteArray thousandSnapshots()
{
    NetWorthValues values;
    for (int row = 1; row <= kSheetUsedRows; ++row) {
        const QString name
            = row % 5 == 0 ? QStringLiteral("Sub Total") : QStringLiteral("Category %1").arg(row);
        values.AssetSheet[std::size_t(row)] = {name, Fixed::fromRaw(std::int64_t(row) * 1234567)};
        values.LiabilitySheet[std::size_t(row)] = {name, Fixed::fromRaw(std::int64_t(row) * 34567)};
    }
    PersonalSettings settings;
    NetWorthSession(values, settings).CalculateSheets();
    NetWorthHistory history;
    for (int week = 0; week < 1000; ++week)
        history.put(snapshotOf(values, QDate(2006, 1, 1).addDays(week * 7)));
    return historyFileBytes(history);
}

void BM_ReadThousandSnapshots(benchmark::State& state)
{
    const QByteArray bytes = thousandSnapshots();
    for (auto _ : state)
        benchmark::DoNotOptimize(readHistory(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadThousandSnapshots)->Unit(benchmark::kMillisecond);

// From the file on disk to the window filled and painted once.
void BM_OpenHistoryWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BIG.kxwh"));
    const QByteArray bytes = thousandSnapshots();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        state.SkipWithError("cannot write the history file");
    file.close();
    AppState app;
    test::ScriptedSeam ui;
    for (auto _ : state) {
        std::optional<NetWorthHistory> history = readHistoryFile(path);
        NetHistory window(std::move(*history), path, app, ui, nullptr);
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
    }
}
BENCHMARK(BM_OpenHistoryWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return tv::bench::runWithOffscreenApp(argc, argv);
}
