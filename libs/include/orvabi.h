/* Orvista library ABI.
 *
 * Each library header lists its exports once, as an X-macro list of
 *     FN(return type, name, (parameters), (argument names))
 * The library expands the list into exported declarations; the program expands
 * the same list into functions that bind the library by file name at their
 * first call (platform/dynlib.h). No export is declared anywhere else.
 */
#ifndef ORVABI_H
#define ORVABI_H

#include <stdint.h>

#ifdef __cplusplus
#define ORV_EXTERN_C extern "C"
#else
#define ORV_EXTERN_C
#endif

#define ORV_EXPORT ORV_EXTERN_C __attribute__((visibility("default")))

#define ORV_DECLARE_FN(ret, name, params, args) ORV_EXPORT ret name params;

/* A 32-bit handle into a library's handle table; 0 is never valid. */
typedef int32_t OrvHandle;

/* Text that a library returns: allocated by orvgen (CtoBstr, CtoBstrLen) and
 * released by the caller through orvgen's free export. */
typedef char* OrvBstr;

/* Every library exports these two under the same names; the program reaches
 * them per library through its handle (platform/dynlib.h), never by a bound
 * name. VbLoad does nothing: calling it proves that the library loads. */
ORV_EXPORT void VbLoad(void);
ORV_EXPORT const char* OrvLibVersion(void);

#endif
