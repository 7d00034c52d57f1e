#include "orvgen.h"

int32_t OvOpen([[maybe_unused]] OvFileRec* file, [[maybe_unused]] const char* path, [[maybe_unused]] const char* mode) { return {}; }
int32_t OvClose([[maybe_unused]] OvFileRec* file, [[maybe_unused]] const char* path) { return {}; }
int32_t OvSeek([[maybe_unused]] OvFileRec* file, [[maybe_unused]] int32_t offset, [[maybe_unused]] int32_t origin) { return {}; }
int32_t OvSeekFile([[maybe_unused]] OvFileRec* file, [[maybe_unused]] int32_t offset, [[maybe_unused]] int32_t origin) { return {}; }
int32_t OvTell([[maybe_unused]] OvFileRec* file) { return {}; }
int32_t OvTellFile([[maybe_unused]] OvFileRec* file) { return {}; }
int32_t OvReadBytes([[maybe_unused]] OvFileRec* file, [[maybe_unused]] void* buffer, [[maybe_unused]] int32_t count, [[maybe_unused]] int16_t* error) { return {}; }
int32_t OvWriteBytes([[maybe_unused]] OvFileRec* file, [[maybe_unused]] const void* data, [[maybe_unused]] int32_t count, [[maybe_unused]] int16_t* error) { return {}; }
int32_t ReadBytes([[maybe_unused]] OvFileRec* file, [[maybe_unused]] void* buffer, [[maybe_unused]] int32_t count) { return {}; }
int32_t WriteBytes([[maybe_unused]] OvFileRec* file, [[maybe_unused]] const void* data, [[maybe_unused]] int32_t count) { return {}; }
int32_t ReadOneByteInt([[maybe_unused]] OvFileRec* file, [[maybe_unused]] int32_t* value) { return {}; }
int32_t ReadTwoByteInt([[maybe_unused]] OvFileRec* file, [[maybe_unused]] int32_t* value) { return {}; }
int32_t WriteOneByteInt([[maybe_unused]] OvFileRec* file, [[maybe_unused]] int32_t value) { return {}; }
