#pragma once

#include <QString>

// Runs of whole style rules that more than one style sheet spells alike
// (the shell's, the chord pages', the program's). Where a sheet puts a run
// matters only for a rule of its own that sets the same property of the
// same widget with the same weight as one of the run's: the later one wins.
// Each run says which such rules of a sheet go before it or after it.
namespace QZWidgets::StyleSheetPieces {

// Text on the dark faces: labels white, check boxes light grey.
QString textRules();

// The menu's dark face and its disabled items. The sheet's own item rules,
// which set no colour, follow it.
QString menuRules();

// The tab bar's alignment and scroll buttons; the tabs' own rules follow.
QString tabBarRules();

// The shell's pictures every sheet shows alike: the logo, the hover
// pictures of the page bar's buttons and of the video button (their rest
// pictures and sizes stay in each sheet, before this), the share and join
// buttons, the settings dialog's save and load buttons, the search field's
// clear button.
QString shellPictureRules();

// Scroll bars on a dark face: a dark track, a grey handle, no arrows. For
// the widgets that dress themselves dark in a host of any look.
QString scrollBarRules();

// The play button under the pointer, pressed and checked; its size stays
// in each sheet, before this.
QString playButtonStateRules();

// The favourites' add and remove buttons when disabled; their other
// states stay in each sheet, before this.
QString addRemoveDisabledRule();

// The volume label, the like and dislike buttons under the pointer, the
// seven instrument items at rest and under the pointer, and the two bass
// items. A sheet's checked pictures for them come after this.
QString musicPanelRules();

} // namespace QZWidgets::StyleSheetPieces
