#include "platform/app_qt.h"

#include <QApplication>
#include <QThread>

#include <clocale>

#include "platform/dialogseam.h"

namespace {
std::string gCommandLine;
int gExitCode = 0;
QApplication* gApp = nullptr;
}  // namespace

void AppQtInit(int& argc, char** argv) {
    if (QCoreApplication::instance()) return;
    gApp = new QApplication(argc, argv);
    // The toolkit takes every C locale category from the environment. The
    // program's numbers for files and the instrument are written and read
    // with "."; the user's separators come from platform/locale instead.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Orvista");
    // Ties the windows to the installed desktop entry (and so to its icon).
    QGuiApplication::setDesktopFileName("orvista");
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
