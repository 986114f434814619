#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusic/notefinder/NoteFinderSettings.h"
#include "QZMusic/staff/NotesWidget.h"
#include "QZMusic/staff/StaffPositionTables.h"
#include "widgets/app/App.h"

#include <QFrame>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The pictures of the staff panel and the switch until the program's own
// style sheet is in place.
const char* const provisionalStyle =
    "QWidget#BassCleforaWindow { background: qlineargradient(x1:1, y1:1, x2:0, y2:0,"
    " stop:0 rgb(10,10,10), stop:1 rgb(80,80,80)); }"
    "QFrame#DecoratedNotesWidgetBass { background: white; border-image: url(:/basspaper.jpg) 0 0 0 0 stretch stretch; }"
    "QLabel#NoteLabel { color: black; background: transparent; padding: 0px; }"
    "QPushButton#FlatSignButton { border-image: url(:/flatsign.png) 0 0 0 0 stretch stretch; }"
    "QPushButton#FlatSignButton:pressed, QPushButton#FlatSignButton:checked"
    " { border-image: url(:/flatsign_framed.png) 0 0 0 0 stretch stretch; }"
    "QPushButton#SharpSignButton { border-image: url(:/sharpsign.png) 0 0 0 0 stretch stretch; }"
    "QPushButton#SharpSignButton:pressed, QPushButton#SharpSignButton:checked"
    " { border-image: url(:/sharpsign_framed.png) 0 0 0 0 stretch stretch; }"
    "QPushButton#NaturalSignButton { border-image: url(:/naturalsign.png) 0 0 0 0 stretch stretch; }"
    "QPushButton#NaturalSignButton:pressed, QPushButton#NaturalSignButton:checked"
    " { border-image: url(:/naturalsign_framed.png) 0 0 0 0 stretch stretch; }"
    "QPushButton#DualButtonLeft, QPushButton#DualButtonRight { font: bold 16px; color: white; }"
    "QPushButton#DualButtonLeft { border-image: url(:/DualButtonLeft.png) 0 0 0 0 stretch stretch; }"
    "QPushButton#DualButtonLeft:pressed, QPushButton#DualButtonLeft:checked"
    " { border-image: url(:/DualButtonLeft_checked.png) 0 0 0 0 stretch stretch; }"
    "QPushButton#DualButtonRight { border-image: url(:/DualButtonRight.png) 0 0 0 0 stretch stretch; }"
    "QPushButton#DualButtonRight:pressed, QPushButton#DualButtonRight:checked"
    " { border-image: url(:/DualButtonRight_checked.png) 0 0 0 0 stretch stretch; }";

} // namespace

int main(int argc, char** argv)
{
    QZWidgets::App app(argc, argv, "Lumetra", "BassClefora");
    app.setStyleSheet(provisionalStyle);

    QWidget window;
    window.setObjectName("BassCleforaWindow");
    window.setWindowTitle("BassClefora");
    window.setMinimumSize(800, 600);
    window.resize(800, 600);

    // Provisional layout: the staff on its paper above the fretboard, each
    // showing what is picked on the other and playing it.
    auto* paper = new QFrame;
    paper->setObjectName("DecoratedNotesWidgetBass");
    auto* staff = new QZMusic::NotesWidget;
    staff->setLineParameters(
        QZMusic::StaffPositionTables::lineParameters("Bass", QZMusic::NoteFinderSettings::isClef8()));
    auto* paperLayout = new QVBoxLayout(paper);
    paperLayout->setContentsMargins(15, 15, 15, 15);
    paperLayout->addWidget(staff);

    auto* board = new QZMusic::BassBoard;
    QObject::connect(board, &QZMusic::BoardBase::noteChanged, staff, &QZMusic::NotesWidget::slotShowNote);
    QObject::connect(staff, &QZMusic::NotesWidget::noteChanged, board, &QZMusic::BoardBase::slotSetNote);
    QObject::connect(board, &QZMusic::BoardBase::noteFileChanged, staff, &QZMusic::NotesWidget::slotSetCurrentNoteFile);

    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(paper, 1);
    layout->addWidget(board);
    window.show();

    // Start-up measurements: leave as soon as the window is up.
    if (qEnvironmentVariableIsSet("BC_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);

    return app.exec();
}
