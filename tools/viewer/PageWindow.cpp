#include "PageWindow.h"

#include "widgets/page/PromoMainPage.h"

#include "PageRegistry.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Viewer {

namespace {

// The smallest window the program gives its main page.
const QSize ProgramMinimum(800, 600);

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

void endWhenNoWindowIsLeft(std::function<void()> end)
{
    qApp->installEventFilter(new LastWindowWatch(std::move(end), qApp));
}

void showPage(QWidget* page, const QSize& asked)
{
    if (asked.isValid()) {
        page->resize(asked.expandedTo(page->minimumSize()));
    } else if (qobject_cast<QZWidgets::PromoMainPage*>(page)) {
        // A page that sized itself (from its stored size) keeps that size.
        if (!page->testAttribute(Qt::WA_Resized))
            page->resize(ProgramMinimum.expandedTo(page->minimumSize()));
    } else if (page->sizeHint().width() >= 700) {
        page->resize(page->sizeHint().expandedTo(ProgramMinimum));
    }
    page->show();
}

void settle(QWidget* page)
{
    // Layout requests post further layout requests and zero-time timers
    // start pictures loading; a few rounds reach the steady state.
    for (int round = 0; round < 5 && page; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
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
    // Boards and papers decode their pictures on worker threads once the
    // layout settles; a person sees them a moment after the window opens.
    QEventLoop moment;
    QTimer::singleShot(300, &moment, &QEventLoop::quit);
    moment.exec();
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
    int failures = 0;
    for (const Page& page : PageRegistry::instance().pages()) {
        for (const QSize& size : {QSize(), wide}) {
            const QString file
                = dir.filePath(page.name + (size.isValid() ? QStringLiteral("-wide.png") : QStringLiteral(".png")));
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
