#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>
#include <future>
#include <memory>

class QObject;
class QThreadPool;

namespace QZWidgets {

// A picture file that is only ever decoded at the size it is shown: setting
// the path reads the file's header, and the first request for a size decodes
// it scaled to that size, kept until another size is asked for. The full
// picture is never held, and a paint at an unchanged size is a plain copy.
// A widget that knows its size before it paints (on resize) can have the
// picture decoded on a worker thread meanwhile, so the paint only picks it up.
// A picture may come with copies of itself reduced to 50, 40 and 25 percent
// (the artwork generator makes them for the pictures shown scaled down): the
// smallest copy still at least as large as the size asked is decoded
// instead, which reads and holds a fraction of the pixels for the same
// result.
class ScaledPicture
{
public:
    // How the picture is brought to a size: scaled while it is read (a JPEG
    // scales its blocks as it decodes them), or read whole and then scaled
    // smoothly, as QImage::scaled() does (a PNG's own scaled reading
    // averages more coarsely).
    enum class Scaling { WhileReading, AfterReading };

    // Reads the header only; a missing or broken file gives an empty size.
    void setPath(const QString& path, Scaling scaling = Scaling::WhileReading);
    void clear();
    QString path() const { return m_path; }
    // The file's own size; empty when there is no usable picture.
    QSize size() const { return m_size; }
    bool isEmpty() const { return m_size.isEmpty(); }

    // Starts decoding at `deviceSize` on the pictures' worker threads (one
    // queue for all, taken in the order asked), unless that size is already
    // decoded or on its way; at() of the same size then picks it up instead
    // of decoding again.
    void prepare(const QSize& deviceSize);
    // prepare() at the size `deviceSize` gives once the events already
    // posted have run (a layout's second pass, for one), so a size that
    // only lasts until then is never decoded; nothing when `owner`, which
    // holds this picture, is gone by then.
    void prepareWhenSettled(QObject* owner, std::function<QSize()> deviceSize);
    // The picture scaled to exactly `deviceSize` pixels (no aspect kept),
    // as smooth as scaling the whole picture; null when empty. A prepared
    // decode no worker has started yet is done here instead; while a worker
    // is on it, this thread decodes the pictures queued behind it.
    QPixmap at(const QSize& deviceSize);

    // The file decoded straight at `deviceSize` (smooth, as sharp as scaling
    // the whole picture); null for a missing or broken file.
    static QImage decode(const QString& path, const QSize& deviceSize, Scaling scaling = Scaling::WhileReading);

    // The reduced copies, largest first: "reduced/<percent>/" beside the
    // picture (":/reduced/50/paper.jpg" for ":/paper.jpg"), each that
    // percentage of the picture's size, rounded up.
    static const int ReducedCopyPercents[3];
    static QString reducedCopyPath(const QString& path, int percent);
    static QSize reducedCopySize(const QSize& size, int percent);

    struct Decode;

    // The picture threads; StyleSheetPictures shares them.
    static QThreadPool* decodePool();

private:
    // The file to decode for `deviceSize`: the smallest copy large enough.
    QString sourceFor(const QSize& deviceSize) const;
    static QImage decodeSource(const QString& source, const QString& picture, const QSize& deviceSize, Scaling scaling);
    QString m_path;
    QVector<int> m_reducedCopies; // the percentages with a copy, smallest first
    Scaling m_scaling = Scaling::WhileReading;
    QSize m_size;
    QPixmap m_scaled;
    QSize m_scaledSize;
    std::shared_ptr<Decode> m_pendingDecode;
    std::future<QImage> m_pending;
    QSize m_pendingSize;
};

} // namespace QZWidgets
