#include "QZMusic/notefinder/CleforaMainPage.h"

#include "QZMusic/notefinder/CleforaBase.h"
#include "QZMusic/notefinder/CleforaSettingsDialog.h"
#include "QZMusicCore/instruments/Instrument.h"
#include "widgets/promo/PromoMenuBar.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace QZMusic {

namespace {
// A page set up for no instrument (a bare CleforaMainPage) is taken for the
// piano's, as the piano page once was by being of no other page class.
const Instrument& ownOrPiano(const Instrument* instrument)
{
    return instrument ? *instrument : Instrument::get(InstrumentId::Piano);
}
} // namespace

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
    m_instrument = &instrument;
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
    return ownOrPiano(m_instrument).key;
}

void CleforaMainPage::slotShowSettings()
{
    CleforaSettingsDialog dialog(ownOrPiano(m_instrument), this);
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
