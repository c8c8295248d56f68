#pragma once

#include <QList>
#include <QString>

namespace tv {

// The value axis of a bar chart: round steps (1, 2, 2.5 or 5 times a power of ten), zero always
// on it, and low and high on whole steps around every value. A value that is not finite counts
// as 0.
struct ValueAxis {
    double low = 0;
    double high = 1;
    double step = 0.2;
    int decimals = 1; // decimals that show every tick exactly, at most 4

    static ValueAxis forValues(const QList<double>& values);

    int ticks() const; // steps from low to high
    double tick(int i) const { return low + i * step; }
    QString tickText(int i) const;
    // The same axis one step longer below, to make room under its lowest bar.
    ValueAxis extendedBelow() const;

    friend bool operator==(const ValueAxis&, const ValueAxis&) = default;
};

// A chart figure as text: commas between thousands, a period and `decimals` decimals, and no
// "-0.00" for a figure that rounds to nothing.
QString chartValueText(double value, int decimals);

// value, or 0 when it is not finite.
double finiteOrZero(double value);

} // namespace tv
