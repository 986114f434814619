#include "PageSheets.h"

#include "QZMusic/chordbook/ChordsStyleSheet.h"

#include <QApplication>
#include <QWidget>

QWidget* withoutProgramSheet(const std::function<QWidget*()>& make)
{
    const QString previous = qApp->styleSheet();
    qApp->setStyleSheet(QString());
    QWidget* page = make();
    QObject::connect(page, &QObject::destroyed, qApp, [previous] { qApp->setStyleSheet(previous); });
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
