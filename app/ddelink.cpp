// The automation server on the link: link events to the main window's
// handlers, items to the DDEStatus and DDESettings texts.
#include "app/ddelink.h"

#include <cstdio>
#include <map>

#include "app/dde.h"
#include "app/mfmain.h"
#include "platform/app_qt.h"
#include "platform/cp1252.h"
#include "platform/linkserver.h"

namespace {

// Each client reads the status of its own last command: with many clients,
// another's command may have ended between a client's command and its
// question for the status. The same holds for the clipboard (the link
// server keeps each client's view of it).
std::map<uint64_t, int16_t> gClientStatus;

bool Execute(const std::string& command, const std::function<void()>& ack) {
    const uint64_t client = LinkServerClient();
    // A command the program cannot run now is answered at once, unrun; the
    // refusal is this client's alone. While starting, the client reads the
    // program's status, which turns 0 when the start has ended.
    if (const int16_t refusal = DdeRefusal()) {
        if (refusal == kDdeStatusStarting)
            gClientStatus.erase(client);
        else
            gClientStatus[client] = refusal;
        if (ack) ack();
        return false;
    }
    LinkServerClipBegin();
    return MfLinkExecute(Cp1252FromQ(QString::fromStdString(command)), [client, &ack] {
        gClientStatus[client] = DdeGetStatus();
        LinkServerClipEnd();
        if (ack) ack();
    });
}

bool Request(const std::string& item, std::string& text) {
    if (item == "DDEStatus") {
        const auto own = gClientStatus.find(LinkServerClient());
        text = DdeStatusText(own != gClientStatus.end() ? own->second : DdeGetStatus());
        return true;
    }
    if (item == "DDESettings") {
        text = Cp1252ToQ(gDdeSettings).toStdString();
        return true;
    }
    return false;
}

void Open() { MfLinkOpen(); }
void Close() {
    gClientStatus.erase(LinkServerClient());
    MfLinkClose();
}

void End() {
    LinkServerStop();
    AppQtQuit(0);
}

}  // namespace

bool DdeLinkStart() {
    LinkHandlers h;
    h.open = Open;
    h.close = Close;
    h.execute = Execute;
    h.request = Request;
    h.end = End;
    std::string err;
    if (LinkServerStart(h, &err)) return true;
    std::fprintf(stderr, "orvista: automation link not available: %s\n", err.c_str());
    return false;
}
