// The automation server's request state, which the modules serving a request
// read: whether one is served, the colour form of its pictures, the source
// and names of a recall, and the settings text of the last screen.
#pragma once

#include <cstdint>
#include <string>

// True while an automation request is being served.
extern bool gDdeBusy;
// True from the start to the end of a request, also where the command clears
// gDdeBusy early: nobody may be at the screen, so the message functions show
// no box meanwhile and hand the failure to DdeNoteFailure.
extern bool gDdeServing;
// The first failure noted while the current request is served; -1 none.
extern int32_t gDdeFailure;
// A failure a command met while serving a request: the code of an instrument
// command error, or 0 for any other message. A request that would end with
// status 0 ends with that code (99 for another message) instead.
void DdeNoteFailure(int32_t code);
// Colour form of pictures drawn for a request; -1 colour, 0 black and white.
extern int16_t gDdeColor;
// Source of the recall and close commands: true the instrument, false the PC.
extern bool gDdeFromInstr;
// The dataset name a recall from the instrument took from the clipboard (the
// viewer's caption while it serves the recall), that name without its dots
// and without characters no file name may hold (the temporary file's stem),
// and the file the last recall opened.
extern std::string gDdeRecallName;
extern std::string gDdeRecallBase;
extern std::string gDdeRecallPath;

// The settings text of the last screen transferred for a request (the main
// window's DDESettings box); empty until then.
extern std::string gDdeSettings;
// Counts the settings texts handed over, so a command sees whether its
// transfer produced one.
extern uint32_t gDdeSettingsSerial;
// Keeps the text and shows it in the main window's DDESettings box.
void DdeSetSettings(const std::string& text);
