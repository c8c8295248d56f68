#include "domain/reports/chart_text.h"

#include <QLocale>
#include <QStringList>

namespace tv {

QString chartTextAlternative(const ChartData& chart)
{
    // Figures as the program writes them, whatever the desktop's language.
    const QLocale figures(QLocale::English, QLocale::UnitedStates);
    const auto pairs = [&](const QList<double>& values) {
        QStringList items;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QString label = i < chart.labels.size() ? chart.labels.at(i) : QString();
            items << (label.isEmpty() ? QString() : label + u' ')
                    + figures.toString(values.at(i), 'f', 2);
        }
        return items.join(QStringLiteral(", "));
    };
    // What the axes measure, as the chart titles them: "Balance $ by Year". A pie has no axes;
    // its value title heads its legend.
    const QString value = chart.axisTitle.simplified();
    const QString across
        = chart.kind == ChartKind::Pie3D ? QString() : chart.categoryTitle.simplified();
    const QString axes = value.isEmpty() ? across
        : across.isEmpty()               ? value
                                         : value + QStringLiteral(" by ") + across;
    QStringList parts;
    if (!chart.title.trimmed().isEmpty())
        parts << chart.title.simplified();
    if (chart.kind == ChartKind::Lines) {
        if (!axes.isEmpty())
            parts << axes;
        for (const ChartSeries& series : chart.series)
            parts << series.name.simplified() + QStringLiteral(": ") + pairs(series.values);
    } else {
        parts << (axes.isEmpty() ? QString() : axes + QStringLiteral(": ")) + pairs(chart.values);
    }
    return parts.join(QStringLiteral(". ")) + u'.';
}

} // namespace tv
