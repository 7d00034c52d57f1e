// The automation server's state that the rest of the frame reads.
#pragma once

#include <cstdint>
#include <string>

constexpr int16_t kDdeStatusStarting = 26;
constexpr int16_t kDdeStatusDone = 0;

// True while an automation request is being served.
extern bool gDdeBusy;
// Colour form of pictures drawn for a request; -1 colour.
extern int16_t gDdeColor;

// The settings text an automation request asked for (the last screen's),
// kept here and in the main window's DDESettings box until the automation
// server hands it to its client.
extern std::string gDdeSettings;
void DdeSetSettings(const std::string& text);

// Writes the status number into the main window's DDEStatus box.
void DdeSetStatus(int16_t status);
int16_t DdeGetStatus();

// The dataset name an automation recall took from the clipboard; the
// viewer's caption while it serves the recall.
extern std::string gDdeRecallName;
