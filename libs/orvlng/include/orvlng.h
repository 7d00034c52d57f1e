/* liborvlng: the UI text table and its lookup.
 *
 * Every text result is a new byte string (Windows-1252) made by orvgen's
 * CtoBstr family; the caller owns it and releases it with orvgen's string
 * free export. Text arguments are NUL-terminated Windows-1252 strings and may
 * be null (read as the empty text). */
#ifndef ORVLNG_H
#define ORVLNG_H

#include "orvabi.h"

/* LngGetStr: the text of id with continuations joined, or a copy of deflt
 *   when id has none (an empty text for a null deflt).
 * LngGetStr1Arg .. LngGetStr3Arg, LngGetStrArgs: the text of id with its
 *   "%s" slots filled in order from the arguments; deflt unformatted when id
 *   has none. At most 1023 bytes.
 * LngGetCtrlSize: reads the correction text of id (a caption id + 10000):
 *   up to four numbers left, top, width, height; returns how many were stored
 *   (0 when id has no text; the outputs are then untouched). */
#define ORVLNG_FUNCTIONS(FN)                                                         \
    FN(OrvBstr, LngGetStr, (int32_t id, const char* deflt), (id, deflt))             \
    FN(OrvBstr, LngGetStr1Arg, (int32_t id, const char* deflt, const char* arg1),    \
       (id, deflt, arg1))                                                            \
    FN(OrvBstr, LngGetStr2Arg,                                                       \
       (int32_t id, const char* deflt, const char* arg1, const char* arg2),          \
       (id, deflt, arg1, arg2))                                                      \
    FN(OrvBstr, LngGetStr3Arg,                                                       \
       (int32_t id, const char* deflt, const char* arg1, const char* arg2,           \
        const char* arg3),                                                           \
       (id, deflt, arg1, arg2, arg3))                                                \
    FN(OrvBstr, LngGetStrArgs,                                                       \
       (int32_t id, const char* deflt, const char* arg1, const char* arg2,           \
        const char* arg3, const char* arg4, const char* arg5, const char* arg6,      \
        const char* arg7, const char* arg8, const char* arg9, const char* arg10),    \
       (id, deflt, arg1, arg2, arg3, arg4, arg5, arg6, arg7, arg8, arg9, arg10))     \
    FN(int16_t, LngGetCtrlSize,                                                      \
       (int32_t id, int32_t* left, int32_t* top, int32_t* width, int32_t* height),   \
       (id, left, top, width, height))

ORVLNG_FUNCTIONS(ORV_DECLARE_FN)

#endif
