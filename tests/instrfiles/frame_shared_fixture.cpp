// The frame harness of the app tests, for the file control tests that start
// the program.
#include "app/frame_fixture.cpp"
