// Paints the flat bar (with a large loss), 3D bar (the same gains, and a mortgage's balance) and
// 3D pie (of thirty funds) charts and the balance lines of the payment plans compared with
// sample figures into PNG files.
#include "domain/loans/plan_comparison.h"
#include "domain/reports/graph_data.h"
#include "gui/ui/chart_widget.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cmath>

namespace {

// Fixed counts in units of 0.0001, so 24.35 becomes raw 243,500.
tv::Fixed fx(double v)
{
    return tv::Fixed::roundDouble(v);
}

// Six funds, one of them with a large loss.
tv::GraphSource samplePortfolio()
{
    struct Fund {
        const char* name;
        double gainPercent, currentTotal;
    } funds[] = {
        {"Northwind Growth", 24.35, 18250}, {"Harbor Bond Fund", 6.8, 12400},
        {"Cedar Technology", -38.4, 7300},  {"Maple Income", 3.15, 9800},
        {"Summit Energy", -4.6, 4150},      {"Orchard Value", 15.2, 10900},
    };
    tv::GraphSource source;
    // Position 0 of each list is a filler: the funds stand at 1 to pointCount, so the three lists
    // must get one entry each per fund to stay in step.
    source.barLabels << QString();
    source.barValues << tv::Fixed();
    source.distributionValues << tv::Fixed();
    for (const Fund& f : funds) {
        source.barLabels << QString::fromUtf8(f.name);
        source.barValues << fx(f.gainPercent);
        source.distributionValues << fx(f.currentTotal);
    }
    // Counts the funds without the filler: 6, while each list holds 7 entries.
    source.pointCount = int(std::size(funds));
    return source;
}

// A full portfolio of thirty funds of every size, for the distribution.
tv::GraphSource sampleFullPortfolio()
{
    const char* names[]
        = {"Alder Growth",    "Birch Income",      "Cobalt Index",      "Dune Small Cap",
           "Elm Dividend",    "Fjord Bond",        "Granite Value",     "Heron Balanced",
           "Iris Health",     "Juniper Energy",    "Kestrel Tech",      "Larch Municipal",
           "Meadow Realty",   "Nimbus Global",     "Oak Treasury",      "Pine Emerging",
           "Quarry Metals",   "Reed Utilities",    "Sable Midcap",      "Tundra Resources",
           "Umber Consumer",  "Vale Financial",    "Willow Pacific",    "Xeric Water",
           "Yarrow Europe",   "Zephyr Short Term", "Aspen Convertible", "Brook Inflation",
           "Cypress Telecom", "Delta Gold"};
    tv::GraphSource source;
    source.barLabels << QString();
    source.barValues << tv::Fixed();
    source.distributionValues << tv::Fixed();
    int i = 0;
    for (const char* name : names) {
        source.barLabels << QString::fromUtf8(name);
        // Gains run 5, 4 and so on down to -3, then start again at 5 with the tenth fund, so the
        // sample has gains, losses and zeros.
        source.barValues << fx(5.0 - (i % 9));
        // From about 21,000 down to 600: large holdings first, many small ones after.
        source.distributionValues << fx(std::round(21000.0 * std::pow(0.885, i)));
        ++i;
    }
    source.pointCount = int(std::size(names));
    return source;
}

// A 100,000.00 mortgage at 10.125 % over 25 years, monthly payments and compounding.
tv::GraphSource sampleMortgage()
{
    const double principal = 100000, i = 0.10125 / 12;
    const int payments = 300;
    // The level payment that brings the balance to zero with the last payment: 843.75 / (1 -
    // 1.0084375^-300), about 917.53.
    const double payment = principal * i / (1 - std::pow(1 + i, -payments));
    tv::MortgagePointsInput input;
    double balance = principal;
    for (int p = 1; p <= payments; ++p) {
        // The payment covers the month's interest first and the rest lowers the balance: in the
        // first month 843.75 is interest, about 73.78 is repaid and 99,926.22 remains.
        balance -= payment - balance * i;
        // Rounding in double can leave the last balance slightly below zero. The first entry is
        // the balance after payment 1; the opening amount goes separately into input.principal.
        input.balances << fx(std::max(0.0, balance));
    }
    input.allView = true;
    // These must agree with the loop above: 12 payments in each of 25 years are the 300 balances.
    input.paymentsPerYear = 12;
    input.yearsToFinalPayment = 25.0f;
    input.principal = fx(principal);
    tv::GraphSource source;
    source.GraphSelector = tv::GraphSelector::Mortgage;
    source.GraphTitle = QStringLiteral("Mortgage balance at start of each Year");
    source.mortgage = input;
    return source;
}

// The mortgage form's defaults (100,000.00 at 10.125 % over 25 years) with 5,000.00 more in
// year 3, every plan through the amortization engine.
tv::ChartData samplePlans()
{
    const tv::MortgageCaptions captions = tv::mortgageCaptions(tv::MortgageMode::Mortgage);
    tv::MortgageFormInputs in;
    in.principal = captions.principal;
    in.rate = captions.rate;
    in.termYears = captions.termYears;
    // The index is the year, while the count below is the number of payments entered: one,
    // although it stands at index 3.
    in.options.AdditionalPayments[3].amount = tv::Fixed::fromInt(5000);
    in.options.AdditionalPaymentCount = 1;
    return tv::planBalanceChart(tv::comparePlans(in, tv::comparisonPlans(true)),
                                QStringLiteral("$"));
}

bool save(const tv::ChartData& chart, const QString& path)
{
    QImage image(960, 630, QImage::Format_RGB32);
    {
        // The inner scope destroys the painter, which finishes the drawing, before the image is
        // written.
        QPainter painter(&image);
        tv::paintChart(painter, QRectF(image.rect()), chart, false);
    }
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which reads the variable as it starts. A platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    // Checked after app is built, as Qt takes its own options out of argc and argv.
    if (argc != 2) {
        err << "usage: tv_chart_shots OUTPUT_DIR\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    tv::GraphSession portfolio(samplePortfolio());
    portfolio.load();
    // A copy taken before the next press, which switches the same session to another view.
    const tv::ChartData flat = portfolio.chart();
    portfolio.press(tv::GraphButton::ThreeDee);
    const tv::ChartData gain3d = portfolio.chart();
    tv::GraphSession full(sampleFullPortfolio());
    full.load();
    full.press(tv::GraphButton::Pie2d);
    const tv::ChartData pie = full.chart();

    tv::GraphSession mortgage(sampleMortgage());
    mortgage.load();
    mortgage.press(tv::GraphButton::ThreeDee);
    const tv::ChartData bars3d = mortgage.chart();

    bool ok = save(flat, dir.filePath(QStringLiteral("chart-flat-bar.png")));
    // save() stands before ok so that && does not skip it: the remaining pictures are written even
    // after one has failed.
    ok = save(bars3d, dir.filePath(QStringLiteral("chart-3d-bar.png"))) && ok;
    ok = save(gain3d, dir.filePath(QStringLiteral("chart-3d-gain.png"))) && ok;
    ok = save(pie, dir.filePath(QStringLiteral("chart-3d-pie.png"))) && ok;
    ok = save(samplePlans(), dir.filePath(QStringLiteral("chart-plan-balances.png"))) && ok;
    if (!ok)
        err << "could not write the pictures into " << dir.path() << "\n";
    return ok ? 0 : 1;
}
