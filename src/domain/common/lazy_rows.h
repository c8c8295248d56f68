#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tv {

// The most room any text of a column can take: at most length characters, each one of
// characters. A table knows from it that a column is wide enough for all its texts without
// making them.
struct TextBound {
    QString characters;
    int length = 0;
};

// A block of table rows whose texts are made only when they are read: a long schedule keeps its
// figures as numbers and writes the text of a row when it is shown, copied or exported.
struct LazyRows {
    int firstRow = 0; // the table row of the block's row 0
    int count = 0;
    // The cells of the block's row index (0 to count - 1), left to right.
    std::function<QStringList(int index)> cells;
    // By column; a column without a bound has its texts made to be measured.
    QList<TextBound> bounds;

    bool empty() const { return count <= 0 || !cells; }
};

} // namespace tv
