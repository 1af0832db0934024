// What a fuzz target says when an input breaks a rule it checks: the input that did it is
// kept by libFuzzer (or named by the replay), and the message says which rule.
#pragma once

#include <cstdio>
#include <cstdlib>

#define PUSHBALL_FUZZ_CHECK(condition)                                                      \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (false)
