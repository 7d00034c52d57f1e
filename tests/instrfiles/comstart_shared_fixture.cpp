// The started-program harness of the dataset tests, shared here.
#include "datasets/comstart_fixture.cpp"
