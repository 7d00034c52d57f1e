// One QApplication for every test of program modules that needs widgets
// (QT_QPA_PLATFORM=offscreen is set by ctest).
#pragma once

void NeedQtApp();
