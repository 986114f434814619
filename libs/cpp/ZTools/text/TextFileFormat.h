#pragma once

#include <QByteArray>
#include <QString>

namespace ZTools {

// How a text file was written: its encoding, its byte order mark and its
// line ends, so that text read from it can be written back the same way.
//
// The encoding is read from a byte order mark (UTF-8, UTF-16, UTF-32);
// without one, text that is all ASCII or not valid UTF-8 is in the locale's
// encoding when that reads it without a fault, else in Latin-1 (which
// reads any byte); valid UTF-8 is UTF-8. The line end is the first one in
// the text: CR LF, CR or LF (LF when there is none). Bytes at the end too
// few for a character of UTF-16 or UTF-32 (a stray odd byte) are no text:
// they are kept, and written back after it.
class TextFileFormat
{
public:
    // A new file: the locale's encoding, no mark, LF.
    TextFileFormat();

    static TextFileFormat of(const QByteArray& bytes);

    // The text with every line end as "\n" and without the mark.
    QString decode(const QByteArray& bytes) const;
    // The text ("\n" line ends) in this format. False, with the first
    // character the encoding cannot hold in `unfit`, when there is one.
    bool encode(const QString& text, QByteArray* bytes, QChar* unfit = nullptr) const;

    QString encodingName() const { return QString::fromLatin1(m_codec); }
    QByteArray byteOrderMark() const { return m_mark; }

private:
    QByteArray m_codec;
    QByteArray m_mark;
    QByteArray m_tail;
    QString m_lineEnd = QStringLiteral("\n");
};

} // namespace ZTools
