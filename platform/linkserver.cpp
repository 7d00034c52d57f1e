#include "platform/linkserver.h"

#include <fcntl.h>
#include <sys/file.h>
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
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
    uint64_t client = 0;
};

QLocalServer* gLinkServer = nullptr;
LinkHandlers gLinkHandlers;
std::deque<LinkPendingRec> gLinkQueue;
std::map<QLocalSocket*, std::string> gLinkInput;
// A connection's frame taken into the queue and not yet served. Its next
// frame is taken only after that one is answered and while the answers it
// has not read stay below kLinkUnsentMax: a client that asks and never
// reads holds up only itself, and the program keeps no more of its
// requests or answers than that.
std::map<QLocalSocket*, bool> gLinkTaken;
constexpr qint64 kLinkUnsentMax = 4 << 20;
// What Qt reads ahead of us from a connection; the rest waits in the socket.
constexpr qint64 kLinkReadAhead = 64 << 10;
bool gLinkServing = false;
// Each connection's number, and the one whose event is being served.
std::map<QLocalSocket*, uint64_t> gLinkClients;
uint64_t gLinkNextClient = 0;
uint64_t gLinkClient = 0;

// The clipboard as one connection sees it. Commands of all connections, and
// the operator, share the one clipboard; a connection reads what its own
// last command left there, and its command reads the text it put there
// itself, whatever another connection's command put on it meanwhile.
struct LinkClipRec {
    bool own = false;       // false: the connection reads the clipboard itself
    bool argument = false;  // text is what the connection put, for its next command
    QString text;
    QImage picture;
};
std::map<uint64_t, LinkClipRec> gLinkClip;
// The clipboard when the current command began, and the count of its
// changes then: a command may put the very picture there that was there
// before, and that is its result all the same.
LinkClipRec gLinkClipBefore;
uint64_t gLinkClipChanges = 0, gLinkClipChangesBefore = 0;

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

LinkClipRec ClipboardNow() {
    const QClipboard* clip = QGuiApplication::clipboard();
    return LinkClipRec{true, false, clip->text(), clip->image()};
}

QString ClipText(uint64_t client) {
    const auto own = gLinkClip.find(client);
    return own != gLinkClip.end() && own->second.own ? own->second.text : QGuiApplication::clipboard()->text();
}

std::string ClipPng(uint64_t client) {
    const auto own = gLinkClip.find(client);
    const QImage picture =
        own != gLinkClip.end() && own->second.own ? own->second.picture : QGuiApplication::clipboard()->image();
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
    case kLinkPutText: {
        const QString text = QString::fromUtf8(payload.data(), qsizetype(payload.size()));
        QGuiApplication::clipboard()->setText(text);
        gLinkClip[p.client] = LinkClipRec{true, true, text, QImage()};
        Answer(socket, kLinkAck, "");
        break;
    }
    case kLinkGetText: Answer(socket, kLinkText, ClipText(p.client).toStdString()); break;
    case kLinkGetPng: Answer(socket, kLinkPng, ClipPng(p.client)); break;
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
        gLinkClient = p.client;
        switch (p.event) {
        case LinkEvent::Open:
            if (gLinkHandlers.open) gLinkHandlers.open();
            break;
        case LinkEvent::Close:
            if (gLinkHandlers.close) gLinkHandlers.close();
            break;
        case LinkEvent::Frame:
            ServeFrame(p);
            if (p.socket && gLinkClients.count(p.socket.data())) gLinkTaken[p.socket.data()] = false;
            break;
        }
    }
    gLinkClient = 0;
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
            // Frames that came in, or waited, while the queue was being served.
            for (QLocalSocket* s : gLinkServer->findChildren<QLocalSocket*>())
                if (s->bytesAvailable() > 0 || !gLinkInput[s].empty()) OnRead(s);
        },
        Qt::QueuedConnection);
}

void Enqueue(LinkEvent event, QLocalSocket* socket, uint64_t client, LinkFrame frame = {}) {
    gLinkQueue.push_back(LinkPendingRec{event, socket, std::move(frame), client});
}

void OnRead(QLocalSocket* socket) {
    if (gLinkTaken[socket] || socket->bytesToWrite() > kLinkUnsentMax) return;
    std::string& in = gLinkInput[socket];
    LinkFrame frame;
    for (;;) {
        const LinkTakeResult r = LinkFrameTake(in, kLinkRequestMax, frame);
        if (r == LinkTakeNeedMore) {
            if (socket->bytesAvailable() <= 0) break;
            const QByteArray bytes = socket->read(kLinkReadAhead);
            if (bytes.isEmpty()) break;
            in.append(bytes.constData(), size_t(bytes.size()));
            continue;
        }
        if (r == LinkTakeBad || !LinkVerbIsRequest(frame.verb)) {
            // Nothing after a malformed frame can be trusted; only this
            // connection ends.
            in.clear();
            socket->abort();
            break;
        }
        Enqueue(LinkEvent::Frame, socket, gLinkClients[socket], frame);
        gLinkTaken[socket] = true;
        // Only a frame taken calls for serving: a connection that holds
        // half a frame must not keep the event loop spinning.
        SchedulePump();
        break;
    }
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
        const uint64_t client = ++gLinkNextClient;
        gLinkClients[socket] = client;
        socket->setReadBufferSize(kLinkReadAhead);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { OnRead(socket); });
        // Answers read by the client make room for its next frame.
        QObject::connect(socket, &QLocalSocket::bytesWritten, socket, [socket] {
            if (!gLinkInput[socket].empty() || socket->bytesAvailable() > 0) OnRead(socket);
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, client] {
            gLinkInput.erase(socket);
            gLinkTaken.erase(socket);
            gLinkClients.erase(socket);
            gLinkClip.erase(client);
            Enqueue(LinkEvent::Close, nullptr, client);
            socket->deleteLater();
            SchedulePump();
        });
        Enqueue(LinkEvent::Open, socket, client);
        if (socket->bytesAvailable() > 0) OnRead(socket);
        SchedulePump();
    }
}

// The link belongs to the instance that holds the lock file beside the
// socket; the kernel lets go of the lock when that instance ends, however it
// ends. Only the holder creates or removes the socket file, so a socket file
// found by the holder is stale, and a starting or ending instance never
// takes the socket from under a living one.
int gLinkLock = -1;
std::string gLinkPath;
// While another instance holds the link, this one asks again now and then
// and takes the link over once that instance has ended.
QTimer* gLinkRetry = nullptr;
constexpr int kLinkRetryMs = 500;

std::string LockPath(const std::string& socketPath) { return socketPath + ".lock"; }

// True when this instance now holds the lock.
bool TakeLock(const std::string& socketPath, std::string* err) {
    if (gLinkLock < 0) {
        gLinkLock = ::open(LockPath(socketPath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (gLinkLock < 0) {
            SetErr(err, LockPath(socketPath) + ": " + std::strerror(errno));
            return false;
        }
    }
    if (::flock(gLinkLock, LOCK_EX | LOCK_NB) == 0) return true;
    SetErr(err, socketPath + ": another program serves the link");
    return false;
}

void ReleaseLock() {
    if (gLinkLock >= 0) ::close(gLinkLock);
    gLinkLock = -1;
}

// With the lock held: a socket file left by an instance that ended without
// removing it goes; anything else at that name stays and the link is not
// served.
bool StaleSocketRemoved(const std::string& path, std::string* err) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return true;
    if (!S_ISSOCK(st.st_mode)) {
        SetErr(err, path + ": not a socket");
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

bool Listen(const std::string& path, std::string* err) {
    if (!StaleSocketRemoved(path, err)) return false;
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

void StopRetry() {
    delete gLinkRetry;
    gLinkRetry = nullptr;
}

void RetryLater() {
    if (gLinkRetry) return;
    gLinkRetry = new QTimer();
    QObject::connect(gLinkRetry, &QTimer::timeout, [] {
        if (!TakeLock(gLinkPath, nullptr)) return;
        StopRetry();
        std::string err;
        if (!Listen(gLinkPath, &err)) {
            std::fprintf(stderr, "orvista: automation link not available: %s\n", err.c_str());
            ReleaseLock();
        }
    });
    gLinkRetry->start(kLinkRetryMs);
}

}  // namespace

bool LinkServerStart(const LinkHandlers& handlers, std::string* err) {
    if (gLinkServer || gLinkRetry) return gLinkServer != nullptr;
    const std::string path = LinkSocketPath(true, err);
    if (path.empty()) return false;
    gLinkHandlers = handlers;
    gLinkPath = path;
    if (!TakeLock(path, err)) {
        if (gLinkLock >= 0) RetryLater();
        return false;
    }
    if (Listen(path, err)) return true;
    ReleaseLock();
    return false;
}

void LinkServerStop() {
    StopRetry();
    if (!gLinkServer) return;
    // Closing removes the socket file, which is ours while the lock is held;
    // then the lock goes, and a waiting instance may take the link. The
    // server object stays, since its connections may still be inside their
    // handlers.
    gLinkServer->close();
    ReleaseLock();
}

bool LinkServerListening() { return gLinkServer && gLinkServer->isListening(); }
int LinkServerPending() { return static_cast<int>(gLinkQueue.size()); }
bool LinkServerServing() { return gLinkServing; }
int64_t LinkServerUnsent() {
    int64_t total = 0;
    if (gLinkServer)
        for (QLocalSocket* s : gLinkServer->findChildren<QLocalSocket*>()) total += s->bytesToWrite();
    return total;
}
uint64_t LinkServerClient() { return gLinkClient; }

void LinkServerClipBegin() {
    static const bool counted = [] {
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [] { ++gLinkClipChanges; });
        return true;
    }();
    (void)counted;
    const auto own = gLinkClip.find(gLinkClient);
    if (own != gLinkClip.end() && own->second.argument && QGuiApplication::clipboard()->text() != own->second.text)
        QGuiApplication::clipboard()->setText(own->second.text);
    gLinkClipBefore = ClipboardNow();
    gLinkClipChangesBefore = gLinkClipChanges;
}

void LinkServerClipEnd() {
    LinkClipRec now = ClipboardNow();
    // A command that left the clipboard as it was leaves the connection's
    // view as it was, its argument included.
    if (gLinkClipChanges == gLinkClipChangesBefore && now.text == gLinkClipBefore.text &&
        now.picture == gLinkClipBefore.picture)
        return;
    gLinkClip[gLinkClient] = std::move(now);
}
