/*
 * Qt Test cases that drive each picker widget through real clicks, key presses and property calls,
 * then read back its state, its signals and, where looks matter, pixels of a grabbed image. Most
 * cases build a fresh widget on the stack, show it through the shared helper and act on the child
 * widgets it exposes. Signal spies count emissions, so a change reported twice or not at all fails
 * a case. Some cases change state shared by the whole process, namely the application style sheet
 * and the stored settings, so what they leave behind matters to the cases after them.
 */
#include "widgets/helpers/ShellStyleSheet.h"
#include "widgets/pickers/AniSwitch.h"
#include "widgets/pickers/ComboSlider.h"
#include "widgets/pickers/DateWidget.h"
#include "widgets/pickers/DirView.h"
#include "widgets/pickers/RadioBox.h"
#include "widgets/pickers/SearchFilter.h"
#include "widgets/pickers/UltraRadioBox.h"

#include "AppTestMain.h"
#include "FaceLook.h"
#include "MessageLog.h"
#include "ShowAndWait.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDirModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>

using namespace QZWidgets;

namespace {

// Fills the button with the given colour while unchecked and white while checked, so one pixel of
// a grab tells both which button is drawn and its state. The button has no parent; the caller
// hands it to a box or deletes it.
QPushButton* coloured(const QColor& colour)
{
    auto* button = new QPushButton;
    // The UltraRadioBox case expects the box to take on exactly this size, and its pixel positions
    // are chosen within it.
    button->setFixedSize(40, 30);
    button->setStyleSheet(QString("QPushButton { background: %1; border: none; }"
                                  "QPushButton:checked { background: white; }")
                              .arg(colour.name()));
    return button;
}

} // namespace

// Each private slot is run as a test. A slot ending in _data supplies the rows for the slot of the
// same name without the suffix, which then runs once for each row.
class TestPickers : public QObject
{
    Q_OBJECT
private slots:
    void radioBoxKeepsExactlyOneChecked()
    {
        RadioBox box(QBoxLayout::LeftToRight);
        // The green is read from the palette for the Active group, so it can be checked before the
        // box is shown.
        QCOMPARE(box.palette().brush(QPalette::Active, box.backgroundRole()).color(), QColor(Qt::green));
        QList<QPushButton*> buttons;
        for (int i = 0; i < 3; ++i) {
            buttons << new QPushButton(QString::number(i));
            box.addButton(buttons.last());
        }
        // A null button must be accepted quietly; the checks below still find just the three real
        // ones.
        box.addButton(nullptr);
        BcTest::showAndWait(&box);
        // Reads the states afresh in the order of adding, so one comparison shows both the chosen
        // button and that the others are off.
        auto checked = [&] {
            QList<bool> states;
            for (QPushButton* button : buttons)
                states << button->isChecked();
            return states;
        };
        QCOMPARE(checked(), (QList<bool>{false, false, false}));
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QCOMPARE(checked(), (QList<bool>{false, true, false}));
        // A second click on the checked button must leave it checked; an ordinary checkable button
        // would switch itself off here and leave none chosen.
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QCOMPARE(checked(), (QList<bool>{false, true, false}));
        QTest::mouseClick(buttons[2], Qt::LeftButton);
        QCOMPARE(checked(), (QList<bool>{false, false, true}));
    }

    void ultraRadioBoxShowsTheChoiceAndListsTheOthers()
    {
        UltraRadioBox box;
        QPushButton* red = coloured(Qt::red);
        QPushButton* blue = coloured(Qt::blue);
        QPushButton* stray = coloured(Qt::gray);
        box.addButton(red, "Red");
        box.addButton(blue, "Blue");
        // The box takes the size of its buttons as soon as they are added, before it is shown.
        QCOMPARE(box.size(), QSize(40, 30));
        // This is the opacity before any click. The case that follows the stored setting reads it
        // only after a click has opened the popup.
        QVERIFY(qAbs(box.popup()->windowOpacity() - 0.6) <= 1.0 / 255);
        QVERIFY(!box.selectedButton());
        BcTest::showAndWait(&box);
        // Before a choice the last button shows, unchecked; hover changes nothing.
        QImage before = box.grab().toImage();
        QCOMPARE(before.pixel(5, 5), QColor(Qt::blue).rgb());
        // Sent straight to the box, so the hover state does not depend on where the real pointer
        // is. sendEvent does not take ownership, which lets the same object on the stack serve
        // again further down.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&box, &enter);
        QCOMPARE(box.grab().toImage().pixel(5, 5), QColor(Qt::blue).rgb());

        QSignalSpy clicked(&box, &UltraRadioBox::buttonClicked);
        QSignalSpy performed(&box, &UltraRadioBox::actionPerformed);
        // One click both opens the popup and emits actionPerformed; buttonClicked waits until
        // something is picked in the popup.
        QTest::mouseClick(&box, Qt::LeftButton);
        QVERIFY(box.popup()->isVisible());
        QCOMPARE(performed.count(), 1);
        // Picking through the text button must have the same effect as picking the picture button
        // it belongs to.
        box.textButton(red)->click();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(box.selectedButton(), static_cast<QAbstractButton*>(red));
        QVERIFY(!box.popup()->isVisible());
        // isHidden reads the widget's own hidden flag. isVisible would be false for both buttons
        // now that the popup is closed, and could not tell the chosen one from the one still on
        // offer.
        QVERIFY(red->isChecked() && red->isHidden() && box.textButton(red)->isHidden());
        QVERIFY(!blue->isChecked() && !blue->isHidden() && !box.textButton(blue)->isHidden());
        QCOMPARE(box.toolTip(), QString("Red"));
        // Shown checked (white), lit by the unchecked picture under the mouse.
        QCOMPARE(box.grab().toImage().pixel(5, 5), qRgb(255, 255, 255));
        QApplication::sendEvent(&box, &enter);
        QCOMPARE(box.grab().toImage().pixel(5, 5), QColor(Qt::red).rgb());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&box, &leave);
        QCOMPARE(box.grab().toImage().pixel(5, 5), qRgb(255, 255, 255));
        // The small white arrow in the lower right corner.
        QCOMPARE(box.grab().toImage().pixel(34, 23), qRgb(255, 255, 255));

        // Hiding a choice must take its picture and its text out of the popup together.
        box.setButtonVisible(blue, false);
        QVERIFY(blue->isHidden() && box.textButton(blue)->isHidden());
        box.selectButton(stray); // never added: its text button is skipped
        QCOMPARE(box.selectedButton(), static_cast<QAbstractButton*>(stray));
        // A button without a text button must get through this call too, and the null choice after
        // it must be accepted.
        box.setButtonVisible(stray, true);
        box.selectButton(nullptr);
        // Stray was never handed to addButton, so the test deletes it, after the last call that
        // involves the box.
        delete stray;
    }

    void ultraRadioBoxPopupOpacityFollowsTheSetting_data()
    {
        // A stored value of -1 stands for no setting at all. The other rows follow 1.3 - stored /
        // 100 with a ceiling of 1.0: 60 gives 0.7, 30 gives 1.0, and 0 gives 1.3, which the window
        // holds as 1.0.
        QTest::addColumn<int>("stored");
        QTest::addColumn<double>("opacity");
        QTest::newRow("default") << -1 << 0.95;
        QTest::newRow("30") << 30 << 1.0;
        QTest::newRow("0 capped") << 0 << 1.0;
        QTest::newRow("60") << 60 << 0.7;
    }
    void ultraRadioBoxPopupOpacityFollowsTheSetting()
    {
        QFETCH(int, stored);
        QFETCH(double, opacity);
        const QString key = "TransparencyParameters/UltraRadioPopups";
        // The setting is put in place before the box is built. The default row removes the key, so
        // a value left in the store cannot decide its result; the raw settings object needs the
        // application name in front of the key, which setSettingsValue is not given.
        if (stored >= 0)
            App::instance()->setSettingsValue(key, stored);
        else
            App::instance()->settings()->remove(App::applicationName() + "/" + key);
        UltraRadioBox box;
        box.addButton(coloured(Qt::red), "Red");
        BcTest::showAndWait(&box);
        QTest::mouseClick(&box, Qt::LeftButton);
        // The window keeps its opacity in steps of 1/255, cut off.
        QVERIFY(qAbs(box.popup()->windowOpacity() - opacity) <= 1.0 / 255 + 1e-9);
        // popupOpacity itself does not cap: for 0 it must return 1.3, and only the window's own
        // opacity stops at 1.0.
        if (stored >= 0)
            QVERIFY(qAbs(UltraRadioBox::popupOpacity(stored) - (1.3 - stored / 100.0)) < 1e-6);
        // For 30 the result must fall just short of 1.0. The nearest float below 1.0 is about 6e-8
        // away and passes, while the same sum in double precision rounds to exactly 1.0 and would
        // fail the first check.
        if (stored == 30) {
            QVERIFY(UltraRadioBox::popupOpacity(30) < 1.0);
            QVERIFY(1.0 - UltraRadioBox::popupOpacity(30) < 1e-7);
        }
        // With the popup open, a click on the box closes it again.
        QTest::mouseClick(&box, Qt::LeftButton);
        QVERIFY(!box.popup()->isVisible());
    }

    void dateWidgetListsYearsAndAcceptsAnyDay()
    {
        DateWidget date(0);
        const int thisYear = QDate::currentDate().year();
        QCOMPARE(date.dayBox()->count(), 31);
        QCOMPARE(date.monthBox()->count(), 12);
        QCOMPARE(date.monthBox()->itemText(1), QString("February"));
        // One blank entry plus 131 years, from this year back to 130 years ago. Entry i above 0
        // holds this year - (i - 1), so entry 131 is this year - 130.
        QCOMPARE(date.yearBox()->count(), 132);
        QCOMPARE(date.yearBox()->itemText(0), QString());
        QCOMPARE(date.yearBox()->itemText(1), QString::number(thisYear));
        QCOMPARE(date.yearBox()->itemText(131), QString::number(thisYear - 130));
        // The blank first entry is current at the start and reads as -1, the value for no year.
        QCOMPARE(date.year(), -1);
        // The constructor argument moves the newest year offered: 5 puts the year five ahead of
        // now in entry 1.
        QCOMPARE(DateWidget(5).yearBox()->itemText(1), QString::number(thisYear + 5));

        QSignalSpy changed(&date, &DateWidget::dataChanged);
        // Day 31 with month 2 is kept as it is: the three boxes are independent and no setter
        // corrects another. Each setter reports one change.
        date.setDay(31);
        date.setMonth(2);
        date.setYear(thisYear - 30);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(date.day(), 31);
        QCOMPARE(date.month(), 2);
        QCOMPARE(date.year(), thisYear - 30);
        // Zero is no request to clear the year; the earlier choice stays.
        date.setYear(0);
        QCOMPARE(date.year(), thisYear - 30);
        // A year outside the list leaves no entry selected, not even the blank one, and year()
        // again reads -1.
        date.setYear(1800);
        QCOMPARE(date.yearBox()->currentIndex(), -1);
        QCOMPARE(date.year(), -1);
        // A day below the range ends up as 1.
        date.setDay(-4);
        QCOMPARE(date.day(), 1);

        // setMonth accounts for the single signal counted, so reset must be silent although it
        // moves the month from 7 back to 1.
        changed.clear();
        date.setMonth(7);
        date.reset();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(date.day(), 1);
        QCOMPARE(date.month(), 1);
        QCOMPARE(date.year(), -1);

        // Only the day box stays, yet the widget keeps its minimum width of at least 300.
        date.setMonthYearHidden(true);
        QVERIFY(date.monthBox()->isHidden() && date.yearBox()->isHidden() && !date.dayBox()->isHidden());
        QVERIFY(date.minimumWidth() >= 300);
    }

    void comboSliderReportsEachChangeOnce()
    {
        ComboSlider slider("Volume");
        slider.setRange(0, 100);
        QVERIFY(!slider.titleLabel()->isHidden());
        // Without a title the label is hidden, so it takes no room in the layout. The unit label
        // behaves the same way each time its text becomes empty.
        QVERIFY(ComboSlider().titleLabel()->isHidden());
        QVERIFY(slider.unitLabel()->isHidden());
        slider.setUnitText("%");
        QVERIFY(!slider.unitLabel()->isHidden());
        slider.setUnitText(QString());
        QVERIFY(slider.unitLabel()->isHidden());
        // The range of 0 to 100 gives a tick every 20.
        QCOMPARE(slider.slider()->tickInterval(), 20);

        // Slider and spin box mirror each other, so a change in one also sets the other. The
        // counts prove that this echo does not raise a second signal, whether the value comes from
        // code, the slider or the keyboard.
        QSignalSpy moved(&slider, &ComboSlider::sliderMoved);
        slider.setValue(40);
        QCOMPARE(moved.count(), 1);
        slider.slider()->setValue(55);
        QCOMPARE(moved.count(), 2);
        QCOMPARE(slider.spinBox()->value(), 55);
        BcTest::showAndWait(&slider);
        // With the old 55 selected, the typed 7 replaces it. Without the selection the digit would
        // be added to the existing number.
        slider.spinBox()->selectAll();
        QTest::keyClicks(slider.spinBox(), "7");
        QCOMPARE(slider.value(), 7);
        QCOMPARE(moved.count(), 3);
        QCOMPARE(moved.last().first().toInt(), 7);
    }

    void checkButtonSaysWhichWay()
    {
        CheckButton button;
        QVERIFY(button.isCheckable() && !button.isChecked());
        QSignalSpy on(&button, &CheckButton::onClicked);
        QSignalSpy off(&button, &CheckButton::offClicked);
        // The states run on, off, on. The last change comes from setChecked, not a click, and
        // still counts as onClicked, hence two on and one off.
        button.click();
        button.click();
        button.setChecked(true);
        QCOMPARE(on.count(), 2);
        QCOMPARE(off.count(), 1);
    }

    void aniSwitchSlidesBetweenItsStates()
    {
        QWidget window;
        auto* sw = new AniSwitch(&window);
        QVERIFY(!sw->isOn());
        sw->setOn(true); // not built yet: nothing happens
        QVERIFY(!sw->isOn());
        sw->resize(120, 30);
        // The first argument asks for the icon, the second for the starting state. The icon is a
        // square as high as the switch, 30 by 30, and the handle takes half of the rest: (120 -
        // 30) / 2 = 45.
        sw->setupSwitch(true, false);
        QCOMPARE(sw->handle()->size(), QSize(45, 30));
        QCOMPARE(sw->iconButton()->size(), QSize(30, 30));
        QCOMPARE(sw->handle()->objectName(), QString("AniSwitchHandler"));
        // The new size would show if the second call took effect: without an icon the handle would
        // become 150 by 60.
        sw->resize(300, 60);
        sw->setupSwitch(false, true); // a second call changes nothing
        QCOMPARE(sw->handle()->size(), QSize(45, 30));
        window.resize(200, 60);
        BcTest::showAndWait(&window);
        QCOMPARE(sw->handle()->pos(), QPoint(0, 0));

        QSignalSpy toggled(sw, &AniSwitch::toggled);
        QTest::mouseClick(sw->handle(), Qt::LeftButton);
        // The handle slides, so its end position is awaited rather than compared at once. On is
        // one handle width to the right of off.
        QTRY_COMPARE(sw->handle()->pos(), QPoint(45, 0));
        QVERIFY(sw->isOn());
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.first().first().toBool(), true);
        // A click on the area beside the handle switches as well, here back to off.
        QTest::mouseClick(sw->onArea(), Qt::LeftButton);
        QTRY_COMPARE(sw->handle()->pos(), QPoint(0, 0));
        QVERIFY(!sw->isOn());
        sw->setOn(true);
        QTRY_COMPARE(sw->handle()->pos(), QPoint(45, 0));
        // The two clicks and the setOn call are each reported once.
        QCOMPARE(toggled.count(), 3);
    }

    void aniSwitchWithoutIconStartsOnFromTheDefaultSize()
    {
        AniSwitch sw; // never laid out: a window's default size
        // Taken from the widget instead of written as numbers, since the default depends on Qt. At
        // 640 by 480 the handle would be 320 by 480 and start at x = 320.
        const QSize size = sw.size();
        sw.setupSwitch(false, true);
        QVERIFY(sw.isOn());
        QVERIFY(sw.iconButton()->isHidden());
        QCOMPARE(sw.handle()->size(), QSize(size.width() / 2, size.height()));
        // Compared without waiting: the starting state is set in place, not slid to.
        QCOMPARE(sw.handle()->pos(), QPoint(size.width() / 2, 0));
    }

    void searchFilterClearsWithEscapeAnywhereInItsWindow()
    {
        QWidget window;
        auto* filter = new SearchFilter(&window);
        auto* other = new QLineEdit(&window);
        // Moved below the filter so that the two fields do not overlap.
        other->move(0, 40);
        window.resize(200, 80);
        BcTest::showAndWait(&window);
        QCOMPARE(filter->objectName(), QString("SearchFilter"));
        QCOMPARE(filter->clearButton()->objectName(), QString("SearchFilterDel"));
        QVERIFY(filter->clearButton()->isHidden());
        QTest::keyClicks(filter, "bass");
        QVERIFY(!filter->clearButton()->isHidden());
        other->setFocus();
        // Qt delivers window shortcuts only in the active window, so it is made active before the
        // key is sent to the field that is not the filter.
        QApplication::setActiveWindow(&window);
        QTest::keyClick(other, Qt::Key_Escape);
        QCOMPARE(filter->text(), QString());
        QVERIFY(filter->clearButton()->isHidden());

        // Text set from code must bring up the clear button just as typing does.
        filter->setText("g");
        QVERIFY(!filter->clearButton()->isHidden());
        QTest::mouseClick(filter->clearButton(), Qt::LeftButton);
        QCOMPARE(filter->text(), QString());
        QVERIFY(filter->clearButton()->isHidden());
    }

    // Filled before its window shows, the field shows its clear button
    // (in the program's look a picture, not a blank) once the window is
    // up, and a click on that place clears it.
    void searchFilterFilledBeforeShowOffersItsClearButton()
    {
        qApp->setStyleSheet(QZWidgets::shellStyleSheet());
        // A failed check returns from the test at once, so the guard is what keeps the program's
        // sheet from leaking into later cases.
        const auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* filter = new SearchFilter;
        layout->addWidget(filter);
        filter->setText("bass");
        window.resize(300, 60);
        BcTest::showAndWait(&window);
        QPushButton* clear = filter->clearButton();
        // isVisible also requires the window and the field to be shown, so this is stricter than
        // the button merely not being hidden.
        QVERIFY(clear->isVisible());
        QVERIFY(filter->rect().contains(clear->geometry()));

        const QImage shown = filter->grab().toImage();
        const QRect place = clear->geometry();
        // A pixel three to the left of the button, at mid-height, gives the colour of the bare
        // field to compare with.
        const QColor field = shown.pixelColor(place.left() - 3, place.center().y());
        int marked = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                // Counts pixels whose lightness, on a scale of 0 to 255, is more than 60 away from
                // the field. Over a fifth of the button must differ: for a 20 by 20 button, more
                // than 80 pixels. A blank button would count almost none.
                marked += std::abs(pixel.lightness() - field.lightness()) > 60;
            }
        QVERIFY2(marked > place.width() * place.height() / 5, qPrintable(QString::number(marked)));
        // The typed text stops short of the button.
        QVERIFY(filter->textMargins().right() >= clear->width());

        // Nothing may lie on top of the button, or the user's click would go to that instead.
        QCOMPARE(filter->childAt(place.center()), clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(filter->text(), QString());
        QVERIFY(clear->isHidden());
    }

    // Escape clears a field anywhere in its window. Two fields do not stand
    // in each other's way: an empty one leaves the key alone, and of two
    // filled ones the one being typed in goes first.
    void searchFiltersShareEscape_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("focus"); // 0 and 1 the fields, 2 another field
        // Both lists hold the texts of the first and second field, after one Escape and after two.
        QTest::addColumn<QStringList>("afterOne");
        QTest::addColumn<QStringList>("afterTwo");
        QTest::newRow("one filled, typing elsewhere")
            << "bass" << QString() << 2 << QStringList{"", ""} << QStringList{"", ""};
        QTest::newRow("one filled, typing in the empty one")
            << QString() << "clef" << 0 << QStringList{"", ""} << QStringList{"", ""};
        // The first Escape empties the focused second field and leaves "bass". That field is now
        // empty and lets the next Escape through to the first one.
        QTest::newRow("both filled, typing in the second")
            << "bass"
            << "clef" << 1 << QStringList{"bass", ""} << QStringList{"", ""};
        QTest::newRow("both filled, typing in the first")
            << "bass"
            << "clef" << 0 << QStringList{"", "clef"} << QStringList{"", ""};
    }
    void searchFiltersShareEscape()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, focus);
        QFETCH(QStringList, afterOne);
        QFETCH(QStringList, afterTwo);
        // Set up before the fields exist, so that warnings from their creation are caught as well
        // as those from the key presses.
        BcTest::MessageLog warnings(nullptr, QtWarningMsg);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        const QList<SearchFilter*> filters{new SearchFilter, new SearchFilter};
        auto* other = new QLineEdit;
        for (SearchFilter* filter : filters)
            layout->addWidget(filter);
        layout->addWidget(other);
        filters[0]->setText(first);
        filters[1]->setText(second);
        BcTest::showAndWait(&window);
        QApplication::setActiveWindow(&window);
        // The cast gives both arms of the conditional one common pointer type.
        QWidget* typing = focus < 2 ? static_cast<QWidget*>(filters[focus]) : other;
        typing->setFocus();
        const auto texts = [&] { return QStringList{filters[0]->text(), filters[1]->text()}; };
        QTest::keyClick(typing, Qt::Key_Escape);
        QCOMPARE(texts(), afterOne);
        QTest::keyClick(typing, Qt::Key_Escape);
        QCOMPARE(texts(), afterTwo);
        for (SearchFilter* filter : filters)
            QVERIFY(filter->clearButton()->isHidden());
        // Qt logs an ambiguous shortcut warning when two enabled actions in a window claim the
        // same key, and then triggers neither.
        QVERIFY2(warnings.lines().filter("Ambiguous").isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // "December" and every other entry shows whole in the narrowest window
    // the date allows, in the plain look and in the program's.
    void dateWidgetShowsWholeEntries_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("plain look") << QString();
        QTest::newRow("program look") << QZWidgets::shellStyleSheet();
    }
    void dateWidgetShowsWholeEntries()
    {
        QFETCH(QString, sheet);
        qApp->setStyleSheet(sheet);
        const auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        auto* date = new DateWidget(0);
        layout->addWidget(date);
        BcTest::showAndWait(&window);
        // The smallest size the layout allows is the hardest case for the entries. The events are
        // processed so that the boxes have their new widths before being measured.
        window.resize(window.minimumSizeHint());
        QApplication::processEvents();
        date->setYear(QDate::currentDate().year());
        for (QComboBox* box : {date->dayBox(), date->monthBox(), date->yearBox()}) {
            for (int index = 0; index < box->count(); ++index) {
                box->setCurrentIndex(index);
                // The option is filled by hand because QComboBox keeps its own initStyleOption
                // protected. The style then gives the part left for text, without frame and arrow.
                QStyleOptionComboBox option;
                option.initFrom(box);
                option.currentText = box->currentText();
                option.frame = box->hasFrame();
                const QRect field
                    = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
                const int needed = box->fontMetrics().horizontalAdvance(box->currentText());
                QVERIFY2(
                    needed <= field.width(),
                    qPrintable(QString("%1 needs %2, has %3").arg(box->currentText()).arg(needed).arg(field.width())));
            }
        }
    }

    // The folder tree is dark with light names in a host of any look.
    void dirViewIsDarkWithLightNames()
    {
        QTemporaryDir folder;
        QDir(folder.path()).mkdir("songs");
        DirView view;
        // Rooted at the temporary folder, the tree shows the one name made here, whatever else is
        // on the disk.
        view.treeView()->setRootIndex(view.model()->index(folder.path()));
        view.resize(240, 160);
        BcTest::showAndWait(&view);
        QVERIFY(BcTest::darkWithLightWords(view.grab().toImage()));
    }

    void dirViewNamesFoldersAndFiles()
    {
        QTemporaryDir folder;
        QDir(folder.path()).mkdir("songs");
        QFile file(folder.filePath("scale.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Opening for writing creates the file; it can stay empty, since only its name and kind
        // matter.
        file.close();

        DirView view;
        QVERIFY(view.minimumWidth() >= 180 && view.minimumHeight() >= 100);
        // In QDirModel column 0 is the name, 1 the size and 3 the date of change. The name alone
        // is to fill the width, as the column width of 300 below confirms.
        QVERIFY(view.treeView()->isColumnHidden(1) && view.treeView()->isColumnHidden(3));
        QVERIFY(!view.treeView()->isColumnHidden(0));
        view.resize(300, 200);
        BcTest::showAndWait(&view);
        QCOMPARE(view.treeView()->size(), QSize(300, 200));
        QCOMPARE(view.treeView()->columnWidth(0), 300);

        QSignalSpy content(&view, &DirView::showContent);
        QSignalSpy item(&view, &DirView::showItem);
        const QModelIndex songs = view.model()->index(folder.filePath("songs"));
        const QModelIndex scale = view.model()->index(folder.filePath("scale.txt"));
        // Called by name through the meta-object, which needs no public access to the slot.
        // invokeMethod returns false if no slot matches, so each call is checked.
        QVERIFY(QMetaObject::invokeMethod(&view, "slotTreeViewClicked", Q_ARG(QModelIndex, songs)));
        QVERIFY(QMetaObject::invokeMethod(&view, "slotTreeViewClicked", Q_ARG(QModelIndex, scale)));
        // The same file clicked in column 1, and then an invalid index, must raise neither signal;
        // the counts of one each below cover both.
        QVERIFY(
            QMetaObject::invokeMethod(&view, "slotTreeViewClicked", Q_ARG(QModelIndex, scale.sibling(scale.row(), 1))));
        QVERIFY(QMetaObject::invokeMethod(&view, "slotTreeViewClicked", Q_ARG(QModelIndex, QModelIndex())));
        QCOMPARE(content.count(), 1);
        QCOMPARE(content.first().first().toString(), folder.filePath("songs"));
        QCOMPARE(item.count(), 1);
        QCOMPARE(item.first().first().toString(), folder.filePath("scale.txt"));
    }
};

// The generated .moc is included below because the Q_OBJECT class is declared in a source file,
// not in a header.
BC_APP_TEST_MAIN(TestPickers)

#include "tst_pickers.moc"
