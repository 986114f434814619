#pragma once

#include "QZMusicCore/chordbook/FavoriteProgressions.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <QTabBar>

#include <memory>

class QListWidget;
class QMenu;
class QPushButton;

namespace QZMusic {

class ChordsButtonsPanel;

// The progression's tab bar: one tab per chord text. Reports a release on a
// tab (also the one that ends moving it) and every change of its count.
// Empty, it keeps the height of a row of tabs, so the first chord added
// moves nothing around it.
class ChordsTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit ChordsTabBar(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tabClicked();
    void countChanged(int count);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void changeEvent(QEvent* event) override;

private:
    // The height of a bar holding one chord, styled as this one.
    int rowHeight() const;

    mutable int m_rowHeight = -1;
};

// Asks which favourite to delete: the names, greatest first.
class FavoritesDeleteDlg : public QDialog
{
    Q_OBJECT
public:
    explicit FavoritesDeleteDlg(QWidget* parent = nullptr);

    // The current row's name; empty when there is none.
    QString currentName() const;
    // As the new first row.
    void addName(const QString& name);
    void clearNames();
    QListWidget* nameList() const { return names; }
    QPushButton* deleteButton() const { return deleteDialogButton; }
    QPushButton* cancelButton() const { return cancelDialogButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* names = nullptr;
    QPushButton* cancelDialogButton = nullptr;
    QPushButton* deleteDialogButton = nullptr;
};

// The progression bar at the bottom of a chord book page: a row of chord
// tabs that are added from the panel, removed, moved, played by a click,
// transposed by 1 to 11 semitones and kept as named favourites.
class Transposer : public QFrame
{
    Q_OBJECT
public:
    explicit Transposer(QWidget* parent = nullptr);
    ~Transposer() override;

    void setButtonsPanel(ChordsButtonsPanel* panel);

    // -1 for an empty bar.
    int currentChordIndex() const;
    void setCurrentChordIndex(int index);
    QStringList chords() const;
    // Replaces the tabs by one per text; plays nothing, leaves the panel.
    void setChords(const QStringList& chords);
    // "TransposerSoundOn", default true.
    void loadSoundSetting();

    // Rebuilds the favourites menu from the store. Call it outside the
    // menu's own actions: it deletes them.
    void updateFavoritesMenu();
    // The favourites as the last rebuild read them.
    const FavoriteProgressions::Map& favorites() const { return m_favorites; }

    // Moves every tab's root by the semitones; a tab whose root the note
    // lists lack keeps its text.
    void transpose(int semitones, bool up);

    ChordsTabBar* tabBar() const { return m_tabBar; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* removeButton() const { return m_removeButton; }
    QPushButton* soundButton() const { return m_soundButton; }
    QPushButton* transposeButton() const { return m_transposeButton; }
    QPushButton* favoritesButton() const { return m_favoritesButton; }
    QMenu* transposeMenu() const { return m_transposeMenu; }
    QMenu* favoritesMenu() const { return m_favoritesMenu; }
    QAction* saveAction() const { return m_saveAction; }
    FavoritesDeleteDlg* deleteDialog() const { return m_deleteDialog.get(); }

signals:
    void play();

private slots:
    void slotSoundClicked();
    void slotTransposeD();
    void slotTransposeB();
    void slotNewFavorite();
    void slotSaveFavorite();
    void slotLoadFavorite();
    void slotDeleteFavorite();
    void slotTabClicked();
    void slotAddChord();
    void slotRemoveChord();
    void slotChordsCountChanged(int count);

private:
    // The rebuild after the triggering action's slot has returned.
    void scheduleFavoritesMenuUpdate();
    void setSoundText();

    ChordsTabBar* m_tabBar = nullptr;
    ChordsButtonsPanel* m_panel = nullptr;
    QPushButton* m_transposeButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_soundButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_favoritesButton = nullptr;
    QMenu* m_transposeMenu = nullptr;
    QMenu* m_favoritesMenu = nullptr;
    FavoriteProgressions::Map m_favorites;
    QPointer<QAction> m_saveAction;
    std::unique_ptr<FavoritesDeleteDlg> m_deleteDialog;
};

} // namespace QZMusic
