/*
 * Builds the single style sheet text that ProgramStartup hands to the application, either before
 * it makes the main page or before it shows the box about missing files. The text is one long
 * concatenation: the shell's rules, a background, rules generated from the instrument records,
 * then fixed literals with shared pieces from StyleSheetPieces set between them. The order of the
 * parts carries meaning, because of two matching rules with equal specificity Qt applies the later
 * one. The text is put together on the first call and kept for the life of the process, so the
 * instrument records are read just once.
 */
#include "StyleSheet.h"

#include "QZMusicCore/instruments/Instrument.h"
#include "widgets/helpers/ShellStyleSheet.h"
#include "widgets/helpers/StyleSheetPieces.h"

namespace {

// The note finders' staves on white behind their paper, by the object
// name each fretted instrument's record gives its staff.
QString staffRules()
{
    // Starts empty and grows by one complete rule, closing brace included, for each instrument
    // that qualifies, so the pieces need no separator between them. With no fretted instrument at
    // all it stays empty, and the sheet then simply runs from the rule before it into the literal
    // after it. Two records that share a staff name would yield the same rule twice, which changes
    // nothing on screen because both set the same white.
    QString rules;
    // Going through the records instead of a written list means that a new fretted instrument gets
    // its white staff without an edit here. The loop dereferences each pointer untested, so the
    // list must hold no null entries. The order of the records does not matter: each rule has the
    // same weight and sets the same value. The loop runs while the static text in styleSheetText()
    // is being initialized, so the records must be complete by that first call; one added
    // afterwards would not appear in the sheet.
    for (const QZMusic::Instrument* instrument : QZMusic::Instrument::all()) {
        // An instrument without a fretboard gets no rule from here, and its staff keeps whatever
        // the rest of the sheet gives it. For a record whose staff is named Abc, the %1 is
        // replaced and the rule reads QFrame#Abc{background:white;}. The part after the # must
        // equal the widget's object name exactly, capitals included, so renaming one side alone
        // silently loses the white. The name must also be a plain identifier: a space in it would
        // turn the rest into a descendant selector and the rule would match something else. QFrame
        // also matches classes derived from it.
        if (instrument->fretboard)
            rules += QStringLiteral("QFrame#%1{background:white;}").arg(instrument->staffObjectName());
    }
    // The caller places this text after the shell's rules, so a staff rule wins over a shell rule
    // of equal weight for the same frame. Weight counts before position, though: the # makes each
    // of these rules stronger than a plain QFrame{...} rule wherever that stands, while a selector
    // that also names a state or a property would still beat it. Every rule is closed here, so the
    // literal that follows can begin directly with its own selector.
    return rules;
}

} // namespace

// Rules address widgets by type or by the object names their code sets.
// Pictures are compiled-in resources stretched over the whole widget. The
// shell's own widgets are dressed by the shell's rules, which come first.
// The staff panels get their white here; their paper is painted by the
// panel itself at the size shown (a border-image would decode the whole
// paper at start and scale it at every paint).
QString styleSheetText()
{
    namespace StyleSheetPieces = QZWidgets::StyleSheetPieces;
    // Ids weigh most, then states and properties, then types; position decides only between
    // equals. In a guitar dialog the clef button's base rule (1 id, 1 property, 2 types) beats the
    // general :hover rule (1 id, 1 state, 1 type), so the guitar pictures need state rules of
    // their own. Their fixed 62 by 42 size still comes from the general rule, as the guitar rules
    // set only the picture. ViolinItem:hover and ViolinItem:checked weigh the same, so a checked
    // item under the mouse shows the checked picture because that rule comes later. Keep this
    // order when adding states.
    static const QString text
        = QZWidgets::shellStyleSheet()
          + QStringLiteral(
              // Beside a board that keeps its shape in a wide, short window.
              "QZMusic--CleforaBase{background:rgb(30,30,33);}")
          + staffRules()
          + QStringLiteral(
              // Four of the instruments' picture pairs on black, and below
              // the chord book's pictures with a "Guitar" and no ukulele:
              // the set the program's sheet has always carried, not every
              // record's (no page of the program shows the chord book).
              "QLabel#BassLeftLabel,QLabel#BassRightLabel{border-radius:0px;border:none;background:black;}"
              "QLabel#GuitarLeftLabel,QLabel#GuitarRightLabel{border-radius:0px;border:none;background:black;}"
              "QLabel#UkuleleLeftLabel,QLabel#UkuleleRightLabel{border-radius:0px;border:none;background:black;}"
              "QLabel#ViolinLeftLabel,QLabel#ViolinRightLabel{border-radius:0px;border:none;background:black;}"
              "QLabel#NoteLabel{color:black;background:transparent;border-radius:0px;padding:0px;}"
              "QPushButton#FlatSignButton{font-size:10px;font-weight:bold;color:gray;border-image:url(:/flatsign.png) "
              "0 0 0 0;}"
              "QPushButton#FlatSignButton:pressed,QPushButton#FlatSignButton:checked{border-image:url(:/"
              "flatsign_framed.png) 0 0 0 0;}"
              "QPushButton#SharpSignButton{font-size:10px;font-weight:bold;color:gray;border-image:url(:/"
              "sharpsign.png) 0 0 0 0;}"
              "QPushButton#SharpSignButton:pressed,QPushButton#SharpSignButton:checked{color:white;border-image:url(:/"
              "sharpsign_framed.png) 0 0 0 0;}"
              "QPushButton#NaturalSignButton{font-size:10px;font-weight:bold;color:gray;border-image:url(:/"
              "naturalsign.png) 0 0 0 0;}"
              "QPushButton#NaturalSignButton:pressed,QPushButton#NaturalSignButton:checked{color:white;border-image:"
              "url(:/naturalsign_framed.png) 0 0 0 0;}"
              "QPushButton#TrebleClef8Button{min-width:62px;max-width:62px;min-height:42px;max-height:42px;border-"
              "image:url(:/Button_ViolinCLef8_1.png) 0 0 0 0;}"
              "QPushButton#TrebleClef8Button:hover{border-image:url(:/Button_ViolinCLef8_hvr_1.png) 0 0 0 0;}"
              "QPushButton#TrebleClef8Button:checked{border-image:url(:/Button_ViolinCLef8_prs_1.png) 0 0 0 0;}"
              "QPushButton#TrebleClef8Button:checked:hover{border-image:url(:/Button_ViolinCLef8_prs_hvr_1.png) 0 0 0 "
              "0;}"
              "QPushButton#TrebleClefButton{min-width:62px;max-width:62px;min-height:42px;max-height:42px;border-image:"
              "url(:/Button_ViolinCLef8_2.png) 0 0 0 0;}"
              "QPushButton#TrebleClefButton:hover{border-image:url(:/Button_ViolinCLef8_hvr_2.png) 0 0 0 0;}"
              "QPushButton#TrebleClefButton:checked{border-image:url(:/Button_ViolinCLef8_prs_2.png) 0 0 0 0;}"
              "QPushButton#TrebleClefButton:checked:hover{border-image:url(:/Button_ViolinCLef8_prs_hvr_2.png) 0 0 0 "
              "0;}"
              "QDialog[instrument=\"guitar\"] "
              "QPushButton#TrebleClef8Button{border-image:url(:/Button_GuitarClef_1.png) 0 0 0 0;}"
              "QDialog[instrument=\"guitar\"] "
              "QPushButton#TrebleClef8Button:hover{border-image:url(:/Button_GuitarClef_hvr_1.png) 0 0 0 0;}"
              "QDialog[instrument=\"guitar\"] "
              "QPushButton#TrebleClef8Button:checked{border-image:url(:/Button_GuitarClef_prs_1.png) 0 0 0 0;}"
              "QDialog[instrument=\"guitar\"] "
              "QPushButton#TrebleClef8Button:checked:hover{border-image:url(:/Button_GuitarClef_prs_hvr_1.png) 0 0 0 "
              "0;}"
              "QDialog[instrument=\"guitar\"] QPushButton#TrebleClefButton{border-image:url(:/Button_GuitarClef_2.png) "
              "0 0 0 0;}"
              "QDialog[instrument=\"guitar\"] "
              "QPushButton#TrebleClefButton:hover{border-image:url(:/Button_GuitarClef_hvr_2.png) 0 0 0 0;}"
              "QDialog[instrument=\"guitar\"] "
              "QPushButton#TrebleClefButton:checked{border-image:url(:/Button_GuitarClef_prs_2.png) 0 0 0 0;}"
              "QDialog[instrument=\"guitar\"] "
              "QPushButton#TrebleClefButton:checked:hover{border-image:url(:/Button_GuitarClef_prs_hvr_2.png) 0 0 0 0;}"
              "QPushButton#Key{color:black;border-image:url(:/Key.png) 0 0 0 0;}"
              "QPushButton#Key:pressed,QPushButton#Key:hover{border-image:url(:/Key_hover.png) 0 0 0 0;}"
              "QPushButton#Key:disabled{border-image:url(:/Key_disabled.png) 0 0 0 0;}"
              "QPushButton#Keyd{color:white;border-image:url(:/Keyd.png) 0 0 0 0;}"
              "QPushButton#Keyd:pressed,QPushButton#Keyd:hover{border-image:url(:/Keyd_hover.png) 0 0 0 0;}"
              "QPushButton#Keyd:disabled{border-image:url(:/Keyd_disabled.png) 0 0 0 0;}"
              "QPushButton#RoundButton{font-size:16px;font-weight:bold;color:white;border-image:url(:/RoundButton.png) "
              "0 0 0 0;}"
              "QPushButton#RoundButton:pressed,QPushButton#RoundButton:checked{border-image:url(:/"
              "RoundButton_checked.png) 0 0 0 0;}"
              "QPushButton#DualButtonLeft{font-size:16px;font-weight:bold;color:white;border-image:url(:/"
              "DualButtonLeft.png) 0 0 0 0;}"
              "QPushButton#DualButtonLeft:pressed,QPushButton#DualButtonLeft:checked{border-image:url(:/"
              "DualButtonLeft_checked.png) 0 0 0 0;}"
              "QPushButton#DualButtonRight{font-size:16px;font-weight:bold;color:white;border-image:url(:/"
              "DualButtonRight.png) 0 0 0 0;}"
              "QPushButton#DualButtonRight:pressed,QPushButton#DualButtonRight:checked{border-image:url(:/"
              "DualButtonRight_checked.png) 0 0 0 0;}"
              "QPushButton#ReportButton{border:1px solid gray;border-radius:5px;color:lightgray;padding:0px "
              "4px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(60,60,60),stop:0.4 rgb(30,30,30),stop:0.1 "
              "rgb(60,60,60));}"
              "QPushButton#ReportButton:pressed{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgb(31,31,33),stop:0.4 rgb(80,80,80),stop:0.1 rgb(31,31,31));}"
              "QPushButton#ReportButton:focus{border:1px solid "
              "white;color:white;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(90,90,90),stop:0.4 "
              "rgb(41,41,43),stop:0.1 rgb(90,90,90));}"
              "QLabel#ReportLabel,QLabel#WrongRightLabels{font-size:24px;}"
              "QFrame#StringsRangeWidget{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgba(31,31,33,127),stop:0.5 rgba(133,133,135,127),stop:0 "
              "rgba(31,31,33,127));border-radius:8px;border:2px ridge gray;}"
              "QPushButton#StringButton,QPushButton#StringButton:hover{color:white;border-image:url(:/CheckBox1.png) 0 "
              "0 0 0;}"
              "QPushButton#StringButton:checked{border-image:url(:/CheckBox1_chk.png) 0 0 0 0;}"
              "QPushButton#Fret1{color:white;border-image:url(:/Fret1_hlt.png) 0 0 0 0;}"
              "QPushButton#Fret1:checked{border-image:url(:/Fret1.png) 0 0 0 0;}"
              "QPushButton#Fret2{color:white;border-image:url(:/Fret2_hlt.png) 0 0 0 0;}"
              "QPushButton#Fret2:checked{border-image:url(:/Fret2.png) 0 0 0 0;}"
              "QPushButton#Fret3{color:white;border-image:url(:/Fret3_hlt.png) 0 0 0 0;}"
              "QPushButton#Fret3:checked{border-image:url(:/Fret3.png) 0 0 0 0;}"
              "QFrame#MainPage,QFrame#MainSeparator{background:rgb(71,71,100);border:2px ridge gray;}"
              "QPushButton#LikeButton{min-width:65px;max-width:65px;min-height:45px;max-height:45px;border-radius:5px;"
              "background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(60,60,60),stop:0.4 rgb(30,30,30),stop:0.1 "
              "rgb(60,60,60));border-image:url(:/LikeButton.png) 0 0 0 0;}"
              "QPushButton#DislikeButton{min-width:65px;max-width:65px;min-height:45px;max-height:45px;border-radius:"
              "5px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(60,60,60),stop:0.4 rgb(30,30,30),stop:0.1 "
              "rgb(60,60,60));border-image:url(:/DislikeButton.png) 0 0 0 0;}")
          + StyleSheetPieces::musicPanelRules()
          + QStringLiteral(
              "QPushButton#ViolinItem{border-image:url(:/ViolinItem.png) 0 0 0 0;}"
              "QPushButton#ViolinItem:hover{border-image:url(:/ViolinItem_hover.png) 0 0 0 0;}"
              "QPushButton#PianoItem:checked{border-image:url(:/PianoItem_checked.png) 0 0 0 0;}"
              "QPushButton#BassItem:checked{border-image:url(:/BassItem_checked.png) 0 0 0 0;}"
              "QPushButton#BalalaikaItem:checked{border-image:url(:/BalalaikaItem_checked.png) 0 0 0 0;}"
              "QPushButton#BanjoItem:checked{border-image:url(:/BanjoItem_checked.png) 0 0 0 0;}"
              "QPushButton#GuitarItem:checked{border-image:url(:/GuitarItem_checked.png) 0 0 0 0;}"
              "QPushButton#MandolinItem:checked{border-image:url(:/MandolinItem_checked.png) 0 0 0 0;}"
              "QPushButton#ViolinItem:checked{border-image:url(:/ViolinItem_checked.png) 0 0 0 0;}"
              "QPushButton#UkuleleItem:checked{border-image:url(:/UkuleleItem_checked.png) 0 0 0 0;}"
              "QPushButton#BassItem1:checked,QPushButton#BassItem2:checked{border:2px ridge "
              "rgb(170,170,170);background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(130,130,130,220),stop:0.4 "
              "rgba(30,30,30,220),stop:0.1 rgba(130,130,130,220));}"
              "QFrame#InstrumentLabel_bass{color:white;border-image:url(:/bass.png) 0 0 0 "
              "0;border-radius:0px;padding:0px;}"
              "QFrame#InstrumentLabel_bass2{color:white;border-image:url(:/bass.png) 0 0 0 "
              "0;border-radius:0px;padding:0px;}"
              "QFrame#InstrumentLabel_guitar{color:white;border-image:url(:/guitar.png) 0 0 0 "
              "0;border-radius:0px;padding:0px;}"
              "QFrame#InstrumentLabel_Guitar{color:white;border-image:url(:/Guitar.png) 0 0 0 "
              "0;border-radius:0px;padding:0px;}"
              "QFrame#InstrumentLabel_piano{color:white;border-image:url(:/piano.png) 0 0 0 "
              "0;border-radius:0px;padding:0px;}"
              "QFrame#InstrumentLabel_banjo{color:white;border-image:url(:/banjo.png) 0 0 0 "
              "0;border-radius:0px;padding:0px;}"
              "QFrame#InstrumentLabel_balalaika{color:white;border-image:url(:/balalaika.png) 0 0 0 "
              "0;border-radius:0px;padding:0px;}"
              "QFrame#InstrumentLabel_mandolin{color:white;border-image:url(:/mandolin.png) 0 0 0 "
              "0;border-radius:0px;padding:0px;}"
              "QFrame#ItemsPanel,QFrame#ItemsPanel2{color:white;background:rgb(40,40,40);border:2px ridge gray;}"
              "QFrame#NotesLernBar{color:white;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgb(20,20,20),stop:0.4 rgb(90,90,90),stop:0.1 rgb(20,20,20));}"
              "QPushButton#TuneButton{font-size:18px;font-weight:bold;border-radius:5px;color:lightgray;border:none;"
              "padding:1px 8px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(133,133,135,127),stop:0.4 "
              "rgba(31,31,33,127),stop:0.1 rgba(133,133,135,127));}"
              "QPushButton#TuneButton:pressed,QPushButton#TuneButton:checked{background:qlineargradient(x1:0,y1:1,x2:0,"
              "y2:0,stop:1 rgba(31,31,33,127),stop:0.4 rgba(133,133,135,127),stop:0.1 rgba(31,31,31,127));}"
              "QPushButton#PanelButton{min-width:32px;min-height:32px;font-size:16px;font-weight:bold;border-radius:"
              "5px;color:lightgray;border:none;padding:1px 8px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgba(50,50,50,220),stop:0.4 rgba(10,10,10,220),stop:0.1 rgba(50,50,50,220));}"
              "QPushButton#PanelButton:pressed,QPushButton#PanelButton:checked{background:qlineargradient(x1:0,y1:1,x2:"
              "0,y2:0,stop:1 rgba(120,120,120,220),stop:0.4 rgba(30,30,30,220),stop:0.1 "
              "rgba(120,120,120,220));border:2px ridge rgb(170,170,170);}"
              "QPushButton#PlayButton{min-width:48px;max-width:48px;min-height:48px;max-height:48px;border-image:url(:/"
              "Play.png) 0 0 0 0;}")
          + StyleSheetPieces::playButtonStateRules()
          + QStringLiteral("QPushButton#PushButtonAdd,QPushButton#PushButtonRemove{border:1px solid "
                           "gray;border-radius:20px;color:lightgray;font-size:28px;font-weight:bold;padding:-4px 1px "
                           "1px 1px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(80,80,80),stop:0.4 "
                           "rgb(31,31,33),stop:0.1 rgb(80,80,80));}"
                           "QPushButton#PushButtonAdd:pressed,QPushButton#PushButtonRemove:pressed{background:"
                           "qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(120,120,120,220),stop:0.4 "
                           "rgba(30,30,30,220),stop:0.1 rgba(120,120,120,220));}")
          + StyleSheetPieces::addRemoveDisabledRule()
          + QStringLiteral(
              "QLabel#SimpleText{color:white;background:transparent;border-radius:0px;padding:0px;}"
              "QPushButton#GetButton{font-size:18px;color:white;border-image:url(:/GetButton.png) 0 0 0 0;}"
              "QPushButton#GetButton:hover{border-image:url(:/GetButton_hover.png) 0 0 0 0;}"
              "QPushButton#GetButton:pressed{border-image:url(:/GetButton_pressed.png) 0 0 0 0;}");
    // The caller gets a QString that shares its data with the static one, so repeated calls are
    // cheap, and changing the returned string detaches it and leaves the stored text as it was.
    // Since the text never changes after the first call, nothing that varies while the program
    // runs, such as the language or the window size, can be worked into it; such differences have
    // to come through object names, states or properties, as with instrument="guitar". Resource
    // paths in it are case-sensitive: guitar.png and Guitar.png are two separate pictures, each
    // used by its own label rule.
    return text;
}
