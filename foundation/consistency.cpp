/*
 * Prints the failure, with a null text shown as empty, and aborts.
 */
#include "foundation/consistency.h"

#include <cstdio>
#include <cstdlib>

void ConsistencyStop(const char* condition, const char* source, int line) {
    std::fprintf(stderr, "Internal error: \"%s\" failed in %s, line %d\n",
                 condition ? condition : "", source ? source : "", line);
    // Needed before abort, which need not flush open streams.
    std::fflush(stderr);
    std::abort();
}
