#include "ZTools/FileNames.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTextCodec>

#include <cstring>

namespace ZTools {

namespace {

QString decodedName(const char* bytes, int size)
{
    QTextCodec* codec = QTextCodec::codecForLocale();
    // A byte order mark at the start is part of the name, not a header.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString name = codec->toUnicode(bytes, size, &state);
    if (state.invalidChars > 0 && !name.contains(QChar::ReplacementCharacter))
        name += QChar::ReplacementCharacter;
    return name;
}

} // namespace

QString fileNameFromBytes(const char* bytes)
{
    if (!bytes)
        return QString();
    const int size = int(std::strlen(bytes));
    QString name = decodedName(bytes, size);
    // Bytes the text cannot give back are marked, whatever the encoding
    // made of them.
    if (!name.contains(QChar::ReplacementCharacter) && QFile::encodeName(name) != QByteArray(bytes, size))
        name += QChar::ReplacementCharacter;
    return name;
}

QString fileNameRefusal(const QString& name)
{
    const QByteArray encoded = QFile::encodeName(name);
    if (name.contains(QChar::ReplacementCharacter) || decodedName(encoded.constData(), encoded.size()) != name) {
        return QCoreApplication::translate("ZTools::FileNames", "its name holds bytes that are not valid %1 text")
            .arg(QString::fromLatin1(QTextCodec::codecForLocale()->name()));
    }
    return QString();
}

} // namespace ZTools
