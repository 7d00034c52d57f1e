/*
 * Runs the program against a simulator and connects through the dialog. StartSim must come before
 * Start, because it sets the port variable that the connection uses; TearDown disconnects before
 * stopping the simulator.
 */
#include "comstart_fixture.h"

#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <iostream>

#include "app/startup.h"
#include "datasets/fmcom.h"
#include "link/connect.h"

void ComStartTest::TearDown() {
    if (HasFailure()) std::cerr << "---- simulator log ----\n" << sim.Log() << "----\n";
    InstrDisconnect(false);
    sim.Stop();
    unsetenv("ORVISTA_COM1");
    FrameTest::TearDown();
}

void ComStartTest::StartSim(const std::vector<std::string>& args) {
    ASSERT_TRUE(sim.Start(args)) << "pvxsim did not start beside the test";
    setenv("ORVISTA_COM1", sim.link.c_str(), 1);
}

void ComStartTest::Start() {
    Answer(DefaultAnswer);  // the splash
    Answer([](QDialog* d) {
        auto* com = dynamic_cast<FmCom*>(d);
        if (!com) {
            d->close();
            return;
        }
        QTest::mouseClick(com->BtCon, Qt::LeftButton);
        // A dialog still open after the click would keep its modal loop running, so it is closed
        // here and the connection assertion below decides.
        if (com->isVisible()) com->close();
    });
    ASSERT_TRUE(ProjStart());
    ASSERT_TRUE(gInstrConnected);
}
