/*
 * Builds the one Qt style sheet text of the tuner windows by joining the shared shell rules, fixed
 * rules for the tuner panels and buttons, generated rules for the instrument chooser, and fixed
 * rules for labels, menus and dialogs. Widgets are addressed by class and object name, so a rule
 * with "#" takes effect only while a widget carries exactly that object name. The text is put
 * together on the first call and reused for every later one.
 */
#include "QZMusic/tuner/TunersMainPage.h"
#include "QZMusicCore/tuner/TunerInstrument.h"
#include "widgets/helpers/ShellStyleSheet.h"

namespace QZMusic {

namespace {

// The chooser's picture button of every instrument: at rest, under the
// pointer, pressed or checked, and both.
QString chooserButtonRules()
{
    // Stays empty if there are no instruments, which leaves the joined sheet valid.
    QString rules;
    for (const TunerInstrument* instrument : TunerInstrument::all()) {
        // The same word is the button's object name and the stem of its picture files, so each
        // name needs four pictures in the resources: the plain one, "_hvr", "_pressed" and
        // "_pressed_hvr".
        const QString name = instrument->chooserButtonName();
        // One arg() call replaces every %1 in the literal. Each marker must be followed by
        // something other than a digit, because Qt would read a second digit as part of the
        // marker's number. The rules with two states are more specific than those with one, so a
        // checked button under the pointer shows its "_pressed_hvr" picture.
        rules += QStringLiteral("QPushButton#%1{border-image:url(:/%1.png) 0 0 0 0;}"
                                "QPushButton#%1:hover{border-image:url(:/%1_hvr.png) 0 0 0 0;}"
                                "QPushButton#%1:pressed,QPushButton#%1:checked{border-image:url(:/%1_pressed.png) 0 "
                                "0 0 0;}"
                                "QPushButton#%1:pressed:hover,QPushButton#%1:checked:hover{border-image:url(:/"
                                "%1_pressed_hvr.png) 0 0 0 0;}")
                     .arg(name);
    }
    return rules;
}

} // namespace

// The shell's rules first (with the page bar's settings button, the menus
// and the dialog buttons); the tuners' come after them and win where both
// address a widget (dialogs, labels, menu items).
QString tunersStyleSheet()
{
    // Initialised once, so instruments are read only on the first call. Between rules of equal
    // weight the later one wins, but an object name outweighs a bare class: "QLabel#InstLabel"
    // keeps its font size and "QLabel#VolumeLabel" its transparent background although general
    // QLabel rules stand beside them.
    static const QString text
        = QZWidgets::shellStyleSheet()
          + QStringLiteral(
              "QFrame#MainPage,QFrame#MainSeparator{background:black;border:2px ridge gray;}"
              "QFrame#TuneButtonsPanel,QFrame#TunersCommonPanel,QFrame#ModesPanel{color:white;background:rgba(10,10,10,"
              "140);border:none;}"
              "QFrame#TunersExplorer{color:white;background-image:url(:/background.png);border:none;}"
              "QFrame#ChromaticWidget{background:transparent;}"
              "QPushButton#TuneButton{font-size:24px;font-weight:bold;border-radius:5px;color:lightgray;border:none;"
              "background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(133,133,135,127),stop:0.4 "
              "rgba(31,31,33,127),stop:0.1 rgba(133,133,135,127));}"
              "QPushButton#TuneButton:pressed,QPushButton#TuneButton:checked{background:qlineargradient(x1:0,y1:1,x2:0,"
              "y2:0,stop:1 rgba(31,31,33,127),stop:0.4 rgba(133,133,135,127),stop:0.1 rgba(31,31,31,127));}"
              "QPushButton#TuneButton:checked{color:#00FF00;}"
              "QPushButton#PanelButton{font-size:14px;font-weight:bold;padding:1px "
              "8px;border-radius:5px;color:lightgray;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgba(133,133,135,127),stop:0.4 rgba(31,31,33,127),stop:0.1 rgba(133,133,135,127));}"
              "QPushButton#PanelButton:pressed{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgba(31,31,33,127),stop:0.4 rgba(133,133,135,127),stop:0.1 rgba(31,31,31,127));}"
              "QPushButton#PanelButton:checked{color:#00FF00;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgba(31,31,33,127),stop:0.4 rgba(133,133,135,127),stop:0.1 rgba(31,31,31,127));}"
              "QPushButton#BackButton{border-image:url(:/BackButton.png) 0 0 0 0;border:1px solid "
              "gray;font-size:14px;font-weight:bold;border-radius:5px;color:lightgray;padding:1px 8px 1px 18px;}"
              "QPushButton#PushButton{border:1px solid "
              "gray;font-size:14px;font-weight:bold;border-radius:5px;color:lightgray;padding:1px "
              "8px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(80,80,80),stop:0.4 rgb(31,31,33),stop:0.1 "
              "rgb(80,80,80));}")
          + chooserButtonRules()
          + QStringLiteral(
              "QLabel#InstLabel{font-size:13px;}"
              "QLabel{color:white;background:qradialgradient(cx:0.5,cy:0.5,radius:0.7,fx:0.5,fy:0.5,stop:0 "
              "rgba(70,70,70,160),stop:1 rgba(10,10,10,60));border-radius:4px;padding:2px;}"
              "QLabel#VolumeLabel{background:transparent;}"
              "QLabel#SoundNotice{font-size:14px;font-weight:bold;padding:4px 10px;margin:0px 20px;}"
              "QMenu::item{padding:1px 25px 1px 20px;border:1px solid transparent;margin:3px;}"
              "QMenu#PitchesMenu::item{padding:2px 0px;margin:1px;}"
              "QDialog{color:white;background:qlineargradient(x1:1,y1:1,x2:0,y2:0,stop:0 rgb(10,10,10),stop:1 "
              "rgb(80,80,80));border-radius:2px;border:2px ridge gray;}");
    // QString shares its data, so returning by value copies no characters.
    return text;
}

} // namespace QZMusic
