// The frames of the automation link: a 4-byte little-endian length, then
// that many bytes: one verb letter and its UTF-8 payload. Shared by the
// program's server and the command-line client; Qt-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What a client asks.
constexpr char kLinkExecute = 'X';   // payload: the command text; answer kLinkAck
constexpr char kLinkRequest = 'R';   // payload: the item name; answer kLinkText
constexpr char kLinkPutText = 'P';   // payload: text for the clipboard; answer kLinkAck
constexpr char kLinkGetText = 'G';   // answer kLinkText: the clipboard's text
constexpr char kLinkGetPng = 'I';    // answer kLinkPng: the clipboard's picture ("" none)
// What the server answers.
constexpr char kLinkAck = 'A';
constexpr char kLinkText = 'T';
constexpr char kLinkPng = 'B';
constexpr char kLinkRefused = 'E';   // payload: the reason (an unknown item)

// A frame the server accepts carries at most this much (a clipboard text or
// a path); answers may be larger (pictures).
constexpr size_t kLinkRequestMax = 1u << 20;
constexpr size_t kLinkAnswerMax = 256u << 20;

struct LinkFrame {
    char verb = 0;
    std::string payload;
};

// Appends one frame to out.
void LinkFrameAppend(std::string& out, char verb, const std::string& payload);

enum LinkTakeResult { LinkTakeNeedMore = 0, LinkTakeFrame = 1, LinkTakeBad = -1 };
// Takes the first whole frame off the front of buf. Bad: an empty frame or
// one longer than max (the connection cannot be resynchronised).
LinkTakeResult LinkFrameTake(std::string& buf, size_t max, LinkFrame& frame);

// Whether verb is one a client may send.
bool LinkVerbIsRequest(char verb);
