// The automation link's server: a local socket only its user can reach.
// Frames of every connection are served one at a time, in the order they
// arrived, so a request never runs inside another's wait.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct LinkHandlers {
    void (*open)() = nullptr;
    void (*close)() = nullptr;
    // Runs a command (UTF-8); ack answers the client. True: the program ends
    // once the answer has gone out.
    bool (*execute)(const std::string& command, const std::function<void()>& ack) = nullptr;
    // An item's text; false for an unknown item.
    bool (*request)(const std::string& item, std::string& text) = nullptr;
    void (*end)() = nullptr;
};

// Listens at LinkSocketPath. The link belongs to one instance at a time (a
// lock file beside the socket): a socket left by an instance that has ended
// is replaced; while another instance serves the link the result is false,
// and this one takes the link over once that instance has ended.
bool LinkServerStart(const LinkHandlers& handlers, std::string* err = nullptr);
// Stops listening and removes the socket file.
void LinkServerStop();
bool LinkServerListening();
// Tests: how many frames wait, whether one is being served, and how many
// answer bytes the clients have not taken yet.
int LinkServerPending();
bool LinkServerServing();
int64_t LinkServerUnsent();
// The number of the connection whose event or frame is being served (1, 2,
// ... in the order they connected); 0 outside.
uint64_t LinkServerClient();

// Around a command the current connection runs. Begin: the text the
// connection put on the clipboard for it is put back when another's command
// replaced it. End: what the command left on the clipboard becomes what the
// connection reads from it (its text and picture), until its next command
// changes the clipboard or it puts text there; a connection that has run no
// such command reads the clipboard itself.
void LinkServerClipBegin();
void LinkServerClipEnd();
