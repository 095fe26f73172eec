#pragma once
// Marks a car as one of the officer's own police cars.
#include "platform/core/Component.h"

namespace game {

class MyPoliceCar : public pd::Component {
 public:
  bool ispolice = true;
};

}  // namespace game
