/*
 * Holds comma-separated records as one buffer of unquoted UTF-8 text and two arrays of ends: byte
 * offsets where fields end, and field indexes where records end. Each field or record begins where
 * the one before it ends, so an edit must shift all later ends. Parsing runs scanRecords() twice
 * over the same bytes, first to count and then to fill buffers of that size. Writing goes the
 * other way through writeLines(), which restores the quotes and feeds a file or an array. For
 * example, the lines a,"b,c" and d are kept as the text ab,cd with field ends 1, 4, 5 and record
 * ends 2, 3.
 */
#include "ZTools/csv/CsvTable.h"

#include "ZTools/FileWriting.h"
#include "ZTools/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace ZTools {

namespace {

// The most a QByteArray holds, with room for its terminator.
constexpr qint64 kMostBytes = std::numeric_limits<int>::max() - 64;

// Walks the records of text, telling `out` the bytes of each field (in
// pieces, quotes undone) and where each field and record ends. False when
// the text ends inside a quoted field.
template<typename Out>
bool scanRecords(const char* p, const char* end, Out& out)
{
    bool quoted = false;
    bool fieldSeen = false; // the current line has a field, possibly empty
    while (p < end) {
        // Inside quotes only a quote matters; commas and line ends pass through as text.
        if (quoted) {
            const char* quote = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
            if (!quote) {
                out.bytes(p, end - p);
                p = end;
            } else if (quote + 1 < end && quote[1] == '"') {
                // Passes on the text with the first quote of the pair and skips the second,
                // staying in the quoted state.
                out.bytes(p, quote + 1 - p);
                p = quote + 2;
            } else {
                out.bytes(p, quote - p);
                quoted = false;
                p = quote + 1;
            }
            continue;
        }
        switch (*p) {
        case '"':
            // A quote opens a quoted part even in the middle of a field: ab"c,d"e is the single
            // field abc,de.
            quoted = true;
            fieldSeen = true;
            ++p;
            break;
        case ',':
            // A comma closes the field before it and promises another after it, so "a," has two
            // fields, the second empty.
            out.endField();
            fieldSeen = true;
            ++p;
            break;
        case '\r':
        case '\n':
            // A carriage return with a line feed counts as one line end, not as two records.
            if (*p == '\r' && p + 1 < end && p[1] == '\n')
                ++p;
            ++p;
            // An empty line becomes a record with no fields, whereas a line holding just two
            // quotes has one empty field.
            if (fieldSeen)
                out.endField();
            out.endRecord();
            fieldSeen = false;
            break;
        default: {
            const char* run = p;
            while (run < end && *run != '"' && *run != ',' && *run != '\r' && *run != '\n')
                ++run;
            out.bytes(p, run - p);
            fieldSeen = true;
            p = run;
        }
        }
    }
    if (quoted)
        return false;
    // Closes a last line that lacks its line end. After a line end nothing is pending, so no extra
    // record appears.
    if (fieldSeen) {
        out.endField();
        out.endRecord();
    }
    return true;
}

// The first pass: how much the table takes, so the second fills buffers of
// exactly that size.
struct RecordCounter
{
    qint64 textBytes = 0;
    qint64 fields = 0;
    qint64 records = 0;
    void bytes(const char*, qint64 count) { textBytes += count; }
    void endField() { ++fields; }
    void endRecord() { ++records; }
};

// Copies without checking room: the text buffer must have the size a RecordCounter found for the
// same bytes.
struct RecordFiller
{
    char* text;
    qint32 textEnd = 0;
    std::vector<qint32>* fieldEnds;
    std::vector<qint32>* recordEnds;
    void bytes(const char* from, qint64 count)
    {
        std::memcpy(text + textEnd, from, size_t(count));
        textEnd += qint32(count);
    }
    void endField() { fieldEnds->push_back(textEnd); }
    void endRecord() { recordEnds->push_back(qint32(fieldEnds->size())); }
};

// Room for `more` entries, grown by an eighth rather than doubled: a table
// read at its limit has no room to spare, and doubling its field ends for
// one inserted row would take 128 MB more.
void makeRoom(std::vector<qint32>& ends, size_t more)
{
    // With 800 entries and no spare capacity, 8 more reserve 800 + 8 + 100 = 908 places.
    if (ends.size() + more > ends.capacity())
        ends.reserve(ends.size() + more + ends.size() / 8);
}

// Gathers lines into blocks for a file.
struct FileSink
{
    FileReplacement* file;
    QByteArray block;
    bool append(const char* data, qint64 count)
    {
        block.append(data, int(count));
        // Blocks go out once they reach 1 MiB. What remains at the end is written only if the
        // caller flushes.
        if (block.size() < (1 << 20))
            return true;
        return flush();
    }
    bool flush()
    {
        const bool written = file->write(block);
        block.clear();
        return written;
    }
};

struct ArraySink
{
    QByteArray* out;
    bool append(const char* data, qint64 count)
    {
        out->append(data, int(count));
        return true;
    }
};

} // namespace

// Clears first, so after a failed parse the table is empty rather than unchanged. A caller that
// wants to keep its records parses into another table and swaps.
bool CsvTable::parse(const QByteArray& utf8)
{
    clear();
    const char* begin = utf8.constData();
    const char* end = begin + utf8.size();
    // A leading byte order mark is skipped; otherwise it would become part of the first field.
    if (utf8.startsWith("\xEF\xBB\xBF"))
        begin += 3;
    RecordCounter count;
    if (!scanRecords(begin, end, count))
        return false;
    // Every byte is at most one field or record: they fit in 32 bits.
    QByteArray text(int(count.textBytes), Qt::Uninitialized);
    std::vector<qint32> fieldEnds;
    std::vector<qint32> recordEnds;
    fieldEnds.reserve(size_t(count.fields));
    recordEnds.reserve(size_t(count.records));
    RecordFiller fill{text.data(), 0, &fieldEnds, &recordEnds};
    // The result needs no check, because the counting pass has already accepted the same bytes.
    scanRecords(begin, end, fill);
    m_text.swap(text);
    m_fieldEnds.swap(fieldEnds);
    m_recordEnds.swap(recordEnds);
    return true;
}

// Swapping with a fresh table gives the memory back, which clearing the vectors would not, as they
// keep their capacity.
void CsvTable::clear()
{
    CsvTable empty;
    swap(empty);
}

void CsvTable::swap(CsvTable& other) noexcept
{
    m_text.swap(other.m_text);
    m_fieldEnds.swap(other.m_fieldEnds);
    m_recordEnds.swap(other.m_recordEnds);
}

// Returns 0 for a record out of range. field() and setField() depend on that to reject a bad
// record and a bad index with one test.
int CsvTable::fieldCount(int record) const
{
    if (record < 0 || record >= recordCount())
        return 0;
    return m_recordEnds[size_t(record)] - recordBegin(record);
}

QString CsvTable::field(int record, int index) const
{
    if (index < 0 || index >= fieldCount(record))
        return QString();
    const int field = recordBegin(record) + index;
    const int begin = fieldBegin(field);
    return utf8PartToString(m_text.constData() + begin, m_fieldEnds[size_t(field)] - begin);
}

QStringList CsvTable::record(int record) const
{
    QStringList fields;
    const int count = fieldCount(record);
    fields.reserve(count);
    for (int i = 0; i < count; ++i)
        fields << field(record, i);
    return fields;
}

bool CsvTable::setField(int record, int index, const QString& text)
{
    if (index < 0 || index >= fieldCount(record))
        return false;
    const QByteArray bytes = text.toUtf8();
    const int field = recordBegin(record) + index;
    const int begin = fieldBegin(field);
    // The change in length, negative when the new text is shorter. Replacing ab by xyz gives 1,
    // which is added to the end of this field and of each one after it.
    const int delta = bytes.size() - (m_fieldEnds[size_t(field)] - begin);
    // Tested in 64 bits and before anything is touched, so a refusal leaves the table as it was.
    if (qint64(m_text.size()) + delta > kMostBytes)
        return false;
    m_text.replace(begin, m_fieldEnds[size_t(field)] - begin, bytes);
    for (size_t i = size_t(field); i < m_fieldEnds.size(); ++i)
        m_fieldEnds[i] += delta;
    return true;
}

// Computes in 64 bits, where count times fields cannot overflow. insertRecords() multiplies in int
// and has no check of its own, so ask here first.
bool CsvTable::canInsert(int count, int fields) const
{
    return count >= 0 && fields >= 0 && qint64(recordCount()) + count <= MostFields
           && qint64(totalFields()) + qint64(count) * fields <= MostFields;
}

void CsvTable::insertRecords(int at, int count, int fields)
{
    at = std::clamp(at, 0, recordCount());
    const int firstField = recordBegin(at);
    const int added = count * fields;
    makeRoom(m_fieldEnds, size_t(added));
    makeRoom(m_recordEnds, size_t(count));
    // The new fields are empty: each ends where the text before them ends, and the text buffer
    // stays as it is.
    m_fieldEnds.insert(m_fieldEnds.begin() + firstField, size_t(added), fieldBegin(firstField));
    std::vector<qint32> ends(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        ends[size_t(i)] = firstField + fields * (i + 1);
    // Later records are shifted before the new ends go in, or those would be shifted too.
    // Inserting one record of 2 fields at 1 into record ends 2, 4 turns the 4 into 6 and gives 2,
    // 4, 6.
    for (size_t i = size_t(at); i < m_recordEnds.size(); ++i)
        m_recordEnds[i] += added;
    m_recordEnds.insert(m_recordEnds.begin() + at, ends.begin(), ends.end());
}

void CsvTable::removeRecords(int at, int count)
{
    if (at < 0 || count < 1 || at + count > recordCount())
        return;
    // All four bounds are read before the first erase, since they come from the arrays changed
    // below. With text abcd, field ends 1, 2, 3, 4 and record ends 2, 4, removing record 0 leaves
    // cd, then 1, 2, then 2.
    const int firstField = recordBegin(at);
    const int endField = m_recordEnds[size_t(at + count - 1)];
    const int textBegin = fieldBegin(firstField);
    const int textEnd = fieldBegin(endField);
    m_text.remove(textBegin, textEnd - textBegin);
    m_fieldEnds.erase(m_fieldEnds.begin() + firstField, m_fieldEnds.begin() + endField);
    for (size_t i = size_t(firstField); i < m_fieldEnds.size(); ++i)
        m_fieldEnds[i] -= textEnd - textBegin;
    m_recordEnds.erase(m_recordEnds.begin() + at, m_recordEnds.begin() + at + count);
    for (size_t i = size_t(at); i < m_recordEnds.size(); ++i)
        m_recordEnds[i] -= endField - firstField;
}

// Must match what writeLines() produces. A record of the fields a and b"c counts 4 text bytes, 1
// doubled quote, 4 enclosing quotes, 1 comma and 1 line end, 11 in all.
qint64 CsvTable::textSize() const
{
    // Two quotes per field, a quote doubled, a comma between fields and a
    // line end per record.
    const qint64 quotes = std::count(m_text.cbegin(), m_text.cend(), '"');
    qint64 commas = 0;
    // A record without fields would otherwise count as minus one comma.
    for (int record = 0; record < recordCount(); ++record)
        commas += std::max(fieldCount(record) - 1, 0);
    return m_text.size() + quotes + 2 * qint64(totalFields()) + commas + recordCount();
}

// Quotes every field, so commas and line ends inside need no care. A record without fields is
// written as a bare line end and reads back the same way. Stops at the first append that fails.
template<typename Sink>
bool CsvTable::writeLines(Sink& sink) const
{
    const char* text = m_text.constData();
    for (int record = 0; record < recordCount(); ++record) {
        const int first = recordBegin(record);
        const int last = m_recordEnds[size_t(record)];
        for (int field = first; field < last; ++field) {
            if (field > first && !sink.append(",", 1))
                return false;
            if (!sink.append("\"", 1))
                return false;
            const char* p = text + fieldBegin(field);
            const char* end = text + m_fieldEnds[size_t(field)];
            while (p < end) {
                const char* quote = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
                // Each piece runs up to and including a quote, which is then written a second
                // time; the last piece ends with the field.
                const char* stop = quote ? quote + 1 : end;
                if (!sink.append(p, stop - p) || (quote && !sink.append("\"", 1)))
                    return false;
                p = stop;
            }
            if (!sink.append("\"", 1))
                return false;
        }
        if (!sink.append("\n", 1))
            return false;
    }
    return true;
}

// Gives an empty array when the text would exceed what a QByteArray holds. The size is reserved up
// front, so the array need not grow while it fills.
QByteArray CsvTable::toUtf8() const
{
    QByteArray out;
    const qint64 size = textSize();
    if (size > kMostBytes)
        return out;
    out.reserve(int(size));
    ArraySink sink{&out};
    writeLines(sink);
    return out;
}

bool CsvTable::write(FileReplacement& file) const
{
    FileSink sink{&file, QByteArray()};
    // The final flush sends the last block, which is usually not full; without it the end of the
    // table would be lost.
    return writeLines(sink) && sink.flush();
}

// Compares the parsed form, so tables read from a,b and from "a","b" are equal.
bool CsvTable::operator==(const CsvTable& other) const
{
    return m_recordEnds == other.m_recordEnds && m_fieldEnds == other.m_fieldEnds && m_text == other.m_text;
}

} // namespace ZTools
