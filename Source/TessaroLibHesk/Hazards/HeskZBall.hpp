#pragma once

#include "Core/Types.hpp"

namespace Hesk {

class BaseGameObject;

// The swinging ball's frame callback: its two data words are a rectangle around the ball that
// hurts what it meets. Not built yet: says "Not implemented" once and only steps over the words.
const u32* Animation_OnFrame_ZBallSmacker_41FB00(BaseGameObject* owner, const u32* data);

} // namespace Hesk
