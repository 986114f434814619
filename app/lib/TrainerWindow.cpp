/*
 * Lays out a settings button above a note finder, then reacts only to signals. A click opens a
 * modal dialog, whose change signals come back to two slots here that act on the finder. The
 * constructor must have created the finder before any slot runs, since the slots use its pointer
 * unchecked.
 */
#include "TrainerWindow.h"

#include "QZMusic/notefinder/BassClefora.h"
#include "QZMusic/notefinder/CleforaSettingsDialog.h"
#include "widgets/helpers/WidgetNaming.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

TrainerWindow::TrainerWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TrainerWindow"));
    setMinimumSize(800, 600);

    // The dark diagonal of the program's windows behind everything.
    QLinearGradient background(QPointF(1, 1), QPointF(0, 0));
    // Coordinates are now fractions of the filled area, so the gradient runs from near-black at
    // the bottom right (1,1) to grey at the top left (0,0) at any window size.
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, QColor(10, 10, 10));
    background.setColorAt(1, QColor(80, 80, 80));
    QPalette dark = palette();
    dark.setBrush(QPalette::Window, background);
    setPalette(dark);
    // As a child widget, the window would not paint its palette's Window brush without this.
    setAutoFillBackground(true);

    m_settingsButton = new QPushButton(tr("Settings"));
    QZWidgets::styleDialogButton(m_settingsButton);
    m_settingsButton->setToolTip(tr("Volume, clef and training range"));
    connect(m_settingsButton, &QPushButton::clicked, this, &TrainerWindow::slotShowSettings);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addStretch();
    bar->addWidget(m_settingsButton);

    m_finder = new QZMusic::BassClefora;

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_finder, 1);
    // The button and the finder were created without a parent; setting the layout makes them
    // children of this window, which then deletes them.
    setLayout(layout);
}

void TrainerWindow::slotShowSettings()
{
    // Lives on the stack, so both connections end with it when the slot returns.
    QZMusic::CleforaSettingsDialog dialog(QStringLiteral("bass"), this);
    connect(&dialog, &QZMusic::CleforaSettingsDialog::volumeChanged, this, &TrainerWindow::slotVolumeChanged);
    connect(&dialog, &QZMusic::CleforaSettingsDialog::clefChanged, this, &TrainerWindow::slotClefChanged);
    // Every change is stored as it is made; the result tells nothing more.
    dialog.exec();
}

void TrainerWindow::slotClefChanged()
{
    // The slot is handed no value, so it asks the dialog class through a static call.
    if (QZMusic::CleforaSettingsDialog::isClef8())
        m_finder->showOctaveDownClef();
    else
        m_finder->showPlainClef();
}

void TrainerWindow::slotVolumeChanged()
{
    m_finder->playTestSound();
}
