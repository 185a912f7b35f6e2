// The safe writer's steps put together, the same on every system.
#include "host/safe_writer.h"

namespace host {

bool replaceWhole(const std::string& path, std::string_view bytes, std::string& reason) {
    Replacement r;
    const bool ok = beginReplacing(path, r) && writeToReplacement(r, bytes.data(), bytes.size()) &&
                    finishReplacement(r) && putReplacementInPlace(r);
    if (!ok) {
        reason = r.reason;
        abandonReplacement(r);
    }
    return ok;
}

}  // namespace host
