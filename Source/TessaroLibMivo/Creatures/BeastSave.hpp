#pragma once

// What the beasts' save records share: references kept as stable ids, flags set from saved bytes,
// and the refusal of a saved frame that the motion's animation does not have.

#include "Animation/Animation.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

#include <cstddef>

namespace BeastSave {

// The stable id of the object an id names: -1 for none or gone.
s32 ReferenceStableId(s32 id);

void SetAnimFlag(Animation& anim, u32 flag, bool on);

// The saved state of the animation the beast's motion set: its frame and frame-change counter,
// facing and render flag, the beast's drawable flag, and the last-frame flag when it is on its last.
void RestoreAnimationState(BaseAnimatedWithPhysicsGameObject& beast, s16 frame, u16 frameChangeCounter,
                           bool drawable, bool facingLeft, bool render);

// The saved frame must lie in the frame table of the animation at the offset in the loaded "Anim"
// block; -1 is a table not yet stepped. A block that is not loaded, a table outside it or a frame
// outside the table ends the load naming the record and the field.
void ValidateSavedFrame(const char* recordName, s32 resourceId, s32 frameTableOffset, s16 motion,
                        std::size_t motionOffset, s16 frame, std::size_t frameOffset);

// The fields every beast's record indexes with, each with its offset: the animation's motion, the
// current and next motion (-1 none), the brain's row, the sprite scale (full or half) and the line
// type (-1 none, else 0 to 255). A value outside its range ends the load naming the record and
// the field.
struct SavedBody
{
    s32 mAnimMotion;
    std::size_t mAnimMotionAt;
    s32 mCurrentMotion;
    std::size_t mCurrentMotionAt;
    s32 mNextMotion;
    std::size_t mNextMotionAt;
    s32 mBrain;
    std::size_t mBrainAt;
    const char* mBrainField;
    s32 mSpriteScaleRaw;
    std::size_t mSpriteScaleAt;
    s32 mLineType;
    std::size_t mLineTypeAt;
};
void ValidateSavedBody(const char* recordName, s32 motionCount, s32 brainCount, const SavedBody& body);

} // namespace BeastSave
