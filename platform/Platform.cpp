/*
 * Holds the one PlatformServices that callers share, every pointer null until filled in.
 */
#include "platform/Platform.h"

namespace pb {

PlatformServices& Platform() {
    static PlatformServices services;
    return services;
}

}  // namespace pb
