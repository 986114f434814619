#include "ZTools/FileWriting.h"

#include <QSaveFile>

namespace ZTools {

bool writeFileWhole(const QString& fileName, const QByteArray& bytes, QString* error)
{
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    qint64 done = 0;
    while (written && done < bytes.size()) {
        // The system may take a part; the rest follows, or fails with a reason.
        const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
        if (count <= 0)
            written = false;
        else
            done += count;
    }
    written = written && file.commit();
    if (!written) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
    }
    return written;
}

} // namespace ZTools
