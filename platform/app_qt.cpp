#include "platform/app_qt.h"

#include <QApplication>
#include <QThread>

#include "platform/dialogseam.h"

namespace {
std::string gCommandLine;
int gExitCode = 0;
QApplication* gApp = nullptr;
}  // namespace

void AppQtInit(int& argc, char** argv) {
    if (QCoreApplication::instance()) return;
    gApp = new QApplication(argc, argv);
    QApplication::setApplicationName("Orvista");
    QApplication::setQuitOnLastWindowClosed(false);
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    gCommandLine = line;
    SeamInitFromEnvironment();
}

bool AppQtReady() { return QCoreApplication::instance() != nullptr; }

const std::string& AppQtCommandLine() { return gCommandLine; }

void AppQtSetCommandLine(const std::string& line) { gCommandLine = line; }

bool AppQtIsGuiThread() {
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

int AppQtRun() { return QCoreApplication::exec(); }

void AppQtQuit(int code) {
    gExitCode = code;
    QCoreApplication::exit(code);
}

int AppQtExitCode() { return gExitCode; }
