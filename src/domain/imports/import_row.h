#pragma once

#include <QString>

namespace tv {

// One line of an imported file as read, before it becomes a record: the texts of the figures
// the record is made from, whichever file they came from. An empty text is a figure the line
// does not give.
struct ImportRow {
    int line = 0; // the line of the file, from 1
    QString date;
    QString fund;
    QString action;
    QString price;
    QString shares;
    QString commission;
    QString amount;
    bool operator==(const ImportRow&) const = default;
};

} // namespace tv
