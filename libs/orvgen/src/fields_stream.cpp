#include "orvgen.h"

int16_t OvrOpen([[maybe_unused]] const char* path, [[maybe_unused]] int32_t* handle) { return {}; }
int16_t OvrCreate([[maybe_unused]] const char* path, [[maybe_unused]] int32_t* handle) { return {}; }
int16_t OvrGetC([[maybe_unused]] int32_t handle, [[maybe_unused]] int16_t* error) { return {}; }
int16_t OvrPutC([[maybe_unused]] int32_t handle, [[maybe_unused]] uint8_t byte, [[maybe_unused]] int16_t* error) { return {}; }
int16_t OvrGetL([[maybe_unused]] int32_t handle, [[maybe_unused]] int16_t n, [[maybe_unused]] int32_t* value, [[maybe_unused]] int16_t* error) { return {}; }
int16_t OvrPutL([[maybe_unused]] int32_t handle, [[maybe_unused]] int32_t value, [[maybe_unused]] int16_t n, [[maybe_unused]] int16_t* error) { return {}; }
int16_t OvrFlush([[maybe_unused]] int32_t handle) { return {}; }
int16_t OvrClose([[maybe_unused]] int32_t handle) { return {}; }
