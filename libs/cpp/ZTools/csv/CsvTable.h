#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace ZTools {

class FileReplacement;

// The records of comma-separated text (RFC 4180, UTF-8) held compactly:
// the bytes of every field, quotes undone, one after another in one
// buffer, and one 32-bit end per field and per record. A table takes a few
// bytes per byte of its text, where a string per field took tens (4 MiB of
// commas, four million empty fields, cost 280 MB that way).
//
// Fields may be quoted, a doubled quote inside quotes stands for one quote,
// quoted fields may span lines, and a line end is "\n", "\r\n" or "\r". A
// line without fields is a record without fields. A field's bytes are kept
// as they came: a byte that is not UTF-8 shows as U+FFFD and is written
// back as it was.
class CsvTable
{
public:
    // More fields than this are not inserted: 256 MB of field ends, where
    // the largest file a table is read from holds at most 32 million.
    static constexpr qint64 MostFields = 64 * 1024 * 1024;

    // Replaces the table by the records of `utf8` (a leading byte order mark
    // skipped); false, leaving the table empty, when the text ends inside a
    // quoted field.
    bool parse(const QByteArray& utf8);
    void clear();
    void swap(CsvTable& other) noexcept;

    int recordCount() const { return int(m_recordEnds.size()); }
    int fieldCount(int record) const;
    // Fields of all records together.
    int totalFields() const { return int(m_fieldEnds.size()); }
    // An empty text for a field that is not there.
    QString field(int record, int index) const;
    QStringList record(int record) const;

    // False, changing nothing, for a field that is not there or a text the
    // table cannot hold.
    bool setField(int record, int index, const QString& text);
    // Whether `count` more records of `fields` fields each would fit.
    bool canInsert(int count, int fields) const;
    // `count` records of `fields` empty fields before record `at`;
    // canInsert() must allow them.
    void insertRecords(int at, int count, int fields);
    void removeRecords(int at, int count);

    // Every record as a line of quoted fields joined by commas, a quote
    // inside doubled, each line ended by "\n"; a record without fields is
    // an empty line.
    QByteArray toUtf8() const;
    // The same into `file`, a block at a time; false when a write failed.
    bool write(FileReplacement& file) const;

    bool operator==(const CsvTable& other) const;
    bool operator!=(const CsvTable& other) const { return !(*this == other); }

private:
    int recordBegin(int record) const { return record == 0 ? 0 : m_recordEnds[size_t(record - 1)]; }
    int fieldBegin(int field) const { return field == 0 ? 0 : m_fieldEnds[size_t(field - 1)]; }
    qint64 textSize() const;
    template<typename Sink>
    bool writeLines(Sink& sink) const;

    QByteArray m_text;
    std::vector<qint32> m_fieldEnds;
    std::vector<qint32> m_recordEnds;
};

} // namespace ZTools
