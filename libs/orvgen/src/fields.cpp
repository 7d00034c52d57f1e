#include "orvgen.h"

uint16_t GetUnsigned1Byte([[maybe_unused]] const uint8_t** cursor, [[maybe_unused]] const uint8_t* end) { return {}; }
int16_t GetSigned1Byte([[maybe_unused]] const uint8_t** cursor, [[maybe_unused]] const uint8_t* end) { return {}; }
uint16_t GetUnsigned2Byte([[maybe_unused]] const uint8_t** cursor, [[maybe_unused]] const uint8_t* end) { return {}; }
int16_t GetSigned2Byte([[maybe_unused]] const uint8_t** cursor, [[maybe_unused]] const uint8_t* end) { return {}; }
uint32_t GetUnsigned4Byte([[maybe_unused]] const uint8_t** cursor, [[maybe_unused]] const uint8_t* end) { return {}; }
int32_t GetSigned4Byte([[maybe_unused]] const uint8_t** cursor, [[maybe_unused]] const uint8_t* end) { return {}; }
double GetDouble8Byte([[maybe_unused]] const uint8_t** cursor, [[maybe_unused]] const uint8_t* end) { return {}; }
int32_t GetFloatString([[maybe_unused]] const uint8_t** cursor, [[maybe_unused]] const uint8_t* end, [[maybe_unused]] char* text) { return {}; }
double GetDouble([[maybe_unused]] const uint8_t** cursor, [[maybe_unused]] const uint8_t* end) { return {}; }
int16_t GetDigits([[maybe_unused]] const uint8_t** cursor, [[maybe_unused]] const uint8_t* end, [[maybe_unused]] uint8_t* buffer, [[maybe_unused]] int16_t count) { return {}; }
uint8_t GenBinStrToByte([[maybe_unused]] const uint8_t* bytes, [[maybe_unused]] int32_t length) { return {}; }
uint16_t GenBinStrToUint([[maybe_unused]] const uint8_t* bytes, [[maybe_unused]] int32_t length) { return {}; }
uint32_t GenBinStrToUlong([[maybe_unused]] const uint8_t* bytes, [[maybe_unused]] int32_t length) { return {}; }
float GenBinStrToSingle([[maybe_unused]] const uint8_t* bytes, [[maybe_unused]] int32_t length) { return {}; }
