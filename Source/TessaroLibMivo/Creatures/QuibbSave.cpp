// The critter's 44-byte save record: writing it, and rebuilding the critter from it on a quick load.
#include "Creatures/Quibb.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Errors/Errors.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstddef>
#include <string>

namespace {

constexpr const char* kRecordName = "Quibb";
constexpr const char* kFileName = "QUIBB.BAN";

// Field offsets; the bytes between them keep what the save buffer held.
namespace At {
// The type, scale, motion and frame table fields are written but not read back here. The rebuilt
// critter takes its scale from the path record and its frame table from the constructor.
constexpr std::size_t kType = 0;
constexpr std::size_t kPosX = 4;
constexpr std::size_t kPosY = 8;
constexpr std::size_t kVelocityX = 12;
constexpr std::size_t kQuibbScale = 16;
constexpr std::size_t kFacingLeft = 20;
constexpr std::size_t kMotion = 22;
constexpr std::size_t kFrame = 24;
constexpr std::size_t kFrameChangeCounter = 26;
constexpr std::size_t kDrawable = 28;
constexpr std::size_t kRender = 29;
constexpr std::size_t kFrameTable = 32;
constexpr std::size_t kTlvInfo = 36;
constexpr std::size_t kState = 40;
constexpr std::size_t kFlags = 42;
} // namespace At

// The flag bits that belong to the critter; both saving and loading leave the other bits of the
// word as they were.
constexpr u16 kSavedFlags = Quibb::eMovingLeft | Quibb::eStepToggle;

void PutU8(u8* p, std::size_t at, u8 v)
{
    p[at] = v;
}

// Low byte first whatever the machine's own order, and byte by byte, so the offset needs no
// alignment: 0x1234 is stored as 34 12.
void PutU16(u8* p, std::size_t at, u16 v)
{
    p[at] = static_cast<u8>(v);
    p[at + 1] = static_cast<u8>(v >> 8);
}

// The shifts work on an unsigned copy, so negative positions and speeds keep their bit pattern; -1
// is stored as four FF bytes.
void PutS32(u8* p, std::size_t at, s32 v)
{
    const u32 u = static_cast<u32>(v);
    for (std::size_t i = 0; i < 4; ++i)
    {
        p[at + i] = static_cast<u8>(u >> (8 * i));
    }
}

// Signed fields are cast by the caller: a stored 0xFFFF becomes frame -1.
u16 GetU16(const u8* p, std::size_t at)
{
    return static_cast<u16>(p[at] | (p[at + 1] << 8));
}

s32 GetS32(const u8* p, std::size_t at)
{
    u32 u = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        u |= static_cast<u32>(p[at + i]) << (8 * i);
    }
    return static_cast<s32>(u);
}

bool AnimLoaded()
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                     static_cast<u32>(Quibb::kResourceId), 0, 0) != nullptr;
}

// The frames of the moving animation's table in the critter's resource; fatal when the resource is
// not there or the table lies outside it.
s32 MovingFrameCount()
{
    u8** block = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                           static_cast<u32>(Quibb::kResourceId), 0, 0);
    if (!block || !*block)
    {
        Sys_FatalError((std::string(kRecordName) + " save record: the animation resource " +
                        std::to_string(Quibb::kResourceId) + " is not loaded")
                           .c_str());
    }
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(block);
    // The block's size counts its header, which is taken off here; a size no larger than the
    // header gives 0 instead of wrapping round to a huge unsigned number.
    const std::size_t size =
        header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
    const FlatAnimRecord record = AnimRec_Mivo(Quibb::kAnimMoving);
    ByteReader table(*block, size);
    table.Seek(static_cast<std::size_t>(record.mFrameTableOffset) + offsetof(FrameTableHeader, mNumFrames));
    const u16 frames = table.U16();
    // The sign is tested as well as the reader's state, because a negative offset was turned into
    // a large unsigned one by the cast above.
    if (record.mFrameTableOffset < 0 || !table.Ok())
    {
        Sys_FatalError((std::string(kRecordName) + " save record: the frame table at " +
                        std::to_string(record.mFrameTableOffset) + " lies outside resource " +
                        std::to_string(Quibb::kResourceId))
                           .c_str());
    }
    return frames;
}

[[noreturn]] void RefuseFrame(s16 frame, const std::string& why)
{
    Quicksave_RecordFault(kRecordName, "animation frame", At::kFrame, std::to_string(frame), why.c_str());
}

} // namespace

s32 Quibb::vSaveState_4C8FC0(u8* pBuffer)
{
    // Leaves before a byte is written, so the buffer is unchanged when 0 is returned.
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }
    u8* p = pBuffer;
    PutU16(p, At::kType, static_cast<u16>(MivoTypes::eQuibb_129));
    PutS32(p, At::kPosX, mPosX.fpValue);
    PutS32(p, At::kPosY, mPosY.fpValue);
    PutS32(p, At::kVelocityX, mVelocityX.fpValue);
    PutS32(p, At::kQuibbScale, mQuibbScale.fpValue);
    PutU16(p, At::kFacingLeft, (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0);
    PutU16(p, At::kMotion, 0);
    PutU16(p, At::kFrame, static_cast<u16>(mAnimation.mCurrentFrame));
    PutU16(p, At::kFrameChangeCounter, static_cast<u16>(mAnimation.mFrameChangeCounter));
    PutU8(p, At::kDrawable, mFlags.Get(kDrawable) ? 1 : 0);
    PutU8(p, At::kRender, (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0);
    PutS32(p, At::kFrameTable, static_cast<s32>(mAnimation.mFrameTableOffset));
    PutS32(p, At::kTlvInfo, mQuibbTlvInfo);
    PutU16(p, At::kState, static_cast<u16>(mQuibbState));
    // Clears just the critter's two bits of what the buffer holds, then puts in its own: a word of
    // 0x00F3 with only eMovingLeft set becomes 0x00F1.
    const u16 kept = static_cast<u16>(GetU16(p, At::kFlags) & ~kSavedFlags);
    PutU16(p, At::kFlags, static_cast<u16>(kept | (mQuibbFlags & kSavedFlags)));
    return kSaveStateSize;
}

s32 Quibb::CreateFromSaveState_4C8DF0(const u8* pBuffer, std::size_t bytesLeft)
{
    // Must come first: the reads below use fixed offsets and do not check the length themselves.
    if (bytesLeft < static_cast<std::size_t>(kSaveStateSize))
    {
        Quicksave_RecordFault(kRecordName, "length", 0, std::to_string(bytesLeft) + " bytes", "needs 44");
    }
    const u8* p = pBuffer;
    // Tested as a number before anything is built, so the cast to QuibbState further down yields
    // one of the three named states.
    const s16 state = static_cast<s16>(GetU16(p, At::kState));
    if (state < static_cast<s16>(QuibbState::eMoving_0) || state > static_cast<s16>(QuibbState::eBursting_2))
    {
        Quicksave_RecordFault(kRecordName, "quibbState", At::kState, std::to_string(state), "not 0 to 2");
    }

    // Before the first step the frame is -1; no frame table holds one below that, so this needs no
    // file.
    const s16 frame = static_cast<s16>(GetU16(p, At::kFrame));
    if (frame < -1)
    {
        RefuseFrame(frame, "below -1, outside every frame table");
    }

    // The key is kept, not just the pointer it leads to, because the record may have to be found
    // again after a load.
    const u32 tlvInfo = static_cast<u32>(GetS32(p, At::kTlvInfo));
    Path_TLV* tlv = Quicksave_RecordFromReference(tlvInfo, TlvTypes::Quibbs_84, kRecordName, "tlvInfo (offset 36)");
    // The full record size is returned although nothing was built, the same value as after a
    // successful rebuild.
    if (!tlv)
    {
        return kSaveStateSize;
    }
    // A path record too short for the critter's fields is refused here, not by the constructor after
    // the file is loaded and the critter allocated.
    ReadRecordField<s16>(tlv, QuibbRecord::kSwitchId);

    // The frame count lies only in the critter's file: when it is loaded already the frame is
    // refused before anything changes, otherwise only after the load (still before the critter is
    // built).
    if (!AnimLoaded())
    {
        ResourceManager::LoadResourceFile_49C170(kFileName, nullptr);
        // A load may compact the heap and move the record.
        tlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo) : nullptr;
        if (!tlv)
        {
            return kSaveStateSize;
        }
    }
    // This can only run once the resource is loaded, as a missing one is fatal in there. The
    // moving table is the one to check against, since the constructor sets that animation and
    // nothing below changes it for the saved state. With 8 frames, -1 to 7 pass and 8 is refused.
    const s32 frames = MovingFrameCount();
    if (frame >= frames)
    {
        RefuseFrame(frame, "outside the moving animation's frame table of " + std::to_string(frames) + " frames");
    }

    auto* quibb = mivo_new<Quibb>();
    if (!quibb)
    {
        return kSaveStateSize;
    }
    // Runs before the saved values are applied, because it sets position, flags, state and
    // animation from the path record and would overwrite them. What the save record does not hold
    // keeps the constructor's value, such as the move timer, which starts again from its base.
    quibb->ctor_4C84E0(tlv, static_cast<s32>(tlvInfo));

    quibb->mPosX = FP_FromRaw(GetS32(p, At::kPosX));
    quibb->mPosY = FP_FromRaw(GetS32(p, At::kPosY));
    quibb->mVelocityX = FP_FromRaw(GetS32(p, At::kVelocityX));

    Animation& anim = quibb->mAnimation;
    anim.mFrameChangeCounter = static_cast<s16>(GetU16(p, At::kFrameChangeCounter));
    anim.mCurrentFrame = frame;
    // Changes one animation flag and leaves the rest as the constructor set them.
    const auto setBit = [&anim](u32 bit, bool on) {
        anim.mAnimFlags = on ? (anim.mAnimFlags | bit) : (anim.mAnimFlags & ~bit);
    };
    setBit(AnimationBase::eBit5_FlipX, (GetU16(p, At::kFacingLeft) & 1) != 0);
    setBit(AnimationBase::eBit3_Render, (p[At::kRender] & 1) != 0);
    quibb->mFlags.Set(kDrawable, (p[At::kDrawable] & 1) != 0);
    // The last-frame bit is not in the save record, yet vUpdate waits for it to end a pause or a
    // burst, so it is worked out again from the restored frame.
    if (Animation_IsLastFrame(&anim))
    {
        anim.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }

    quibb->mQuibbState = static_cast<QuibbState>(state);
    // The saved course replaces the record's starting direction: if the constructor set
    // eMovingLeft and the save holds only eStepToggle, the result is eStepToggle alone.
    quibb->mQuibbFlags = static_cast<u16>((quibb->mQuibbFlags & ~kSavedFlags) | (GetU16(p, At::kFlags) & kSavedFlags));
    return kSaveStateSize;
}
