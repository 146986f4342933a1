#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

class BaseZaduzGameObject;

// Flashes its target's palette and then kills it. Not built yet: it remembers the target and the
// target's colour before the electrocution, joins the object list under its type and dies at once;
// the target is neither flashed nor killed, and no flash is ever running.
class Electrocute : public BaseGameObject
{
public:
    void ctor_4E5E80(BaseZaduzGameObject* pTarget, s16 bExtraOverwriter, s16 bKillTarget);

    // Non-zero while one of its flashes still runs; always 0, since none ever starts.
    virtual s32 vSub_4E6630();

    s32 mTargetId = -1;
    // The target's colour before the electrocution.
    s16 mRed = 0;
    s16 mGreen = 0;
    s16 mBlue = 0;
};
