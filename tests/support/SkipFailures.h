// A step runner for readers run without a person to ask (tests, benchmarks, fuzz targets): a
// statement that fails is skipped, as Ignore at the error prompt would skip it.
#pragma once

#include <functional>

#include "platform/Failure.h"

namespace zr60b::test {

inline void skipFailures(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const Failure&) {
    }
}

}  // namespace zr60b::test
