/*
 * Writes and reads a frame animation as a single container file, and plays it by timer in a
 * widget. save() encodes the frames, fills two text templates with their places and writes the
 * result in one go. load() checks the lengths and the frame list before it decodes a picture, and
 * replaces the object's frames only at the end. During play a timer tick reaches nextFrame(),
 * which has setCurrentIndex() copy a frame into the object's own QImage part and emit
 * frameChanged(), on which the widget repaints from that part.
 */
#include "graphics/Xani.h"

#include "ZTools/FileReading.h"
#include "ZTools/FileWriting.h"
#include "graphics/Logging.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

#include <limits>
#include <map>
#include <tuple>

namespace ZGraphX {

namespace {

constexpr qint64 kHeader = 40; // "XANI", length, "BIND", T
constexpr qint64 kMarker = 20; // "XMLD", L
constexpr qint64 kMaxDescriptor = 16 * 1024 * 1024;
// What one file may make the reader decode, checked in the pictures'
// headers before any is decoded: a frame of 4096 x 4096 pixels (64 MB at
// 32 bits a pixel), and four such frames in all. Frames that name the
// same bytes share one picture and count once.
constexpr int kMaxFrameSide = 4096;
constexpr qint64 kMaxFramePixels = qint64(kMaxFrameSide) * kMaxFrameSide;
constexpr qint64 kMaxTotalPixels = 4 * kMaxFramePixels;

// The placeholders must be spelled here as in save(), DIRATION included. load() reads the result
// back with regular expressions instead of an XML parser, so a change of spacing or attribute
// order here needs the same change there.
const char kFrameTemplate[] = "<Image index=\"<!INDEX!>\" name=\"<!NAME!>\" format=\"<!FORMAT!>\" "
                              "duration=\"<!DIRATION!>\" background=\"<!BACKGROUND!>\">\n  <data "
                              "start=\"<!START!>\" size=\"<!SIZE!>\">\n</Image>\n";
const char kDescriptorTemplate[] = "<Xani loop = \"<!LOOP!>\" frameduration=\"<!FRAMEDURATION!>\" "
                                   "framecount=\"<!FRAMECOUNT!>\">\n<!CONTENT!></Xani>";

// A number left-aligned in a 16-character field of blanks.
QByteArray field(const QString& number)
{
    // The negative width pads on the right: "1a4" becomes those three characters and 13 blanks.
    // The width is a minimum, but a 64-bit number has at most 16 hex digits.
    return QStringLiteral("%1").arg(number, -16).toLatin1();
}

// The number of a 16-byte field: up to the first NUL, blanks removed, hex.
bool parseField(const QByteArray& bytes, qint64* value)
{
    QByteArray text = bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    // With the padding gone, "1a4" reads as 420. A field of blanks alone leaves an empty text,
    // which fails to parse.
    text.replace(' ', QByteArray());
    bool ok = false;
    *value = text.toLongLong(&ok, 16);
    // A minus sign parses too, so it is refused here; the bounds checks in load() rely on lengths
    // that are not negative.
    return ok && *value >= 0;
}

// Names and formats go between double quotes of the descriptor.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString unescaped(QString text)
{
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // The ampersand has to come last: "&amp;lt;" stands for the text "&lt;", and decoding it first
    // would turn that into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

QString XaniFrame::baseName() const
{
    // "walk.left.png" gives "walk", and a name that starts with a dot gives an empty string.
    const int dot = m_name.indexOf(QLatin1Char('.'));
    return dot < 0 ? m_name : m_name.left(dot);
}

Xani::Xani(QObject* parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &Xani::nextFrame);
}

// A QObject cannot be copied, so the copy starts without a parent, with a stopped timer of its own
// that needs its own connection, and with no picture shown yet.
Xani::Xani(const Xani& other)
    : QObject(nullptr)
    , QImage()
    , m_loop(other.m_loop)
    , m_frameDuration(other.m_frameDuration)
    , m_frames(other.m_frames)
{
    connect(&m_timer, &QTimer::timeout, this, &Xani::nextFrame);
}

// Only the frames and the two settings are taken over. The timer, its connection, the counter and
// the picture on show stay those of this object, so assigning to a running animation keeps it
// running.
Xani& Xani::operator=(const Xani& other)
{
    m_loop = other.m_loop;
    m_frameDuration = other.m_frameDuration;
    m_frames = other.m_frames;
    return *this;
}

int Xani::addFrame(const XaniFrame& frame)
{
    m_frames.append(frame);
    // The new count, so the added frame's index is one less.
    return m_frames.size();
}

void Xani::setFrame(int index, const XaniFrame& frame)
{
    if (index >= 0 && index < m_frames.size())
        m_frames[index] = frame;
}

XaniFrame Xani::frame(int index) const
{
    // An index out of range yields a default frame with a null image instead of failing.
    return index >= 0 && index < m_frames.size() ? m_frames.at(index) : XaniFrame();
}

bool Xani::save(const QString& fileName, int quality)
{
    QByteArray data;
    QString content;
    qint64 total = 0;
    for (int i = 0; i < m_frames.size(); ++i) {
        const XaniFrame& frame = m_frames.at(i);
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        // A frame without a picture adds no bytes and is listed with size 0, which load() turns
        // back into a frame without a picture.
        frame.image().save(&buffer, frame.format().toLocal8Bit().constData(), quality);
        data += encoded;
        QString text = QString::fromLatin1(kFrameTemplate);
        text.replace(QLatin1String("<!INDEX!>"), QString::number(i));
        // Escaping keeps quotes from ending the attribute early, and since "<" is escaped as well,
        // a name cannot bring in a placeholder that a later replace would fill.
        text.replace(QLatin1String("<!NAME!>"), escaped(frame.name()));
        text.replace(QLatin1String("<!FORMAT!>"), escaped(frame.format()));
        text.replace(QLatin1String("<!DIRATION!>"), QString::number(frame.duration()));
        text.replace(QLatin1String("<!BACKGROUND!>"),
                     frame.background() ? QStringLiteral("true") : QStringLiteral("false"));
        // Places count from the start of the file: if the first frame takes 1000 bytes, it starts
        // at 40 and the second at 1040.
        text.replace(QLatin1String("<!START!>"), QString::number(kHeader + total));
        text.replace(QLatin1String("<!SIZE!>"), QString::number(encoded.size()));
        content += text;
        total += encoded.size();
    }
    QString descriptor = QString::fromLatin1(kDescriptorTemplate);
    descriptor.replace(QLatin1String("<!LOOP!>"), QString::number(m_loop));
    descriptor.replace(QLatin1String("<!FRAMEDURATION!>"), QString::number(m_frameDuration));
    descriptor.replace(QLatin1String("<!FRAMECOUNT!>"), QString::number(m_frames.size()));
    descriptor.replace(QLatin1String("<!CONTENT!>"), content);
    const QByteArray descriptorBytes = descriptor.toLatin1();
    const qint64 length = descriptorBytes.size();

    // The total length is a 32-bit field; past 2 GiB it means nothing.
    const qint32 fileLength = qint32(quint32(length + kHeader + kMarker + quint32(total)));
    QByteArray bytes = "XANI" + field(QString::number(fileLength, 16)) + "BIND" + field(QString::number(total, 16));
    bytes += data;
    bytes += "XMLD" + field(QString::number(length, 16));
    bytes += descriptorBytes;
    ZTools::FileReplacement file(fileName);
    if (!file.open() || !file.write(bytes) || !file.commit())
        return fail(file.failureText());
    m_error.clear();
    return true;
}

// The result is false in every case, so that callers can record, log and return an error in one
// statement.
bool Xani::fail(const QString& error)
{
    m_error = error;
    qCWarning(lcGraphX).noquote() << "Xani:" << m_fileName << error;
    return false;
}

bool Xani::load(const QString& fileName)
{
    m_fileName = fileName;
    m_error.clear();
    QFile file(fileName);
    if (!ZTools::openFileForReading(file, qint64(1) << 30, &m_error))
        return fail(m_error);
    const qint64 size = file.size();
    if (size < kHeader + kMarker)
        return fail(QStringLiteral("is too short for an animation"));
    // The tags sit at offsets 0 and 20, the file length at 4 and T at 24. The file length is not
    // consulted; the bounds below come from the real size.
    const QByteArray header = file.read(kHeader);
    qint64 total = 0;
    if (!header.startsWith("XANI") || header.mid(20, 4) != "BIND" || !parseField(header.mid(24, 16), &total))
        return fail(QStringLiteral("is not an animation"));
    if (total > size - kHeader - kMarker)
        return fail(QStringLiteral("is cut short: its frames reach past its end"));
    if (!file.seek(kHeader + total))
        return fail(QStringLiteral("cannot be read"));
    const QByteArray marker = file.read(kMarker);
    qint64 length = 0;
    if (!marker.startsWith("XMLD") || !parseField(marker.mid(4, 16), &length))
        return fail(QStringLiteral("has no frame list"));
    qCDebug(lcGraphX) << "Xani descriptor length" << length;
    if (length > kMaxDescriptor)
        return fail(QStringLiteral("has an oversized frame list"));
    if (length > size - kHeader - kMarker - total)
        return fail(QStringLiteral("is cut short: its frame list reaches past its end"));
    QByteArray descriptorBytes = file.read(length);
    if (descriptorBytes.size() != length)
        return fail(QStringLiteral("cannot be read"));
    // Text after a first NUL is not part of the descriptor.
    const int nul = descriptorBytes.indexOf('\0');
    if (nul >= 0)
        descriptorBytes.truncate(nul);
    const QString descriptor = QString::fromLatin1(descriptorBytes);

    static const QRegularExpression head(
        QStringLiteral("<Xani loop = \"(-?\\d+)\" frameduration=\"(-?\\d+)\" framecount=\"(\\d+)\">"));
    static const QRegularExpression image(
        QStringLiteral("<Image index=\"(\\d+)\" name=\"([^\"]*)\" format=\"([^\"]*)\" duration=\"(-?\\d+)\" "
                       "background=\"(true|false)\">\\s*<data start=\"(\\d+)\" size=\"(\\d+)\">"));
    const QRegularExpressionMatch headMatch = head.match(descriptor);
    if (!headMatch.hasMatch())
        return fail(QStringLiteral("has an unreadable frame list"));

    QVector<XaniFrame> frames;
    auto images = image.globalMatch(descriptor);
    while (images.hasNext()) {
        const QRegularExpressionMatch match = images.next();
        bool startOk = false, sizeOk = false;
        const qint64 start = match.captured(6).toLongLong(&startOk);
        const qint64 bytes = match.captured(7).toLongLong(&sizeOk);
        // Subtracting start avoids the overflow that adding two large numbers from the file could
        // cause. With T = 1500, a frame starting at 1040 may have at most 40 + 1500 - 1040 = 500
        // bytes.
        if (!startOk || !sizeOk || start < kHeader || bytes > kHeader + total - start)
            return fail(QStringLiteral("names a frame outside its frame data"));
        XaniFrame frame;
        frame.setName(unescaped(match.captured(2)));
        frame.setFormat(unescaped(match.captured(3)));
        frame.setDuration(match.captured(4).toInt());
        frame.setBackground(match.captured(5) == QLatin1String("true"));
        frame.setDataStart(start);
        frame.setDataSize(bytes);
        frames.append(frame);
    }
    if (frames.size() != headMatch.captured(3).toInt())
        return fail(
            QStringLiteral("lists %1 frames but describes %2").arg(headMatch.captured(3).toInt()).arg(frames.size()));
    if (frames.isEmpty())
        return fail(QStringLiteral("holds no frame"));

    // The frame data is read once, however often the frames name it.
    if (total > qint64(std::numeric_limits<int>::max()) - 64)
        return fail(QStringLiteral("has more frame data than can be read"));
    if (!file.seek(kHeader))
        return fail(QStringLiteral("cannot be read"));
    const QByteArray data = file.read(total);
    if (data.size() != total)
        return fail(QStringLiteral("cannot be read"));

    // Each picture's size is read from its header and bounded before any
    // is decoded; one that cannot tell its size is no picture.
    using Place = std::tuple<qint64, qint64, QString>;
    std::map<Place, QImage> pictures;
    qint64 pixels = 0;
    for (int i = 0; i < frames.size(); ++i) {
        const XaniFrame& frame = frames.at(i);
        const Place place{frame.dataStart(), frame.dataSize(), frame.format()};
        if (frame.dataSize() <= 0 || pictures.count(place))
            continue;
        // The array borrows the bytes of data without copying them, so data must outlive the
        // buffer and the reader.
        QByteArray encoded
            = QByteArray::fromRawData(data.constData() + (frame.dataStart() - kHeader), int(frame.dataSize()));
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, frame.format().toLocal8Bit());
        const QSize size = reader.size();
        // The empty entry goes in before the size is judged, so a place without a usable header is
        // not probed again, and its frames load with a null image.
        pictures[place] = QImage();
        if (!size.isValid())
            continue;
        if (size.width() > kMaxFrameSide || size.height() > kMaxFrameSide
            || qint64(size.width()) * size.height() > kMaxFramePixels)
            return fail(QStringLiteral("has a frame of %1 x %2 pixels, more than the %3 x %3 a frame may have")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(kMaxFrameSide));
        pixels += qint64(size.width()) * size.height();
        if (pixels > kMaxTotalPixels)
            return fail(QStringLiteral("has frames of more than %1 million pixels in all, more than an animation may "
                                       "have")
                            .arg(kMaxTotalPixels / 1000000));
    }
    for (auto& picture : pictures) {
        const Place& place = picture.first;
        QByteArray encoded
            = QByteArray::fromRawData(data.constData() + (std::get<0>(place) - kHeader), int(std::get<1>(place)));
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, std::get<2>(place).toLocal8Bit());
        if (reader.size().isValid())
            picture.second = reader.read();
    }
    for (XaniFrame& frame : frames) {
        // Frames of size 0 have no entry and keep their null image. Frames that share a place get
        // the same picture, whose pixels QImage shares until one is changed.
        const auto picture = pictures.find(Place{frame.dataStart(), frame.dataSize(), frame.format()});
        if (picture != pictures.end())
            frame.setImage(picture->second);
    }

    // Nothing below can fail, so a load refused earlier leaves the old frames and settings in
    // place.
    m_loop = headMatch.captured(1).toInt();
    m_frameDuration = headMatch.captured(2).toInt();
    m_frames = frames;
    return true;
}

void Xani::start()
{
    m_timer.setInterval(1000);
    // The first frame appears after one interval, not at once.
    m_timer.start();
}

void Xani::stop()
{
    m_timer.stop();
}

void Xani::nextFrame()
{
    const int n = m_frames.size();
    if (n == 0) {
        m_timer.stop();
        return;
    }
    // With three frames the counter runs 0, 1, 2 and wraps on reaching 3. The test also covers a
    // frame list that shrank between ticks.
    if (m_counter >= n)
        m_counter = 0;
    // The counter moves on afterwards, so during frameChanged() it still names the frame on show,
    // and later the next one.
    setCurrentIndex(m_counter);
    ++m_counter;
}

void Xani::setCurrentIndex(int index)
{
    // The qualified call assigns the picture part alone. An index out of range leaves a null
    // image, and the signal is sent all the same. The counter is not touched.
    QImage::operator=(frame(index).image());
    emit frameChanged();
}

XaniWidget::XaniWidget(QWidget* parent)
    : QWidget(parent)
{
    // One connection is enough, because setAnimation() assigns into m_animation and never replaces
    // the object.
    connect(&m_animation, &Xani::frameChanged, this, qOverload<>(&QWidget::repaint));
}

void XaniWidget::setAnimation(const Xani& animation)
{
    m_animation = animation;
}

void XaniWidget::play()
{
    m_animation.start();
}

void XaniWidget::stop()
{
    m_animation.stop();
}

void XaniWidget::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends the painter before the base class handles the event. The picture is
        // stretched to the widget's size without keeping its proportions.
        QPainter painter(this);
        const QImage& current = m_animation;
        if (!current.isNull())
            painter.drawImage(QRect(0, 0, width(), height()), current, current.rect());
    }
    QWidget::paintEvent(event);
}

} // namespace ZGraphX
