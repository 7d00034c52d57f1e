// The frame harness of the app tests, for the dataset tests that start the
// program.
#include "app/frame_fixture.cpp"
