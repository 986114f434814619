/*
 * Lets the user build a row of chords as tabs, transpose them together, play one by clicking it,
 * and keep whole rows as named favourites. The tab texts are the only copy of the working row:
 * saving, transposing and loading all read or write them directly. Adding or removing a tab makes
 * the bar emit its new count, from which the buttons are enabled or disabled. A click on a tab
 * passes its chord to the buttons panel and then asks for sound. Favourites are read from storage
 * again before each change and written back as a whole map, after which the menu is rebuilt from
 * the event loop.
 */
#include "QZMusic/chordbook/Transposer.h"

#include "QZContext/AppContext.h"
#include "QZContext/ShellServices.h"
#include "QZMusic/chordbook/ChordsButtonsPanel.h"
#include "QZMusicCore/chordbook/ChordBookIndex.h"
#include "widgets/dialogs/InputDialog.h"
#include "widgets/dialogs/ZMessageBox.h"

#include <QAction>
#include <QBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

using QZContext::AppContext;

namespace QZMusic {

namespace {

// Asked only while the widgets are being built, so a layout once made keeps its shape.
bool transposerOnSmallScreen()
{
    return QZContext::ShellServices::current().isSmallScreen();
}

// A name as a menu shows it: "&" is a mnemonic there.
QString menuText(const QString& name)
{
    // The copy is needed because replace() changes the string in place: "R&B" becomes "R&&B",
    // which the menu draws as "R&B".
    return QString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// --- Tab bar -------------------------------------------------------------------

ChordsTabBar::ChordsTabBar(QWidget* parent)
    : QTabBar(parent)
{
    setUsesScrollButtons(true);
}

// An empty bar would ask for less height than one with chords. The floor of rowHeight() keeps the
// frame from jumping when the first chord is added or the last one removed.
QSize ChordsTabBar::sizeHint() const
{
    QSize hint = QTabBar::sizeHint();
    hint.setHeight(qMax(hint.height(), rowHeight()));
    return hint;
}

// Needs the same floor as sizeHint(), or a tight layout could still squeeze an empty bar below the
// height of a chord.
QSize ChordsTabBar::minimumSizeHint() const
{
    QSize hint = QTabBar::minimumSizeHint();
    hint.setHeight(qMax(hint.height(), rowHeight()));
    return hint;
}

// Measured on first use and then kept; a negative m_rowHeight means "not measured". The probe is a
// plain QTabBar on purpose: a ChordsTabBar would come back here from its own sizeHint() and never
// end.
int ChordsTabBar::rowHeight() const
{
    if (m_rowHeight < 0) {
        // A bar beside this one (so the same style sheet rules reach it)
        // with one chord of two lines, as every chord text has.
        QTabBar probe(parentWidget());
        probe.setFont(font());
        probe.setShape(shape());
        probe.addTab(QStringLiteral("G #\nmaj7"));
        // Style sheet rules take effect when a widget is polished, which normally happens at its
        // first show. The probe is never shown, so it has to be polished before it is measured.
        probe.ensurePolished();
        m_rowHeight = probe.sizeHint().height();
    }
    return m_rowHeight;
}

// A new style or font makes the kept height stale. Dropping it is not enough: updateGeometry()
// makes the layout ask for the size hints again, and that measures anew.
void ChordsTabBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        m_rowHeight = -1;
        updateGeometry();
    }
    QTabBar::changeEvent(event);
}

// The base class goes first so that a style which selects on release has already changed the
// current tab. The signal carries no index; its receiver reads currentIndex().
void ChordsTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    QTabBar::mouseReleaseEvent(event);
    // Only a left-button release on a tab chooses its chord: a release on the
    // empty part of the bar or of another button selects and plays nothing.
    if (event->button() == Qt::LeftButton && tabAt(event->pos()) >= 0)
        emit tabClicked();
}

// QTabBar calls this hook after the tab is in, so count() already includes it. Dragging a tab to
// another place changes no count and emits nothing here.
void ChordsTabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    emit countChanged(count());
}

void ChordsTabBar::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    emit countChanged(count());
}

// --- Delete dialog -------------------------------------------------------------

FavoritesDeleteDlg::FavoritesDeleteDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Delete the chords"));
    setObjectName(QStringLiteral("Dialog"));
    setMinimumWidth(400);
    setMinimumHeight(300);

    names = new QListWidget;
    names->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    cancelDialogButton = new QPushButton(tr("&Cancel"));
    deleteDialogButton = new QPushButton(tr("&Delete"));
    // These two results end exec(); slotDeleteFavorite() goes on only after Accepted.
    connect(cancelDialogButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(deleteDialogButton, &QPushButton::clicked, this, &QDialog::accept);
    for (QPushButton* button : {cancelDialogButton, deleteDialogButton}) {
        button->setFlat(true);
        button->setFixedHeight(32);
    }
    cancelDialogButton->setObjectName(QStringLiteral("PushButton"));
    deleteDialogButton->setObjectName(QStringLiteral("DeleteButton"));

    // The cast gives both branches a common type, since QVBoxLayout* and QHBoxLayout* do not
    // convert to each other. On a small screen the buttons stand one above the other.
    QBoxLayout* buttons = transposerOnSmallScreen() ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    buttons->addWidget(deleteDialogButton);
    buttons->addWidget(cancelDialogButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(names);
    layout->addLayout(buttons);
}

// Returns an empty string when no row is current, which the caller takes as "nothing to delete".
// The list holds names without doubled "&", so the result matches a key of the favourites map.
QString FavoritesDeleteDlg::currentName() const
{
    const QListWidgetItem* item = names->currentItem();
    return item ? item->text() : QString();
}

// Inserting at the top reverses the order of the calls: A, B, C are listed as C, B, A.
void FavoritesDeleteDlg::addName(const QString& name)
{
    names->insertItem(0, name);
}

void FavoritesDeleteDlg::clearNames()
{
    names->clear();
}

// The dialog is kept and shown again, so each show starts from the first row. Focus goes to Cancel
// so that a hasty key press does not confirm a deletion.
void FavoritesDeleteDlg::showEvent(QShowEvent* event)
{
    if (names->count() > 0)
        names->setCurrentRow(0);
    cancelDialogButton->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

// --- Transposer ----------------------------------------------------------------

Transposer::Transposer(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Transposer"));
    // Created without a parent, so m_deleteDialog owns it. It must exist before
    // updateFavoritesMenu() runs below, which fills its list.
    m_deleteDialog.reset(new FavoritesDeleteDlg);

    m_tabBar = new ChordsTabBar;
    // Dragged tabs change the order that chords() reads, so a saved favourite keeps the order on
    // screen.
    m_tabBar->setMovable(true);
    connect(m_tabBar, &ChordsTabBar::tabClicked, this, &Transposer::slotTabClicked);
    connect(m_tabBar, &ChordsTabBar::countChanged, this, &Transposer::slotChordsCountChanged);

    m_addButton = new QPushButton(QStringLiteral("+"));
    m_favoritesButton = new QPushButton(QStringLiteral("Favorites"));
    m_soundButton = new QPushButton(tr("Sound On"));
    m_transposeButton = new QPushButton(tr("Transpose"));
    m_removeButton = new QPushButton(QStringLiteral("-"));

    // Must come before loadSoundSetting(): setChecked() does nothing on a button that is not
    // checkable.
    m_soundButton->setCheckable(true);
    loadSoundSetting();

    connect(m_addButton, &QPushButton::clicked, this, &Transposer::slotAddChord);
    connect(m_removeButton, &QPushButton::clicked, this, &Transposer::slotRemoveChord);
    connect(m_soundButton, &QPushButton::clicked, this, &Transposer::slotSoundClicked);

    for (QPushButton* button : {m_addButton, m_favoritesButton, m_soundButton, m_transposeButton, m_removeButton})
        button->setFlat(true);
    m_addButton->setObjectName(QStringLiteral("PushButtonAdd"));
    m_removeButton->setObjectName(QStringLiteral("PushButtonRemove"));
    for (QPushButton* button : {m_transposeButton, m_favoritesButton, m_soundButton})
        button->setObjectName(QStringLiteral("TransposerButton"));
    m_addButton->setToolTip(tr("Add chord"));
    m_removeButton->setToolTip(tr("Remove selected chord"));
    m_addButton->setFixedSize(40, 40);
    m_removeButton->setFixedSize(40, 40);
    for (QPushButton* button : {m_transposeButton, m_favoritesButton, m_soundButton})
        button->setFixedHeight(40);

    // The entries run from "11 #" down to "1 #" and then from "1 b" to "11 b". The slots read the
    // number back out of these texts, so the format here and the parsing there must change
    // together.
    m_transposeMenu = new QMenu(m_transposeButton);
    m_transposeMenu->setObjectName(QStringLiteral("TransposerMenu"));
    for (int n = 11; n >= 1; --n)
        m_transposeMenu->addAction(QString::number(n) + QStringLiteral(" #"), this, &Transposer::slotTransposeD);
    for (int n = 1; n <= 11; ++n)
        m_transposeMenu->addAction(QString::number(n) + QStringLiteral(" b"), this, &Transposer::slotTransposeB);
    m_transposeButton->setMenu(m_transposeMenu);

    m_favoritesMenu = new QMenu(m_favoritesButton);
    m_favoritesMenu->setObjectName(QStringLiteral("FavoritesMenu"));
    // Needs the tab bar, the delete dialog and the menu to exist already, as it uses all three.
    updateFavoritesMenu();
    m_favoritesButton->setMenu(m_favoritesMenu);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(3);
    buttonRow->setContentsMargins(1, 1, 1, 1);
    buttonRow->addWidget(m_addButton);
    buttonRow->addSpacing(4);
    buttonRow->addWidget(m_removeButton);
    buttonRow->addSpacing(4);
    buttonRow->addWidget(m_soundButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_transposeButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_favoritesButton);

    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("TransposerFrame"));
    auto* tabRow = new QHBoxLayout;
    tabRow->setSpacing(0);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->addWidget(m_tabBar);

    const int frameSpacing = transposerOnSmallScreen() ? 1 : 3;
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setSpacing(frameSpacing);
    frameLayout->setContentsMargins(frameSpacing, frameSpacing, frameSpacing, frameSpacing);
    frameLayout->addLayout(buttonRow);
    frameLayout->addLayout(tabRow);

    auto* layout = new QHBoxLayout(this);
    if (transposerOnSmallScreen()) {
        layout->setSpacing(1);
        layout->setContentsMargins(1, 1, 1, 1);
    }
    layout->addWidget(frame);

    // The bar signals only changes, so the state for an empty row is set by hand once the buttons
    // and the save action exist.
    slotChordsCountChanged(0);
}

Transposer::~Transposer() = default;

// Until a panel is set, adding, transposing and clicking a chord do nothing; removing chords and
// the favourites work without it.
void Transposer::setButtonsPanel(ChordsButtonsPanel* panel)
{
    m_panel = panel;
}

int Transposer::currentChordIndex() const
{
    return m_tabBar->currentIndex();
}

// Selects a tab without emitting tabClicked(), so the panel stays as it is and nothing plays.
void Transposer::setCurrentChordIndex(int index)
{
    m_tabBar->setCurrentIndex(index);
}

QStringList Transposer::chords() const
{
    QStringList texts;
    for (int i = 0; i < m_tabBar->count(); ++i)
        texts.append(m_tabBar->tabText(i));
    return texts;
}

// Replaces the whole row. The texts are taken unchecked; slotTabClicked() later ignores one that
// names no chord.
void Transposer::setChords(const QStringList& chords)
{
    slotNewFavorite();
    for (const QString& text : chords)
        m_tabBar->addTab(text);
}

void Transposer::setSoundText()
{
    m_soundButton->setText(m_soundButton->isChecked() ? tr("Sound On") : tr("Sound Off"));
}

void Transposer::loadSoundSetting()
{
    // Sound is on when nothing has been stored yet. setChecked() does not emit clicked(), so
    // loading never writes the setting back.
    m_soundButton->setChecked(AppContext::value(QStringLiteral("TransposerSoundOn"), true).toBool());
    setSoundText();
}

// The button has already toggled when clicked() arrives, so isChecked() is the new state.
void Transposer::slotSoundClicked()
{
    setSoundText();
    AppContext::setValue(QStringLiteral("TransposerSoundOn"), m_soundButton->isChecked());
}

// Rewrites each text in place, so positions and the current tab stay. It starts from the texts as
// they are now, so calls add up: 2 up and then 3 up gives 5 up. Steps outside 1 to 11 are ignored.
void Transposer::transpose(int semitones, bool up)
{
    if (!m_panel || semitones < 1 || semitones > 11)
        return;
    for (int i = 0; i < m_tabBar->count(); ++i)
        m_tabBar->setTabText(i, ChordBookIndex::transposed(m_tabBar->tabText(i), semitones, up));
}

void Transposer::slotTransposeD()
{
    // sender() is the chosen menu entry, and null if the slot is called directly.
    const auto* item = qobject_cast<QAction*>(sender());
    if (!item)
        return;
    bool ok = false;
    // "11 #" splits at the space into "11" and "#", giving 11.
    const int semitones = item->text().split(QLatin1Char(' ')).first().toInt(&ok);
    if (ok)
        transpose(semitones, true);
}

void Transposer::slotTransposeB()
{
    const auto* item = qobject_cast<QAction*>(sender());
    if (!item)
        return;
    bool ok = false;
    // "3 b" splits at the "b" into "3 " and an empty rest, giving 3.
    const int semitones = item->text().split(QLatin1Char('b')).first().trimmed().toInt(&ok);
    if (ok)
        transpose(semitones, false);
}

void Transposer::slotTabClicked()
{
    const QString name = ChordBookIndex::nameOfText(m_tabBar->tabText(m_tabBar->currentIndex()));
    // A text that names no chord (a hand-edited favourite) selects nothing.
    if (!m_panel || !ChordBookIndex::isChordName(name))
        return;
    // The panel gets the chord before play() is emitted, because the signal itself names no chord.
    // With the sound off the panel still follows the click.
    m_panel->setChord(name);
    if (m_soundButton->isChecked())
        emit play();
}

// Appends the panel's present chord at the end; the same chord may stand in the row more than
// once.
void Transposer::slotAddChord()
{
    if (!m_panel)
        return;
    m_tabBar->addTab(ChordBookIndex::chordText(m_panel->currentRoot(), m_panel->currentType()));
}

void Transposer::slotRemoveChord()
{
    // The index is -1 when the row is empty.
    const int current = m_tabBar->currentIndex();
    if (current >= 0)
        m_tabBar->removeTab(current);
}

// Runs on every tab added or removed. The sound button is only disabled with an empty row; its
// checked state and the stored setting remain.
void Transposer::slotChordsCountChanged(int count)
{
    const bool any = count != 0;
    m_transposeButton->setEnabled(any);
    m_removeButton->setEnabled(any);
    if (m_saveAction)
        m_saveAction->setEnabled(any);
    m_soundButton->setEnabled(any);
}

// --- Favourites ----------------------------------------------------------------

void Transposer::updateFavoritesMenu()
{
    m_favorites = FavoriteProgressions::load();
    // Deletes the menu's old entries, the one m_saveAction points to included, so that pointer is
    // set anew right below.
    m_favoritesMenu->clear();
    m_favoritesMenu->addAction(QIcon(QStringLiteral(":/new.png")), tr("&New"), this, &Transposer::slotNewFavorite);
    m_saveAction = m_favoritesMenu->addAction(QIcon(QStringLiteral(":/save.png")), tr("&Save..."), this,
                                              &Transposer::slotSaveFavorite);
    // A new action starts out enabled, and no count signal comes with a rebuild, so the state is
    // set here.
    m_saveAction->setEnabled(m_tabBar->count() > 0);
    m_favoritesMenu->addAction(QIcon(QStringLiteral(":/delete.png")), tr("&Delete..."), this,
                               &Transposer::slotDeleteFavorite);

    m_deleteDialog->clearNames();
    for (auto it = m_favorites.cbegin(); it != m_favorites.cend(); ++it)
        m_deleteDialog->addName(it.key());

    m_favoritesMenu->addSeparator();
    for (auto it = m_favorites.cbegin(); it != m_favorites.cend(); ++it) {
        QAction* entry = m_favoritesMenu->addAction(menuText(it.key()), this, &Transposer::slotLoadFavorite);
        // The entry's text has its "&" doubled and would not match the map, so the plain name
        // travels as data for slotLoadFavorite().
        entry->setData(it.key());
    }
}

// The save and delete slots run from an entry of this very menu. Rebuilding at once would delete
// that entry while its signal is still being delivered; the queued call waits for the event loop
// and is dropped if this widget is gone by then.
void Transposer::scheduleFavoritesMenuUpdate()
{
    QMetaObject::invokeMethod(
        this, [this] { updateFavoritesMenu(); }, Qt::QueuedConnection);
}

// Always removes the first tab, as the rest move down: three tabs give the counts 2, 1 and 0, and
// the last one disables the buttons. Stored favourites are not touched.
void Transposer::slotNewFavorite()
{
    for (int c = m_tabBar->count(); c > 0; --c)
        m_tabBar->removeTab(0);
}

void Transposer::slotSaveFavorite()
{
    bool accepted = false;
    const QString name = QZWidgets::InputDialog::getText(this, tr("Save Favorite"), tr("Favorite's Name:"),
                                                         QLineEdit::Normal, QString(), &accepted);
    if (!accepted)
        return;
    switch (FavoriteProgressions::checkName(name)) {
    case FavoriteProgressions::NameEmpty:
        QZWidgets::ZMessageBox::warning(this, tr("Warning"), tr("Can not create the favorite without name"),
                                        QMessageBox::Ok);
        return;
    case FavoriteProgressions::NameHoldsColon:
        QZWidgets::ZMessageBox::warning(this, tr("Warning"), tr("The favorite's name can not hold \":\"."),
                                        QMessageBox::Ok);
        return;
    case FavoriteProgressions::NameAccepted: break;
    }

    // Another page may have stored favourites since the menu was built.
    FavoriteProgressions::Map stored = FavoriteProgressions::load();
    if (stored.contains(name)) {
        const int answer = QZWidgets::ZMessageBox::warning(
            this, tr("Warning"), tr("The favorite \"%1\" exists already. Replace it?").arg(name),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // insert() overwrites the chords under an existing name, which is why the question comes
    // first.
    stored.insert(name, chords());
    FavoriteProgressions::save(stored);
    // Brings the member up to date at once, since the menu follows only later.
    m_favorites = stored;
    scheduleFavoritesMenuUpdate();
}

void Transposer::slotLoadFavorite()
{
    const auto* entry = qobject_cast<QAction*>(sender());
    if (!entry)
        return;
    const QString name = entry->data().toString();
    // The menu can briefly lag behind the map after a deletion, so an entry may name a favourite
    // that no longer exists.
    if (!m_favorites.contains(name))
        return;
    const QStringList texts = m_favorites.value(name);
    setChords(texts);
}

void Transposer::slotDeleteFavorite()
{
    if (m_deleteDialog->exec() != QDialog::Accepted)
        return;
    // The dialog is only hidden after exec(), so its current row can still be read.
    const QString name = m_deleteDialog->currentName();
    if (name.isEmpty())
        return;
    const QString question = tr("Remove the favorite:\n \"") + name + tr("\"?");
    if (QZWidgets::ZMessageBox::warning(this, tr("Warning"), question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // save() gets the whole map, so writing back m_favorites could lose favourites stored
    // elsewhere since the last load. Removing a name that is already gone changes nothing.
    FavoriteProgressions::Map stored = FavoriteProgressions::load();
    stored.remove(name);
    FavoriteProgressions::save(stored);
    m_favorites = stored;
    scheduleFavoritesMenuUpdate();
}

} // namespace QZMusic
