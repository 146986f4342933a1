/*
 * Turns live object references into ids a save can hold, puts a rebuilt beast's animation back to
 * its saved frame, and checks saved numbers before anything indexes with them. The templates in
 * the header copy the shared fields, and RestoreSavedMotion calls RestoreAnimationState once the
 * motion's animation is set. The two validators work on plain values from a record, so they can
 * run before a beast exists. They report through Quicksave_RecordFault, which does not return, so
 * the first bad field ends the load.
 */
#include "Creatures/BeastSave.hpp"

#include "Animation/FrameTableCount.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/ObjectIds.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"

#include <optional>
#include <string>

namespace BeastSave {

s32 ReferenceStableId(s32 id)
{
    if (id == -1)
    {
        return -1;
    }
    BaseGameObject* obj = sObjectIds_5C1B70.Find_449CF0(id);
    // An object that is gone gives the same -1 as no reference, so a reader of the save cannot
    // tell the two apart.
    return obj ? obj->mTlvInfo : -1;
}

void SetAnimFlag(Animation& anim, u32 flag, bool on)
{
    anim.mAnimFlags = on ? (anim.mAnimFlags | flag) : (anim.mAnimFlags & ~flag);
}

// The motion's animation must already be set: setting it afterwards would replace the frame and
// counter written here.
void RestoreAnimationState(BaseAnimatedWithPhysicsGameObject& beast, s16 frame, u16 frameChangeCounter,
                           bool drawable, bool facingLeft, bool render)
{
    Animation& anim = beast.mAnimation;
    anim.mCurrentFrame = frame;
    anim.mFrameChangeCounter = frameChangeCounter;
    beast.mFlags.Set(BaseGameObject::kDrawable, drawable);
    SetAnimFlag(anim, AnimationBase::eBit5_FlipX, facingLeft);
    SetAnimFlag(anim, AnimationBase::eBit3_Render, render);
    // Tested only after the saved frame is in place, because the answer depends on it. The flag is
    // only ever added here, not cleared.
    if (Animation_IsLastFrame(&anim))
    {
        anim.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }
}

// The motion number serves only the messages. The table checked is the one at frameTableOffset, so
// the caller must pass the offset that belongs to that motion.
void ValidateSavedFrame(const char* recordName, s32 resourceId, s32 frameTableOffset, s16 motion,
                        std::size_t motionOffset, s16 frame, std::size_t frameOffset)
{
    u8** block = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                           static_cast<u32>(resourceId), 0, 0);
    if (!block || !*block)
    {
        const std::string why = "its animation block (Anim " + std::to_string(resourceId) + ") is not loaded";
        Quicksave_RecordFault(recordName, "animation's motion", motionOffset, std::to_string(motion), why.c_str());
    }
    // Reached only with a loaded block, since the fault above does not come back. An empty result
    // means the table does not fit in the block.
    const std::optional<u16> frames = FrameTableFrameCount(block, frameTableOffset);
    if (!frames)
    {
        const std::string why = "its frame table at " + std::to_string(frameTableOffset) + " lies outside its block";
        Quicksave_RecordFault(recordName, "animation's motion", motionOffset, std::to_string(motion), why.c_str());
    }
    // With a table of 12 frames, -1 to 11 pass and 12 is refused.
    if (frame < -1 || frame >= *frames)
    {
        const std::string why = "outside the frame table of " + std::to_string(*frames) + " frames of motion " +
                                std::to_string(motion);
        Quicksave_RecordFault(recordName, "animation's frame", frameOffset, std::to_string(frame), why.c_str());
    }
}

namespace {

constexpr s32 kFullScaleRaw = 0x10000;
constexpr s32 kHalfScaleRaw = 0x8000;
constexpr s32 kMaxLineType = 255;

[[noreturn]] void Refuse(const char* recordName, const char* field, std::size_t offset, s32 value,
                         const std::string& expected)
{
    Quicksave_RecordFault(recordName, field, offset, std::to_string(value), expected.c_str());
}

} // namespace

void ValidateSavedBody(const char* recordName, s32 motionCount, s32 brainCount, const SavedBody& b)
{
    const std::string motions = "0 to " + std::to_string(motionCount - 1);
    // A count of 25 accepts 0 to 24, the same range the message text gives.
    const auto isMotion = [motionCount](s32 motion) { return motion >= 0 && motion < motionCount; };
    if (!isMotion(b.mAnimMotion))
    {
        Refuse(recordName, "animation's motion", b.mAnimMotionAt, b.mAnimMotion, "not " + motions);
    }
    if (!isMotion(b.mCurrentMotion))
    {
        Refuse(recordName, "current motion", b.mCurrentMotionAt, b.mCurrentMotion, "not " + motions);
    }
    // Only the next motion may be -1, for none queued; the other two must name a real motion.
    if (b.mNextMotion != -1 && !isMotion(b.mNextMotion))
    {
        Refuse(recordName, "next motion", b.mNextMotionAt, b.mNextMotion, "not -1 or " + motions);
    }
    if (b.mBrain < 0 || b.mBrain >= brainCount)
    {
        Refuse(recordName, b.mBrainField, b.mBrainAt, b.mBrain, "not 0 to " + std::to_string(brainCount - 1));
    }
    // Scales are compared as raw 16.16 values, so 0x10000 is 1.0 and 0x8000 is 0.5; nothing
    // between them is accepted.
    if (b.mSpriteScaleRaw != kFullScaleRaw && b.mSpriteScaleRaw != kHalfScaleRaw)
    {
        Refuse(recordName, "sprite scale", b.mSpriteScaleAt, b.mSpriteScaleRaw, "not 0x10000 (full) or 0x8000 (half)");
    }
    // -1 is what WriteSavedBody stores for a beast that stood on no line.
    if (b.mLineType < -1 || b.mLineType > kMaxLineType)
    {
        Refuse(recordName, "line type", b.mLineTypeAt, b.mLineType, "not -1 or 0 to 255");
    }
}

} // namespace BeastSave
