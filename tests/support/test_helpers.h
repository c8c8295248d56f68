#pragma once

// Helpers shared by the tests: figures written as text, golden files, readable failure output.

#include "domain/common/fixed.h"
#include "support/test_print.h"

#include <QFile>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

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

// What a step the test relies on gave (a file read from the test's own bytes, say). A step that
// gave nothing fails the test, naming the step, and gives an empty value.
template <typename T> T present(std::optional<T> value, const char* what)
{
    if (!value) {
        ADD_FAILURE() << "nothing from " << what;
        return T();
    }
    return std::move(*value);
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

// The user's locale for the length of a scope (QLocale() in the code under test); the tests'
// own, US English, comes back at its end.
class UserLocale {
public:
    explicit UserLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~UserLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;
};

} // namespace tv::test
