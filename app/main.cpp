// Orvista: the desktop companion program of the handheld spectrum analyzers.
#include "app/mfmain.h"
#include "app/startup.h"
#include "platform/app_qt.h"

int main(int argc, char** argv) {
    AppQtInit(argc, argv);
    MfMainCreate();
    if (!MfMainLoad()) return kExitStartFailed;
    return AppQtRun();
}
