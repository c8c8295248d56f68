// A test that writes each shared helper again, for the check that must name every copy. The
// shared helpers beside it (support/) are their homes and must not be named.
#include <gtest/gtest.h>

namespace tv {
namespace {

Fixed figure(const char* text)
{
    return *Fixed::fromDecimalText(QString::fromLatin1(text));
}

QString golden(const char* name)
{
    QFile file(QStringLiteral(TV_TEST_DATA_DIR "/reports/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A printer of the test's own case is no copy.
struct Case {
    const char* name;
};
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

TEST(Planted, Copies)
{
    EXPECT_EQ(figure("1"), *Fixed::fromDecimalText(u"1"));
}

} // namespace
} // namespace tv

void PrintTo(const QString& s, std::ostream* os)
{
    *os << s.toStdString();
}
