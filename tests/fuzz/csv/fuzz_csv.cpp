// A comma-separated file as any program or hand edit may leave it: the
// record parser, and the table model over a file of those bytes.

#include "ZTools/csv/CsvModel.h"
#include "ZTools/csv/CsvTable.h"

#include "FuzzTarget.h"

#include <algorithm>

using ZTools::CsvModel;
using ZTools::CsvTable;

namespace {

// The records of a text read a character at a time, as RFC 4180 reads
// them: what the compact table must hold.
bool referenceRecords(const QString& text, QList<QStringList>* records)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    bool fieldSeen = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field += text.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = fieldSeen = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
            fieldSeen = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (fieldSeen)
                fields << field;
            records->append(fields);
            fields.clear();
            field.clear();
            fieldSeen = false;
        } else {
            field += c;
            fieldSeen = true;
        }
    }
    if (fieldSeen) {
        fields << field;
        records->append(fields);
    }
    return !quoted;
}

} // namespace

// Four million empty fields, one after another and two to a line (the
// most a table takes per byte), and as many at the table's limit.
std::vector<BcFuzz::LimitInput> bcFuzzLimitInputs()
{
    const size_t limit = size_t(CsvModel::MaximumFileSize);
    return {{"4 MiB of commas", "", ",", "", 4 << 20},
            {"4 MiB of lines of two empty fields", "", ",\n", "", 4 << 20},
            {"commas up to the limit", "", ",", "", limit},
            {"lines of two empty fields up to the limit", "", ",\n", "", limit}};
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication();
    return BcFuzz::scratchFolder().isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = BcFuzz::bytes(data, size);

    // Whatever is read is written back quoted and read again unchanged
    // (up to 1 MiB: a table beside its text and another table is the test's
    // own cost, not the reader's).
    if (size <= 1024 * 1024) {
        CsvTable table;
        if (table.parse(bytes)) {
            CsvTable again;
            BC_FUZZ_CHECK(again.parse(table.toUtf8()));
            BC_FUZZ_CHECK(again == table);
        }
        // Small UTF-8 texts read as a character at a time would read them.
        const QString text = QString::fromUtf8(bytes);
        if (size <= 4096 && text.toUtf8() == bytes && !bytes.startsWith("\xEF\xBB\xBF")) {
            QList<QStringList> records;
            const bool whole = referenceRecords(text, &records);
            BC_FUZZ_CHECK(table.parse(bytes) == whole);
            if (whole) {
                BC_FUZZ_CHECK(table.recordCount() == records.size());
                for (int i = 0; i < records.size(); ++i)
                    BC_FUZZ_CHECK(table.record(i) == records.at(i));
            }
        }
    }

    const QString path = BcFuzz::writeScratchFile(QStringLiteral("table.csv"), bytes);
    if (path.isEmpty())
        return 0;
    CsvModel model;
    if (model.load(path)) {
        // Every cell and header the views ask for is there or empty.
        const int rows = std::min(model.rowCount(), 64);
        const int columns = std::min(model.columnCount(), 64);
        for (int row = 0; row <= rows; ++row)
            for (int column = 0; column <= columns; ++column)
                model.data(model.index(row, column));
        for (int column = 0; column <= columns; ++column)
            model.headerData(column, Qt::Horizontal);
        // An edit, a row put in and one taken out keep the table whole (up
        // to 1 MiB: a row put into a table at its limit takes room for more).
        if (size <= 1024 * 1024 && model.data(model.index(0, 0)).isValid()) {
            BC_FUZZ_CHECK(model.setData(model.index(0, 0), QStringLiteral("e\"dit")));
            BC_FUZZ_CHECK(model.data(model.index(0, 0)).toString() == QStringLiteral("e\"dit"));
            const int before = model.rowCount();
            BC_FUZZ_CHECK(model.insertRows(before / 2, 1));
            BC_FUZZ_CHECK(model.data(model.index(before / 2, 0)).toString().isEmpty());
            BC_FUZZ_CHECK(model.removeRows(0, 1));
            BC_FUZZ_CHECK(model.rowCount() == before);
        }
    } else {
        BC_FUZZ_CHECK(!model.errorString().isEmpty());
        BC_FUZZ_CHECK(model.rowCount() == 0 && model.columnCount() == 0);
    }
    return 0;
}
