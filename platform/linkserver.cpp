#include "platform/linkserver.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <deque>
#include <map>

#include "platform/linkframe.h"
#include "platform/linkpath.h"

namespace {

enum class LinkEvent { Open, Close, Frame };

struct LinkPendingRec {
    LinkEvent event = LinkEvent::Frame;
    QPointer<QLocalSocket> socket;
    LinkFrame frame;
};

QLocalServer* gLinkServer = nullptr;
LinkHandlers gLinkHandlers;
std::deque<LinkPendingRec> gLinkQueue;
std::map<QLocalSocket*, std::string> gLinkInput;
bool gLinkServing = false;

void SetErr(std::string* err, const std::string& text) {
    if (err) *err = text;
}

bool PeerIsUser(QLocalSocket* socket) {
    ucred cred{};
    socklen_t len = sizeof cred;
    const int fd = static_cast<int>(socket->socketDescriptor());
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred &&
           cred.uid == ::getuid();
}

void Answer(QLocalSocket* socket, char verb, const std::string& payload) {
    if (!socket || socket->state() != QLocalSocket::ConnectedState) return;
    std::string out;
    LinkFrameAppend(out, verb, payload);
    socket->write(out.data(), static_cast<qint64>(out.size()));
    socket->flush();
}

std::string ClipboardPng() {
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

void ServeFrame(const LinkPendingRec& p) {
    QLocalSocket* socket = p.socket.data();
    if (!socket || socket->state() != QLocalSocket::ConnectedState) return;
    const std::string& payload = p.frame.payload;
    switch (p.frame.verb) {
    case kLinkExecute: {
        const bool end =
            gLinkHandlers.execute && gLinkHandlers.execute(payload, [&p] { Answer(p.socket.data(), kLinkAck, ""); });
        if (end) {
            if (p.socket) p.socket->waitForBytesWritten(2000);
            if (gLinkHandlers.end) gLinkHandlers.end();
        }
        break;
    }
    case kLinkRequest: {
        std::string text;
        if (gLinkHandlers.request && gLinkHandlers.request(payload, text))
            Answer(socket, kLinkText, text);
        else
            Answer(socket, kLinkRefused, "unknown item");
        break;
    }
    case kLinkPutText:
        QGuiApplication::clipboard()->setText(QString::fromUtf8(payload.data(), qsizetype(payload.size())));
        Answer(socket, kLinkAck, "");
        break;
    case kLinkGetText: Answer(socket, kLinkText, QGuiApplication::clipboard()->text().toStdString()); break;
    case kLinkGetPng: Answer(socket, kLinkPng, ClipboardPng()); break;
    default: break;
    }
}

// Serves what waits, oldest first. A command that waits in the message loop
// lets new frames arrive; they queue behind it instead of running inside it.
void Pump() {
    if (gLinkServing) return;
    gLinkServing = true;
    while (!gLinkQueue.empty()) {
        const LinkPendingRec p = gLinkQueue.front();
        gLinkQueue.pop_front();
        switch (p.event) {
        case LinkEvent::Open:
            if (gLinkHandlers.open) gLinkHandlers.open();
            break;
        case LinkEvent::Close:
            if (gLinkHandlers.close) gLinkHandlers.close();
            break;
        case LinkEvent::Frame: ServeFrame(p); break;
        }
    }
    gLinkServing = false;
}

void OnRead(QLocalSocket* socket);

// The queue is served from the event loop, never inside a socket's signal:
// a socket does not signal new data while its own signal is being handled,
// so a command run from there would leave that client's next frame unread.
void SchedulePump() {
    if (!gLinkServer) return;
    QMetaObject::invokeMethod(
        gLinkServer,
        [] {
            Pump();
            if (!gLinkServer) return;
            // Frames that came in while the queue was being served.
            for (QLocalSocket* s : gLinkServer->findChildren<QLocalSocket*>())
                if (s->bytesAvailable() > 0) OnRead(s);
        },
        Qt::QueuedConnection);
}

void Enqueue(LinkEvent event, QLocalSocket* socket, LinkFrame frame = {}) {
    gLinkQueue.push_back(LinkPendingRec{event, socket, std::move(frame)});
}

void OnRead(QLocalSocket* socket) {
    std::string& in = gLinkInput[socket];
    const QByteArray bytes = socket->readAll();
    in.append(bytes.constData(), size_t(bytes.size()));
    LinkFrame frame;
    for (;;) {
        const LinkTakeResult r = LinkFrameTake(in, kLinkRequestMax, frame);
        if (r == LinkTakeNeedMore) break;
        if (r == LinkTakeBad || !LinkVerbIsRequest(frame.verb)) {
            // Nothing after a malformed frame can be trusted; only this
            // connection ends.
            in.clear();
            socket->abort();
            break;
        }
        Enqueue(LinkEvent::Frame, socket, frame);
    }
    SchedulePump();
}

void OnNewConnection() {
    while (gLinkServer && gLinkServer->hasPendingConnections()) {
        QLocalSocket* socket = gLinkServer->nextPendingConnection();
        if (!PeerIsUser(socket)) {
            // Another user's connection is closed unanswered.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { OnRead(socket); });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket] {
            gLinkInput.erase(socket);
            Enqueue(LinkEvent::Close, nullptr);
            socket->deleteLater();
            SchedulePump();
        });
        Enqueue(LinkEvent::Open, socket);
        if (socket->bytesAvailable() > 0)
            OnRead(socket);
        else
            SchedulePump();
    }
}

// A socket file at path: false when a server answers there.
bool StaleSocketRemoved(const std::string& path, std::string* err) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return true;
    if (!S_ISSOCK(st.st_mode)) {
        SetErr(err, path + ": not a socket");
        return false;
    }
    QLocalSocket probe;
    probe.connectToServer(QString::fromStdString(path));
    if (probe.waitForConnected(500)) {
        probe.abort();
        SetErr(err, path + ": another program serves the link");
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

}  // namespace

bool LinkServerStart(const LinkHandlers& handlers, std::string* err) {
    if (gLinkServer) return true;
    const std::string path = LinkSocketPath(true, err);
    if (path.empty() || !StaleSocketRemoved(path, err)) return false;
    gLinkHandlers = handlers;
    auto* server = new QLocalServer();
    server->setSocketOptions(QLocalServer::NoOptions);
    // The socket is born owner-only: no moment in which others may connect.
    const mode_t old = ::umask(0177);
    const bool listening = server->listen(QString::fromStdString(path));
    ::umask(old);
    if (!listening || ::chmod(path.c_str(), 0600) != 0) {
        SetErr(err, path + ": " + server->errorString().toStdString());
        delete server;
        return false;
    }
    gLinkServer = server;
    QObject::connect(server, &QLocalServer::newConnection, server, OnNewConnection);
    return true;
}

void LinkServerStop() {
    if (!gLinkServer) return;
    // Closing removes the socket file; the server object stays, since its
    // connections may still be inside their handlers.
    gLinkServer->close();
}

bool LinkServerListening() { return gLinkServer && gLinkServer->isListening(); }
int LinkServerPending() { return static_cast<int>(gLinkQueue.size()); }
bool LinkServerServing() { return gLinkServing; }
