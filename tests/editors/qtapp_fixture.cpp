// The one QApplication of the program-module tests.
#include "app/qtapp_fixture.cpp"
