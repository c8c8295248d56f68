#include "domain/common/item_file.h"

#include "domain/common/stored_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Control characters other than tab; in a file, other than the line ends as well.
bool isControlCharacter(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x7f;
}

// Control bytes other than tab and the line ends mark a binary or damaged file.
qsizetype firstControlByte(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isControlCharacter(b) && b != '\r' && b != '\n')
            return i;
    }
    return -1;
}

// Why a write failed: the system's reason when Qt has none of its own.
QString writeFailureReason(const QFileDevice& file, int systemError)
{
    if (file.error() != QFileDevice::NoError
        && file.errorString() != QStringLiteral("Unknown error"))
        return file.errorString();
    if (systemError != 0)
        return QString::fromStdString(std::generic_category().message(systemError));
    return QStringLiteral("the file could not be written completely");
}

// Makes the rename that published a file durable. Failing to sync is not a failed save: the
// file is complete and in place either way.
void syncDirectoryOf(const QString& path)
{
    const QByteArray directory = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void setError(QString* error, const QString& why)
{
    if (error)
        *error = why;
}

QString systemReason(int systemError)
{
    return QString::fromStdString(std::generic_category().message(systemError));
}

// Closes a descriptor when it goes.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxSize, QString* error)
{
    // The name is opened first and what was opened is checked, so a file swapped for a FIFO
    // or a device after any look at the name cannot block or feed the program: the open does
    // not wait for a FIFO's writer, and only a regular file is read.
    const QByteArray name = QFile::encodeName(path);
    Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        const int why = errno;
        setError(error,
                 why == ENOENT ? QStringLiteral("%1: no such file").arg(path)
                               : QStringLiteral("%1: %2").arg(path, systemReason(why)));
        return std::nullopt;
    }
    struct stat info { };
    if (::fstat(file.fd, &info) != 0) {
        setError(error, QStringLiteral("%1: %2").arg(path, systemReason(errno)));
        return std::nullopt;
    }
    // A directory, FIFO or device would fail to read or never end.
    if (!S_ISREG(info.st_mode)) {
        setError(error, QStringLiteral("%1: not a regular file").arg(path));
        return std::nullopt;
    }
    if (info.st_size >= maxSize) {
        setError(error, QStringLiteral("%1: file too large").arg(path));
        return std::nullopt;
    }
    // Reads what the file holds, not the cap; a file that grew after the check is read on
    // up to the cap.
    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size) + 1);
    char chunk[64 * 1024];
    while (bytes.size() < maxSize) {
        const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            setError(error, QStringLiteral("%1: %2").arg(path, systemReason(errno)));
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(chunk, qsizetype(got));
    }
    if (bytes.size() >= maxSize) {
        setError(error, QStringLiteral("%1: file too large").arg(path));
        return std::nullopt;
    }
    return bytes;
}

std::optional<ItemReader> ItemReader::openFile(const QString& path, QString* error)
{
    std::optional<QByteArray> bytes = readRegularFile(path, kMaxItemFileSize, error);
    if (!bytes)
        return std::nullopt;
    return ItemReader(std::move(*bytes));
}

std::optional<FileText> decodeFileText(QByteArray bytes, QString* error)
{
    FileText result{{}, FileTextEncoding::Utf8};
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
        result.encoding = FileTextEncoding::Utf8WithMark;
    }
    if (bytes.endsWith('\x1a'))
        bytes.chop(1);
    if (const qsizetype at = firstControlByte(bytes); at >= 0) {
        setError(error,
                 QStringLiteral("control byte 0x%1 at offset %2, not a text file")
                     .arg(static_cast<unsigned char>(bytes[at]), 2, 16, QLatin1Char('0'))
                     .arg(at));
        return std::nullopt;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    result.text = utf8.decode(bytes);
    if (utf8.hasError()) {
        result.text = QString::fromLatin1(bytes);
        result.encoding = FileTextEncoding::Latin1;
    }
    return result;
}

ItemReader::ItemReader(QByteArray bytes)
{
    if (std::optional<FileText> text = decodeFileText(std::move(bytes), &m_failure))
        m_text = std::move(text->text);
}

bool ItemReader::fail(QString* error, const QString& why)
{
    if (m_failure.isEmpty())
        m_failure = QStringLiteral("line %1: %2").arg(m_line).arg(why);
    setError(error, m_failure);
    return false;
}

// Consumes the comma or line end after an item; blanks may come before it.
bool ItemReader::separator(QString* error)
{
    const qsizetype n = m_text.size();
    while (m_pos < n && isBlank(m_text[m_pos]))
        ++m_pos;
    m_afterComma = false;
    if (m_pos >= n)
        return true;
    const QChar c = m_text[m_pos];
    if (c == u',') {
        ++m_pos;
        m_afterComma = true;
        return true;
    }
    if (isLineEnd(c)) {
        ++m_pos;
        if (c == u'\r' && m_pos < n && m_text[m_pos] == u'\n')
            ++m_pos;
        ++m_line;
        return true;
    }
    return fail(error, QStringLiteral("unexpected text after a quoted item"));
}

std::optional<ItemReader::RawItem> ItemReader::next(QString* error)
{
    if (!m_failure.isEmpty()) {
        setError(error, m_failure);
        return std::nullopt;
    }
    const qsizetype n = m_text.size();
    // Blanks before an item are skipped; so are empty lines between lines of items.
    for (;;) {
        while (m_pos < n && isBlank(m_text[m_pos]))
            ++m_pos;
        if (m_afterComma || m_pos >= n || !isLineEnd(m_text[m_pos]))
            break;
        separator(error);
    }
    if (m_pos >= n) {
        if (m_afterComma) {
            m_afterComma = false; // "1,2," ends in an empty item
            return RawItem{RawItem::Kind::Empty, QString()};
        }
        fail(error, QStringLiteral("unexpected end of file"));
        return std::nullopt;
    }

    RawItem item{RawItem::Kind::Empty, QString()};
    const QChar c = m_text[m_pos];
    if (c == u'"') {
        qsizetype close = m_pos + 1;
        while (close < n && m_text[close] != u'"' && !isLineEnd(m_text[close]))
            ++close;
        if (close >= n || m_text[close] != u'"') {
            fail(error, QStringLiteral("unterminated quoted item"));
            return std::nullopt;
        }
        if (close - m_pos - 1 > kMaxItemLength) {
            fail(error, QStringLiteral("a text longer than %1 characters").arg(kMaxItemLength));
            return std::nullopt;
        }
        item = {RawItem::Kind::Quoted, m_text.mid(m_pos + 1, close - m_pos - 1)};
        m_pos = close + 1;
    } else if (c != u',' && !isLineEnd(c)) {
        qsizetype end = m_pos;
        while (end < n && m_text[end] != u',' && !isLineEnd(m_text[end]))
            ++end;
        if (end - m_pos > kMaxItemLength) {
            fail(error, QStringLiteral("a number longer than %1 characters").arg(kMaxItemLength));
            return std::nullopt;
        }
        qsizetype last = end;
        while (last > m_pos && isBlank(m_text[last - 1]))
            --last;
        item = {RawItem::Kind::Bare, m_text.mid(m_pos, last - m_pos)};
        m_pos = end;
    }
    if (!separator(error))
        return std::nullopt;
    return item;
}

std::optional<QString> ItemReader::readText(QString* error)
{
    auto item = next(error);
    if (!item)
        return std::nullopt;
    if (item->kind == RawItem::Kind::Bare) {
        fail(error, QStringLiteral("a number (%1) where a quoted text is due").arg(item->text));
        return std::nullopt;
    }
    return std::move(item->text);
}

std::optional<Fixed> ItemReader::readFixed(QString* error)
{
    const auto item = next(error);
    if (!item)
        return std::nullopt;
    switch (item->kind) {
    case RawItem::Kind::Empty:
        return Fixed();
    case RawItem::Kind::Quoted:
        fail(error, QStringLiteral("a quoted text where a number is due"));
        return std::nullopt;
    case RawItem::Kind::Bare:
        break;
    }
    const auto value = Fixed::fromDecimalText(item->text);
    if (!value) {
        fail(error, QStringLiteral("%1 is not a number in range").arg(item->text.left(40)));
        return std::nullopt;
    }
    return value;
}

std::optional<qint64> ItemReader::readInteger(QString* error)
{
    const auto value = readFixed(error);
    if (!value)
        return std::nullopt;
    if (value->raw() % Fixed::Scale != 0) {
        fail(error, QStringLiteral("%1 is not a whole number").arg(value->toPlainText()));
        return std::nullopt;
    }
    return value->raw() / Fixed::Scale;
}

std::optional<ItemReader::Item> ItemReader::readItem(QString* error)
{
    return next(error);
}

bool ItemReader::atEnd() const
{
    if (!m_failure.isEmpty())
        return false;
    for (qsizetype i = m_pos; i < m_text.size(); ++i) {
        if (!isBlank(m_text[i]) && !isLineEnd(m_text[i]))
            return false;
    }
    return true;
}

void ItemWriter::separate()
{
    if (m_lineStarted)
        m_bytes += ',';
    m_lineStarted = true;
}

void ItemWriter::text(const QString& value)
{
    separate();
    QString clean = value;
    clean = withoutDoubleQuotes(std::move(clean));
    clean.removeIf([](QChar c) { return isControlCharacter(c.unicode()); });
    m_bytes += '"';
    m_bytes += clean.toUtf8();
    m_bytes += '"';
}

void ItemWriter::number(Fixed value)
{
    separate();
    m_bytes += value.toPlainText().toLatin1();
}

void ItemWriter::integer(qint64 value)
{
    separate();
    m_bytes += QByteArray::number(value);
}

void ItemWriter::empty()
{
    separate();
}

void ItemWriter::endLine()
{
    m_bytes += "\r\n";
    m_lineStarted = false;
}

bool ItemWriter::save(const QString& path, QString* error) const
{
    return saveFileAtomically(path, m_bytes, error);
}

namespace {

bool failSave(SaveError* error, const QString& path, const QString& reason, int systemError)
{
    if (error) {
        error->reason = reason;
        error->text = QStringLiteral("%1: %2").arg(path, reason);
        // The name itself is at fault: too long, characters the file system refuses, or a
        // folder's name.
        error->badName = systemError == ENAMETOOLONG || systemError == EINVAL
            || systemError == EILSEQ || systemError == EISDIR || QFileInfo(path).isDir()
            || QFileInfo(path).fileName().isEmpty();
    }
    return false;
}

// Saves through QSaveFile; the temporary file, and so the file it becomes, gets permissions
// when they are given (otherwise QSaveFile's: those of the file it replaces, or the umask's).
bool saveWithPermissions(const QString& path, const QByteArray& bytes,
                         std::optional<QFileDevice::Permissions> permissions, SaveError* error)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failSave(error, path, file.errorString(), errno);
    // Before any byte is written, so a temporary copy a kill leaves is as private as the
    // document it copies.
    if (permissions && !file.setPermissions(*permissions)) {
        const int why = errno;
        file.cancelWriting();
        file.commit();
        return failSave(error, path, file.errorString(), why);
    }
    // QSaveFile buffers: a full disk shows only in write() or flush(), and commit() on
    // Qt 6.4 would report success over a truncated file, so both are checked first. After a
    // short write Qt's own reason is "Unknown error"; the system's reason is still in errno.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int why = errno;
        const QString reason = writeFailureReason(file, why);
        file.cancelWriting();
        file.commit(); // discards the temporary file; the old file stays as it was
        return failSave(error, path, reason, why);
    }
    errno = 0;
    if (!file.commit())
        return failSave(error, path, file.errorString(), errno);
    syncDirectoryOf(path);
    return true;
}

bool withText(bool saved, const SaveError& failure, QString* error)
{
    if (!saved)
        setError(error, failure.text);
    return saved;
}

} // namespace

bool saveFileAtomically(const QString& path, const QByteArray& bytes, SaveError* error)
{
    return saveWithPermissions(path, bytes, std::nullopt, error);
}

bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    SaveError failure;
    return withText(saveFileAtomically(path, bytes, &failure), failure, error);
}

bool saveFileUnsynced(const QString& path, const QByteArray& bytes)
{
    // The temporary name is that of an interrupted save, which the next start removes.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    // A temporary file is private; the file it becomes is made as any new file is.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(file.handle(), 0666 & ~mask) != 0)
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.rename(path))
        return false;
    // Renamed, it is the file itself: no longer the temporary file to remove.
    file.setAutoRemove(false);
    return true;
}

QString backupPathFor(const QString& path)
{
    return path + QStringLiteral(".bak");
}

bool saveFileKeepingBackup(const QString& path, const QByteArray& bytes, SaveError* error)
{
    const QFileInfo target(path);
    if (target.exists() && target.isFile()) {
        QString why;
        const std::optional<QByteArray> old
            = readRegularFile(path, std::numeric_limits<qint64>::max(), &why);
        if (!old) {
            if (error)
                *error = {why, why, false};
            return false;
        }
        // The copy of a private document is as private as the document.
        if (!saveWithPermissions(backupPathFor(path), *old, target.permissions(), error))
            return false;
    }
    return saveFileAtomically(path, bytes, error);
}

bool saveFileKeepingBackup(const QString& path, const QByteArray& bytes, QString* error)
{
    SaveError failure;
    return withText(saveFileKeepingBackup(path, bytes, &failure), failure, error);
}

QString saveFailureText(const QString& fileName, const SaveError& error, const QString& badName)
{
    if (error.badName || error.reason.isEmpty())
        return fileName + badName;
    return fileName + QStringLiteral(" could not be saved: ") + error.reason;
}

} // namespace tv
