// The automation link's server: a local socket only its user can reach.
// Frames of every connection are served one at a time, in the order they
// arrived, so a request never runs inside another's wait.
#pragma once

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

// Listens at LinkSocketPath. A stale socket there is replaced; a live one
// (another instance) is left alone and the result is false.
bool LinkServerStart(const LinkHandlers& handlers, std::string* err = nullptr);
// Stops listening and removes the socket file.
void LinkServerStop();
bool LinkServerListening();
// Tests: how many frames wait, and whether one is being served.
int LinkServerPending();
bool LinkServerServing();
