/*
 * Builds the body of one instrument's tuner page: control bar, dial, notices and a row of
 * reference-tone buttons over a picture. A press, or a tick of the repeat timer for the checked
 * button, emits the button's play signal, which a subclass routes to slotPlay; that turns the
 * pattern into a file at the stored pitch and hands it to the note player. The dial is registered
 * with the shared tuner manager for as long as the page lives. Sizes follow from the page through
 * fitContents, which settles the buttons first and then gives the dial what is left.
 */
#include "QZMusic/tuner/TunerBasePage.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "QZMultiMedia/player/SoundOutput.h"
#include "QZMusic/notefinder/PoolNotePlayer.h"
#include "QZMusic/settings/SoundNotice.h"
#include "QZMusic/tuner/ChromaticTunerManager.h"
#include "QZMusic/tuner/ChromaticWidget.h"
#include "QZMusic/tuner/TunerSettingsDialog.h"
#include "QZMusic/tuner/TunersCommonPanel.h"
#include "QZMusicCore/notes/SampleFile.h"
#include "QZMusicCore/tuner/TunerInstrument.h"
#include "widgets/helpers/LinkOpener.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalMapper>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>

namespace QZMusic {

TuneButton::TuneButton(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::pressed, this, &TuneButton::play);
}

ButtonsPanel::ButtonsPanel(QWidget* parent)
    : QFrame(parent)
{
    replayTimer = new QTimer(this);
    replayTimer->setInterval(ReplayMs);
    connect(replayTimer, &QTimer::timeout, this, &ButtonsPanel::slotTimeOut);
    setObjectName(QStringLiteral("TuneButtonsPanel"));

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(6);
    layout->addStretch(1);
    for (int index = 0; index < ButtonCount; ++index) {
        auto* button = new TuneButton;
        button->setObjectName(QStringLiteral("TuneButton"));
        button->setFlat(true);
        button->hide();
        button->setFixedSize(46, 46);
        buttons.insert(index, button);
        connect(button, &QPushButton::clicked, this, &ButtonsPanel::slotClicked);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    setLayout(layout);
    // Comes last because the slot walks the buttons made above; it also starts the timer when
    // repeat is stored as on.
    slotSetRepeatMode(TunerSettings::repeat());
}

TuneButton* ButtonsPanel::button(int index) const
{
    return buttons.value(index, nullptr);
}

void ButtonsPanel::slotSetRepeatMode(bool on)
{
    repeatMode = on;
    for (TuneButton* button : qAsConst(buttons)) {
        button->setCheckable(on);
        if (!on)
            button->setChecked(false);
        button->repaint();
    }
    if (on)
        replayTimer->start();
    else
        replayTimer->stop();
}

void ButtonsPanel::slotClicked(bool checked)
{
    if (!repeatMode)
        return;
    // Qt has already toggled the sender when clicked arrives, so `checked` is its new state.
    // Clearing all and putting that back leaves one button checked, or none when the checked one
    // was clicked again, which ends the repeats.
    for (TuneButton* button : qAsConst(buttons))
        button->setChecked(false);
    if (auto* sender = qobject_cast<TuneButton*>(this->sender()))
        sender->setChecked(checked);
}

void ButtonsPanel::slotTimeOut()
{
    for (TuneButton* button : qAsConst(buttons)) {
        if (button->isChecked()) {
            // The same signal as a press, so a repeat takes the same path to slotPlay. At most one
            // button is checked, so the search can end here.
            emit button->play();
            return;
        }
    }
}

void ButtonsPanel::setMaximumSide(int side)
{
    if (side == maximumSide)
        return;
    maximumSide = side;
    fitButtons();
}

void ButtonsPanel::fitButtons()
{
    const int width = this->width();
    int side = qMin(int(width / 6.5), maximumSide);
    int shown = 0;
    // isHidden tells the button's own state even while the page is off screen, where isVisible
    // would be false for all of them.
    for (TuneButton* button : qAsConst(buttons))
        shown += button->isHidden() ? 0 : 1;
    if (shown > 0) {
        const QMargins margins = layout()->contentsMargins();
        // In a 650 px panel the width rule above gives 650 / 6.5 = 100. Ten shown buttons, with
        // margins of 20 and gaps of 6, leave 650 - 40 - 54 = 556, so the side drops to 55; four
        // leave 592 / 4 = 148, and 100 stands.
        const int room = width - margins.left() - margins.right() - (shown - 1) * qMax(0, layout()->spacing());
        side = qMin(side, room / shown);
    }
    // A panel narrower than its margins and gaps makes the room negative.
    side = qMax(1, side);
    // Hidden buttons are sized too: fitContents reads the height of button 0, which the bass
    // guitar hides in four-string mode.
    for (TuneButton* button : qAsConst(buttons))
        button->setFixedSize(side, side);
    fitFont(side);
    // Now, not when this panel is next shown: a page of the stack that is
    // not current is resized but not laid out.
    layout()->activate();
}

void ButtonsPanel::fitFont(int side)
{
    if (buttons.isEmpty())
        return;
    // The style sheet's 24 px letters fit buttons of about 40 px; smaller
    // buttons get smaller letters rather than cut notes ("A#4" the widest).
    TuneButton* probe = buttons.first();
    // The style is asked about a rectangle of the new side, not the probe's present one, so the
    // letters are measured for the size being set.
    QStyleOptionButton option;
    option.initFrom(probe);
    option.rect = QRect(0, 0, side, side);
    const QRect contents = probe->style()->subElementRect(QStyle::SE_PushButtonContents, &option, probe);
    const int room = contents.width();
    int pixels = 24;
    QFont font = probe->font();
    // Stops at the largest size at which the widest text, hidden buttons included, and the line
    // height both fit. If none from 24 down to 9 does, 8 is used unmeasured.
    for (; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        int widest = 0;
        for (TuneButton* button : qAsConst(buttons))
            widest = qMax(widest, QFontMetrics(font).horizontalAdvance(button->text()));
        if (widest <= room && QFontMetrics(font).height() <= contents.height())
            break;
    }
    // Setting a style sheet makes Qt style the button again, so a resize that keeps the letter
    // size skips it.
    if (pixels == fontPixels)
        return;
    fontPixels = pixels;
    const QString sheet = pixels < 24 ? QStringLiteral("font-size:%1px;").arg(pixels) : QString();
    for (TuneButton* button : qAsConst(buttons))
        button->setStyleSheet(sheet);
}

void ButtonsPanel::resizeEvent(QResizeEvent* event)
{
    fitButtons();
    QFrame::resizeEvent(event);
}

TunerBasePage::TunerBasePage(QWidget* parent)
    : QFrame(parent)
{
    m_player = PoolNotePlayer::tuners();
    setObjectName(QStringLiteral("TunerPage"));
    backgroundPicture = QPixmap(QStringLiteral(":/background.png"));
    resourcesDir = QZContext::AppContext::resourcesDirectory();
    // The dial and the buttons size themselves to the page (resizeEvent):
    // their sizes of the moment must not hold the page at its size.
    setMinimumSize(300, MinimumHeight);

    modesPanel = new ModesPanel;
    buttonsPanel = new ButtonsPanel;
    chromaticWidget = new ChromaticWidget;
    connect(modesPanel, &ModesPanel::goBack, this, &TunerBasePage::goBack);

    tunerManager = ChromaticTunerManager::instance();
    tunerManager->addView(chromaticWidget);

    connect(modesPanel, &TunersCommonPanel::a4pitchChanged, this, &TunerBasePage::slotA4PitchChanged);
    connect(modesPanel, &TunersCommonPanel::repeatModeChangedTo, buttonsPanel, &ButtonsPanel::slotSetRepeatMode);
    // Gives the manager the stored pitch. The page is not visible yet, so no tones are prepared
    // here; showEvent does that.
    slotA4PitchChanged(TunerSettings::pitch());

    soundNotice = makeSoundNotice(tr("No sound device was found: the reference tones cannot be heard."));
    microphoneNotice = makeSoundNotice(tr("No microphone was found: the tuner cannot hear the strings."));

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(chromaticWidget);
    row->addStretch(1);
    auto* layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(modesPanel);
    layout->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    layout->addWidget(microphoneNotice);
    layout->addWidget(soundNotice);
    layout->addWidget(buttonsPanel);
    setLayout(layout);
}

// The dial is a child widget, deleted only after this body has run, so its pointer is still valid
// here.
TunerBasePage::~TunerBasePage()
{
    // Capture goes on after the page: the manager must not call its dial.
    if (ChromaticTunerManager* manager = ChromaticTunerManager::existingInstance())
        manager->removeView(chromaticWidget);
}

TuneButton* TunerBasePage::button(int index) const
{
    return buttonsPanel->button(index);
}

void TunerBasePage::showBackButton()
{
    modesPanel->showBackButton();
}

void TunerBasePage::hideBackButton()
{
    modesPanel->hideBackButton();
}

void TunerBasePage::hideCommonButtons()
{
    modesPanel->hideCommonButtons();
}

void TunerBasePage::showCommonButtons()
{
    modesPanel->showCommonButtons();
}

void TunerBasePage::addModeAction(const QPixmap& icon, const QString& text, const QString& link)
{
    const QString resolved = QZContext::ShellServices::current().storeProductUrl(link);
    if (QZWidgets::LinkOpener::isOpenable(resolved))
        modesPanel->addMoreAction(icon, text, resolved);
}

QString TunerBasePage::sampleFile(const QString& pattern)
{
    // Only the file name carries the marker: a "%1" in the folder's path
    // stays as it is.
    const int slash = pattern.lastIndexOf(QLatin1Char('/'));
    // Without a slash lastIndexOf gives -1, so the folder part is empty and the whole pattern
    // counts as the file name.
    return pattern.left(slash + 1) + SampleFile::fromPattern(pattern.mid(slash + 1), TunerSettings::pitch());
}

void TunerBasePage::slotPlay(QString pattern)
{
    // The replay timer goes on ticking while the page is hidden; this test keeps it silent.
    if (!isVisible())
        return;
    if (!QZMultiMedia::SoundOutput::isAvailable()) {
        // The notice takes height from the dial, so the page is fitted again when it appears.
        // Later presses find it up and change nothing.
        if (soundNotice->isHidden()) {
            soundNotice->show();
            fitContents();
        }
        return;
    }
    m_player->play(sampleFile(pattern));
}

void TunerBasePage::setNotePlayer(NotePlayer* player)
{
    m_player = player ? player : PoolNotePlayer::tuners();
}

void TunerBasePage::slotPlayVolumeNote()
{
    if (!volumeNoteFile.isEmpty())
        slotPlay(volumeNoteFile);
}

void TunerBasePage::slotSetRepeatMode(bool on)
{
    buttonsPanel->slotSetRepeatMode(on);
}

// sampleFile reads the pitch from TunerSettings, not from hz, so the setting must hold the new
// value before this slot runs, or the old pitch's files are prepared. On a hidden page only the
// manager is told; the tones wait for showEvent.
void TunerBasePage::slotA4PitchChanged(int hz)
{
    tunerManager->setA4(double(hz));
    // The tones of the new pitch are other files.
    prepareReferenceTones();
}

void TunerBasePage::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(0, 0, w, h), Qt::black);
    // The scaled picture is in device pixels; dividing by the ratio gives widget units, and the
    // result sits in the bottom right corner. On a 400 x 300 page at ratio 2, a square picture is
    // scaled to 800 x 800 and drawn 400 x 400 at (0, -100), so the overhang is cut at the top.
    const qreal ratio = QZContext::AppContext::devicePixelRatio();
    const int pw = scaledPicture.width();
    const int ph = scaledPicture.height();
    painter.drawPixmap(QRect(int(w - pw / ratio), int(h - ph / ratio), int(pw / ratio), int(ph / ratio)),
                       scaledPicture);
}

void TunerBasePage::resizeEvent(QResizeEvent* event)
{
    fitContents();
    const int w = width();
    const int h = height();
    const qreal ratio = QZContext::AppContext::devicePixelRatio();
    // Smooth scaling is slow, so it is done per resize and not per paint. A picture set afterwards
    // shows only from the next resize on.
    scaledPicture = picture.isNull() ? QPixmap()
                                     : picture.scaled(int(w * ratio), int(h * ratio), Qt::KeepAspectRatioByExpanding,
                                                      Qt::SmoothTransformation);
    QFrame::resizeEvent(event);
}

void TunerBasePage::fitContents()
{
    const int w = width();
    const int h = height();
    // The dial takes what the bar, the notice and the buttons leave of the
    // height, so that on a short page nothing is pushed out or overlaid.
    const int bar = modesPanel->isHidden() ? 0 : modesPanel->sizeHint().height();
    int notice = 0;
    for (const QLabel* label : {microphoneNotice, soundNotice})
        notice += label->isHidden() ? 0 : label->heightForWidth(w);
    const QMargins margins = buttonsPanel->layout()->contentsMargins();
    const int free = h - bar - notice - margins.top() - margins.bottom();
    // Must come before button 0's height is read below. On an 800 x 300 page with a 40 px bar, no
    // notice, margins of 20 and four buttons shown, 220 px are free: the buttons get 88, and the
    // dial the lesser of 300 / 1.7 = 176 and 220 - 88 = 132.
    buttonsPanel->setMaximumSide(qMax(32, int(free * 0.4)));
    const int buttonSide = buttonsPanel->button(0)->height();
    const int side = qMax(0, qMin(int(qMin(w, h) / 1.7f), free - buttonSide));
    chromaticWidget->setFixedSize(side, side);
    layout()->activate();
}

void TunerBasePage::prepareReferenceTones()
{
    if (!isVisible() || !m_player)
        return;
    QStringList files;
    for (const QString& pattern : qAsConst(m_referencePatterns))
        files << sampleFile(pattern);
    if (!volumeNoteFile.isEmpty())
        files << sampleFile(volumeNoteFile);
    m_player->warmUp(QString(), files);
}

void TunerBasePage::showEvent(QShowEvent* event)
{
    // Qt marks a widget visible before sending its show event, so prepareReferenceTones passes its
    // visibility test here. Running it at each show also picks up a pitch changed while the page
    // was hidden.
    QFrame::showEvent(event);
    prepareReferenceTones();
    // Without an input the dial would only sit still; say why, once.
    if (microphoneNotice->isHidden() && !tunerManager->hearsInput()) {
        microphoneNotice->show();
        fitContents();
    }
}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_TunerBasePage.cpp"
