// The frame harness of the app tests, shared here.
#include "app/frame_fixture.cpp"
#include "app/qtapp_fixture.cpp"
