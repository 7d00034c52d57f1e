// The toolbar of the main window: 26 buttons in groups with their pictures,
// commands, status help and help ids; the status bar's panel help and the
// connection icon; and the events of both strips that the menus act on.
#pragma once

#include <cstdint>

class QPixmap;
class QPoint;

struct TbButtonDef {
    int16_t button;
    int16_t leftTwips;
    int32_t tipId;      // tooltip text (button 1: while not connected)
    int32_t statusId;   // status help (button 1: while not connected), 0 none
    int32_t helpId;     // help context and What's This id
    void (*run)();
};
extern const TbButtonDef kTbButtons[26];

// Creates the 26 buttons on the toolbar strip and the pictures of the menu
// items (PbMn), once per main window.
void TbCreate();
// The picture of a button's command (also the menu items' pictures).
QPixmap TbPicture(int16_t button);
// Help context and What's This ids of the buttons.
void MnToolbarHelpIds();
// Routes the toolbar's, the status bar's and the MDI client's mouse and key
// events to the menu module.
void TbAttachEvents();

// Runs the button's command on the active child window, which gets the
// focus back before and after the command, except for button 26.
void MnToolbarClick(int16_t button);
// Status help of a button; nothing for 21 and numbers outside 1..26.
void MnToolbarTip(int16_t button);
// True when the button is 1..26 and the point (screen pixels) lies in it,
// left and top inclusive, right and bottom exclusive.
bool MnButtonHit(int16_t button, const QPoint& screenPoint);
// Help of the status bar panel under x (StatusBar pixels), edges excluded.
void MnStatusbarTip(int x);
// mouseButton: the button released over the icon (1 left).
void MnConnectIconClick(int16_t mouseButton);
