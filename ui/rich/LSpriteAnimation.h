#pragma once
// A marker component that templates may carry: no fields, nothing done on any callback.
#include "engine/Component.h"

namespace Pax {

class LSpriteAnimation : public Engine::Component {};

}  // namespace Pax
