// The automation server on the link: link events to the main window's
// handlers, items to the DDEStatus and DDESettings texts.
#include "app/ddelink.h"

#include <cstdio>

#include "app/dde.h"
#include "app/mfmain.h"
#include "platform/app_qt.h"
#include "platform/cp1252.h"
#include "platform/linkserver.h"

namespace {

bool Execute(const std::string& command, const std::function<void()>& ack) {
    return MfLinkExecute(Cp1252FromQ(QString::fromStdString(command)), ack);
}

bool Request(const std::string& item, std::string& text) {
    if (item == "DDEStatus") {
        text = DdeStatusText(DdeGetStatus());
        return true;
    }
    if (item == "DDESettings") {
        text = Cp1252ToQ(gDdeSettings).toStdString();
        return true;
    }
    return false;
}

void Open() { MfLinkOpen(); }
void Close() { MfLinkClose(); }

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
