/*
 * Produces the style sheet that gives the chord book pages and their dialogs their look. The sheet
 * has two stages: a template joined once from fixed rules, shared pieces and one picture rule per
 * instrument record, with named marks where sizes belong, and a finished text in which
 * chordsStyleSheet() has put normal or small-screen sizes in place of the marks.
 * applyChordsStyleSheet() asks the shell which sizes to use and installs the result on a page.
 * Apart from that, a small helper derives sizes from the screen.
 */
#include "QZMusic/chordbook/ChordsStyleSheet.h"

#include "QZContext/ShellServices.h"
#include "QZMusicCore/chordbook/ChordBookInstrument.h"
#include "widgets/helpers/StyleSheetPieces.h"

#include <QWidget>

namespace QZMusic {

namespace {

// Each chord book page's instrument picture ("InstrumentLabel_bass2"), by
// its record's name and sample set's word.
QString chordBookPictureRules()
{
    // The rules can be joined without a separator because each ends with its closing brace. With
    // no records the result is empty, and the template around it stays well formed.
    QString rules;
    // The two-argument arg() fills %1 and %2 in one pass, so the contents of a name are not
    // searched for further markers. For a record named "bass2" the selector becomes
    // QFrame#InstrumentLabel_bass2, while the picture file is taken from samplePrefix; records
    // with the same prefix would share a picture but keep a rule each. The four zeros after the
    // url cut off no border slices, so the whole picture is stretched over the frame. A widget
    // that is to show it has to be a QFrame, or a subclass, with exactly that object name.
    for (const ChordBookInstrument* instrument : ChordBookInstrument::all())
        rules
            += QStringLiteral("QFrame#InstrumentLabel_%1{color:white;border-radius:0px;padding:0px;border-image:url(:/"
                              "%2.png) 0 0 0 0;}")
                   .arg(instrument->name, instrument->samplePrefix);
    return rules;
}

} // namespace

// Returns the sheet with its size marks still in it, so it is not ready for setStyleSheet() until
// chordsStyleSheet() has completed it. The selectors are the other half of the setObjectName()
// calls in the widgets: "PanelButton" is set by ChordsButtonsPanel::setupButton(),
// "ChordButtonsFrame" and "ChordOptionsFrame" by its constructor, "MainPage" and "SettingsButton"
// by ChordsMainPage. Renaming one side alone gives no error; the widget just loses its rules. The
// class part counts too: QPushButton#PanelButton also reaches the major button, because a type
// selector covers subclasses such as FacedButton.
QString chordsStyleSheetTemplate()
{
    namespace StyleSheetPieces = QZWidgets::StyleSheetPieces;
    // Static, so the parts are joined at the first call and later calls reuse the text; the
    // instrument records are read just that once. The order of the parts matters: between
    // selectors of equal weight the later rule wins, so fixed rules can override a shared piece
    // placed before them, but not one placed after. States that overlap need a rule of their own,
    // as with the hand buttons: :hover and :checked weigh the same, and :checked:hover, which
    // weighs more, settles which picture a chosen button shows under the mouse.
    static const QString text
        = QStringLiteral("QDialog{color:white;background:qlineargradient(x1:1,y1:1,x2:0,y2:0,stop:0 "
                         "rgb(12,12,12),stop:1 rgb(78,78,78));border-radius:2px;border:2px ridge gray;}")
          + StyleSheetPieces::textRules()
          + QStringLiteral(
              "QComboBox{color:white;font-size:<!PUSHBUTTON_FONTSIZE!>;min-height:28px;padding:1px 18px 1px "
              "6px;border:1px solid gray;border-radius:5px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgb(66,66,66),stop:0.4 rgb(28,28,28),stop:0.1 rgb(66,66,66));}"
              "QComboBox::drop-down{subcontrol-origin:padding;subcontrol-position:top right;width:16px;border:none;}"
              "QComboBox::down-arrow{width:8px;height:8px;border-image:url(:/spinbox_button2.png) 0 0 0 0;}"
              "QComboBox QAbstractItemView{color:white;background:rgb(36,36,36);border:1px solid "
              "gray;selection-background-color:rgb(0,0,155);}"
              "QListWidget{color:white;font-size:<!PUSHBUTTON_FONTSIZE!>;background:rgb(30,30,30);border:1px solid "
              "gray;border-radius:5px;}"
              "QListView::item{padding:3px;}"
              "QListView::item:selected{color:white;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:0.1 "
              "rgb(4,12,100),stop:0.1 rgb(0,0,155),stop:1 rgba(131,167,222,50));}"
              "QLineEdit{color:white;min-height:<!PushButtonHeight!>;max-height:<!PushButtonHeight!>;border-radius:5px;"
              "border:1px inset "
              "white;selection-background-color:white;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgb(80,80,80),stop:0.4 rgb(130,130,132),stop:0.1 rgb(80,80,80));}")
          + StyleSheetPieces::menuRules()
          + QStringLiteral("QMenu:!active{border-image:url(:/background.png) 0 0 0 0;}"
                           "QMenu::item{padding:2px 25px 2px 20px;margin:2px;border:1px solid transparent;}"
                           "QMenu::item:selected{border-radius:5px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:"
                           "0.1 rgb(4,12,100),stop:0.1 rgb(0,0,155),stop:1 rgba(131,167,222,50));}"
                           "QMenu::separator{height:1px;margin-left:10px;margin-right:5px;background:lightgray;}"
                           "QMenu::indicator{width:13px;height:13px;}"
                           "QPushButton::menu-indicator{image:none;border-image:none;width:0px;height:0px;}")
          + StyleSheetPieces::tabBarRules()
          + QStringLiteral(
              "QTabBar::tab{color:lightgray;height:<!TabHeight!>;width:<!TabWidth!>;font-size:<!TabFontSize!>;margin:"
              "0px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(52,52,52,220),stop:0.4 "
              "rgba(12,12,12,220),stop:0.1 rgba(52,52,52,220));}"
              "QTabBar::tab:selected{color:white;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgba(124,124,124,220),stop:0.4 rgba(34,34,34,220),stop:0.1 rgba(124,124,124,220));}"
              "QTabBar QToolButton::right-arrow{border-image:url(:/arrowright.png) 0 0 0 0;}"
              "QTabBar QToolButton::left-arrow{border-image:url(:/arrowleft.png) 0 0 0 0;}"
              "QTabBar QToolButton{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(52,52,52,220),stop:0.4 "
              "rgba(12,12,12,220),stop:0.1 rgba(52,52,52,220));}"
              "QFrame#MainPage,QFrame#MainSeparator,QDialog#ChordsSettingsDialog,QDialog#ChordsHarmodexSettingsDialog,"
              "QDialog#ItemsPanelDlg,QDialog#MessageBox,QDialog#UpdateDialog{background:rgb(71,71,71);border:2px ridge "
              "gray;}"
              "QFrame#MenuBar{padding-bottom:7px;min-height:<!ToolMenuSize!>;max-height:<!ToolMenuSize!>;border:none;"
              "border-image:url(:/backgroundbar.png) 0 0 0 0;}"
              "QPushButton#SettingsButton{min-width:<!ToolButonWidth!>;min-height:<!ToolButonHeight!>;border-image:url("
              ":/settings.png) 0 0 0 0;}"
              "QPushButton#AppButton{min-width:<!ToolButonWidth!>;min-height:<!ToolButonHeight!>;border-image:url(:/"
              "AppButton.png) 0 0 0 0;}"
              "QPushButton#MoreAppsButton{min-width:<!ToolButonWidth!>;min-height:<!ToolButonHeight!>;border-image:url("
              ":/MoreAppsButton.png) 0 0 0 0;}"
              "QPushButton#RateButton{min-width:<!ToolButonWidth!>;min-height:<!ToolButonHeight!>;border-image:url(:/"
              "RateButton.png) 0 0 0 0;}"
              "QPushButton#ShareButton{min-width:<!ToolButonWidth!>;min-height:<!ToolButonHeight!>;border-image:url(:/"
              "share.png) 0 0 0 0;}"
              "QPushButton#IntroButton{min-width:<!ToolButonWidth!>;min-height:<!ToolButonHeight!>;border-image:url(:/"
              "Help.png) 0 0 0 0;}"
              "QPushButton#MoreButton{min-width:<!ToolButonWidth!>;min-height:<!ToolButonHeight!>;border-image:url(:/"
              "More.png) 0 0 0 0;}"
              "QPushButton#JoinButton{min-width:<!ToolButonWidth!>;min-height:<!ToolButonHeight!>;border-image:url(:/"
              "join.png) 0 0 0 0;}"
              "QPushButton#InstrumentsButton{min-width:<!InstrumentsButonWidth!>;min-height:<!ToolButonHeight!>;color:"
              "lightgray;font-weight:bold;border:1px solid "
              "gray;border-radius:5px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(62,62,62),stop:0.4 "
              "rgb(28,28,28),stop:0.1 rgb(62,62,62));}"
              "QFrame#ChordButtonsFrame,QFrame#ChordOptionsFrame,QFrame#ViewOptionsFrame,QFrame#TransposerFrame{border-"
              "radius:8px;border:2px ridge gray;background-image:url(:/panelbackground.png);}"
              "QPushButton#PanelButton{min-width:<!PANEL_BUTTON_MINWIDTH!>;min-height:<!PANEL_BUTTON_MINHEIGHT!>;font-"
              "size:<!PanelButtonFontSize!>;font-weight:bold;border-radius:5px;color:lightgray;border:none;padding:1px "
              "6px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(52,52,52,220),stop:0.4 "
              "rgba(12,12,12,220),stop:0.1 rgba(52,52,52,220));}"
              "QPushButton#PanelButton:pressed,QPushButton#PanelButton:checked{color:white;border:2px ridge "
              "rgb(170,170,170);background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(124,124,124,220),stop:0.4 "
              "rgba(34,34,34,220),stop:0.1 rgba(124,124,124,220));}"
              "QPushButton#PlayButton{min-width:<!PlayButtonSize!>;max-width:<!PlayButtonSize!>;min-height:<!"
              "PlayButtonSize!>;max-height:<!PlayButtonSize!>;border-image:url(:/Play.png) 0 0 0 0;}")
          + StyleSheetPieces::playButtonStateRules() + chordBookPictureRules()
          + QStringLiteral(
              "QPushButton#TransposerButton{min-height:<!PushButtonHeight!>;max-height:<!PushButtonHeight!>;border:1px "
              "solid "
              "gray;font-size:<!TRANSPOSER_BUTTON_FONTSIZE!>;font-weight:bold;border-radius:5px;color:lightgray;"
              "padding:1px 5px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(62,62,62),stop:0.4 "
              "rgb(28,28,28),stop:0.1 rgb(62,62,62));}"
              "QPushButton#TransposerButton:pressed,QPushButton#TransposerButton:checked{background:qlineargradient(x1:"
              "0,y1:1,x2:0,y2:0,stop:1 rgb(22,22,24),stop:0.4 rgb(62,62,62),stop:0.1 rgb(22,22,24));}"
              "QPushButton#TransposerButton:disabled{color:rgb(150,150,150);border:1px solid rgb(80,80,80);"
              "background:rgb(40,40,40);}"
              "QPushButton#PushButtonAdd,QPushButton#PushButtonRemove{min-width:<!AddDelButtonHeight!>;max-width:<!"
              "AddDelButtonHeight!>;min-height:<!AddDelButtonHeight!>;max-height:<!AddDelButtonHeight!>;border:1px "
              "solid "
              "gray;border-radius:20px;color:lightgray;font-size:32px;font-weight:bold;text-align:center;padding:-4px "
              "1px 1px 1px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(80,80,80),stop:0.4 "
              "rgb(31,31,33),stop:0.1 rgb(80,80,80));}"
              "QPushButton#PushButtonAdd:pressed,QPushButton#PushButtonRemove:pressed{background:qlineargradient(x1:0,"
              "y1:1,x2:0,y2:0,stop:1 rgba(124,124,124,220),stop:0.4 rgba(34,34,34,220),stop:0.1 "
              "rgba(124,124,124,220));}")
          + StyleSheetPieces::addRemoveDisabledRule()
          + QStringLiteral(
              "QPushButton#LeftHandButton{min-width:62px;max-width:62px;min-height:42px;max-height:42px;border-image:"
              "url(:/Button_Left_Hand.png) 0 0 0 0;}"
              "QPushButton#LeftHandButton:hover{border-image:url(:/Button_Left_Hand_hvr.png) 0 0 0 0;}"
              "QPushButton#LeftHandButton:checked{border-image:url(:/Button_Left_Hand_prs.png) 0 0 0 0;}"
              "QPushButton#LeftHandButton:checked:hover{border-image:url(:/Button_Left_Hand_prs_hvr.png) 0 0 0 0;}"
              "QPushButton#RightHandButton{min-width:62px;max-width:62px;min-height:42px;max-height:42px;border-image:"
              "url(:/Button_Right_Hand.png) 0 0 0 0;}"
              "QPushButton#RightHandButton:hover{border-image:url(:/Button_Right_Hand_hvr.png) 0 0 0 0;}"
              "QPushButton#RightHandButton:checked{border-image:url(:/Button_Right_Hand_prs.png) 0 0 0 0;}"
              "QPushButton#RightHandButton:checked:hover{border-image:url(:/Button_Right_Hand_prs_hvr.png) 0 0 0 0;}"
              "QPushButton#PushButton{min-height:<!PushButtonHeight!>;max-height:<!PushButtonHeight!>;border:1px solid "
              "gray;font-size:<!PUSHBUTTON_FONTSIZE!>;font-weight:bold;border-radius:5px;color:white;padding:1px "
              "8px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(62,62,62),stop:0.4 rgb(28,28,28),stop:0.1 "
              "rgb(62,62,62));}"
              "QPushButton#PushButton:pressed{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgb(31,31,33),stop:0.4 rgb(82,82,82),stop:0.1 rgb(31,31,33));}"
              "QPushButton#PushButton:disabled{color:#AAAAAA;}"
              "QPushButton#PushButton:focus{border:1px solid white;font-size:14px;font-weight:bold;}"
              "QPushButton#DeleteButton{min-height:<!PushButtonHeight!>;max-height:<!PushButtonHeight!>;border:1px "
              "solid red;font-size:<!PUSHBUTTON_FONTSIZE!>;font-weight:bold;border-radius:5px;color:white;padding:1px "
              "8px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(170,30,30),stop:0.4 "
              "rgb(96,10,10),stop:0.1 rgb(170,30,30));}"
              "QPushButton#DeleteButton:pressed{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgb(96,10,10),stop:0.4 rgb(170,30,30),stop:0.1 rgb(96,10,10));}"
              "QPushButton#TuneButton{min-height:<!PushButtonHeight!>;max-height:<!PushButtonHeight!>;font-size:18px;"
              "font-weight:bold;border-radius:5px;color:lightgray;border:none;padding:1px "
              "8px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(133,133,135,127),stop:0.4 "
              "rgba(31,31,33,127),stop:0.1 rgba(133,133,135,127));}"
              "QPushButton#TuneButton:pressed,QPushButton#TuneButton:checked{background:qlineargradient(x1:0,y1:1,x2:0,"
              "y2:0,stop:1 rgba(31,31,33,127),stop:0.4 rgba(133,133,135,127),stop:0.1 rgba(31,31,33,127));}"
              "QFrame#TuneButtonsPanel,QFrame#TunersCommonPanel,QFrame#ModesPanel{border-radius:8px;border:2px ridge "
              "gray;background-image:url(:/panelbackground.png);}"
              "QFrame#AdsBar{min-height:48px;max-height:48px;color:lightgray;font-size:19px;font-weight:bold;"
              "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 rgb(100,50,100),stop:1 rgb(40,20,40));}"
              "QFrame#AdsBar:hover{color:white;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 "
              "rgb(160,70,160),stop:1 rgb(60,40,60));}"
              "QPushButton#AdsBarCloseButton{min-width:24px;max-width:24px;min-height:24px;max-height:24px;border-"
              "image:url(:/close.png) 0 0 0 0;}"
              "QLabel#MainWidgetBlender{background:qradialgradient(cx:0.5,cy:0.5,radius:0.5,fx:0.5,fy:0.5,stop:0 "
              "rgba(200,200,200,200),stop:0.7 rgba(40,40,40,200),stop:1 rgba(0,0,0,200));}"
              "QLabel#AboutInfoLabel,QLabel#SimpleText{color:white;background:transparent;border-radius:0px;padding:"
              "0px;}"
              "QDialog#InputDialog,QDialog#Dialog,QDialog#AboutDialog{background:rgb(52,52,52);border:2px ridge gray;}"
              "QPushButton#HelpSlideButton{border-radius:9px;font-size:10px;font-weight:bold;color:gray;border:none;"
              "background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(133,133,135,127),stop:0.4 "
              "rgba(31,31,33,127),stop:0.1 rgba(133,133,135,127));}"
              "QPushButton#HelpSlideButton:checked{color:white;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:0.1 "
              "rgb(4,12,100),stop:0.1 rgb(0,0,155),stop:1 rgba(131,167,222,50));}"
              "QPushButton#VideoButton{min-width:150px;min-height:32px;font-size:17px;font-weight:bold;color:white;"
              "text-align:right;border-image:url(:/videobutton.png) 0 0 0 0;}")
          + StyleSheetPieces::shellPictureRules()
          + QStringLiteral("QPushButton#LikeButton{min-width:65px;max-width:65px;min-height:45px;max-height:45px;"
                           "border-image:url(:/LikeButton.png) 0 0 0 0;}"
                           "QPushButton#DislikeButton{min-width:65px;max-width:65px;min-height:45px;max-height:45px;"
                           "border-image:url(:/DislikeButton.png) 0 0 0 0;}"
                           "QFrame#ItemsPanel{color:white;background:rgb(40,40,40);border:2px ridge gray;}"
                           "QPushButton#PianoItem,QPushButton#BassItem,QPushButton#BalalaikaItem,QPushButton#BanjoItem,"
                           "QPushButton#GuitarItem,QPushButton#MandolinItem,QPushButton#UkuleleItem{min-width:<!"
                           "ItemSize!>;max-width:<!ItemSize!>;min-height:<!ItemSize!>;max-height:<!ItemSize!>;}")
          + StyleSheetPieces::musicPanelRules()
          + QStringLiteral(
              "QPushButton#BassItem1:checked,QPushButton#BassItem2:checked{border:2px ridge rgb(170,170,170);}"
              "QTreeView#TunersExplorer{color:white;background:rgb(30,30,30);border:1px solid gray;}"
              "QComboBox#NotesCombo{min-width:90px;min-height:<!PushButtonHeight!>;font-size:16px;font-weight:bold;}"
              "QComboBox#TuningComboBox,QComboBox#DropComboBox{min-width:150px;}"
              "QLabel#TuningLabel{min-height:56px;color:lightgray;}"
              "QPushButton#TuningSoundButton{min-width:32px;max-width:32px;min-height:32px;max-height:32px;border-"
              "image:url(:/TuningSound.png) 0 0 0 0;}"
              "QPushButton#TuningSoundButton:hover,QPushButton#TuningSoundButton:pressed{border-image:url(:/"
              "TuningSound_hvr.png) 0 0 0 0;}"
              "QGroupBox{color:white;font-size:18px;border-radius:8px;border:2px ridge "
              "gray;margin-top:14px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(31,31,33,127),stop:0.5 "
              "rgba(133,133,135,127),stop:0 rgba(31,31,33,127));}"
              "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;padding:0px 6px;}"
              "QListView#IconView{background:qradialgradient(cx:0.5,cy:0.4,radius:0.8,fx:0.5,fy:0.4,stop:0 "
              "rgb(92,92,92),stop:1 rgb(38,38,38));border:none;}"
              "QLabel#InfoLabel{color:white;background:transparent;}"
              "QLabel#SoundNotice{color:white;font-size:14px;font-weight:bold;padding:4px 10px;"
              "background:rgba(0,0,0,170);}"
              "QPushButton#Fret1{color:white;border-image:url(:/Fret1.png) 0 0 0 0;}"
              "QPushButton#Fret1:checked{border-image:url(:/Fret1_hlt.png) 0 0 0 0;}"
              "QPushButton#Fret2{color:white;border-image:url(:/Fret2.png) 0 0 0 0;}"
              "QPushButton#Fret2:checked{border-image:url(:/Fret2_hlt.png) 0 0 0 0;}"
              "QPushButton#Fret3{color:white;border-image:url(:/Fret3.png) 0 0 0 0;}"
              "QPushButton#Fret3:checked{border-image:url(:/Fret3_hlt.png) 0 0 0 0;}"
              "QPushButton#Fret4{color:white;border-image:url(:/Fret4.png) 0 0 0 0;}"
              "QPushButton#Fret4:checked{border-image:url(:/Fret4_hlt.png) 0 0 0 0;}"
              "QPushButton#Inversion{min-width:44px;min-height:36px;font-size:18px;font-weight:bold;color:lightgray;"
              "border:1px solid gray;border-radius:5px;margin:0px "
              "2px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(52,52,52,220),stop:0.4 "
              "rgba(12,12,12,220),stop:0.1 rgba(52,52,52,220));}"
              "QPushButton#Inversion:checked{color:white;border:2px ridge "
              "rgb(170,170,170);background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(124,124,124,220),stop:0.4 "
              "rgba(34,34,34,220),stop:0.1 rgba(124,124,124,220));}");
    // The long literals above are broken where a source line is full, even inside a mark: in one
    // PlayButtonSize mark the opening characters end one literal and the name starts the next. The
    // compiler joins them, so the mark is whole at run time, but a search of the source for the
    // complete mark misses such places. Returning the QString copies no characters, as Qt shares
    // the data until one holder changes it.
    return text;
}

// Copies the template and replaces each mark by the size for the chosen screen. Three of the
// sixteen rows differ between the two: the panel buttons' least width and height, 32px against
// 28px, and the transposer buttons' font, 14px against 11px. On a small screen a row of seven root
// buttons thus asks for 7 x 4 = 28 px less in width, and the panel's three root rows and two type
// rows for 5 x 4 = 20 px less in height.
QString chordsStyleSheet(bool smallScreen)
{
    // One row per mark; a mark without a row would stay in the sheet as text that is no valid
    // size. A row can drive several widgets: PushButtonHeight sets the line edits, the notes combo
    // and the transposer, push, delete and tune buttons together. Some related sizes are literals
    // in the template and do not follow the table: the focus rule of PushButton repeats 14px, so a
    // new PUSHBUTTON_FONTSIZE alone would make the text change size on focus, and the add and
    // remove buttons keep a 20px radius whatever AddDelButtonHeight says.
    const struct
    {
        // Spelled exactly as in the template, brackets and spellings such as ToolButon included,
        // since the match is plain text and case-sensitive. The brackets keep one mark from being
        // found inside another, so the order of the rows is free.
        const char* placeholder;
        // Carries its unit, because the template writes none after the mark: min-height with the
        // PushButtonHeight mark has to come out as min-height:32px.
        const char* value;
        // Has to be given even where it equals the normal size, as nothing falls back from one
        // column to the other.
        const char* smallValue;
    } sizes[] = {
        {"<!PANEL_BUTTON_MINWIDTH!>", "32px", "28px"},
        {"<!PANEL_BUTTON_MINHEIGHT!>", "32px", "28px"},
        {"<!PanelButtonFontSize!>", "16px", "16px"},
        {"<!PlayButtonSize!>", "48px", "48px"},
        {"<!TabHeight!>", "40px", "40px"},
        {"<!TabWidth!>", "55px", "55px"},
        {"<!TabFontSize!>", "12px", "12px"},
        {"<!TRANSPOSER_BUTTON_FONTSIZE!>", "14px", "11px"},
        {"<!PUSHBUTTON_FONTSIZE!>", "14px", "14px"},
        {"<!PushButtonHeight!>", "32px", "32px"},
        {"<!AddDelButtonHeight!>", "44px", "44px"},
        {"<!ToolButonHeight!>", "32px", "32px"},
        {"<!ToolButonWidth!>", "50px", "50px"},
        {"<!InstrumentsButonWidth!>", "128px", "128px"},
        {"<!ToolMenuSize!>", "44px", "44px"},
        {"<!ItemSize!>", "64px", "64px"},
    };
    // A working copy: the first replacement detaches it from the static template, whose marks must
    // remain for the next call, which may ask for the other screen size.
    QString sheet = chordsStyleSheetTemplate();
    // replace() changes every occurrence, including any inside the shared pieces, because those
    // were joined into the template before this point. With smallScreen false, the TabWidth mark
    // in the tab rule becomes 55px. A row whose mark does not occur changes nothing and gives no
    // warning, so a misspelled row is easy to overlook. No value contains a mark, so one pass over
    // the table is enough.
    for (const auto& size : sizes)
        sheet.replace(QLatin1String(size.placeholder), QLatin1String(smallScreen ? size.smallValue : size.value));
    return sheet;
}

// Installs the sheet on a page; Qt applies it to the page's children too, including those added
// later and dialogs parented to the page. ChordsMainPage can therefore call this near the top of
// its constructor, before its buttons exist, and ChordsSettingsDialog, created with the page as
// parent, is styled without a call of its own. The page must not be null.
void applyChordsStyleSheet(QWidget* page)
{
    // The screen is asked about once, at this moment. A page keeps the sizes it was given until
    // this is called again, and a sheet set on it earlier is replaced as a whole.
    page->setStyleSheet(chordsStyleSheet(QZContext::ShellServices::current().isSmallScreen()));
}

// Gives a share of the shorter screen side as a whole number. With a side of 768, a divisor of 5
// gives 153, the remainder being dropped, and a divisor greater than the side gives 0, so a caller
// that needs a visible size has to keep its divisor small.
int screenSideFraction(int divisor)
{
    // Integer division by zero is undefined in C++, so this case is answered with 0 before the
    // shell is asked.
    if (divisor == 0)
        return 0;
    // Asked for at each call and not stored, unlike the sizes in a sheet that has already been
    // applied.
    return QZContext::ShellServices::current().shorterScreenSide() / divisor;
}

} // namespace QZMusic
