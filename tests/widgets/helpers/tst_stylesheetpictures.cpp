/*
 * Checks the search for pictures named in a style sheet and their loading into QPixmapCache ahead
 * of use. In the search, picturesFor narrows the rules to the widgets of one window, while
 * picturesIn takes the sheet alone. The loading cases write images to a temporary directory and
 * look them up under pixmapCacheKey. After preload the pictures are looked up at once, after
 * startPreloading alone the lookup has to wait.
 */
#include "widgets/helpers/StyleSheetPictures.h"

#include "TestEnvironment.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using QZWidgets::StyleSheetPictures;

class TestStyleSheetPictures : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The suffix of the name picks the file format. An empty result means that saving failed,
    // which callers check before they use the path.
    QString write(const QString& name, const QImage& image)
    {
        const QString path = m_dir.filePath(name);
        return image.save(path) ? path : QString();
    }

    static QImage filled(QImage::Format format, const QColor& colour)
    {
        QImage image(24, 16, format);
        image.fill(colour);
        return image;
    }

private slots:
    // QtTest calls this before each data row too. The cache belongs to the whole process, and a
    // pixmap left in it could let a lookup succeed without any preloading.
    void init() { QPixmapCache::clear(); }

    void picturesOfTheRulesThatMayAddressTheWindow_data()
    {
        QTest::addColumn<QString>("styleSheet");
        QTest::addColumn<QStringList>("pictures");

        // States are not weighed: the hover picture is listed though nothing is hovered. Two
        // selectors lead to b.png, yet it appears once.
        QTest::newRow("object name, in every state")
            << "QPushButton#Play{border-image:url(:/a.png) 0 0 0 0;}"
               "QPushButton#Play:hover,QPushButton#Play:checked:hover{border-image:url(:/b.png) 0 0 0 0;}"
            << QStringList{":/a.png", ":/b.png"};
        QTest::newRow("another name") << "QPushButton#Stop{border-image:url(:/a.png);}" << QStringList();
        // Class and name must both match the same widget: Play exists here, but as a push button.
        QTest::newRow("the name on another class") << "QLabel#Play{border-image:url(:/a.png);}" << QStringList();
        QTest::newRow("a class the widget inherits")
            << "QAbstractButton{image:url(:/a.png);}" << QStringList{":/a.png"};
        QTest::newRow("a sub-control") << "QPushButton::menu-indicator{border-image:url(:/a.png) 0 0 0 0;}"
                                       << QStringList{":/a.png"};
        // The page has no QDialog above it and still the first rule counts, because only the last
        // part of the selector, QPushButton#Play, is held against the widgets.
        QTest::newRow("ancestors and properties are not looked at")
            << "QDialog[instrument=\"guitar\"] QPushButton#Play{border-image:url(:/a.png);}"
               "QFrame > QLabel#Title{border-image:url(:/b.png);}"
            << QStringList{":/a.png", ":/b.png"};
        // One matching selector is enough for the rule, and the quotes do not become part of the
        // file name.
        QTest::newRow("one selector of several, a quoted file")
            << "QLabel#Nothing, QLabel#Title{background-image:url(\"pictures/title.png\");}"
            << QStringList{"pictures/title.png"};
        QTest::newRow("the window itself and a hidden widget")
            << "QFrame#Page{border-image:url(:/a.png);}*#Hidden{image:url(:/b.png);}"
            << QStringList{":/a.png", ":/b.png"};
        // The push button is created before the label, so a.png leads although b.png stands first
        // in the sheet. The label matches the QLabel rule as well, which adds no second a.png.
        QTest::newRow("each once, in the order of the widgets")
            << "QLabel#Title{image:url(:/b.png);}QPushButton{image:url(:/a.png);}QLabel{image:url(:/a.png);}"
            << QStringList{":/a.png", ":/b.png"};
        QTest::newRow("a rule without a picture") << "QPushButton#Play{color:red;}" << QStringList();
        QTest::newRow("a rule never closed") << "QPushButton#Play{border-image:url(:/a.png);" << QStringList();
    }

    void picturesOfTheRulesThatMayAddressTheWindow()
    {
        QFETCH(QString, styleSheet);
        QFETCH(QStringList, pictures);

        QFrame page;
        page.setObjectName("Page");
        (new QPushButton(&page))->setObjectName("Play");
        (new QLabel(&page))->setObjectName("Title");
        auto* hidden = new QCheckBox(&page);
        hidden->setObjectName("Hidden");
        hidden->hide();
        QCOMPARE(StyleSheetPictures::picturesFor(styleSheet, page), pictures);
    }

    void everyPictureTheSheetNames()
    {
        // No window is involved here. The result keeps the order of the sheet, names a.png once,
        // drops blanks and either kind of quote around a name but keeps the blank within "b
        // c.png", and leaves out the rule that is never closed.
        const QString sheet = "QPushButton#A{border-image:url(:/a.png) 0 0 0 0;}"
                              "QLabel{background-image:url( \"b c.png\" );}"
                              "QPushButton#B:hover{border-image:url(:/a.png);image:url('d.png');}"
                              "QFrame{image:url(:/never-closed.png";
        QCOMPARE(StyleSheetPictures::picturesIn(sheet), (QStringList{":/a.png", "b c.png", "d.png"}));
    }

    // The cached pixmap is the one Qt's own loading takes (the same key),
    // and it is exactly what that loading makes of the file.
    void preloadedPictureIsTheOneQtLoads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QImage>("image");

        QTest::newRow("opaque PNG") << "opaque.png" << filled(QImage::Format_RGB32, QColor(20, 120, 220));
        QTest::newRow("PNG with alpha") << "alpha.png" << filled(QImage::Format_ARGB32, QColor(200, 40, 10, 90));
        QTest::newRow("grey PNG") << "grey.png" << filled(QImage::Format_Grayscale8, QColor(99, 99, 99));
        QTest::newRow("JPEG") << "picture.jpg" << filled(QImage::Format_RGB32, QColor(10, 200, 60));
    }

    void preloadedPictureIsTheOneQtLoads()
    {
        QFETCH(QString, name);
        QFETCH(QImage, image);
        const QString path = write(name, image);
        QVERIFY(!path.isEmpty());

        StyleSheetPictures::preload({path});
        QPixmap cached;
        QVERIFY(QPixmapCache::find(StyleSheetPictures::pixmapCacheKey(path), &cached));
        // QPixmap looks in the cache before it reads a file. Equal keys mean that it took the
        // preloaded pixmap; under a wrong cache key it would have loaded one of its own.
        QCOMPARE(QPixmap(path).cacheKey(), cached.cacheKey());

        // Makes the next QPixmap read the file; otherwise the preloaded pixmap would be compared
        // with itself. The local copy keeps its data when the cache is emptied.
        QPixmapCache::clear();
        const QImage loaded = QPixmap(path).toImage();
        QCOMPARE(cached.toImage().format(), loaded.format());
        QCOMPARE(cached.toImage(), loaded);
    }

    // Many pictures decoded on several threads, some started ahead, each
    // land under their own key; what cannot be read is left out.
    void picturesStartedAheadAreCachedOnTheirOwn()
    {
        const QString path = write("ahead.png", filled(QImage::Format_RGB32, QColor(1, 2, 3)));
        StyleSheetPictures::startPreloading({path});
        QPixmap found;
        QTRY_VERIFY(QPixmapCache::find(StyleSheetPictures::pixmapCacheKey(path), &found));
        QCOMPARE(found.toImage().pixelColor(0, 0), QColor(1, 2, 3));
    }

    void preloadKeepsEachPictureToItsFile()
    {
        QStringList paths;
        for (int i = 0; i < 24; ++i) {
            // With i up to 23 the channels run from 0 to 230 and from 255 down to 25, so each file
            // has a colour of its own that tells it from the others.
            paths << write(QString("p%1.png").arg(i), filled(QImage::Format_RGB32, QColor(i * 10, 255 - i * 10, 7)));
            QVERIFY(!paths.last().isEmpty());
        }
        QFile broken(m_dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        // The second insertion counts positions after the first. The list then reads p0 to p4,
        // broken, p5 to p7, missing, p8 and so on.
        paths.insert(5, broken.fileName());
        paths.insert(9, m_dir.filePath("missing.png"));

        // The two calls overlap at positions 8 to 11, so p7, the missing file, p8 and p9 are asked
        // for twice. p0 to p6 are only started ahead, yet the lookups below do not wait: when
        // preload returns, those must be in the cache as well.
        StyleSheetPictures::startPreloading(paths.mid(0, 12));
        StyleSheetPictures::preload(paths.mid(8));
        QPixmap found;
        QVERIFY(!QPixmapCache::find(StyleSheetPictures::pixmapCacheKey(broken.fileName()), &found));
        QVERIFY(!QPixmapCache::find(StyleSheetPictures::pixmapCacheKey(m_dir.filePath("missing.png")), &found));
        for (int i = 0; i < 24; ++i) {
            const QString path = m_dir.filePath(QString("p%1.png").arg(i));
            QVERIFY2(QPixmapCache::find(StyleSheetPictures::pixmapCacheKey(path), &found), qPrintable(path));
            QCOMPARE(found.toImage().pixelColor(3, 3), QColor(i * 10, 255 - i * 10, 7));
        }
    }
};

BC_TEST_MAIN(TestStyleSheetPictures)
#include "tst_stylesheetpictures.moc"
