#include "PageWindow.h"

#include "QZContext/AppContext.h"
#include "widgets/helpers/ScaledPicture.h"
#include "widgets/page/PromoMainPage.h"

#include "PageRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QPixmap>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace Viewer {

namespace {

// How long a window outgrown by its layout waits for the window system to
// grant the size: far longer than a loaded server takes.
constexpr int AnswerPatienceMs = 10000;

// Watches every window of the application as it hides and, once the
// events of that moment have run (a page that hides to show again, the
// image note editor taking a new screenshot, is back by then), looks for
// one still on screen.
class LastWindowWatch : public QObject
{
public:
    LastWindowWatch(std::function<void()> end, QObject* parent)
        : QObject(parent)
        , m_end(std::move(end))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
            && !m_checking) {
            m_checking = true;
            QTimer::singleShot(0, this, [this] {
                m_checking = false;
                if (!anyWindowShown())
                    m_end();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool anyWindowShown()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
            const Qt::WindowType type = window->windowType();
            return window->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop
                   && type != Qt::SplashScreen;
        });
    }

    std::function<void()> m_end;
    bool m_checking = false;
};

} // namespace

QSize windowSize(QWidget* page, const QSize& asked)
{
    // The window system keeps a window at least as large as its layout
    // needs; the layout learns that from the style sheet when polished.
    page->ensurePolished();
    if (QLayout* layout = page->layout())
        layout->activate();
    const QSize least = page->minimumSize();
    if (asked.isValid())
        return asked.expandedTo(least);
    if (qobject_cast<QZWidgets::PromoMainPage*>(page)) {
        // A page that sized itself (from its stored size) keeps that size.
        return page->testAttribute(Qt::WA_Resized) ? page->size() : ProgramMinimum.expandedTo(least);
    }
    if (page->testAttribute(Qt::WA_Resized))
        return page->size();
    // What show() gives a new window: adjustSize(), which keeps a window
    // within two thirds of the screen. On a desktop screen that is the size
    // hint; the screen the viewer pictures on may be smaller.
    page->adjustSize();
    const QSize hint = page->sizeHint();
    return hint.isValid() ? page->size().expandedTo(hint) : page->size();
}

void endWhenNoWindowIsLeft(std::function<void()> end)
{
    qApp->installEventFilter(new LastWindowWatch(std::move(end), qApp));
}

void showPage(QWidget* page, const QSize& asked)
{
    page->resize(windowSize(page, asked));
    page->show();
}

void settle(QWidget* page)
{
    // Layout requests post further layout requests, zero-time timers start
    // pictures loading, and pictures decoded on workers come back as
    // events; a few rounds reach the steady state.
    for (int round = 0; round < 5 && page; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QZWidgets::ScaledPicture::decodePool()->waitForDone();
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A layout that outgrows its window resizes it, and on X the window
    // takes its new size only when the server's answer comes back, which
    // a busy server sends late: go on, asking the server each round, until
    // a round moves nothing.
    if (!page)
        return;
    auto geometries = [page] {
        QVector<QRect> all{page->geometry()};
        for (const QWidget* child : page->findChildren<QWidget*>())
            all << child->geometry();
        return all;
    };
    // A round can move nothing while that answer is still on its way (the
    // event reader, starved on a loaded machine, has not brought it in):
    // a window smaller than its layout needs waits for it, a while at most.
    const QDeadlineTimer patience(AnswerPatienceMs);
    auto waiting = [page, &patience] {
        return page->isWindow() && page->isVisible() && page->size().expandedTo(page->minimumSize()) != page->size()
               && !patience.hasExpired();
    };
    QVector<QRect> before = geometries();
    for (int round = 0; round < 10 || waiting(); ++round) {
        QGuiApplication::sync();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const QVector<QRect> now = geometries();
        if (now == before) {
            if (!waiting())
                break;
            QThread::msleep(10);
        }
        before = now;
    }
}

FreshSettings::FreshSettings()
    : m_folder(std::make_unique<QTemporaryDir>())
    , m_store(std::make_unique<QSettings>(m_folder->filePath(QStringLiteral("pages.ini")), QSettings::IniFormat))
    , m_previous(QZContext::AppContext::settings())
{
    QZContext::AppContext::setSettings(m_store.get());
}

FreshSettings::~FreshSettings()
{
    QZContext::AppContext::setSettings(m_previous);
}

void FreshSettings::clear()
{
    m_store->clear();
}

bool savePicture(const QString& name, const QSize& size, const QString& file, QString* error)
{
    const Page* page = PageRegistry::instance().find(name);
    if (!page) {
        *error = QStringLiteral("No page \"%1\"").arg(name);
        return false;
    }
    std::unique_ptr<QWidget> widget(page->make());
    if (!widget) {
        *error = QStringLiteral("%1: no widget").arg(name);
        return false;
    }
    showPage(widget.get(), size);
    settle(widget.get());
    if (!widget->grab().save(file)) {
        *error = QStringLiteral("Could not save %1").arg(file);
        return false;
    }
    return true;
}

int saveAllPictures(const QString& folder, const QSize& wide)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Could not make %s\n", qPrintable(folder));
        return 1;
    }
    const QDir dir(folder);
    FreshSettings settings;
    int failures = 0;
    for (const Page& page : PageRegistry::instance().pages()) {
        for (const QSize& size : {QSize(), wide}) {
            const QString file
                = dir.filePath(page.name + (size.isValid() ? QStringLiteral("-wide.png") : QStringLiteral(".png")));
            settings.clear();
            QString error;
            if (savePicture(page.name, size, file, &error)) {
                std::printf("%s\n", qPrintable(file));
            } else {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                ++failures;
            }
        }
    }
    return failures;
}

} // namespace Viewer
