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
    QStringList parts;
    if (!chart.title.trimmed().isEmpty())
        parts << chart.title.simplified();
    const QString axis = chart.axisTitle.simplified();
    if (chart.kind == ChartKind::Lines) {
        for (const ChartSeries& series : chart.series)
            parts << series.name.simplified() + QStringLiteral(": ") + pairs(series.values);
    } else {
        parts << (axis.isEmpty() ? QString() : axis + QStringLiteral(": ")) + pairs(chart.values);
    }
    return parts.join(QStringLiteral(". ")) + u'.';
}

} // namespace tv
