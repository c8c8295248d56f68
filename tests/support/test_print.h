/*
 * PrintTo overloads, which googletest finds by argument-dependent lookup when a check fails, so
 * the one for Fixed has to stay in namespace tv with its type.
 */
#pragma once

// Readable failure output for the tests of the shared helpers.

#include "domain/common/fixed.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toStdString() << '"';
}

// An invalid date would give an empty text, hence the words.
inline void PrintTo(const QDate& date, std::ostream* os)
{
    *os << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : "invalid date");
}

namespace tv {
inline void PrintTo(const Fixed& figure, std::ostream* os)
{
    *os << figure.toPlainText().toStdString() << " (raw " << figure.raw() << ')';
}
} // namespace tv
