#pragma once
// A point or direction equal to another within a tolerance, axis by axis.
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace pd::testing {

inline void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace pd::testing
