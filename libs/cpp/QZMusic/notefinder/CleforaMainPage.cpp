#include "QZMusic/notefinder/CleforaMainPage.h"

#include "QZMusic/notefinder/CleforaBase.h"
#include "QZMusic/notefinder/CleforaSettingsDialog.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace QZMusic {

CleforaMainPage::CleforaMainPage(QWidget* parent)
    : BaseMainPage(parent)
{
    settingsButton = new QPushButton;
    settingsButton->setFlat(true);
    settingsButton->setObjectName(QStringLiteral("SettingsButton"));
    settingsButton->setToolTip(tr("Settings"));
    settingsButton->setFixedSize(32, 32);
    menuBar()->addRightWidget(settingsButton);
    connect(settingsButton, &QPushButton::clicked, this, &CleforaMainPage::slotShowSettings);
}

void CleforaMainPage::setUpPage(const Instrument& instrument, CleforaBase* noteFinder)
{
    setObjectName(instrument.pageObjectName());
    finder = noteFinder;

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menuBar());
    layout->addWidget(finder);
    setLayout(layout);
}

QString CleforaMainPage::instrumentName() const
{
    // Each instrument's page class is named after it; a page of none of
    // these classes is the piano's.
    for (const Instrument* instrument : Instrument::all()) {
        const QString pageClass = QStringLiteral("QZMusic::") + instrument->pageObjectName();
        if (instrument->id != InstrumentId::Piano && inherits(pageClass.toLatin1().constData()))
            return instrument->key;
    }
    return Instrument::get(InstrumentId::Piano).key;
}

void CleforaMainPage::slotShowSettings()
{
    CleforaSettingsDialog dialog(instrumentName(), this);
    connect(&dialog, &CleforaSettingsDialog::volumeChanged, this, &CleforaMainPage::slotVolumeChanged);
    connect(&dialog, &CleforaSettingsDialog::clefChanged, this, &CleforaMainPage::slotClefChanged);
    // Every change is stored as it is made; the result tells nothing more.
    dialog.exec();
}

void CleforaMainPage::slotClefChanged()
{
    if (finder) {
        if (CleforaSettingsDialog::isClef8())
            finder->showOctaveDownClef();
        else
            finder->showPlainClef();
    }
    if (isVisible())
        emit clefChanged();
}

void CleforaMainPage::slotVolumeChanged()
{
    if (finder)
        finder->playTestSound();
}

} // namespace QZMusic
