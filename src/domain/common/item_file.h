#pragma once

#include "domain/common/fixed.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

namespace tv {

// The comma-separated item files shared by the portfolio, net worth and settings files:
// text items in double quotes with nothing escaped, numbers as decimal text, lines ending in
// CR LF. A reader takes the items as one stream: commas and line ends both separate items,
// blanks before an item are skipped, a quoted item ends at its closing quote, and numbers
// may carry a leading zero or not and an exponent. An empty field reads as "" or 0.

// Largest file the program opens; real files are a few hundred kilobytes at most.
inline constexpr qint64 kMaxItemFileSize = 8 * 1024 * 1024;
// Longest item (a quoted text or a number) a reader accepts: twice the longest text an input
// box holds (32,767 characters). The cap is on items, not lines, because the writer puts
// several items on one line that the reader may have read from separate lines; so whatever
// loads can be saved and loads again, and a file made of one huge item is refused as no file
// of the program's.
inline constexpr qsizetype kMaxItemLength = 65536;

enum class FileTextEncoding { Utf8, Utf8WithMark, Latin1 };
struct FileText {
    QString text;
    FileTextEncoding encoding;
};
// A file's bytes as text: UTF-8 when they are valid UTF-8, otherwise Latin-1 (older files); a
// UTF-8 byte order mark and a trailing end-of-file mark (Ctrl-Z) are dropped. Control bytes
// other than tab and the line ends mark a binary or damaged file: nothing, and *error says
// where the first one is.
std::optional<FileText> decodeFileText(QByteArray bytes, QString* error = nullptr);

class ItemReader {
public:
    // Opens the file with readRegularFile, below kMaxItemFileSize.
    static std::optional<ItemReader> openFile(const QString& path, QString* error = nullptr);
    // The bytes are decoded by decodeFileText; bytes it refuses fail the first read.
    explicit ItemReader(QByteArray bytes);

    // Each read fails (nothing, *error set) on a damaged stream: an item of the other kind,
    // an unterminated quote, NUL or other control bytes, an over-long line, or the end.
    // The first failure is final: every later read repeats it.
    std::optional<QString> readText(QString* error = nullptr);
    std::optional<Fixed> readFixed(QString* error = nullptr);
    // A whole number; a number with a fraction is an error.
    std::optional<qint64> readInteger(QString* error = nullptr);
    // One item of either kind, for fields that may hold a text, a number or nothing.
    struct Item {
        enum class Kind { Empty, Quoted, Bare } kind;
        QString text; // without the quotes; a bare item is not checked to be a number
    };
    std::optional<Item> readItem(QString* error = nullptr);
    // True when only blanks and line ends remain (false once a read has failed).
    bool atEnd() const;

private:
    using RawItem = Item;
    std::optional<RawItem> next(QString* error);
    bool fail(QString* error, const QString& why);
    bool separator(QString* error);
    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_afterComma = false; // the last separator was a comma, so an item is due
    QString m_failure;         // the first damage found; every later read fails with it
};

// What the parsers of the file formats share: the reader, the reason the last read failed,
// and the message a damaged file leaves in *error (the item that was wrong, then why).
class ItemParser {
public:
    ItemParser(ItemReader& reader, QString* error)
        : m_reader(reader)
        , m_error(error)
    {
    }

protected:
    std::nullopt_t damaged(const QString& what)
    {
        if (m_error)
            *m_error = m_why.isEmpty() ? what : what + QStringLiteral(": ") + m_why;
        return std::nullopt;
    }

    ItemReader& m_reader;
    QString* m_error;
    QString m_why;
};

// Runs a file format's parser, built from a reader and the error out-parameter, over bytes
// in memory or over a file; a file that cannot be opened gives nothing, as a damaged one does.
template <class Parser> auto parseItemBytes(const QByteArray& bytes, QString* error)
{
    ItemReader reader(bytes);
    return Parser(reader, error).parse();
}

template <class Parser>
auto parseItemFile(const QString& path, QString* error) -> decltype(std::declval<Parser&>().parse())
{
    std::optional<ItemReader> reader = ItemReader::openFile(path, error);
    if (!reader)
        return std::nullopt;
    return Parser(*reader, error).parse();
}

// Reads a whole regular file below maxSize bytes. The file is opened without waiting and the
// opened file is checked, so a name that is, or becomes, a FIFO, a device or a directory
// fails at once. On failure gives nothing and sets *error to a short reason.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxSize,
                                          QString* error = nullptr);

// Builds a whole file in memory; save() writes it through QSaveFile, so a failed or
// interrupted save never damages the file that was there before.
class ItemWriter {
public:
    // "value" in UTF-8; double quotes, line breaks and the other control characters but the
    // tab, which the format cannot hold, are dropped (a pasted text may carry them).
    void text(const QString& value);
    void number(Fixed value); // shortest decimal text, at most four decimals
    void integer(qint64 value);
    void empty();   // an item with nothing in it
    void endLine(); // CR LF

    const QByteArray& bytes() const { return m_bytes; }
    bool save(const QString& path, QString* error = nullptr) const;

private:
    void separate();
    QByteArray m_bytes;
    bool m_lineStarted = false;
};

// How a save command ended.
enum class SaveOutcome {
    NothingToSave, // no file was asked for: the document is empty
    Cancelled,     // the file dialog was cancelled
    Written,       // the file holds the document
    Failed,        // the file could not be written
};

// Why a save failed.
struct SaveError {
    QString reason;       // the system's reason, e.g. "No space left on device"
    QString text;         // the path and the reason, for the developer
    bool badName = false; // the name cannot be a file there: too long, refused characters, a folder
};

// Writes bytes through QSaveFile: every byte written and flushed before commit(), cancelled
// on any failure; after the rename that publishes the file, its directory is synced too, so a
// save reported done survives a power loss. Shared by every save of the program.
bool saveFileAtomically(const QString& path, const QByteArray& bytes, SaveError* error);
bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Writes a file the program can make again (a sample it copies at start): whole into a
// temporary file beside path and renamed into place, so no part of a file is ever seen, with
// the permissions a new file gets; but not synced to disk, which a user's own saves are. A file
// already at path is never replaced. False when nothing was written.
bool saveFileUnsynced(const QString& path, const QByteArray& bytes);

// The name of the copy of the previous version a save keeps beside a document:
// "SAMPLE.KXS" -> "SAMPLE.KXS.bak".
QString backupPathFor(const QString& path);

// Saves a document (a portfolio or net worth file) as saveFileAtomically does, first keeping
// the file it replaces as backupPathFor(path), one generation, like a word processor's backup
// copy, with the document's permissions. If the previous version cannot be kept, nothing is
// written and the save fails.
bool saveFileKeepingBackup(const QString& path, const QByteArray& bytes, SaveError* error);
bool saveFileKeepingBackup(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The message of a failed save of fileName: fileName and badName (the window's "Bad Filename"
// text) when the name is at fault, otherwise fileName and the system's reason.
QString saveFailureText(const QString& fileName, const SaveError& error, const QString& badName);

} // namespace tv
