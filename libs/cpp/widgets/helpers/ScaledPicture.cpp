#include "widgets/helpers/ScaledPicture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

#include <memory>

namespace QZWidgets {

namespace {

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

void ScaledPicture::setPath(const QString& path, Scaling scaling)
{
    clear();
    m_path = path;
    m_scaling = scaling;
    if (!path.isEmpty())
        m_size = QImageReader(path).size();
}

void ScaledPicture::clear()
{
    m_path.clear();
    m_size = QSize();
    m_scaled = QPixmap();
    m_scaledSize = QSize();
    // A decode still running finishes on its own; its result is dropped.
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
    // One thread, so the pictures are decoded one after the other in the
    // order their widgets asked (the order they are painted in): their
    // intermediate pictures never add up in memory, and the GUI thread
    // keeps a core of its own on a two-core machine. A child of the
    // application object, which waits for a decode still running before
    // the image plugins go.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
    }
    return pool;
}

void ScaledPicture::prepare(const QSize& deviceSize)
{
    if (isEmpty() || deviceSize.isEmpty() || !QCoreApplication::instance())
        return;
    if ((deviceSize == m_scaledSize && !m_scaled.isNull()) || (m_pending.valid() && deviceSize == m_pendingSize))
        return;
    auto promise = std::make_shared<std::promise<QImage>>();
    m_pending = promise->get_future();
    m_pendingSize = deviceSize;
    decodePool()->start([promise, path = m_path, scaling = m_scaling, deviceSize] {
        promise->set_value(decode(path, deviceSize, scaling));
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
        if (m_pending.valid() && deviceSize == m_pendingSize)
            image = m_pending.get();
        else
            image = decode(m_path, deviceSize, m_scaling);
        m_pending = std::future<QImage>();
        m_pendingSize = QSize();
        m_scaled = QPixmap::fromImage(std::move(image));
        m_scaledSize = deviceSize;
    }
    return m_scaled;
}

} // namespace QZWidgets
