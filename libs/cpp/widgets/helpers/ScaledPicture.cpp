#include "widgets/helpers/ScaledPicture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

#include <chrono>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>

namespace QZWidgets {

// A decode asked for, run once by whichever thread takes it first.
struct ScaledPicture::Decode
{
    QString source; // the picture, or a reduced copy of it
    QString picture;
    Scaling scaling;
    QSize size;
    std::promise<QImage> result;

    void run() { result.set_value(decodeSource(source, picture, size, scaling)); }
};

namespace {

// The decodes nobody has started, oldest first. The worker takes them in
// that order; the GUI thread takes one it needs now, or one queued behind
// the picture the worker is still on.
class WaitingDecodes
{
public:
    static WaitingDecodes& instance()
    {
        static WaitingDecodes waiting;
        return waiting;
    }

    void add(std::shared_ptr<ScaledPicture::Decode> decode)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(std::move(decode));
    }

    // True when `decode` was still waiting: the caller now runs it (or
    // drops it).
    bool take(const std::shared_ptr<ScaledPicture::Decode>& decode)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (*it == decode) {
                queue.erase(it);
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<ScaledPicture::Decode> takeOldest()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (queue.empty())
            return nullptr;
        auto oldest = std::move(queue.front());
        queue.pop_front();
        return oldest;
    }

private:
    std::mutex mutex;
    std::deque<std::shared_ptr<ScaledPicture::Decode>> queue;
};

// A call posted at low priority: the event loop runs it after the events
// of normal priority already waiting, unless its owner went meanwhile.
class SettledCall : public QEvent
{
public:
    SettledCall(QObject* owner, std::function<void()> call)
        : QEvent(type())
        , owner(owner)
        , call(std::move(call))
    {
    }
    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }

    QPointer<QObject> owner;
    std::function<void()> call;
};

class SettledCallRunner : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != SettledCall::type())
            return QObject::event(event);
        auto* settled = static_cast<SettledCall*>(event);
        if (settled->owner)
            settled->call();
        return true;
    }
};

} // namespace

const int ScaledPicture::ReducedCopyPercents[3] = {50, 40, 25};

QString ScaledPicture::reducedCopyPath(const QString& path, int percent)
{
    const QString folder = QStringLiteral("reduced/") + QString::number(percent) + QLatin1Char('/');
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        return path.left(slash + 1) + folder + path.mid(slash + 1);
    // ":paper.jpg" is ":/paper.jpg" to Qt.
    if (path.startsWith(QLatin1Char(':')))
        return QStringLiteral(":/") + folder + path.mid(1);
    return folder + path;
}

QSize ScaledPicture::reducedCopySize(const QSize& size, int percent)
{
    return QSize((size.width() * percent + 99) / 100, (size.height() * percent + 99) / 100);
}

void ScaledPicture::setPath(const QString& path, Scaling scaling)
{
    clear();
    m_path = path;
    m_scaling = scaling;
    if (path.isEmpty())
        return;
    m_size = QImageReader(path).size();
    if (m_size.isEmpty())
        return;
    for (int i = int(std::size(ReducedCopyPercents)) - 1; i >= 0; --i) {
        if (QFileInfo::exists(reducedCopyPath(path, ReducedCopyPercents[i])))
            m_reducedCopies.append(ReducedCopyPercents[i]);
    }
}

QImage ScaledPicture::decodeSource(const QString& source, const QString& picture, const QSize& deviceSize,
                                   Scaling scaling)
{
    QImage image = decode(source, deviceSize, scaling);
    // A copy that cannot be read is no reason to show nothing.
    if (image.isNull() && source != picture)
        image = decode(picture, deviceSize, scaling);
    return image;
}

QString ScaledPicture::sourceFor(const QSize& deviceSize) const
{
    for (const int percent : m_reducedCopies) {
        const QSize copy = reducedCopySize(m_size, percent);
        if (copy.width() >= deviceSize.width() && copy.height() >= deviceSize.height())
            return reducedCopyPath(m_path, percent);
    }
    return m_path;
}

void ScaledPicture::clear()
{
    m_path.clear();
    m_reducedCopies.clear();
    m_size = QSize();
    m_scaled = QPixmap();
    m_scaledSize = QSize();
    // A decode still waiting is dropped; one running finishes on its own
    // and its result is dropped.
    if (m_pendingDecode)
        WaitingDecodes::instance().take(m_pendingDecode);
    m_pendingDecode.reset();
    m_pending = std::future<QImage>();
    m_pendingSize = QSize();
}

QImage ScaledPicture::decode(const QString& path, const QSize& deviceSize, Scaling scaling)
{
    if (path.isEmpty() || deviceSize.isEmpty())
        return QImage();
    if (scaling == Scaling::AfterReading)
        return QImage(path).scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Scaled while decoding, at full quality (as sharp as scaling the whole
    // picture), so the full size is never held.
    QImageReader reader(path);
    reader.setScaledSize(deviceSize);
    reader.setQuality(100);
    return reader.read();
}

QThreadPool* ScaledPicture::decodePool()
{
    // Two threads, taking the pictures in the order their widgets asked
    // (the order they are painted in), with the GUI thread helping while it
    // waits: the first window's pictures are decoded three at a time. Since
    // they are read from copies near the size shown, their intermediate
    // pictures are small; a third thread measured no faster. A child of the
    // application object, which waits for a decode still running before
    // the image plugins go.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(2);
    }
    return pool;
}

void ScaledPicture::prepare(const QSize& deviceSize)
{
    if (isEmpty() || deviceSize.isEmpty() || !QCoreApplication::instance())
        return;
    if ((deviceSize == m_scaledSize && !m_scaled.isNull()) || (m_pending.valid() && deviceSize == m_pendingSize))
        return;
    if (m_pendingDecode)
        WaitingDecodes::instance().take(m_pendingDecode);
    m_pendingDecode = std::make_shared<Decode>();
    m_pendingDecode->source = sourceFor(deviceSize);
    m_pendingDecode->picture = m_path;
    m_pendingDecode->scaling = m_scaling;
    m_pendingDecode->size = deviceSize;
    m_pending = m_pendingDecode->result.get_future();
    m_pendingSize = deviceSize;
    WaitingDecodes::instance().add(m_pendingDecode);
    // One turn of the worker for each decode added; a turn finds nothing
    // to do when the GUI thread took it meanwhile.
    decodePool()->start([] {
        if (const auto oldest = WaitingDecodes::instance().takeOldest())
            oldest->run();
    });
}

void ScaledPicture::prepareWhenSettled(QObject* owner, std::function<QSize()> deviceSize)
{
    if (!QCoreApplication::instance())
        return;
    // Lives with the application object; the GUI thread's only.
    static QPointer<SettledCallRunner> runner;
    if (!runner) {
        runner = new SettledCallRunner;
        runner->setParent(QCoreApplication::instance());
    }
    QCoreApplication::postEvent(
        runner, new SettledCall(owner, [this, deviceSize = std::move(deviceSize)] { prepare(deviceSize()); }),
        Qt::LowEventPriority);
}

QPixmap ScaledPicture::at(const QSize& deviceSize)
{
    if (isEmpty() || deviceSize.isEmpty())
        return QPixmap();
    if (deviceSize != m_scaledSize || m_scaled.isNull()) {
        QImage image;
        if (m_pending.valid() && deviceSize == m_pendingSize) {
            WaitingDecodes& waiting = WaitingDecodes::instance();
            if (waiting.take(m_pendingDecode)) {
                m_pendingDecode->run();
            } else {
                // The worker is on it: the pictures queued behind it are
                // asked for by the same paint, so decode those meanwhile.
                while (m_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                    const auto next = waiting.takeOldest();
                    if (!next)
                        break;
                    next->run();
                }
            }
            image = m_pending.get();
        } else {
            image = decodeSource(sourceFor(deviceSize), m_path, deviceSize, m_scaling);
        }
        m_pendingDecode.reset();
        m_pending = std::future<QImage>();
        m_pendingSize = QSize();
        m_scaled = QPixmap::fromImage(std::move(image));
        m_scaledSize = deviceSize;
    }
    return m_scaled;
}

} // namespace QZWidgets
