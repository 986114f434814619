/*
 * Builds real widgets of the bass note finder off screen, brings them into a fixed state, and
 * grabs them as images together with the rectangles of their interesting parts. A shot is made on
 * first request and kept in a static, and a null image means it is not made yet. The order is the
 * same throughout: apply the look, build and settle the widget, drive it, grab it, then measure.
 * Measuring needs the scale that grabbing returns and widgets that are still alive, so the places
 * are stored as plain rectangles in image pixels. The training window and its report come from a
 * single run.
 */
#include "ProgramShots.h"

#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/notefinder/BassClefora.h"
#include "QZMusic/notefinder/CleforaSettingsDialog.h"
#include "QZMusic/range/FretboardRangeWidget.h"
#include "QZMusic/staff/DecoratedNotesWidget.h"
#include "QZMusic/staff/NotesWidget.h"
#include "QZMusic/trainer/NotesLernBar.h"
#include "QZMusic/trainer/NotesLernReportDialog.h"
#include "QZMusic/trainer/NotesLernStatistic.h"
#include "QZMusic/trainer/NotesTrainerWidget.h"
#include "widgets/helpers/Label.h"

#include "StyleSheet.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <memory>

using QZMusic::BassClefora;

namespace Artgen {

namespace {

// The program's look, applied once before the first widget is built.
void prepareLook()
{
    // Both Window and the dialog shots call this first, so the shots can be requested in any
    // order. It needs an existing QApplication.
    static bool prepared = false;
    if (prepared)
        return;
    // The size is given in pixels, so text, and the layouts that follow from it, do not grow with
    // the screen's resolution in dots per inch.
    prepared = true;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    QApplication::setFont(font);
    qApp->setStyleSheet(styleSheetText());
}

// Shows a top-level widget off screen and lets it lay itself out. A window
// is not held to the size of the generator's small virtual screen: it gets
// the size it asks for, as on a real desktop.
void settle(QWidget* widget)
{
    // This has to be set before show(), which then goes through layout and painting without a
    // window appearing.
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    // Polishing applies the style sheet, whose paddings and fonts count in the size hint asked for
    // below.
    widget->ensurePolished();
    // Qt sets WA_Resized once a widget has been given a size by resize(). The 800 x 600 main
    // window therefore keeps its size, and a dialog without one gets its hint, but not less than
    // its minimum hint.
    if (!widget->testAttribute(Qt::WA_Resized))
        widget->resize(widget->sizeHint().expandedTo(widget->minimumSizeHint()));
    widget->show();
    // Handling one round of layout events can post further ones for nested widgets, hence several
    // passes.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Grabs `widget` into `image`; returns the image's pixels per widget pixel.
qreal grab(QWidget* widget, QImage& image)
{
    // On a screen with a device pixel ratio above 1 the image is larger than the widget: 1600
    // pixels for a width of 800 gives 2. The placeOf() functions need this factor to turn widget
    // coordinates into image pixels.
    image = widget->grab().toImage();
    return qreal(image.width()) / widget->width();
}

// A child's rectangle in a grab of `top`.
QRectF placeOf(const QWidget* child, const QWidget* top, qreal scale)
{
    // `top` has to be an ancestor of `child`, as mapTo() demands, and the widget that was grabbed.
    // A child at (10, 20) of size 30 x 40 at scale 2 gives (20, 40) and 60 x 80.
    const QPoint origin = child->mapTo(top, QPoint(0, 0));
    return QRectF(origin.x() * scale, origin.y() * scale, child->width() * scale, child->height() * scale);
}

// The same for a part of a child that is no widget itself, such as a note head or a marker; `rect`
// is in the child's own coordinates.
QRectF placeOf(const QRect& rect, const QWidget* child, const QWidget* top, qreal scale)
{
    const QPoint origin = child->mapTo(top, rect.topLeft());
    return QRectF(origin.x() * scale, origin.y() * scale, rect.width() * scale, rect.height() * scale);
}

// Sends a real press and release to the widget's centre, so the button reacts as it does to a
// mouse. Both are needed, because a button reports its click on release. sendEvent() delivers at
// once; the events this posts are handled at the end.
void click(QWidget* widget)
{
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre.toPoint()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre.toPoint()), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    QApplication::processEvents();
}

// The menu bar as the program's page shows it: More at the left, the
// page's settings button before Intro, Share, Join Us and the app menu at
// the right. Its buttons carry the bar's object names, so the style sheet
// dresses them as it dresses the bar of the program.
QFrame* menuBar(QPushButton** settingsButton)
{
    // The bar has no parent yet; the layout it is added to in Window takes it over. The buttons
    // pass to the bar in the same way.
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("MenuBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    // Buttons start at 60 x 32; the settings button is narrowed to a square afterwards.
    auto button = [](const char* name) {
        auto* pushButton = new QPushButton;
        pushButton->setObjectName(QString::fromLatin1(name));
        pushButton->setFlat(true);
        pushButton->setFixedSize(60, 32);
        return pushButton;
    };
    QPushButton* more = button("MoreButton");
    // The menu is empty: having one turns this into a menu button, which the style can draw with
    // its arrow. The button is the menu's parent and deletes it.
    more->setMenu(new QMenu(more));
    layout->addWidget(more);
    layout->addStretch(1);
    layout->addStretch(1);
    *settingsButton = button("SettingsButton");
    (*settingsButton)->setFixedSize(32, 32);
    layout->addWidget(*settingsButton);
    for (const char* name : {"IntroButton", "ShareButton", "JoinButton"})
        layout->addWidget(button(name));
    QPushButton* appButton = button("AppButton");
    appButton->setMenu(new QMenu(appButton));
    layout->addWidget(appButton);
    return bar;
}

// The main window: the menu bar over the bass note finder, 800 x 600.
struct Window
{
    // The frame owns the whole widget tree. The two plain pointers below lead into that tree and
    // end with it, so nothing taken from a Window may be used after it is gone.
    std::unique_ptr<QWidget> frame;
    BassClefora* finder = nullptr;
    QPushButton* settingsButton = nullptr;

    Window()
    {
        // This is why the frame is a pointer: a QWidget member would be constructed before the
        // body runs, and so before the look is applied.
        prepareLook();
        frame = std::make_unique<QWidget>();
        // With object bounding coordinates (0, 0) is the top left corner and (1, 1) the bottom
        // right, so the background goes from dark at the bottom right to lighter grey at the top
        // left, whatever the size.
        QLinearGradient background(QPointF(1, 1), QPointF(0, 0));
        background.setCoordinateMode(QGradient::ObjectBoundingMode);
        background.setColorAt(0, QColor(10, 10, 10));
        background.setColorAt(1, QColor(80, 80, 80));
        QPalette dark = frame->palette();
        dark.setBrush(QPalette::Window, background);
        frame->setPalette(dark);
        frame->setAutoFillBackground(true);
        finder = new BassClefora;
        auto* layout = new QVBoxLayout(frame.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(menuBar(&settingsButton));
        // The stretch of 1 gives the finder the height that the menu bar leaves.
        layout->addWidget(finder, 1);
        // The size must be set before settle(), which would otherwise choose the size hint.
        frame->resize(800, 600);
        settle(frame.get());
    }

    QZMusic::BassBoard* board() const { return finder->fretboard(); }
    QZMusic::DecoratedNotesWidget* panel() const { return finder->staffPanel(); }

    // A note picked on the fretboard, as a click picks it (without its sound).
    void pickNote(const QString& note, int string)
    {
        // Board and staff are told separately, so both have to get the same note and string to
        // agree in the picture.
        board()->slotSetNote(note, string);
        panel()->slotShowNote(note, string);
        QApplication::processEvents();
    }
};

// Finds the trainer's answer button by the first line of its text, since further lines may follow
// the note's name. Returns null when no button carries that name, which the caller has to check.
QPushButton* answerKey(QZMusic::NotesTrainerWidget* trainer, const QString& statisticsKey)
{
    for (QPushButton* key : trainer->findChildren<QPushButton*>()) {
        if (key->objectName().startsWith(QLatin1String("Key")) && key->text().section('\n', 0, 0) == statisticsKey)
            return key;
    }
    return nullptr;
}

// The answer key that names a board note ("Fd1" -> "F#").
QString keyOfImageKey(const QString& imageKey)
{
    // The search for 'd' is case-sensitive, so the note D is not taken for a sharp: "D1" gives "D"
    // and "Dd2" gives "D#".
    QString key = imageKey.left(1);
    if (imageKey.contains('d'))
        key += '#';
    return key;
}

// The note head the staff paints: centred, on its step's line or space.
QRect noteHead(const QZMusic::NotesWidget* staff)
{
    // Going from the position to a step and back to a height snaps the head to the exact line or
    // space. With a spacing of 12, k is 10: the rectangle starts 10 left of the staff's middle and
    // is 22 wide and 12 high, then grows outward to whole pixels.
    const qreal spacing = staff->lineSpacing();
    const qreal k = spacing / 1.2;
    const qreal y = staff->stepY(staff->stepAt(staff->notePosition().y()));
    return QRectF(staff->width() / 2.0 - k, y - spacing / 2, 2.2 * k, spacing).toAlignedRect();
}

QRectF united(const QList<QWidget*>& widgets, const QWidget* top, qreal scale)
{
    // A null rectangle adds nothing to a union, so the first widget sets the start, and an empty
    // list gives a null rectangle.
    QRectF all;
    for (const QWidget* widget : widgets)
        all = all.united(placeOf(widget, top, scale));
    return all;
}

} // namespace

// Grabs the whole window with one note picked, and measures the buttons, the staff and the places
// of that note on the neck.
const ProgramShots::Shot& ProgramShots::findNote()
{
    static Shot shot;
    if (!shot.image.isNull())
        return shot;
    // The window lives until this function returns, while the image and the rectangles stay in the
    // static shot.
    Window window;
    window.pickNote(QStringLiteral("G2"), 0);
    const qreal scale = grab(window.frame.get(), shot.image);
    QZMusic::BassBoard* board = window.board();
    shot.places["findNote"] = placeOf(board->findNoteButton(), window.frame.get(), scale);
    shot.places["training"] = placeOf(board->trainingButton(), window.frame.get(), scale);
    shot.places["board"] = placeOf(board, window.frame.get(), scale);
    // The places of the note on the neck, as a click would find them.
    QList<QRectF> lit;
    for (const QVector<QPoint>& points : board->stringPoints()) {
        for (const QPoint& point : points) {
            // The board's points are converted to widget coordinates first, because the hit test
            // expects those. A match is stored as a 20 x 20 square around the point.
            const QPoint at = board->toWidget(point);
            if (board->noteAt(at.x(), at.y()) == QLatin1String("G2"))
                lit << placeOf(QRect(at.x() - 10, at.y() - 10, 20, 20), board, window.frame.get(), scale);
        }
    }
    // The one nearest the middle of the neck stands for them all.
    const qreal middle = shot.image.width() * 0.45;
    // The first place is taken because value() gives a null rectangle for a missing entry; later
    // ones win only when strictly nearer. With an image 800 wide the middle is 360, so a place
    // centred at 300 beats one at 450.
    for (const QRectF& place : qAsConst(lit)) {
        const QRectF best = shot.places.value("boardNote");
        if (best.isNull() || qAbs(place.center().x() - middle) < qAbs(best.center().x() - middle))
            shot.places["boardNote"] = place;
    }
    QZMusic::NotesWidget* staff = window.panel()->notesWidget();
    shot.places["staff"] = placeOf(staff, window.frame.get(), scale);
    shot.places["staffNote"] = placeOf(noteHead(staff), staff, window.frame.get(), scale);
    shot.places["settings"] = placeOf(window.settingsButton, window.frame.get(), scale);
    return shot;
}

// Grabs the staff panel alone, so the places are measured from the panel's corner and not from the
// window's.
const ProgramShots::Shot& ProgramShots::staff()
{
    static Shot shot;
    if (!shot.image.isNull())
        return shot;
    Window window;
    window.pickNote(QStringLiteral("F2"), 1);
    QZMusic::DecoratedNotesWidget* panel = window.panel();
    const qreal scale = grab(panel, shot.image);
    QZMusic::NotesWidget* staff = panel->notesWidget();
    shot.places["staffNote"] = placeOf(noteHead(staff), staff, panel, scale);
    shot.places["flat"] = placeOf(staff->flatButton(), panel, scale);
    shot.places["sharp"] = placeOf(staff->sharpButton(), panel, scale);
    shot.places["natural"] = placeOf(staff->naturalButton(), panel, scale);
    for (QLabel* label : staff->findChildren<QLabel*>()) {
        if (label->objectName() == QLatin1String("NoteLabel"))
            shot.places["noteName"] = placeOf(label, panel, scale);
    }
    return shot;
}

// Keeps two separate shots, one for each clef, so asking for one never replaces the other.
const ProgramShots::Shot& ProgramShots::clef(bool octaveDown)
{
    static Shot shots[2];
    Shot& shot = shots[octaveDown ? 1 : 0];
    if (!shot.image.isNull())
        return shot;
    Window window;
    if (octaveDown)
        window.finder->showOctaveDownClef();
    else
        window.finder->showPlainClef();
    // Just the panel is told this time, since the board is not in the picture.
    window.panel()->slotShowNote(QStringLiteral("E1"), 0);
    QApplication::processEvents();
    QZMusic::DecoratedNotesWidget* panel = window.panel();
    const qreal scale = grab(panel, shot.image);
    QZMusic::NotesWidget* staff = panel->notesWidget();
    shot.places["staffNote"] = placeOf(noteHead(staff), staff, panel, scale);
    // The clef (with its 8) is the ink at the left of the staff, below the
    // sign buttons.
    const QRectF band = placeOf(QRect(staff->width() / 20, staff->flatButton()->geometry().bottom() + 8,
                                      staff->width() / 4, staff->height()),
                                staff, panel, scale)
                            .intersected(QRectF(shot.image.rect()));
    // Both rows stay at -1 until a dark pixel turns up.
    int top = -1, bottom = -1;
    for (int y = int(band.top()); y < int(band.bottom()); ++y) {
        for (int x = int(band.left()); x < int(band.right()); ++x) {
            // One dark pixel is enough to count a row, so the scan moves on to the next. `top`
            // keeps the first such row and `bottom` ends as the last.
            if (qGray(shot.image.pixel(x, y)) < 90) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    // Just the height is measured: ink from row 40 to row 120 gives a top of 40 and a height of
    // 80. The left edge and the width are those of the searched band.
    shot.places["clef"] = QRectF(band.left(), top, band.width(), bottom - top);
    return shot;
}

// Grabs the whole settings dialog, then cuts out the two clef buttons with a narrow margin.
const ProgramShots::Shot& ProgramShots::clefButtons()
{
    static Shot shot;
    if (!shot.image.isNull())
        return shot;
    prepareLook();
    QZMusic::CleforaSettingsDialog dialog(QStringLiteral("bass"));
    settle(&dialog);
    QWidget* octaveDown = dialog.octaveDownClefButton();
    QWidget* plain = dialog.plainClefButton();
    // Still in dialog coordinates. The margin of 2 is added at the top, right and bottom; the left
    // edge stays at the buttons.
    const QRect both = QRect(octaveDown->mapTo(&dialog, QPoint(0, 0)), octaveDown->size())
                           .united(QRect(plain->mapTo(&dialog, QPoint(0, 0)), plain->size()))
                           .adjusted(0, -2, 2, 2);
    QImage whole;
    const qreal scale = grab(&dialog, whole);
    // The cut is scaled to image pixels, since copy() works on the grabbed image.
    const QRect area(both.topLeft() * scale, both.size() * scale);
    shot.image = whole.copy(area);
    // Places count from the corner of the cut, so its offset is taken off: a button at (42, 62) in
    // a cut starting at (40, 60) is at (2, 2).
    shot.places["octaveDown"] = placeOf(octaveDown, &dialog, scale).translated(-area.topLeft());
    shot.places["plain"] = placeOf(plain, &dialog, scale).translated(-area.topLeft());
    return shot;
}

namespace {

// A training run and its report, made together.
struct TrainingShots
{
    // Kept as a pair because the report shows the results of the very run seen in the window.
    ProgramShots::Shot window;
    ProgramShots::Shot report;
};

// Starts a training by clicking its buttons, answers a fixed list of positions, grabs the window,
// then opens a report on the results while the trainer still exists.
void makeTrainingShots(TrainingShots& shots)
{
    ProgramShots::Shot& shot = shots.window;
    Window window;
    QZMusic::BassBoard* board = window.board();
    click(board->trainingButton());
    QZMusic::NotesTrainerWidget* trainer = window.panel()->trainerWidget();
    QPushButton* start = nullptr;
    for (QPushButton* button : trainer->findChildren<QPushButton*>()) {
        if (button->objectName() == QLatin1String("RoundButton"))
            start = button;
    }
    click(start);

    // A short run with a few mistakes, on fixed positions (string, fret).
    struct Answer
    {
        int string;
        int position;
        bool right;
    };
    // Nineteen answers, three of them wrong. Fixed positions make the counts and the report's rows
    // come out the same each time. A position may come twice, as (3, 7) does, first missed and
    // then answered.
    const Answer run[]
        = {{0, 3, true},  {1, 5, true}, {2, 2, true}, {3, 7, false}, {3, 7, true},  {0, 8, true}, {1, 1, true},
           {2, 9, false}, {2, 4, true}, {3, 2, true}, {0, 5, true},  {1, 10, true}, {2, 7, true}, {3, 5, false},
           {1, 3, true},  {0, 1, true}, {3, 9, true}, {2, 0, true},  {1, 6, true}};
    // Used in turn, one for each mistake, starting over after the last. An entry must not name the
    // right note of the position it is used for, or the mistake would not be one.
    const QStringList wrongKeys = {"C", "D", "G#"};
    int mistakes = 0;
    for (const Answer& answer : run) {
        board->showTrainingPosition(answer.string, answer.position);
        // The board is asked for the note, so the table above needs no names and cannot disagree
        // with the board.
        const QString right = keyOfImageKey(board->currentNoteKey());
        QString key = right;
        if (!answer.right)
            key = wrongKeys.at(mistakes++ % wrongKeys.size());
        // An answer whose key has no button is skipped, and the run goes on with the next
        // position.
        if (QPushButton* button = answerKey(trainer, key))
            click(button);
    }
    // Leaves one question open, so the picture shows a training in progress with a marker on the
    // neck.
    board->showTrainingPosition(2, 5);
    // The clock as it stands after a while.
    for (QLabel* label : trainer->findChildren<QLabel*>()) {
        // The run takes mere moments, so the clock is found by its zero hours and minutes. Just
        // the digits are replaced; other text in the label stays. The clock's place is later
        // looked up by the new time, so the two must match.
        if (label->text().contains(QLatin1String("00:00:")))
            label->setText(QString(label->text()).replace(QRegExp("\\d\\d:\\d\\d:\\d\\d"), "00:01:47"));
    }
    QApplication::processEvents();

    QWidget* top = window.frame.get();
    const qreal scale = grab(top, shot.image);
    shot.places["training"] = placeOf(board->trainingButton(), top, scale);
    shot.places["start"] = placeOf(start, top, scale);
    const QPoint marker = board->toWidget(board->marker());
    shot.places["marker"] = placeOf(QRect(marker.x() - 10, marker.y() - 10, 20, 20), board, top, scale);
    QList<QWidget*> keys;
    for (QPushButton* button : trainer->findChildren<QPushButton*>()) {
        if (button->objectName().startsWith(QLatin1String("Key")))
            keys << button;
    }
    shot.places["keys"] = united(keys, top, scale);
    for (QLabel* label : trainer->findChildren<QLabel*>()) {
        if (label->text().contains(QLatin1String("00:01:47")))
            shot.places["clock"] = placeOf(label, top, scale);
    }
    auto* statistic = trainer->findChild<QZMusic::NotesLernStatistic*>();
    QList<QWidget*> counts;
    for (QLabel* label : statistic->findChildren<QLabel*>()) {
        if (label->objectName() == QLatin1String("WrongRightLabels"))
            counts << label;
    }
    shot.places["counts"] = united(counts, top, scale);
    // The places rely on the order of the labels, the right count first, and are stored only when
    // there are exactly two.
    if (counts.size() == 2) {
        shot.places["correct"] = placeOf(counts.at(0), top, scale);
        shot.places["incorrect"] = placeOf(counts.at(1), top, scale);
    }
    if (auto* reportButton = statistic->findChild<QPushButton*>(QStringLiteral("ReportButton")))
        shot.places["report"] = placeOf(reportButton, top, scale);

    // The report of this run, as "Full Report" shows it.
    QZMusic::NotesLernReportDialog report(statistic->results());
    settle(&report);
    const qreal reportScale = grab(&report, shots.report.image);
    // Each row: the key, its bar, the right and the wrong count.
    QList<QLabel*> labels;
    for (QLabel* label : report.findChildren<QLabel*>()) {
        if (label->objectName() == QLatin1String("ReportLabel"))
            labels << label;
    }
    const QList<QZMusic::NotesLernBar*> bars = report.findChildren<QZMusic::NotesLernBar*>();
    // The labels come in threes: key, right count, wrong count. A row is taken only when its third
    // label and its bar exist: with 7 labels, rows 0 and 1 are used and the single label left over
    // is not.
    for (int row = 0; row * 3 + 2 < labels.size() && row < bars.size(); ++row) {
        const QString key = labels.at(row * 3)->text();
        // The union of the key, the bar and the last count covers the right count between them as
        // well. The key's text becomes part of the name under which the place is stored.
        shots.report.places["row." + key]
            = united({labels.at(row * 3), bars.at(row), labels.at(row * 3 + 2)}, &report, reportScale);
        shots.report.places["counts." + key]
            = united({labels.at(row * 3 + 1), labels.at(row * 3 + 2)}, &report, reportScale);
    }
}

// Whichever of training() and report() is asked first makes both shots; the window's image alone
// tells whether that has happened.
TrainingShots& trainingShots()
{
    static TrainingShots shots;
    if (shots.window.image.isNull())
        makeTrainingShots(shots);
    return shots;
}

} // namespace

const ProgramShots::Shot& ProgramShots::training()
{
    return trainingShots().window;
}

const ProgramShots::Shot& ProgramShots::report()
{
    return trainingShots().report;
}

// Grabs the whole dialog, with the volume either as it opens or pulled down to zero, and keeps one
// shot for each.
const ProgramShots::Shot& ProgramShots::settings(bool silent)
{
    static Shot shots[2];
    Shot& shot = shots[silent ? 1 : 0];
    if (!shot.image.isNull())
        return shot;
    prepareLook();
    QZMusic::CleforaSettingsDialog dialog(QStringLiteral("bass"));
    dialog.setWindowTitle(QStringLiteral("BassClefora Settings"));
    settle(&dialog);
    if (silent) {
        QSlider* slider = dialog.volumeControl();
        // Pressing, moving and releasing the slider sends the signals of a drag by hand, which
        // setting a value alone would not. The events that follow are handled before the grab, so
        // the picture shows their effect.
        slider->setSliderDown(true);
        slider->setSliderPosition(0);
        slider->setSliderDown(false);
        QApplication::processEvents();
    }
    const qreal scale = grab(&dialog, shot.image);
    shot.places["volume"] = placeOf(dialog.volumeControl(), &dialog, scale);
    shot.places["volumePicture"] = placeOf(dialog.volumePicture(), &dialog, scale);
    // One rectangle around both clef buttons; clefButtons() has them one by one.
    shot.places["clef"] = united({dialog.octaveDownClefButton(), dialog.plainClefButton()}, &dialog, scale);
    shot.places["range"] = placeOf(dialog.fretRangePicker(), &dialog, scale);
    shot.places["noSound"] = placeOf(dialog.noSoundButton(), &dialog, scale);
    shot.places["close"] = placeOf(dialog.closeDialogButton(), &dialog, scale);
    return shot;
}

} // namespace Artgen
