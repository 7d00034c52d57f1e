// The program's side of every library export: each function resolves its
// library export at its first call. A missing library or export answers with
// the type's zero value; the start-up check has refused a missing required
// library before any of these run.
#include <type_traits>

#include "orvgen.h"
#include "orvimg.h"
#include "orvlng.h"
#include "orvwav.h"
#include "platform/dynlib.h"

namespace {
template <class R>
R LibNoFunction() {
    if constexpr (!std::is_void_v<R>) return R{};
}
}  // namespace

#define ORV_BIND(lib, ret, name, params, args)                                  \
    ORV_EXTERN_C ret name params {                                              \
        using Fn = ret(*) params;                                               \
        static Fn fn = reinterpret_cast<Fn>(LibResolve(lib, #name));            \
        if (!fn) return LibNoFunction<ret>();                                   \
        return fn args;                                                         \
    }
#define ORV_BIND_GEN(ret, name, params, args) ORV_BIND(LibGen, ret, name, params, args)
#define ORV_BIND_LNG(ret, name, params, args) ORV_BIND(LibLng, ret, name, params, args)
#define ORV_BIND_WAV(ret, name, params, args) ORV_BIND(LibWav, ret, name, params, args)
#define ORV_BIND_IMG(ret, name, params, args) ORV_BIND(LibImg, ret, name, params, args)

ORVGEN_FUNCTIONS(ORV_BIND_GEN)
ORVLNG_FUNCTIONS(ORV_BIND_LNG)
ORVWAV_FUNCTIONS(ORV_BIND_WAV)
ORVIMG_FUNCTIONS(ORV_BIND_IMG)
