/*
 * Joins literal Qt style rules with the blocks four StyleSheetPieces functions return, once, on
 * the first call, and hands out that same text from then on. The blocks sit between the literals,
 * so their place matters: of two equally specific rules Qt lets the later one win. Rules with a #
 * reach only widgets whose object name matches, so renaming a widget in code drops its look
 * without any error. Pictures are named by resource path and must be built into the program under
 * those names.
 */
#include "widgets/helpers/ShellStyleSheet.h"

#include "widgets/helpers/StyleSheetPieces.h"

namespace QZWidgets {

// Should StyleSheetPictures read this text, its simple parser sets some rules for it. It takes
// everything up to the next '{' as selectors, splits them at commas and ends the rule at the next
// '}', so a missing brace would run two rules together. It also cuts states off: CardEditButton,
// CardEditButton:hover and CardEditButton:disabled all count as CardEditButton, and a QPushButton
// of that name yields all three pictures. Of the tab bar's arrow selectors it keeps only
// QToolButton, so a tool button outside a tab bar matches them too.
QString shellStyleSheet()
{
    // PushButton's states lean on the cascade. :pressed, :hover and :focus are equally specific,
    // so the later wins: a focused button under the mouse gets rgb(41,41,43) at stop 0.4 from
    // :focus, not rgb(50,50,50) from :hover. :hover:pressed names two states and beats each of
    // them, giving rgb(120,120,120). Moving :focus above :hover would change the first result.
    // Gradients from y1:1 to y2:0 run upwards, so stop 1 is the top edge. Some literals break
    // inside a url, as ":/" then "More.png"; they join without a gap, so a space added there would
    // end up in the path.
    static const QString text
        = QStringLiteral("QDialog{color:white;background:qlineargradient(x1:1,y1:1,x2:0,y2:0,stop:0 "
                         "rgb(10,10,10),stop:1 rgb(80,80,80));border-radius:2px;border:2px ridge gray;}")
          + StyleSheetPieces::textRules()
          + QStringLiteral(
              // The settings dialog's tabs sit on the dialog's dark face.
              "QTabWidget::pane{background:rgba(0,0,0,60);border:1px solid gray;border-radius:4px;}"
              "QLineEdit{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(80,80,80,255),stop:0.4 "
              "rgba(100,100,104,255),stop:0.1 rgba(80,80,80,255));border-radius:5px;border:1px inset "
              "white;color:white;selection-background-color:white;min-height:32px;}"
              "QGroupBox{font-size:24px;min-height:240px;max-height:240px;color:white;background:qlineargradient(x1:0,"
              "y1:1,x2:0,y2:0,stop:1 rgba(31,31,33,127),stop:0.5 rgba(133,133,135,127),stop:0 "
              "rgba(31,31,33,127));border-radius:8px;border:2px ridge gray;margin-top:16px;}"
              // The title in the margin above the frame, clear of its rounded
              // corner, breaking only the top line.
              "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top left;left:14px;padding:0px 6px;}")
          + StyleSheetPieces::menuRules()
          + QStringLiteral("QMenu::item{padding:2px 25px 2px 20px;border:1px solid transparent;margin:2px;}"
                           "QMenu::item:selected{background-color:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:0.1 "
                           "rgb(4,12,100),stop:0.1 rgb(0,0,155),stop:1 rgba(131,167,222,50));border-radius:5px;}"
                           "QMenu::separator{height:1px;background:lightgray;margin-left:10px;margin-right:5px;}"
                           "QMenu::indicator{color:white;width:13px;height:13px;}")
          + StyleSheetPieces::tabBarRules()
          + QStringLiteral(
              "QTabBar::tab{color:lightgray;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgba(50,50,50,220),stop:0.4 rgba(10,10,10,220),stop:0.1 "
              "rgba(50,50,50,220));height:40px;width:55px;font-size:12px;margin:0px;}"
              "QTabBar::tab:selected{color:lightgray;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgba(120,120,120,220),stop:0.4 rgba(30,30,30,220),stop:0.1 rgba(120,120,120,220));}"
              "QTabBar QToolButton::right-arrow{border-image:url(:/arrowright.png) 0 0 0 "
              "0;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(50,50,50,220),stop:0.4 "
              "rgba(10,10,10,220),stop:0.1 rgba(50,50,50,220));}"
              "QTabBar QToolButton::left-arrow{border-image:url(:/arrowleft.png) 0 0 0 "
              "0;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgba(50,50,50,220),stop:0.4 "
              "rgba(10,10,10,220),stop:0.1 rgba(50,50,50,220));}"
              "QPushButton::menu-indicator{image:none;border-image:none;width:0px;height:0px;}"
              "QFrame#MenuBar{padding-bottom:7px;border-image:url(:/backgroundbar.png) 0 0 0 0;border:none;}"
              "QPushButton#CardEditButton{border:none;border-image:url(:/ecardbutton.png) 0 0 0 0;}"
              "QPushButton#CardEditButton:hover{border-image:url(:/ecardbutton_hover.png) 0 0 0 0;}"
              "QPushButton#CardEditButton:disabled{border-image:url(:/ecardbutton_disabled.png) 0 0 0 0;}"
              "QPushButton#EmailEditButton{border:none;border-image:url(:/emailbutton.png) 0 0 0 0;}"
              "QPushButton#EmailEditButton:hover{border-image:url(:/emailbutton_hover.png) 0 0 0 0;}"
              "QPushButton#EmailEditButton:disabled{border-image:url(:/emailbutton_disabled.png) 0 0 0 0;}"
              "QPushButton#MoreButton{min-width:52px;max-width:52px;min-height:32px;max-height:32px;border-image:url(:/"
              "More.png) 0 0 0 0;}"
              "QPushButton#IntroButton{min-width:52px;max-width:52px;min-height:32px;max-height:32px;border-image:url(:"
              "/Help.png) 0 0 0 0;}"
              "QPushButton#ShareButton{min-width:52px;max-width:52px;min-height:32px;max-height:32px;border-image:url(:"
              "/share.png) 0 0 0 0;}"
              "QPushButton#JoinButton{min-width:52px;max-width:52px;min-height:32px;max-height:32px;border-image:url(:/"
              "join.png) 0 0 0 0;}"
              "QPushButton#AppButton{min-width:52px;max-width:52px;min-height:32px;max-height:32px;border-image:url(:/"
              "AppButton.png) 0 0 0 0;}"
              "QPushButton#SettingsButton{min-width:52px;max-width:52px;min-height:32px;max-height:32px;border-image:"
              "url(:/settings.png) 0 0 0 0;}"
              "QPushButton#MoreAppsButton{border-image:url(:/MoreAppsButton.png) 0 0 0 0;}"
              "QPushButton#RateButton{border-image:url(:/RateButton.png) 0 0 0 0;}"
              "QLabel#MainWidgetBlender{color:white;background:qradialgradient(cx:0.5,cy:0.5,radius:0.5,fx:0.5,fy:0.5,"
              "stop:0 rgba(200,200,200,200),stop:0.7 rgba(40,40,40,200),stop:1 rgba(0,0,0,200));}"
              "QLabel#MessageText{font-size:15px;}"
              "QPushButton#PushButton{font-size:17px;font-weight:bold;border:1px solid "
              "gray;border-radius:5px;color:lightgray;padding:1px "
              "8px;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(60,60,60),stop:0.4 rgb(30,30,30),stop:0.1 "
              "rgb(60,60,60));}"
              "QPushButton#PushButton:pressed{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgb(31,31,33),stop:0.4 rgb(80,80,80),stop:0.1 rgb(31,31,31));}"
              "QPushButton#PushButton:hover{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgb(90,90,90),stop:0.4 rgb(50,50,50),stop:0.1 rgb(90,90,90));}"
              "QPushButton#PushButton:hover:pressed{background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
              "rgb(61,61,63),stop:0.4 rgb(120,120,120),stop:0.1 rgb(61,61,61));}"
              "QPushButton#PushButton:focus{border:1px solid "
              "white;color:white;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 rgb(90,90,90),stop:0.4 "
              "rgb(41,41,43),stop:0.1 rgb(90,90,90));}"
              "QPushButton#PushButton:disabled{color:gray;}"
              "QPushButton#VideoButton{min-width:150px;min-height:32px;font-size:17px;font-weight:bold;color:white;"
              "padding-left:-8px;padding-right:8px;text-align:right;border-image:url(:/videobutton.png) 0 0 0 0;}")
          + StyleSheetPieces::shellPictureRules()
          + QStringLiteral("QPushButton#HelpSlideButton{border-radius:9px;font-size:10px;font-weight:bold;color:rgb("
                           "225,225,225);border:none;background:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:1 "
                           "rgba(133,133,135,127),stop:0.4 rgba(31,31,33,127),stop:0.1 rgba(133,133,135,127));}"
                           "QPushButton#HelpSlideButton:pressed,QPushButton#HelpSlideButton:checked{color:white;"
                           "background-color:qlineargradient(x1:0,y1:1,x2:0,y2:0,stop:0.1 rgb(4,12,100),stop:0.1 "
                           "rgb(0,0,155),stop:1 rgba(131,167,222,50));}");
    // Returned by value, but QString shares its data until one side writes, so a call copies no
    // characters. A caller that appends rules of its own gets its own buffer and leaves this text
    // as built. Rules appended that way come after these and win at equal specificity: another
    // QPushButton#PushButton:hover would replace the background above, while a plain
    // QPushButton:hover would not, since an object name is more specific than a class.
    return text;
}

} // namespace QZWidgets
