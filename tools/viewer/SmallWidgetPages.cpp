// The widget library's small pieces: dialogs, buttons, pickers, progress
// widgets, drop area and frames, and virtual resolution. The screen locker
// is left out on purpose: it takes the whole desktop's input.

#include "widgets/frames/ComboBoxFilter.h"
#include "widgets/frames/DropWidget.h"
#include "widgets/frames/MobileSimulator.h"
#include "widgets/frames/MovieLabel.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/pickers/AniSwitch.h"
#include "widgets/pickers/ComboSlider.h"
#include "widgets/pickers/DateWidget.h"
#include "widgets/pickers/DirView.h"
#include "widgets/pickers/RadioBox.h"
#include "widgets/pickers/SearchFilter.h"
#include "widgets/pickers/UltraRadioBox.h"
#include "widgets/progress/ComboProgress.h"
#include "widgets/progress/RoundProgress.h"
#include "widgets/progress/SimpleProgress.h"
#include "widgets/progress/UpdateIndicationDialog.h"
#include "widgets/small/AdvancedLabel.h"
#include "widgets/small/BubbleWindow.h"
#include "widgets/small/CenterFilter.h"
#include "widgets/small/CommunityButton.h"
#include "widgets/small/EmailEdit.h"
#include "widgets/small/LinkDialog.h"
#include "widgets/small/ListWidgetItem.h"
#include "widgets/small/NoScreenShotWidget.h"
#include "widgets/virtualres/HybridWidget.h"
#include "widgets/virtualres/VirtualResolutionDialog.h"
#include "widgets/virtualres/VirtualResolutionWidget.h"

#include "PageRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDirModel>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The dark frame of the program's dialogs, for widgets shown on their own.
QWidget* panel(const QString& title, int spacing = 10)
{
    // No parent is given, so the dialog is a window of its own. Whoever calls make owns it, and
    // deleting it deletes everything placed inside.
    auto* frame = new QDialog;
    frame->setWindowTitle(title);
    // Giving the frame to the constructor installs the layout on it. add() and the pages that
    // insert a row get it back through frame->layout() and cast it, so it has to stay a
    // QVBoxLayout.
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(spacing);
    return frame;
}

void add(QWidget* frame, QWidget* widget)
{
    // The cast is unchecked: pass only frames made by panel(). addWidget() puts the widget below
    // the earlier ones and makes it a child of the frame, which then deletes it.
    static_cast<QVBoxLayout*>(frame->layout())->addWidget(widget);
}

QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    // The colour is fixed rather than taken from the palette, so the text stays readable on the
    // dark frame.
    label->setStyleSheet(QStringLiteral("color: lightgray;"));
    return label;
}

// The look the switch gets from a host's style sheet.
const char* const switchStyle
    = "QPushButton#AniSwitchOnArea, QPushButton#AniSwitchOffArea { border: none; background: transparent;"
      " color: lightgray; font-weight: bold; }"
      "QPushButton#AniSwitchHandler { border: 1px solid rgb(30, 30, 30); border-radius: 5px;"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(120, 170, 230), stop:1 rgb(40, 80, 150)); }"
      "QPushButton#AniSwitchIcon { border: none; border-radius: 5px; background: rgb(70, 70, 70); }"
      "QPushButton#AniSwitchIcon:checked { background: rgb(60, 160, 80); }"
      "QPushButton#ComboProgressStop { border: none; border-radius: 10px; background: rgb(170, 50, 40); }";

QPushButton* swatch(const QColor& colour)
{
    auto* button = new QPushButton;
    button->setFixedSize(48, 32);
    // name() gives the colour as #rrggbb, which a style sheet can read: QColor(200, 60, 50)
    // becomes #c83c32. Any transparency in the colour is dropped.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 2px solid rgb(40, 40, 40);"
                                         " border-radius: 4px; } QPushButton:checked { border-color: white; }")
                              .arg(colour.name()));
    return button;
}

QPixmap picture(const QString& resource)
{
    // A path that cannot be read gives a null pixmap and no error.
    return QPixmap(resource);
}

} // namespace

// Nothing is built while this function runs. Each entry stores a function that makes a new widget
// at every call, so two openings of a page share no state, and settings made on one never reach
// the next.
BC_VIEWER_PAGES(SmallWidgetPages)
{
    // ---- Small dialogs, buttons and filters ---------------------------------
    registry.add("link-dialog", "Tutorial prompt with its picture and \"Do not show this dialog again\"",
                 [] { return new QZWidgets::LinkDialog; });
    registry.add("email-edit", "E-mail address field with e-card and e-mail buttons", [] {
        QWidget* frame = panel(QStringLiteral("E-mail field"));
        auto* edit = new QZWidgets::EmailEdit;
        // A whole address, since the buttons work for nothing less. Its domain is one reserved for
        // examples, so a message sent from here reaches nobody.
        edit->setText(QStringLiteral("bass.player@example.org"));
        add(frame, caption(QStringLiteral("The buttons work only for a whole address:")));
        add(frame, edit);
        // Wide enough to show the address beside the two buttons; the frame can still be made
        // wider.
        frame->setMinimumWidth(360);
        return frame;
    });
    registry.add("community-button", "Community menu button and the \"Menu\" button", [] {
        QWidget* frame = panel(QStringLiteral("Buttons"));
        auto* community = new QZWidgets::CommunityButton;
        community->setText(QStringLiteral("Community"));
        // Style sheets can pick the button out by this name, as in a #PushButton rule.
        community->setObjectName(QStringLiteral("PushButton"));
        community->setMinimumHeight(32);
        add(frame, community);
        auto* menu = new QZWidgets::MenuButton;
        menu->setFixedSize(64, 56);
        menu->setIcon(QIcon(QStringLiteral(":/appicon.png")));
        menu->setIconSize(QSize(24, 24));
        // The padding pushes the icon up. Of the 56 pixels in height, 2 go to the border and 24 to
        // the padding, which leaves 30 for the 24-pixel icon. Change the button's height, the
        // icon's size and the padding together.
        menu->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid gray; border-radius: 6px;"
                                           " background: rgb(50, 50, 54); padding-bottom: 24px; }"));
        add(frame, menu);
        return frame;
    });
    registry.add("bubble-window", "Speech bubble with its arrow at the top", [] {
        auto* bubble = new QZWidgets::BubbleWindow(nullptr, QColor(255, 246, 196));
        auto* layout = new QVBoxLayout(bubble);
        // The top margin is three times the bottom one, to keep the text clear of the arrow, which
        // sits at the top.
        layout->setContentsMargins(14, 30, 14, 10);
        auto* text = new QLabel(QStringLiteral("<b>Tip</b><br>Click a fret to hear its note."));
        // The transparent background lets the bubble's own colour show behind the text, and the
        // dark text suits that light colour.
        text->setStyleSheet(QStringLiteral("color: rgb(40, 30, 10); background: transparent;"));
        layout->addWidget(text);
        bubble->resize(240, 100);
        return bubble;
    });
    registry.add("advanced-label", "Clickable pictures that light up under the mouse", [] {
        QWidget* frame = panel(QStringLiteral("Pictures"));
        auto* row = new QHBoxLayout;
        for (const char* resource : {":/app.png", ":/pix/tutorial.png", ":/droparea.png"}) {
            auto* label = new QZWidgets::AdvancedLabel;
            label->setPixmap(picture(QString::fromLatin1(resource)));
            label->setMargin(4);
            // The fixed size makes the three labels equal however large their pictures are.
            label->setFixedSize(120, 90);
            row->addWidget(label);
        }
        // The row has no parent until this call. Adding it to the frame's layout also makes the
        // labels children of the frame. add() takes widgets only, so the cast is repeated here.
        static_cast<QVBoxLayout*>(frame->layout())->addLayout(row);
        auto* captioned = new QZWidgets::AdvancedLabel;
        captioned->setPixmap(picture(QStringLiteral(":/pix/vrlogo.png")));
        captioned->setText(QStringLiteral("Virtual resolution"));
        captioned->setFixedSize(240, 80);
        add(frame, captioned);
        return frame;
    });
    registry.add("no-screenshot-widget", "Content hidden from screen capture while another program is in front", [] {
        auto* guard = new QZWidgets::NoScreenShotWidget;
        guard->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(guard);
        auto* secret = new QLabel(QStringLiteral("<h2>Answer key</h2>E A D G"));
        secret->setAlignment(Qt::AlignCenter);
        secret->setAutoFillBackground(true);
        // An opaque background, so the label covers whatever the guard paints beneath it.
        secret->setStyleSheet(QStringLiteral("background: rgb(30, 60, 110); color: white;"));
        layout->addWidget(secret);
        guard->installFilters();
        guard->resize(320, 200);
        return guard;
    });
    registry.add("list-widget-items", "List items that carry an extra text (shown as their tool tip)", [] {
        auto* list = new QListWidget;
        // A list of the program's pages shows on their dark face, each chord
        // with the light play mark (the staff's black note head would vanish).
        list->setStyleSheet(QStringLiteral("QListWidget{color:white;background:rgb(40,40,44);"
                                           "border:1px solid rgb(20,20,20);}"
                                           "QListWidget::item{padding:3px;}"
                                           "QListWidget::item:selected{background:rgb(60,90,150);}"));
        // The icon is the same for every row; only the name, the tag and the tool tip differ.
        const QStringList chords = {"C major", "A minor", "G seventh", "E minor"};
        for (int i = 0; i < chords.size(); ++i) {
            // Passing the list as the parent puts the item at its end and gives the list
            // ownership, so there is no addItem() call; adding one would be a second insertion.
            auto* item = new QZWidgets::ListWidgetItem(QIcon(QStringLiteral(":/Play.png")), chords.at(i), list);
            // Numbered from one while the index starts at zero: "C major" gets "chord #1" and "E
            // minor" gets "chord #4".
            item->setTag(QStringLiteral("chord #%1").arg(i + 1));
            // The tag is extra data that the row does not show, so it is copied to the tool tip to
            // be seen. The copy is made once: a later setTag() needs a new setToolTip().
            item->setToolTip(item->tag());
        }
        list->resize(260, 160);
        return list;
    });
    registry.add("center-filter", "A box kept in the middle of its window by the centring filter", [] {
        auto* frame = new QDialog;
        frame->setWindowTitle(QStringLiteral("Centred"));
        // The box is a plain child with no layout around it. A layout would set the box's position
        // itself and work against the filter.
        auto* box = new QLabel(QStringLiteral("Always in the middle"), frame);
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("border: 1px solid gray; border-radius: 6px; padding: 12px;"));
        // With no layout to size it, the box must take its size from its text. This comes after
        // the style sheet because the padding and the border count towards that size.
        box->adjustSize();
        auto* filter = new QZWidgets::CenterFilter(frame);
        // The filter is given the box's events. Installing it does not pass ownership.
        box->installEventFilter(filter);
        frame->resize(400, 260);
        return frame;
    });

    // ---- Pickers and selectors ----------------------------------------------
    registry.add("radio-box", "Exclusive buttons in a row", [] {
        QWidget* frame = panel(QStringLiteral("Radio box"));
        auto* box = new QZWidgets::RadioBox(QBoxLayout::LeftToRight);
        for (const char* text : {"Whole", "Half", "Quarter", "Eighth"}) {
            auto* button = new QPushButton(QString::fromLatin1(text));
            // Each button is styled before the box takes it over.
            QZWidgets::styleDialogButton(button);
            box->addButton(button);
        }
        add(frame, box);
        return frame;
    });
    registry.add("ultra-radio-box", "Picture drop-down: click it for the other choices", [] {
        QWidget* frame = panel(QStringLiteral("Picture choice"));
        auto* box = new QZWidgets::UltraRadioBox;
        const QList<QPair<QColor, QString>> colours
            = {{QColor(200, 60, 50), "Red"}, {QColor(60, 140, 220), "Blue"}, {QColor(70, 170, 90), "Green"}};
        // Remembers the button to select once all are in the box. It is set only while null, so
        // Red, the first in the list, stays chosen when Blue and Green are added.
        QPushButton* first = nullptr;
        for (const auto& colour : colours) {
            QPushButton* button = swatch(colour.first);
            box->addButton(button, colour.second);
            if (!first)
                first = button;
        }
        // The choice is made after the loop, when the button is already one of the box's own.
        box->selectButton(first);
        auto* row = new QHBoxLayout;
        row->addWidget(caption(QStringLiteral("Colour:")));
        row->addWidget(box);
        // The stretch takes up the spare width, so the caption and the box stay side by side at
        // the left when the window is widened.
        row->addStretch(1);
        static_cast<QVBoxLayout*>(frame->layout())->addLayout(row);
        return frame;
    });
    registry.add("date-widget", "Day, month and year drop-downs", [] {
        QWidget* frame = panel(QStringLiteral("Date"));
        auto* date = new QZWidgets::DateWidget(0);
        // Read once and then split, so the three fields belong to the same date even if midnight
        // passes between the calls. The page's picture therefore changes from day to day.
        const QDate today = QDate::currentDate();
        date->setDay(today.day());
        date->setMonth(today.month());
        date->setYear(today.year());
        add(frame, date);
        return frame;
    });
    registry.add("combo-slider", "Titled slider with spin box and unit", [] {
        QWidget* frame = panel(QStringLiteral("Slider"));
        auto* slider = new QZWidgets::ComboSlider(QStringLiteral("Volume "));
        // The range comes before the value, so that 60 is set on a slider that already runs from 0
        // to 100.
        slider->setRange(0, 100);
        slider->setValue(60);
        // The unit brings its own leading space, as the title brings its trailing one, to keep the
        // number from touching the words.
        slider->setUnitText(QStringLiteral(" %"));
        add(frame, slider);
        frame->setMinimumWidth(380);
        return frame;
    });
    registry.add("ani-switch", "Animated on/off switches with and without icon", [] {
        QWidget* frame = panel(QStringLiteral("Switches"));
        // Set on the frame, the sheet reaches all the widgets inside, and its rules find the
        // switch's parts by object name.
        frame->setStyleSheet(QString::fromLatin1(switchStyle));
        for (bool icon : {true, false}) {
            // The switch is placed in a plain holder instead of going into the layout itself, so
            // it keeps the size given to it below.
            auto* holder = new QWidget;
            auto* sw = new QZWidgets::AniSwitch(holder);
            // The switch with an icon is 30 pixels wider: 150 x 30 against 120 x 30. The size is
            // set before setupSwitch(), which can then work from it.
            sw->resize(icon ? 150 : 120, 30);
            sw->setupSwitch(icon, icon);
            sw->onArea()->setText(QStringLiteral("ON"));
            sw->offArea()->setText(QStringLiteral("OFF"));
            // The holder has no layout and so no size hint; without a fixed size the frame would
            // give it no proper room. It copies the switch's size, so it must come after the
            // resize.
            holder->setFixedSize(sw->size());
            add(frame, holder);
        }
        return frame;
    });
    registry.add("search-filter", "Search field with a clear button", [] {
        QWidget* frame = panel(QStringLiteral("Search"));
        auto* filter = new QZWidgets::SearchFilter;
        add(frame, filter);
        // A second field is left empty, so the page shows the search both with text and without.
        add(frame, new QZWidgets::SearchFilter);
        filter->setText(QStringLiteral("bass"));
        frame->setMinimumWidth(300);
        return frame;
    });
    registry.add("dir-view", "Folder tree: a click names the folder or file", [] {
        auto* view = new QZWidgets::DirView;
        // The home folder becomes the root of the tree: its contents are the top level, and the
        // folders above it cannot be reached. What the page shows depends on the machine and the
        // user.
        view->treeView()->setRootIndex(view->model()->index(QDir::homePath()));
        view->resize(320, 360);
        return view;
    });

    // ---- Progress and waiting ----------------------------------------------
    registry.add("combo-progress", "Progress bar with stop button, a label when idle", [] {
        QWidget* frame = panel(QStringLiteral("Progress"));
        // The switches' sheet is used here too because it also holds the rule for the stop button,
        // ComboProgressStop.
        frame->setStyleSheet(QString::fromLatin1(switchStyle));
        auto* running = new QZWidgets::ComboProgress;
        // Giving a progress puts this one in its running state, with the bar and the stop button.
        running->slotSetProgress(64);
        add(frame, running);
        auto* idle = new QZWidgets::ComboProgress;
        // No progress is ever given to this one, so it stays idle and shows its label.
        idle->label()->setText(QStringLiteral("All samples are ready."));
        add(frame, idle);
        frame->setMinimumWidth(320);
        return frame;
    });
    registry.add("round-progress", "Round percentage gauge", [] {
        // The gauge is round; the corners are its host's, here a dark panel.
        QWidget* frame = panel(QStringLiteral("Progress"));
        auto* gauge = new QZWidgets::RoundProgress;
        gauge->setValue(72);
        // Equal sides give the gauge a square to draw its circle in. The value is fixed, so each
        // opening shows the same picture.
        gauge->setMinimumSize(180, 180);
        add(frame, gauge);
        return frame;
    });
    registry.add("simple-progress", "Painted bars: a percentage and moving stripes", [] {
        QWidget* frame = panel(QStringLiteral("Bars"));
        auto* done = new QZWidgets::SimpleProgress;
        done->setValue(45);
        // The text is not worked out from the value: change 45 in both places.
        done->setText(QStringLiteral("45 %"));
        add(frame, done);
        // This bar is given no value, only a text; that is what leaves it with the moving stripes.
        auto* waiting = new QZWidgets::SimpleProgress;
        waiting->setText(QStringLiteral("Waiting"));
        add(frame, waiting);
        frame->setMinimumWidth(320);
        return frame;
    });
    registry.add("update-indication", "Loading window that closes itself after ten seconds", [] {
        auto* dialog = new QZWidgets::UpdateIndicationDialog;
        dialog->setText(QStringLiteral("Checking for updates..."));
        // The rule names QDialog, so the border goes round the window and not round the widgets
        // inside.
        dialog->setStyleSheet(QStringLiteral("QDialog { border: 1px solid gray; }"));
        return dialog;
    });
    registry.add("wait-label", "Half transparent waiting window", [] {
        auto* label = new QZWidgets::WaitLabel(QStringLiteral("<h3>Please wait</h3>"));
        // Puts the text at the bottom edge, in the middle, and leaves the space above it free.
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setStyleSheet(QStringLiteral("QLabel { background: rgb(30, 30, 34); color: white; }"));
        return label;
    });

    // ---- Drop area, movie label and small frames --------------------------------
    registry.add("drop-area", "Drop area for photos with its open button", [] {
        // Its picture is a faint frame: it sits on a program's dark page.
        QWidget* frame = panel(QStringLiteral("Drop area"));
        auto* area = new QZWidgets::DropWidget;
        // If the area hid itself after a drop, the panel would be left empty; kept visible, it can
        // be tried again and again.
        area->setHideOnDrop(false);
        // In its picture's proportions, wide enough for the title's line.
        area->setMinimumSize(480, 360);
        add(frame, area);
        return frame;
    });
    registry.add("movie-label", "Animation that plays while shown", [] {
        QWidget* frame = panel(QStringLiteral("Animation"));
        auto* movie = new QZWidgets::MovieLabel(QStringLiteral(":/pix/loading.gif"));
        // Reserves room for the animation, so the frame does not depend on the size the label
        // reports before a picture is loaded.
        movie->setMinimumSize(110, 110);
        add(frame, movie);
        return frame;
    });
    registry.add("mobile-simulator", "Named frame holding widgets in a padded row", [] {
        auto* frame = new QZWidgets::MobileSimulator;
        // The rule is tied to the object name. A rule for QFrame alone would also match frames
        // placed inside, labels among them, and draw the border round each.
        frame->setStyleSheet(QStringLiteral("QFrame#MobileSimulator { border: 2px solid gray; border-radius: 12px; }"));
        for (const char* text : {"Tuner", "Metronome", "Chords"}) {
            auto* button = new QPushButton(QString::fromLatin1(text));
            QZWidgets::styleDialogButton(button);
            // Called once for each button: the widgets gather in the row, in this order, and a new
            // one does not replace the last.
            frame->setWidget(button);
        }
        return frame;
    });
    registry.add("combo-box-filter", "Combo boxes painted flat by the event filter", [] {
        QWidget* frame = panel(QStringLiteral("Flat combo boxes"));
        // One filter serves both boxes. It is made with the frame, not with a box, because
        // installEventFilter() does not take ownership.
        auto* filter = new QZWidgets::ComboBoxFilter(frame);
        for (const QStringList& items : {QStringList{"Major", "Minor", "Seventh"}, QStringList{"E", "A", "D", "G"}}) {
            auto* box = new QComboBox;
            box->addItems(items);
            // Both boxes get the same size, so their width does not follow the longest item:
            // "Seventh" and "E" stand in equal boxes.
            box->setFixedSize(140, 34);
            box->installEventFilter(filter);
            add(frame, box);
        }
        return frame;
    });

    // ---- Virtual resolution ----------------------------------------------------
    registry.add("hybrid-widget", "Content that can be shown at a virtual screen size", [] {
        auto* hybrid = new QZWidgets::HybridWidget;
        hybrid->setTitle(QStringLiteral("Virtual resolution"));
        // The content is a page of the program, on the program's dark face.
        auto* content = new QFrame;
        // The name lets the program's style sheet apply its rules for the main page to this frame.
        content->setObjectName(QStringLiteral("MainPage"));
        auto* layout = new QVBoxLayout(content);
        auto* text = new QLabel(QStringLiteral("<h2>A layout for a larger screen</h2>"
                                               "Choose a size in the settings and press Apply."));
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        auto* settings = new QPushButton(QStringLiteral("Settings..."));
        QZWidgets::styleDialogButton(settings);
        // The button lies inside the content but acts on the widget around it. The connection ends
        // by itself when either of the two is deleted.
        QObject::connect(settings, &QPushButton::clicked, hybrid, &QZWidgets::HybridWidget::slotShowSettingsDialog);
        layout->addWidget(settings);
        // The content is handed over complete, with its layout and the button already in it.
        hybrid->addWidget(content);
        hybrid->resize(480, 300);
        return hybrid;
    });
    registry.add("virtual-resolution-dialog", "Mode and virtual size chooser",
                 [] { return new QZWidgets::VirtualResolutionDialog; });
    registry.add("virtual-resolution-view", "A 1280 x 800 layout scaled into a smaller window", [] {
        auto* window = new QZWidgets::VirtualResolutionWidget;
        // Type sized for a 1280 x 800 screen, shown at three quarters of
        // that: the view scales everything, and at the size of a small
        // window ordinary type would come out a few pixels high.
        auto* content
            = new QLabel(QStringLiteral("<div style='font-size:72px; font-weight:bold'>1280 x 800</div>"
                                        "<div style='font-size:32px'>laid out at full size, shown scaled</div>"));
        content->setAlignment(Qt::AlignCenter);
        content->setStyleSheet(QStringLiteral("background: rgb(30, 40, 60); color: white;"));
        window->setWidget(content);
        // The content is laid out for this size, whatever the window's own size is.
        window->slotSetSize(QSize(1280, 800));
        // Three quarters in both directions: 1280 becomes 960 and 800 becomes 600, so the
        // proportions hold. The 72-pixel line comes out about 54 pixels high and the 32-pixel line
        // about 24. Keep the two sizes in the same ratio when changing either.
        window->resize(960, 600);
        return window;
    });
}
