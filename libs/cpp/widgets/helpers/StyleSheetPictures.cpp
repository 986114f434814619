#include "widgets/helpers/StyleSheetPictures.h"

#include "widgets/helpers/ScaledPicture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>
#include <QSet>
#include <QThreadPool>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace QZWidgets {

namespace {

// One selector of a rule with pictures, reduced to what picks the widget.
struct PictureRule
{
    QByteArray className; // empty: any class
    QString objectName;   // empty: any name
    QStringList pictures;
};

// The files of the url(...) values in `text`, in order. Read by hand: a
// regular expression here cost more than the pictures it saved.
QStringList urlsIn(QStringView text)
{
    QStringList pictures;
    const auto isQuoteOrSpace = [](QChar c) { return c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\''); };
    for (int at = text.indexOf(QLatin1String("url(")); at >= 0; at = text.indexOf(QLatin1String("url("), at)) {
        at += 4;
        const int close = text.indexOf(QLatin1Char(')'), at);
        if (close < 0)
            break;
        int first = at;
        int last = close;
        while (first < last && isQuoteOrSpace(text.at(first)))
            ++first;
        while (last > first && isQuoteOrSpace(text.at(last - 1)))
            --last;
        if (last > first)
            pictures << text.mid(first, last - first).toString();
        at = close;
    }
    return pictures;
}

// The class and object name of the selector's last part, the one that
// picks the widget itself; its states, sub-controls and properties cut off.
PictureRule ruleFor(QStringView selector, const QStringList& pictures)
{
    selector = selector.trimmed();
    int partStart = 0;
    int bracketDepth = 0;
    for (int i = 0; i < selector.size(); ++i) {
        const QChar c = selector.at(i);
        if (c == QLatin1Char('['))
            ++bracketDepth;
        else if (c == QLatin1Char(']'))
            bracketDepth = std::max(0, bracketDepth - 1);
        else if (bracketDepth == 0 && (c.isSpace() || c == QLatin1Char('>')))
            partStart = i + 1;
    }
    QStringView part = selector.mid(partStart);
    for (const QChar end : {QLatin1Char(':'), QLatin1Char('[')}) {
        const int at = part.indexOf(end);
        if (at >= 0)
            part = part.left(at);
    }

    PictureRule rule;
    rule.pictures = pictures;
    const int hash = part.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rule.objectName = part.mid(hash + 1).toString();
    QString className = part.left(hash >= 0 ? hash : part.size()).toString();
    // ".QPushButton" is that class alone, "Name--Space--Class" a class in a
    // namespace; "*" is any class.
    if (className.startsWith(QLatin1Char('.')))
        className.remove(0, 1);
    if (className != QLatin1String("*"))
        rule.className = className.replace(QLatin1String("--"), QLatin1String("::")).toLatin1();
    return rule;
}

// The rules with pictures of one style sheet, indexed by object name.
struct PictureRules
{
    std::vector<PictureRule> rules;
    QHash<QString, std::vector<const PictureRule*>> byObjectName;
    std::vector<const PictureRule*> anyName;
};

std::vector<PictureRule> readPictureRules(const QString& styleSheet)
{
    std::vector<PictureRule> rules;
    int start = 0;
    while (start < styleSheet.size()) {
        const int open = styleSheet.indexOf(QLatin1Char('{'), start);
        const int close = open < 0 ? -1 : styleSheet.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            break;
        const QStringList pictures = urlsIn(QStringView(styleSheet).mid(open + 1, close - open - 1));
        if (!pictures.isEmpty()) {
            const QStringView selectors = QStringView(styleSheet).mid(start, open - start);
            for (int from = 0; from <= selectors.size();) {
                int comma = selectors.indexOf(QLatin1Char(','), from);
                if (comma < 0)
                    comma = selectors.size();
                rules.push_back(ruleFor(selectors.mid(from, comma - from), pictures));
                from = comma + 1;
            }
        }
        start = close + 1;
    }
    return rules;
}

// The rules of the style sheet asked for last, read again only when it
// changes: the start-up asks for the page bar and then for the whole window.
// The GUI thread's only, as the widgets are.
const PictureRules& pictureRules(const QString& styleSheet)
{
    static QString lastStyleSheet;
    static PictureRules last;
    static bool read = false;
    if (!read || styleSheet != lastStyleSheet) {
        last = PictureRules();
        last.rules = readPictureRules(styleSheet);
        for (const PictureRule& rule : last.rules) {
            if (rule.objectName.isEmpty())
                last.anyName.push_back(&rule);
            else
                last.byObjectName[rule.objectName].push_back(&rule);
        }
        lastStyleSheet = styleSheet;
        read = true;
    }
    return last;
}

// The image QPixmap's loading makes of the file, in the format the raster
// pixmap holds it in, so that turning it into a pixmap copies nothing.
QImage pixmapImage(const QString& path)
{
    QImage image = QImageReader(path).read();
    if (image.format() == QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

QString reversedHex(quint64 value, int digits)
{
    // The digits as QPixmap's key writes them: lowest first, fixed width.
    QString text(digits, Qt::Uninitialized);
    for (int i = 0; i < digits; ++i, value >>= 4)
        text[i] = QLatin1Char("0123456789abcdef"[value & 0xf]);
    return text;
}

// Pictures decoded by every thread that takes part, each picture once.
class PreloadBatch
{
public:
    explicit PreloadBatch(const QStringList& paths)
        : m_paths(paths)
        , m_keys(size_t(paths.size()))
        , m_images(size_t(paths.size()))
        , m_left(paths.size())
    {
    }

    void work()
    {
        for (int i = m_next++; i < m_paths.size(); i = m_next++) {
            m_keys[size_t(i)] = StyleSheetPictures::pixmapCacheKey(m_paths.at(i));
            m_images[size_t(i)] = pixmapImage(m_paths.at(i));
            if (--m_left == 0) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_allDone.notify_all();
            }
        }
    }

    void waitAndCache()
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_allDone.wait(lock, [this] { return m_left == 0; });
        }
        for (size_t i = 0; i < m_images.size(); ++i) {
            if (!m_images[i].isNull())
                QPixmapCache::insert(m_keys[i], QPixmap::fromImage(std::move(m_images[i])));
        }
    }

private:
    const QStringList m_paths;
    std::vector<QString> m_keys;
    std::vector<QImage> m_images;
    std::atomic<int> m_next{0};
    std::atomic<int> m_left;
    std::mutex m_mutex;
    std::condition_variable m_allDone;
};

} // namespace

QStringList StyleSheetPictures::picturesFor(const QString& styleSheet, const QWidget& root)
{
    const PictureRules& rules = pictureRules(styleSheet);
    QStringList pictures;
    QSet<QString> seen;
    const auto addFor = [&](const QWidget* widget, const std::vector<const PictureRule*>& candidates) {
        for (const PictureRule* rule : candidates) {
            if (!rule->className.isEmpty() && !widget->inherits(rule->className.constData()))
                continue;
            for (const QString& picture : rule->pictures) {
                if (!seen.contains(picture)) {
                    seen.insert(picture);
                    pictures << picture;
                }
            }
        }
    };
    QList<const QWidget*> widgets{&root};
    for (const QWidget* child : root.findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* widget : qAsConst(widgets)) {
        const auto named = rules.byObjectName.constFind(widget->objectName());
        if (named != rules.byObjectName.constEnd())
            addFor(widget, *named);
        addFor(widget, rules.anyName);
    }
    return pictures;
}

QStringList StyleSheetPictures::picturesIn(const QString& styleSheet)
{
    QStringList pictures = urlsIn(styleSheet);
    pictures.removeDuplicates();
    return pictures;
}

namespace {

// The batches started and not yet cached, and their pictures. The GUI
// thread's only.
struct StartedPreloads
{
    std::vector<std::shared_ptr<PreloadBatch>> batches;
    QSet<QString> paths;

    static StartedPreloads& instance()
    {
        static StartedPreloads started;
        return started;
    }

    // A batch of those of `paths` not started yet, handed to `helpers` of
    // the picture threads at most; null when all are started.
    std::shared_ptr<PreloadBatch> start(const QStringList& paths, int helpers)
    {
        QStringList fresh;
        for (const QString& path : paths) {
            if (!this->paths.contains(path)) {
                this->paths.insert(path);
                fresh << path;
            }
        }
        if (fresh.isEmpty())
            return nullptr;
        auto batch = std::make_shared<PreloadBatch>(fresh);
        // Left to itself, a started batch is cached once the events already
        // posted have run, so that no decoded picture waits outside the cache.
        if (batches.empty() && QCoreApplication::instance())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { StyleSheetPictures::preload({}); }, Qt::QueuedConnection);
        batches.push_back(batch);
        QThreadPool* pool = ScaledPicture::decodePool();
        for (int i = 0; i < std::min({pool->maxThreadCount(), helpers, int(fresh.size())}); ++i)
            pool->start([batch] { batch->work(); });
        return batch;
    }
};

} // namespace

void StyleSheetPictures::startPreloading(const QStringList& paths)
{
    StartedPreloads::instance().start(paths, INT_MAX);
}

void StyleSheetPictures::preload(const QStringList& paths)
{
    StartedPreloads& started = StartedPreloads::instance();
    // The picture threads are idle before the first window shows; this
    // thread takes its share rather than wait, and takes all of them when
    // the threads are busy.
    if (const auto batch = started.start(paths, int(paths.size()) - 1))
        batch->work();
    for (const auto& batch : started.batches) {
        batch->work();
        batch->waitAndCache();
    }
    started.batches.clear();
    started.paths.clear();
}

QString StyleSheetPictures::pixmapCacheKey(const QString& path)
{
    const QFileInfo info(path);
    // A pixmap's type is PixmapType (0) unless it is a bitmap.
    return QLatin1String("qt_pixmap") + info.absoluteFilePath()
           + reversedHex(quint64(info.lastModified().toSecsSinceEpoch()) & 0xffffffffu, 8)
           + reversedHex(quint64(info.size()), 16) + reversedHex(0, 8);
}

} // namespace QZWidgets
