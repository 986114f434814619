/*
 * Makes icons that hold only file paths until something asks about them. The first question reads
 * the image headers for their sizes; a picture is decoded only when best() picks it for a request,
 * and is then kept at full size. Painting, sizes and pixmaps all go through best(), so they agree
 * on the file used.
 */
#include "widgets/helpers/FileIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVector>

namespace QZWidgets {

namespace {

class FileIconEngine : public QIconEngine
{
public:
    struct Entry
    {
        QString path;
        QSize size; // from the header
        QPixmap picture;
    };

    explicit FileIconEngine(const QStringList& paths)
        : m_paths(paths)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // A 16x16 rect on a device of ratio 2 asks for 32x32 pixels, which are then drawn into the
        // 16x16 rect and stay sharp.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        if (!picture.isNull())
            painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const Entry* entry = best(size);
        if (!entry)
            return QSize();
        QSize actual = entry->size;
        // Shrinks but never enlarges: a 64x32 picture asked for at 32x32 gives 32x16, while at
        // 100x100 it stays 64x32.
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        Entry* entry = best(size);
        if (!entry)
            return QPixmap();
        // Decoded once for each entry. The scaling below works on a copy, so later requests start
        // from the full picture again.
        if (entry->picture.isNull())
            entry->picture = QPixmap(entry->path);
        QPixmap picture = entry->picture;
        // The entry pointer stays valid across this call, because entries() fills the list only on
        // its first pass.
        const QSize actual = actualSize(size, mode, state);
        if (!picture.isNull() && !actual.isEmpty() && picture.size() != actual)
            picture = picture.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Disabled and selected looks come from the style, as for Qt's own icons.
        if (mode != QIcon::Normal && !picture.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option(0);
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) const override
    {
        QList<QSize> sizes;
        for (const Entry& entry : entries())
            sizes << entry.size;
        return sizes;
    }

    QString key() const override { return QStringLiteral("QZWidgets::FileIconEngine"); }
    QIconEngine* clone() const override { return new FileIconEngine(*this); }

    void virtual_hook(int id, void* data) override
    {
        // QIcon::isNull() ends up here, so asking it also triggers the reading of the headers.
        if (id == QIconEngine::IsNullHook) {
            *static_cast<bool*>(data) = entries().isEmpty();
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    // Even the headers are read only when first needed: each read maps the
    // file's part of the compiled-in resources into memory.
    QVector<Entry>& entries() const
    {
        if (!m_paths.isEmpty()) {
            for (const QString& path : qAsConst(m_paths)) {
                const QSize size = QImageReader(path).size();
                // A file whose size cannot be read is left out; with none left, the icon is null.
                if (!size.isEmpty())
                    m_entries.append({path, size, QPixmap()});
            }
            // Empty paths mark the headers as read, so unreadable files are not tried again.
            m_paths.clear();
        }
        return m_entries;
    }

    // The smallest picture covering `size`, else the largest.
    Entry* best(const QSize& size)
    {
        // With sides 16, 32 and 64, a request for 24 picks 32 and one for 100 picks 64. On equal
        // areas the earlier path wins.
        Entry* covering = nullptr;
        Entry* largest = nullptr;
        for (Entry& entry : entries()) {
            // 64-bit, so that the product of two large sides cannot overflow.
            const qint64 area = qint64(entry.size.width()) * entry.size.height();
            if (!largest || area > qint64(largest->size.width()) * largest->size.height())
                largest = &entry;
            if (entry.size.width() >= size.width() && entry.size.height() >= size.height()
                && (!covering || area < qint64(covering->size.width()) * covering->size.height()))
                covering = &entry;
        }
        return covering ? covering : largest;
    }

    // Mutable because const queries such as availableSizes() also trigger the first read.
    mutable QStringList m_paths; // not read yet
    mutable QVector<Entry> m_entries;
};

} // namespace

QIcon fileIcon(const QString& path)
{
    return fileIcon(QStringList{path});
}

QIcon fileIcon(const QStringList& paths)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new FileIconEngine(paths));
}

} // namespace QZWidgets
