#include "PageSheets.h"

#include "QZMusic/chordbook/ChordsStyleSheet.h"

#include <QApplication>
#include <QWidget>

namespace {

// Puts the viewer's sheet back as it goes. A child of the page made after
// its widgets, it goes after them: the page's own destroyed() comes before
// its children are deleted, and putting the sheet back there restyled the
// whole page on its way out, reloading the sheet's pictures for each of its
// widgets.
class SheetPutBack : public QObject
{
public:
    SheetPutBack(const QString& sheet, QObject* page)
        : QObject(page)
        , m_sheet(sheet)
    {
    }
    ~SheetPutBack() override { qApp->setStyleSheet(m_sheet); }

private:
    QString m_sheet;
};

} // namespace

QWidget* withoutProgramSheet(const std::function<QWidget*()>& make)
{
    const QString previous = qApp->styleSheet();
    qApp->setStyleSheet(QString());
    QWidget* page = make();
    if (page)
        new SheetPutBack(previous, page);
    else
        qApp->setStyleSheet(previous);
    return page;
}

QWidget* openedByChordPage(const std::function<QWidget*(QWidget* page)>& make)
{
    auto* page = new QWidget;
    QZMusic::applyChordsStyleSheet(page);
    QWidget* dialog = make(page);
    QObject::connect(dialog, &QObject::destroyed, page, &QObject::deleteLater);
    return dialog;
}
