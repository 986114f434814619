// The widget library's picture windows: the image note editor with its
// work area and colour picker, the screen cropper and measurer, the image
// viewer and its title bar. The viewer
// is their host here: it gives their buttons their pictures through a style
// sheet of object names, and the screen pictures come from a picture of the
// bass trainer put in place of the desktop grab, so every run shows the same.

#include "QZMusic/notefinder/BassCleforaMainPage.h"
#include "widgets/helpers/DesktopGrab.h"
#include "widgets/imagenote/ColorWidget.h"
#include "widgets/imagenote/ImageNoteEditor.h"
#include "widgets/imagenote/ImageNoteWorkArea.h"
#include "widgets/imageview/ImageViewer.h"
#include "widgets/imageview/WindowTitle.h"
#include "widgets/screen/ScreenCropper.h"

#include "PageRegistry.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

// One row of the button tables below, which buttonRule() turns into style sheet text. Its strings
// are literals, so the row does not own them.
struct ButtonStyle
{
    // The button's object name, matched exactly by the sheet's "#" selector; a name that no button
    // carries styles nothing and raises no error.
    const char* name;
    // The picture's name without ":/" and ".png". The hover and checked pictures are found by
    // adding "_hover" and "_checked" to it.
    const char* picture;
    int size;
    // Whether a rule for the checked state is written; it does not make the button itself
    // checkable.
    bool checkable;
};

// A push button of the given name showing ":/<picture>.png", lit on hover
// and, where it has one, on its checked state.
QString buttonRule(const ButtonStyle& button)
{
    const QString name = QLatin1String(button.name);
    const QString image = QLatin1String(button.picture);
    const int size = button.size;
    const bool checkable = button.checkable;
    // The first arg() fills %1 and %2 together, and the second puts the size into every %3: a size
    // of 24 gives "min-width:24px;max-width:24px" and the same for the height. Equal limits keep a
    // layout from stretching the button. The four zeros cut no border off the picture, so the
    // whole of it is scaled to the button.
    QString rule = QStringLiteral("QPushButton#%1{min-width:%3px;max-width:%3px;min-height:%3px;max-height:%3px;"
                                  "border:none;border-image:url(:/%2.png) 0 0 0 0;}"
                                  "QPushButton#%1:hover{border-image:url(:/%2_hover.png) 0 0 0 0;}")
                       .arg(name, image)
                       .arg(size);
    // This rule has to follow the hover rule. Both are equally specific, so the later one wins,
    // and a checked button keeps its checked picture under the mouse.
    if (checkable)
        rule += QStringLiteral("QPushButton#%1:checked{border-image:url(:/%2_checked.png) 0 0 0 0;}").arg(name, image);
    return rule;
}

// Joins the fixed rules for the surfaces with one generated block for each row of the table. The
// background rule matches a QFrame named "ImageNoteEditor", so whoever sets this sheet must use
// that name to get the dark face.
QString imageNoteStyleSheet()
{
    QString sheet = QStringLiteral(
        "QFrame#ImageNoteEditor{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 rgb(62,62,66),stop:1 "
        "rgb(28,28,30));}"
        "QScrollArea{background:rgb(40,40,42);border:1px solid rgb(20,20,20);}"
        "QWidget#ImageNoteEditorColorDecor{background:rgba(255,255,255,20);border-radius:4px;}"
        "QPushButton#NewScreenShowButton{color:white;font-weight:bold;font-size:11px;border-radius:6px;border:1px "
        "solid "
        "rgb(20,20,20);background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 rgb(96,98,106),stop:1 rgb(40,41,46));}"
        "QPushButton#NewScreenShowButton:hover{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 "
        "rgb(80,130,210),stop:1 rgb(30,60,130));}"
        "QWidget#NoteEditWidget{background:rgba(20,20,24,160);}"
        "QWidget#ColorWidgetPopup{background:rgb(44,44,48);border:1px solid rgb(110,110,116);}"
        "QPushButton#ImageNoteEditorApp{min-width:32px;max-width:32px;min-height:32px;max-height:32px;"
        "border-image:url(:/AppButton.png) 0 0 0 0;}"
        "QPushButton#ImageNoteEditorApp:hover{border-image:url(:/AppButton_hover.png) 0 0 0 0;}");
    // The rows marked true are the drawing tools, which get a picture for the checked state; the
    // rest get only the normal and hover ones. Each row needs its pictures among the resources
    // under the derived names.
    const ButtonStyle buttons[] = {
        {"ImageNoteEditorPen", "note_pen", 32, true},
        {"ImageNoteEditorEraser", "note_eraser", 32, true},
        {"ImageNoteEditorHighlighter", "note_highlighter", 32, true},
        {"ImageNoteEditorRectangle", "note_rect", 32, true},
        {"ImageNoteEditorFilledRectangle", "note_filledrect", 32, true},
        {"ImageNoteEditorOval", "note_oval", 32, true},
        {"ImageNoteEditorBlur", "note_blur", 32, true},
        {"ImageNoteEditorFilledOval", "note_filledoval", 32, true},
        {"ImageNoteEditorLine", "note_line", 32, true},
        {"ImageNoteEditorArrow", "note_arrow", 32, true},
        {"ImageNoteEditorText", "note_text", 32, true},
        {"ImageNoteEditorThikness", "note_thickness", 32, false},
        {"ImageNoteEditorUndo", "note_undo", 32, false},
        {"ImageNoteEditorRedo", "note_redo", 32, false},
        {"ImageNoteEditorSave", "note_save", 32, false},
        {"ImageNoteEditorQuit", "note_quit", 32, false},
        {"NoteEditWidgetAccept", "note_accept", 24, false},
        {"NoteEditWidgetReject", "note_reject", 24, false},
        {"NoteEditWidgetInc", "note_increase", 24, false},
        {"NoteEditWidgetDec", "note_decrease", 24, false},
    };
    for (const auto& button : buttons)
        sheet += buttonRule(button);
    return sheet;
}

QString imageViewerStyleSheet()
{
    // "QZWidgets--ImageArea" is how a style sheet writes the class QZWidgets::ImageArea. Its
    // QLabel rule gives labels a translucent box, but the rule for PreviewLabel and
    // ImageLoadingLabel selects by object name, which outranks it, so these two stay transparent
    // and unpadded.
    QString sheet = QStringLiteral(
        "QFrame#ImageViewer{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 rgb(62,62,66),stop:1 "
        "rgb(28,28,30));}"
        "QLabel#PreviewLabel{background:rgb(40,40,44);}"
        "QScrollArea{background:rgb(40,40,44);border:none;}"
        "QZWidgets--ImageArea QLabel{color:white;background:rgba(0,0,0,120);border-radius:6px;padding:2px 10px;}"
        "QLabel#PreviewLabel,QLabel#ImageLoadingLabel{background:transparent;padding:0px;}"
        "QPushButton#SysPreviewButton,QPushButton#ActualPixelsButton{color:white;padding:0px 14px;border-radius:6px;"
        "border:1px solid rgb(20,20,20);background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 rgb(96,98,106),"
        "stop:1 rgb(40,41,46));}"
        "QPushButton#SysPreviewButton:hover,QPushButton#ActualPixelsButton:hover,QPushButton#ActualPixelsButton:"
        "checked{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 rgb(80,130,210),stop:1 rgb(30,60,130));}"
        "QFrame#WindowTitleBar{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 rgb(84,86,92),stop:1 "
        "rgb(36,37,40));border-bottom:1px solid rgb(16,16,16);}");
    // FitToScreenButton and AlwaysOptimizeButton share the "view_fit" pictures, so changing one of
    // those files changes both buttons.
    const ButtonStyle buttons[] = {
        {"NextImageButton", "view_next", 44, false},
        {"PreviousImageButton", "view_previous", 44, false},
        // The first zoom button lowers the zoom, the second raises it.
        {"ZoomInButton", "view_zoomout", 44, false},
        {"ZoomOutButton", "view_zoomin", 44, false},
        {"FitToScreenButton", "view_fit", 32, true},
        {"AlwaysOptimizeButton", "view_fit", 32, true},
        {"100PercentButton", "view_actual", 32, false},
        {"CloseButton", "view_close", 32, false},
    };
    for (const auto& button : buttons)
        sheet += buttonRule(button);
    return sheet;
}

// The bass trainer as a screenshot would show it.
QPixmap demoScreen()
{
    // The picture is made on the first call and kept, so later calls return the same one without
    // building the page again. The first call needs a running QApplication, since it creates a
    // widget.
    static QPixmap picture;
    if (picture.isNull()) {
        QZMusic::BassCleforaMainPage page;
        // The page is never shown, so its size and style must be settled by hand before grab()
        // renders it. Without the fixed size the picture would depend on the page's default size.
        page.resize(1024, 700);
        page.ensurePolished();
        picture = page.grab();
    }
    return picture;
}

// Returns an editor without a parent, so the caller takes it over. The object name is set before
// the sheet, whose frame rule depends on it.
QZWidgets::ImageNoteEditor* makeEditor()
{
    auto* editor = new QZWidgets::ImageNoteEditor;
    editor->setObjectName(QStringLiteral("ImageNoteEditor"));
    editor->setStyleSheet(imageNoteStyleSheet());
    editor->setWindowTitle(QStringLiteral("Image Notes"));
    editor->slotSetPixmap(demoScreen());
    // A new screenshot is the same picture again, as a host would hand it.
    QObject::connect(editor, &QZWidgets::ImageNoteEditor::doNewScreenShot, editor, [editor] {
        editor->slotSetPixmap(demoScreen());
        // show() brings the editor back if it was hidden for the screenshot, and does nothing if
        // it is still visible.
        editor->show();
    });
    return editor;
}

// A few pictures to step through: the trainer and two of its details.
QPixmap viewerPicture(int index)
{
    const QPixmap screen = demoScreen();
    // C++ keeps the sign of the dividend in a remainder, so adding 3 brings negative indexes back
    // into range: -1 gives -1, then 2, then case 2, while 4 gives case 1. Stepping back from the
    // first picture thus reaches the last.
    switch ((index % 3 + 3) % 3) {
    case 1: return screen.copy(0, 0, screen.width() / 2, screen.height() / 2);
    // For a picture of 1024 by 700 pixels this cuts 512 by 350 from (341, 233). It ends at 853
    // across and 583 down, inside the picture.
    case 2: return screen.copy(screen.width() / 3, screen.height() / 3, screen.width() / 2, screen.height() / 2);
    default: return screen;
    }
}

} // namespace

BC_VIEWER_PAGES(ImageNotePages)
{
    registry.add("image-note-editor", "Image note editor: annotate a screenshot, undo, save, drag out",
                 [] { return makeEditor(); });
    registry.add("image-note-work-area", "Image note work area alone, with the pen", [] {
        auto* area = new QZWidgets::ImageNoteWorkArea;
        // The area has no editor above it to take the sheet from, so it gets its own copy.
        area->setStyleSheet(imageNoteStyleSheet());
        // The proportions are kept within 640 by 437. From 1024 by 700, the full height would need
        // a width of 437 * 1024 / 700 = 639, which fits, so the height decides.
        area->slotSetPixmap(demoScreen().scaled(640, 437, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return area;
    });
    registry.add("colour-picker", "Colour swatch button with its popup of 48 colours", [] {
        // On the editor's own dark face, where the picker always sits.
        auto* frame = new QFrame;
        // Borrowing the editor's object name makes the sheet's frame rule apply to this plain
        // QFrame.
        frame->setObjectName(QStringLiteral("ImageNoteEditor"));
        frame->setStyleSheet(imageNoteStyleSheet());
        auto* layout = new QHBoxLayout(frame);
        layout->addWidget(new QLabel(QStringLiteral("Colour:")));
        auto* picker = new QZWidgets::ColorWidget;
        picker->setFixedSize(22, 22);
        picker->setColor(Qt::yellow);
        layout->addWidget(picker);
        // The stretch takes the spare width, so the label and the swatch stay together at the
        // left.
        layout->addStretch(1);
        frame->resize(240, 60);
        return frame;
    });
    registry.add("screen-cropper", "Screen cropper over a frozen desktop: drag to cut, Escape to leave", [] {
        // The picture must be in place before grabScreen() runs, or the real desktop would be
        // taken.
        QZWidgets::DesktopGrabber::setInjectedPicture(demoScreen());
        auto* cropper = new QZWidgets::ScreenCropper;
        cropper->setShowMode(2);
        cropper->resize(demoScreen().size());
        // As a host does: each cut is saved where the instructions say, and
        // the viewer names the file's folder (the overlay is gone by then).
        QObject::connect(cropper, SIGNAL(done()), cropper, SLOT(slotSave()));
        QObject::connect(cropper, &QZWidgets::ScreenCropper::saved, cropper, [cropper] {
            std::printf("Saved in %s\n", qPrintable(QDir::toNativeSeparators(cropper->saveFolder())));
            // The viewer runs on after a cut, and stdout may be buffered when it is not a
            // terminal, so the line is flushed to appear at once.
            std::fflush(stdout);
        });
        // A zero timer puts the grab off until the event loop runs, after this maker has returned
        // the cropper. With the cropper as receiver, the call is dropped if it is deleted first.
        QTimer::singleShot(0, cropper, &QZWidgets::ScreenCropper::grabScreen);
        return cropper;
    });
    registry.add("screen-measurer", "Screen measurer: drag a rectangle to read its size", [] {
        QZWidgets::DesktopGrabber::setInjectedPicture(demoScreen());
        auto* measurer = new QZWidgets::ScreenMeasurer;
        // Unlike the cropper, the measurer grabs at once, inside the maker. refreshBackground()
        // comes last, when both the picture and the size are set.
        measurer->grabScreen();
        measurer->resize(demoScreen().size());
        measurer->refreshBackground();
        return measurer;
    });
    registry.add("image-viewer", "Image viewer: fitted or zoomed picture, previous and next, zoom bar", [] {
        auto* viewer = new QZWidgets::ImageViewer;
        viewer->setObjectName(QStringLiteral("ImageViewer"));
        viewer->setStyleSheet(imageViewerStyleSheet());
        viewer->resize(900, 640);
        // Both navigation handlers step the same counter, which must outlive this function, so
        // each closure holds a share of it.
        auto index = std::make_shared<int>(0);
        viewer->slotLoad(viewerPicture(0).toImage());
        // The owner answers navigation with the next picture, a moment later.
        QObject::connect(viewer, &QZWidgets::ImageViewer::next, viewer, [viewer, index] {
            // The counter moves at once, but the timer reads it only when it fires. Two clicks
            // within 400 ms from index 0 make it 2, and both timers then load picture 2. The
            // viewer as context cancels a pending load when it is deleted.
            ++*index;
            QTimer::singleShot(400, viewer, [viewer, index] { viewer->slotLoad(viewerPicture(*index).toImage()); });
        });
        QObject::connect(viewer, &QZWidgets::ImageViewer::previous, viewer, [viewer, index] {
            // The counter may go below zero; viewerPicture() wraps it.
            --*index;
            QTimer::singleShot(400, viewer, [viewer, index] { viewer->slotLoad(viewerPicture(*index).toImage()); });
        });
        return viewer;
    });
    registry.add("window-title", "Custom title bar with zoom tools; dragging it moves the window", [] {
        // The image viewer's dark face under the bar, as the viewer shows it.
        auto* window = new QFrame;
        window->setObjectName(QStringLiteral("ImageViewer"));
        // Without the system's frame, the custom bar is the window's only title bar, and moving
        // and closing depend on the two connections below.
        window->setWindowFlags(Qt::FramelessWindowHint);
        window->setStyleSheet(imageViewerStyleSheet());
        auto* layout = new QVBoxLayout(window);
        // Zero margins let the bar reach the window's edges.
        layout->setContentsMargins(0, 0, 0, 0);
        auto* title = new QZWidgets::WindowTitle;
        layout->addWidget(title);
        auto* body = new QLabel(QStringLiteral("Drag the bar to move this window."));
        body->setAlignment(Qt::AlignCenter);
        // The stretch factor gives the spare height to the body, not to the bar.
        layout->addWidget(body, 1);
        // The signal's point goes straight to move(), so it must be the window's new top left
        // corner, not a distance.
        QObject::connect(title, &QZWidgets::WindowTitle::changePosition, window,
                         [window](const QPoint& position) { window->move(position); });
        QObject::connect(title, &QZWidgets::WindowTitle::closeWindow, window, &QWidget::close);
        window->resize(480, 200);
        return window;
    });
}
