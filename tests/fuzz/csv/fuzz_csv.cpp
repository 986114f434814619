// A comma-separated file as any program or hand edit may leave it: the
// record parser, and the table model over a file of those bytes.

#include "ZTools/csv/CsvModel.h"

#include "FuzzTarget.h"

using ZTools::CsvModel;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication();
    return BcFuzz::scratchFolder().isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = BcFuzz::bytes(data, size);

    // Whatever is read is written back quoted and read again unchanged.
    QList<QStringList> records;
    if (CsvModel::parse(QString::fromUtf8(bytes), &records)) {
        QString written;
        for (const QStringList& record : records)
            written += CsvModel::joinQuoted(record) + QLatin1Char('\n');
        QList<QStringList> again;
        BC_FUZZ_CHECK(CsvModel::parse(written, &again));
        BC_FUZZ_CHECK(again == records);
    }

    const QString path = BcFuzz::writeScratchFile(QStringLiteral("table.csv"), bytes);
    if (path.isEmpty())
        return 0;
    CsvModel model;
    if (model.load(path)) {
        // Every cell and header the views ask for is there or empty.
        for (int row = 0; row <= model.rowCount(); ++row)
            for (int column = 0; column <= model.columnCount(); ++column)
                model.data(model.index(row, column));
        for (int column = 0; column <= model.columnCount(); ++column)
            model.headerData(column, Qt::Horizontal);
    } else {
        BC_FUZZ_CHECK(!model.errorString().isEmpty());
        BC_FUZZ_CHECK(model.rowCount() == 0 && model.columnCount() == 0);
    }
    return 0;
}
