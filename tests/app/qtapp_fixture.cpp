/*
 * Creates the single QApplication on first call; a platform already set in the environment wins.
 */
#include "qtapp_fixture.h"

#include <QApplication>
#include <cstdlib>

void NeedQtApp() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps references to argc and argv, so both must outlive this call.
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
