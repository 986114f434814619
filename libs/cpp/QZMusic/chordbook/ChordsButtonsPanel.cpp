/*
 * Builds two grids of checkable buttons, one for chord roots and one for chord types, and turns
 * the pair of checked buttons into a chord name. The button texts are the data: a name is the
 * root's text followed by the type's, and lookups compare texts, so a changed text changes the
 * names sent out. A click and setChord() both end in chordChanged. The constructor must check one
 * button per group before the current chord is read, as the getters use the checked button without
 * a null test.
 */
#include "QZMusic/chordbook/ChordsButtonsPanel.h"

#include "QZContext/ShellServices.h"
#include "QZMusicCore/chordbook/ChordBookIndex.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace QZMusic {

namespace {

// The chord type buttons in their field order; "m7" comes before "maj7".
const char* const TypeButtonOrder[ChordBookIndex::TypeCount]
    = {"", "m", "aug", "dim", "6", "m6", "7", "m7", "maj7", "9", "sus4"};

// The major button's text is empty, like a major chord's type text, and the
// panel reads chord types back from the texts. It shows this face instead.
const char* const MajorFace = "maj";

// Draws a face that differs from text(). The major button needs it: typeButton("") and
// currentType() must go on seeing an empty text while the user sees a word.
class FacedButton : public QPushButton
{
public:
    explicit FacedButton(const QString& face)
        : face(face)
    {
        // With an empty text, a screen reader would have no name to announce.
        setAccessibleName(face);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Only the style option's copy of the text is replaced, so the button's state is still
        // drawn as for a normal push button.
        option.text = face;
        painter.drawControl(QStyle::CE_PushButton, option);
    }

private:
    const QString face;
};

bool panelOnSmallScreen()
{
    return QZContext::ShellServices::current().isSmallScreen();
}

} // namespace

ChordsButtonsPanel::ChordsButtonsPanel(QWidget* parent)
    : QFrame(parent)
{
    // rootButtons is filled in this order, so one index serves both lists; rootButton() relies on
    // that.
    rootTexts = ChordBookIndex::rootTexts();
    setObjectName(QStringLiteral("ChordsButtonsPanel"));

    for (const QString& text : qAsConst(rootTexts))
        rootButtons.append(new QPushButton(text));
    // The first entry is the empty major text, which setChord() and the initial check reach
    // through typeButtons.first().
    for (const char* text : TypeButtonOrder)
        typeButtons.append(*text ? new QPushButton(QLatin1String(text)) : new FacedButton(QLatin1String(MajorFace)));
    for (QPushButton* button : qAsConst(rootButtons))
        setupButton(button);
    for (QPushButton* button : qAsConst(typeButtons))
        setupButton(button);

    rootGroup = new QButtonGroup(this);
    rootGroup->setExclusive(true);
    for (QPushButton* button : qAsConst(rootButtons))
        rootGroup->addButton(button);
    // A click cannot uncheck the checked button of an exclusive group, so once one is checked
    // here, checkedButton() has something to return.
    rootButtons.first()->setChecked(true);
    connect(rootGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ChordsButtonsPanel::slotButtonClicked);

    typeGroup = new QButtonGroup(this);
    typeGroup->setExclusive(true);
    for (QPushButton* button : qAsConst(typeButtons))
        typeGroup->addButton(button);
    typeButtons.first()->setChecked(true);
    connect(typeGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ChordsButtonsPanel::slotButtonClicked);

    const int margin = panelOnSmallScreen() ? 1 : 3;
    auto* options = new QFrame;
    options->setObjectName(QStringLiteral("ChordOptionsFrame"));
    auto* optionsGrid = new QGridLayout(options);
    optionsGrid->setContentsMargins(margin, margin, margin, margin);
    optionsGrid->setSpacing(3);
    // Null leaves a cell free, while the empty string places the major button; the loop therefore
    // tests the pointer, not the text.
    const char* const grid[2][6] = {{"", "m", "m6", "m7", "maj7", "aug"}, {nullptr, "6", "7", "9", "dim", "sus4"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 6; ++column) {
            if (grid[row][column])
                optionsGrid->addWidget(typeButton(QLatin1String(grid[row][column])), row, column);
        }
    }

    auto* roots = new QFrame;
    roots->setObjectName(QStringLiteral("ChordButtonsFrame"));
    auto* rootsGrid = new QGridLayout(roots);
    rootsGrid->setSpacing(3);
    rootsGrid->setContentsMargins(margin, margin, margin, margin);
    // Seven to a row: button 8 goes to row 1, column 1. Adding a button also gives it the parent
    // it was created without.
    for (int i = 0; i < rootButtons.size(); ++i)
        rootsGrid->addWidget(rootButtons.at(i), i / 7, i % 7);

    auto* layout = new QVBoxLayout(this);
    if (panelOnSmallScreen()) {
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(3);
    }
    layout->addWidget(roots);
    layout->addWidget(options);
}

int ChordsButtonsPanel::chordIndex(const QString& name)
{
    return ChordBookIndex::chordIndex(name);
}

QPushButton* ChordsButtonsPanel::rootButton(const QString& text) const
{
    const int i = rootTexts.indexOf(text);
    return i < 0 ? nullptr : rootButtons.at(i);
}

QPushButton* ChordsButtonsPanel::typeButton(const QString& text) const
{
    for (QPushButton* button : typeButtons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void ChordsButtonsPanel::setChord(const QString& name)
{
    // An unknown text would otherwise show as the last chord, G b sus4.
    if (!ChordBookIndex::isChordName(name))
        return;
    // Accidentals before the plain letter, so "A b" wins over "A".
    static const char* const rootOrder[] = {"A b", "A #", "A",   "B b", "B #", "B",   "C b", "C #", "C",   "D b", "D #",
                                            "D",   "E b", "E #", "E",   "F b", "F #", "F",   "G b", "G #", "G"};
    for (const char* root : rootOrder) {
        if (name.startsWith(QLatin1String(root))) {
            rootButton(QLatin1String(root))->setChecked(true);
            break;
        }
    }
    // Longer endings before the ones they end with ("m7" before "7").
    static const char* const typeOrder[] = {"m7", "maj7", "7", "dim", "m", "aug", "sus4", "m6", "6", "9"};
    // Stands when no ending matches: "A" and "C #" have none and check the major button, while
    // "Am7" stops at "m7".
    QPushButton* type = typeButtons.first();
    for (const char* text : typeOrder) {
        if (name.endsWith(QLatin1String(text))) {
            type = typeButton(QLatin1String(text));
            break;
        }
    }
    type->setChecked(true);
    // setChecked() sends no buttonClicked, so this is the one signal, sent even if the chord was
    // already selected.
    emit chordChanged(chordIndex(name), name);
}

QString ChordsButtonsPanel::currentRoot() const
{
    return rootGroup->checkedButton()->text();
}

QString ChordsButtonsPanel::currentType() const
{
    return typeGroup->checkedButton()->text();
}

QString ChordsButtonsPanel::currentChordName() const
{
    return currentRoot() + currentType();
}

void ChordsButtonsPanel::setupButton(QPushButton* button)
{
    button->setFlat(true);
    button->setObjectName(QStringLiteral("PanelButton"));
    button->setCheckable(true);
}

void ChordsButtonsPanel::slotButtonClicked()
{
    // 21 roots by 11 types make 231 names for 132 chord indices, so some names share an index and
    // the name has to travel with it.
    const QString name = currentChordName();
    emit chordChanged(chordIndex(name), name);
}

void ChordsButtonsPanel::hideTypeButton(const char* text)
{
    // The text must be one of the eleven, as the result is used without a null test. A hidden
    // button can still be checked by setChord().
    typeButton(QLatin1String(text))->hide();
}

void ChordsButtonsPanel::hideMajorButton()
{
    // The stored empty text, not the drawn face, finds the major button.
    hideTypeButton("");
}
void ChordsButtonsPanel::hideMinorButton()
{
    hideTypeButton("m");
}
void ChordsButtonsPanel::hideAugButton()
{
    hideTypeButton("aug");
}
void ChordsButtonsPanel::hideDimButton()
{
    hideTypeButton("dim");
}
void ChordsButtonsPanel::hide6Button()
{
    hideTypeButton("6");
}
void ChordsButtonsPanel::hideM6Button()
{
    hideTypeButton("m6");
}
void ChordsButtonsPanel::hide7Button()
{
    hideTypeButton("7");
}
void ChordsButtonsPanel::hideM7Button()
{
    hideTypeButton("m7");
}
void ChordsButtonsPanel::hideMaj7Button()
{
    hideTypeButton("maj7");
}
void ChordsButtonsPanel::hide9Button()
{
    hideTypeButton("9");
}
void ChordsButtonsPanel::hideSus4Button()
{
    hideTypeButton("sus4");
}

} // namespace QZMusic
