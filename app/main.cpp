// Orvista: the desktop companion program of the handheld spectrum analyzers.
#include "app/mfmain.h"
#include "app/startup.h"
#include "platform/app_qt.h"

int main(int argc, char** argv) {
    AppQtInit(argc, argv);
    // The start sequence builds the main window once the splash is up.
    if (!MfMainLoad()) return kExitStartFailed;
    return AppQtRun();
}
