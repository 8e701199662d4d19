// The fuzz targets' check: a broken promise ends the run, which libFuzzer
// reports with the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tivrel::fuzz {

inline void Require(bool aCondition, const char* aWhat) {
    if (!aCondition) {
        std::fprintf(stderr, "promise broken: %s\n", aWhat);
        std::abort();
    }
}

}  // namespace tivrel::fuzz
