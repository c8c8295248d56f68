/*
 * GoogleTest finds a PrintTo by argument-dependent lookup, so each overload sits in its argument
 * type's own namespace: global for the Qt strings, tv for Fixed.
 */
#pragma once

// Readable failure output for the portfolio tests.

#include "common/fixed.h"

#include <QByteArray>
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

namespace tv {
inline void PrintTo(const Fixed& figure, std::ostream* os)
{
    *os << figure.toPlainText().toStdString();
}
} // namespace tv
