#pragma once

// Helpers shared by the tests: figures written as text, golden files, readable failure output.

#include "domain/common/fixed.h"
#include "support/test_print.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace tv::test {

// The figure a decimal text stands for ("1,234.5" is not one: no thousands separators). A text
// that is no figure fails the test and gives 0.
inline Fixed fx(const char* text)
{
    const std::optional<Fixed> figure = Fixed::fromDecimalText(QString::fromUtf8(text));
    if (!figure) {
        ADD_FAILURE() << "no figure: \"" << text << '"';
        return Fixed();
    }
    return *figure;
}
inline Fixed figure(const char* text)
{
    return fx(text);
}

// The text of a golden file below tests/data ("reports/courier-58-lines-two-pages.txt"); a
// missing file fails the test and gives a text no output matches.
inline QString golden(const QString& relativePath)
{
    QFile file(QStringLiteral(TV_TEST_DATA_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing golden file " << file.fileName().toStdString();
        return QStringLiteral("<missing golden file %1>").arg(file.fileName());
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace tv::test
