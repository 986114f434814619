#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>
#include <QVector>

class QButtonGroup;
class QPushButton;

namespace QZMusic {

// The chord chooser at the top of a chord book page: 21 root buttons (the
// naturals, the flats, the sharps) and 11 chord type buttons, one of each
// always checked. Every choice is emitted as its chord book index and chord
// name (ChordBookIndex). Sizes and looks come from the style sheet.
class ChordsButtonsPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ChordsButtonsPanel(QWidget* parent = nullptr);

    // ChordBookIndex::chordIndex: 131 for a text that names no chord.
    static int chordIndex(const QString& name);
    // Checks the buttons of the chord and emits chordChanged once. A text
    // that names no chord changes nothing and emits nothing.
    void setChord(const QString& name);

    QString currentRoot() const;
    QString currentType() const;
    QString currentChordName() const;

    // Flat, "PanelButton", checkable.
    static void setupButton(QPushButton* button);

    // Each hides one chord type button; it stays in its group and cell.
    void hideMajorButton();
    void hideMinorButton();
    void hideAugButton();
    void hideDimButton();
    void hide6Button();
    void hideM6Button();
    void hide7Button();
    void hideM7Button();
    void hideMaj7Button();
    void hide9Button();
    void hideSus4Button();

    // The buttons by their texts (null for an unknown text).
    QPushButton* rootButton(const QString& text) const;
    QPushButton* typeButton(const QString& text) const;

signals:
    void chordChanged(int index, const QString& name);

private slots:
    void slotButtonClicked();

private:
    void hideTypeButton(const char* text);

    QVector<QPushButton*> rootButtons;
    QVector<QPushButton*> typeButtons;
    QButtonGroup* rootGroup = nullptr;
    QButtonGroup* typeGroup = nullptr;
    QStringList rootTexts;
};

} // namespace QZMusic
