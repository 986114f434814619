/*
 * Hands out runs of Qt style rules as ready strings, for callers to join into whole style sheets.
 * Each function keeps its text in a local static made from a compile-time literal, so later calls
 * copy no characters and the first call may come from several threads at once. The functions share
 * no state and do not call one another; what ties them together is Qt's cascade. There the heavier
 * selector wins (object name over state over class), and of two equally heavy ones the later, so
 * the joining order decides only among equals.
 */
#include "widgets/helpers/StyleSheetPieces.h"

namespace QZWidgets::StyleSheetPieces {

QString textRules()
{
    // The caller gets a QString that shares these characters; appending to it detaches the
    // caller's copy and leaves this text as it was. Both selectors name a bare class, the lightest
    // kind used here, so a rule with an object name or a state outweighs them wherever it stands
    // in the sheet.
    static const QString text = QStringLiteral("QLabel{color:white;background:transparent;}"
                                               "QCheckBox{color:lightgray;}");
    return text;
}

QString menuRules()
{
    // The gradient runs from the bottom right corner (1,1) to the top left (0,0), in fractions of
    // the menu's size: nearly black at the bottom right, rgb(80,80,80) at the top left. The
    // disabled rule carries a state and so outweighs a plain QMenu::item rule that sets a colour.
    static const QString text
        = QStringLiteral("QMenu{color:white;background:qlineargradient(x1:1,y1:1,x2:0,y2:0,stop:0 rgb(10,10,10),stop:1 "
                         "rgb(80,80,80));border-radius:5px;border:2px ridge gray;}"
                         "QMenu::item:disabled{color:gray;}");
    return text;
}

QString tabBarRules()
{
    // QTabBar::scroller sets the width kept for the scroll buttons, which appear when the tabs do
    // not fit the bar.
    static const QString text = QStringLiteral("QTabBar{alignment:center;}"
                                               "QTabBar::scroller{width:40px;}");
    return text;
}

QString shellPictureRules()
{
    // The four zeros after a picture are its border cuts: with no borders the whole picture is the
    // middle part and is stretched over the widget, so the widget's size decides how large it
    // looks. The buttons from MoreButton to VideoButton have a hover picture alone here; from the
    // share buttons on, each has a rest and a hover picture. The hover rule wins by its extra
    // state, while other properties of the rest rule, such as border:none, still apply under the
    // pointer.
    static const QString text
        = QStringLiteral("QLabel#LogoLabel{border-image:url(:/app.png) 0 0 0 0;}"
                         "QPushButton#MoreButton:hover{border-image:url(:/More_hover.png) 0 0 0 0;}"
                         "QPushButton#IntroButton:hover{border-image:url(:/Help_hover.png) 0 0 0 0;}"
                         "QPushButton#ShareButton:hover{border-image:url(:/share_hover.png) 0 0 0 0;}"
                         "QPushButton#JoinButton:hover{border-image:url(:/join_hover.png) 0 0 0 0;}"
                         "QPushButton#AppButton:hover{border-image:url(:/AppButton_hover.png) 0 0 0 0;}"
                         "QPushButton#SettingsButton:hover{border-image:url(:/settings_hover.png) 0 0 0 0;}"
                         "QPushButton#MoreAppsButton:hover{border-image:url(:/MoreAppsButton_hover.png) 0 0 0 0;}"
                         "QPushButton#RateButton:hover{border-image:url(:/RateButton_hover.png) 0 0 0 0;}"
                         "QPushButton#VideoButton:hover{border-image:url(:/videobutton_hover.png) 0 0 0 0;}"
                         "QPushButton#FaceBookShareButton{border-image:url(:/facebookshare.png) 0 0 0 0;}"
                         "QPushButton#FaceBookShareButton:hover{border-image:url(:/facebookshare_hover.png) 0 0 0 0;}"
                         "QPushButton#TwitterShareButton{border-image:url(:/twittershare.png) 0 0 0 0;}"
                         "QPushButton#TwitterShareButton:hover{border-image:url(:/twittershare_hover.png) 0 0 0 0;}"
                         "QPushButton#VKontakteShareButton{border-image:url(:/vkontakteshare.png) 0 0 0 0;}"
                         "QPushButton#VKontakteShareButton:hover{border-image:url(:/vkontakteshare_hover.png) 0 0 0 0;}"
                         "QPushButton#EmailShareButton{border-image:url(:/emailshare.png) 0 0 0 0;}"
                         "QPushButton#EmailShareButton:hover{border-image:url(:/emailshare_hover.png) 0 0 0 0;}"
                         "QPushButton#LinkedinShareButton{border-image:url(:/linkedinshare.png) 0 0 0 0;}"
                         "QPushButton#LinkedinShareButton:hover{border-image:url(:/linkedinshare_hover.png) 0 0 0 0;}"
                         "QPushButton#YouTubeJoinButton{border-image:url(:/youtubejoin.png) 0 0 0 0;}"
                         "QPushButton#YouTubeJoinButton:hover{border-image:url(:/youtubejoin_hover.png) 0 0 0 0;}"
                         "QPushButton#FaceBookJoinButton{border-image:url(:/facebookjoin.png) 0 0 0 0;}"
                         "QPushButton#FaceBookJoinButton:hover{border-image:url(:/facebookjoin_hover.png) 0 0 0 0;}"
                         "QPushButton#TwitterJoinButton{border-image:url(:/twitterjoin.png) 0 0 0 0;}"
                         "QPushButton#TwitterJoinButton:hover{border-image:url(:/twitterjoin_hover.png) 0 0 0 0;}"
                         "QPushButton#VKontakteJoinButton{border-image:url(:/vkontaktejoin.png) 0 0 0 0;}"
                         "QPushButton#VKontakteJoinButton:hover{border-image:url(:/vkontaktejoin_hover.png) 0 0 0 0;}"
                         "QPushButton#EmailJoinButton{border-image:url(:/emailjoin.png) 0 0 0 0;}"
                         "QPushButton#EmailJoinButton:hover{border-image:url(:/emailjoin_hover.png) 0 0 0 0;}"
                         "QPushButton#StorageBrowserSS{border:none;border-image:url(:/settings_save.png) 0 0 0 0;}"
                         "QPushButton#StorageBrowserSS:hover{border-image:url(:/settings_save_hover.png) 0 0 0 0;}"
                         "QPushButton#StorageBrowserLS{border:none;border-image:url(:/settings_load.png) 0 0 0 0;}"
                         "QPushButton#StorageBrowserLS:hover{border-image:url(:/settings_load_hover.png) 0 0 0 0;}"
                         "QPushButton#SearchFilterDel{border:none;border-image:url(:/searchclear.png) 0 0 0 0;}"
                         "QPushButton#SearchFilterDel:hover{border-image:url(:/searchclear_hover.png) 0 0 0 0;}");
    return text;
}

QString scrollBarRules()
{
    // The handle rule serves both directions, hence both minimums: min-height keeps a vertical
    // handle at least 24px long, min-width a horizontal one, so that long contents cannot shrink
    // it out of reach. Zero-sized add-line and sub-line remove the arrow buttons, and the
    // transparent pages let the track's colour show on both sides of the handle.
    static const QString text
        = QStringLiteral("QScrollBar:vertical{background:rgb(30,30,34);width:12px;margin:0px;}"
                         "QScrollBar:horizontal{background:rgb(30,30,34);height:12px;margin:0px;}"
                         "QScrollBar::handle{background:rgb(96,96,104);border-radius:4px;min-width:24px;"
                         "min-height:24px;}"
                         "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;}"
                         "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}");
    return text;
}

QString playButtonStateRules()
{
    // Hover, pressed and checked weigh the same, so for a checked button under the pointer the
    // later rule would hide the hover picture. The last rule names two states at once, outweighs
    // the others and gives that case its own picture. Its path is split over two literals, which
    // the compiler joins without a gap.
    static const QString text = QStringLiteral(
        "QPushButton#PlayButton:hover{border-image:url(:/Play_hvr.png) 0 0 0 0;}"
        "QPushButton#PlayButton:pressed,QPushButton#PlayButton:checked{border-image:url(:/Play_prs.png) 0 0 0 0;}"
        "QPushButton#PlayButton:pressed:hover,QPushButton#PlayButton:checked:hover{border-image:url(:/"
        "Play_prs_hvr.png) 0 0 0 0;}");
    return text;
}

QString addRemoveDisabledRule()
{
    // The alpha of 220 out of 255 lets a little of what lies behind the disabled button through.
    static const QString text = QStringLiteral(
        "QPushButton#PushButtonAdd:disabled,QPushButton#PushButtonRemove:disabled{color:rgb(150,150,150);"
        "border:1px solid rgb(80,80,80);background:rgba(40,40,40,220);}");
    return text;
}

QString musicPanelRules()
{
    // VolumeLabel is addressed by object name, so it stays transparent even if a later plain
    // QLabel rule sets a background. Object names match whole: the BassItem rules do not touch
    // BassItem1 or BassItem2. The gradient of those two runs from bottom to top: rgb(80,80,80) up
    // to a tenth of the height, darkest at 0.4, then lighter again to the top.
    static const QString text = QStringLiteral(
        "QLabel#VolumeLabel{background:transparent;}"
        "QPushButton#LikeButton:hover{border-image:url(:/LikeButton_hover.png) 0 0 0 0;}"
        "QPushButton#DislikeButton:hover{border-image:url(:/DislikeButton_hover.png) 0 0 0 0;}"
        "QPushButton#PianoItem{border-image:url(:/PianoItem.png) 0 0 0 0;}"
        "QPushButton#PianoItem:hover{border-image:url(:/PianoItem_hover.png) 0 0 0 0;}"
        "QPushButton#BassItem{border-image:url(:/BassItem.png) 0 0 0 0;}"
        "QPushButton#BassItem:hover{border-image:url(:/BassItem_hover.png) 0 0 0 0;}"
        "QPushButton#BalalaikaItem{border-image:url(:/BalalaikaItem.png) 0 0 0 0;}"
        "QPushButton#BalalaikaItem:hover{border-image:url(:/BalalaikaItem_hover.png) 0 0 0 0;}"
        "QPushButton#BanjoItem{border-image:url(:/BanjoItem.png) 0 0 0 0;}"
        "QPushButton#BanjoItem:hover{border-image:url(:/BanjoItem_hover.png) 0 0 0 0;}"
        "QPushButton#GuitarItem{border-image:url(:/GuitarItem.png) 0 0 0 0;}"
        "QPushButton#GuitarItem:hover{border-image:url(:/GuitarItem_hover.png) 0 0 0 0;}"
        "QPushButton#MandolinItem{border-image:url(:/MandolinItem.png) 0 0 0 0;}"
        "QPushButton#MandolinItem:hover{border-image:url(:/MandolinItem_hover.png) 0 0 0 0;}"
        "QPushButton#UkuleleItem{border-image:url(:/UkuleleItem.png) 0 0 0 0;}"
        "QPushButton#UkuleleItem:hover{border-image:url(:/UkuleleItem_hover.png) 0 0 0 0;}"
        "QPushButton#BassItem1,QPushButton#BassItem2{border:1px solid "
        "gray;border-radius:5px;font-size:14px;font-weight:bold;color:lightgray;background:qlineargradient(x1:0,y1:1,"
        "x2:0,y2:0,stop:1 rgb(80,80,80),stop:0.4 rgb(31,31,33),stop:0.1 rgb(80,80,80));}");
    return text;
}

} // namespace QZWidgets::StyleSheetPieces
