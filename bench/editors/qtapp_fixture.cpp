// The one QApplication of the editor benchmarks.
#include "app/qtapp_fixture.cpp"
