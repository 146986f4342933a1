/*
 * Keeps the animation block of the hero's current motion loaded. A motion number is turned into a
 * slot, the slot into a resource id, and mAnimResources holds one block per slot, with
 * mAnimResourceSlot naming the slot in use. Changing slot frees the old block and fetches the new
 * one, except for the three permanent slots, which StateToAnimResource_4204F0 never loads or
 * frees.
 */
#include "Hero/HeskJex.hpp"

#include "Errors/Errors.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJexFiles.hpp"
#include "Logging/Logging.hpp"
#include "Resources/HeskResourceManager.hpp"

#include <string>

namespace Hesk {

namespace {

using RM = ResourceManager;

// The motions of one slot: every motion from the previous row's last + 1 to this row's last.
struct SlotRange
{
    s16 lastMotion;
    s16 slot;
};

// Rows must rise by lastMotion, as the first match wins: motion 72 passes the rows ending at 14,
// 63 and 69 and gets slot 16.
constexpr SlotRange kSlotRanges[] = {
    {14, 45},  {63, 0},   {69, 32},  {73, 16},  {85, 37},  {86, 9},   {87, 10},  {90, 11},  {100, 33}, {101, 1},
    {126, 46}, {127, 3},  {130, 17}, {135, 43}, {136, 56}, {137, 58}, {138, 59}, {139, 61}, {141, 6},  {146, 4},
    {148, 18}, {149, 2},  {151, 38}, {155, 54}, {157, 35}, {158, 52}, {159, 22}, {160, 23}, {161, 21}, {163, 63},
    {164, 64},
};

constexpr s16 kBasicSlot = 0;
constexpr s16 kBasic1Slot = 45;
constexpr s16 kMountSlot = 46;
constexpr s16 kLastLowSlot = 45;
constexpr s32 kLowSlotIdBase = 10;
constexpr s32 kHighSlotIdBase = 54;

constexpr u32 kBasicResource = kJexBasicResource;

// The transformation's three blocks.
constexpr u32 kVortaalResources[] = {117, 121, 355};

} // namespace

void Jex::RequireValidMotion(s16 motion)
{
    if (motion < 0 || motion >= kMotionCount)
    {
        Sys_FatalError(("Jex motion " + std::to_string(motion) + " is outside 0 to 164").c_str());
    }
}

s16 Jex::MotionResourceSlot(s16 motion)
{
    RequireValidMotion(motion);
    for (const SlotRange& range : kSlotRanges)
    {
        if (motion <= range.lastMotion)
        {
            return range.slot;
        }
    }
    return kBasicSlot;
}

// The ids have a gap between the two runs: slot 45 gives 55, slot 46 gives 100.
s32 Jex::SlotResourceId(s16 slot)
{
    return slot <= kLastLowSlot ? slot + kLowSlotIdBase : slot + kHighSlotIdBase;
}

bool Jex::IsPermanentSlot(s16 slot)
{
    return slot == kBasicSlot || slot == kBasic1Slot || slot == kMountSlot;
}

u8** Jex::StateToAnimResource_4204F0(s16 motion)
{
    const s16 slot = MotionResourceSlot(motion);
    if (slot != mAnimResourceSlot)
    {
        const s16 old = mAnimResourceSlot;
        // A slot number from outside (a save) is not trusted to index the slots.
        if (old >= 0 && old < kResourceSlotCount && !IsPermanentSlot(old))
        {
            RM::FreeResource_455550(mAnimResources[static_cast<std::size_t>(old)]);
            mAnimResources[static_cast<std::size_t>(old)] = nullptr;
        }
        if (!IsPermanentSlot(slot))
        {
            const s32 id = SlotResourceId(slot);
            u8** block = RM::GetLoadedResource_4554F0(RM::Resource_Anim, static_cast<u32>(id), 1, 0);
            if (!block)
            {
                // The null block is still stored and the slot still changes, so the next try comes
                // only after the hero has left this slot.
                LOG_ERROR("Jex resource failed to load " << id);
            }
            mAnimResources[static_cast<std::size_t>(slot)] = block;
        }
        mAnimResourceSlot = slot;
    }
    return mAnimResources[static_cast<std::size_t>(slot)];
}

void Jex::Free_Resources_422870()
{
    // A reference, so clearing it empties slot 0 itself, the state that
    // Load_Basic_Resources_4228A0 looks for before it takes a new reference.
    u8**& basic = mAnimResources[kBasicSlot];
    if (basic)
    {
        RM::FreeResource_455550(basic);
        basic = nullptr;
    }
}

void Jex::Load_Basic_Resources_4228A0()
{
    if (!RM::GetLoadedResource_4554F0(RM::Resource_Anim, kBasicResource, 0, 0))
    {
        RM::LoadResourceFile_455270(kJexBasicFile, nullptr, RM::eFirstFit);
    }
    // The reference goes into the hero's emptied slot 0: a reference held by nobody would leave the
    // hero without his basic block (and looking as if he rode the mount) after every sound load.
    Jex* hero = sActiveHero_507678;
    if (hero && !hero->mAnimResources[kBasicSlot])
    {
        hero->mAnimResources[kBasicSlot] = RM::GetLoadedResource_4554F0(RM::Resource_Anim, kBasicResource, 1, 0);
    }
}

void Jex::Get_Vortaal_Resources_42F480()
{
    // The pointers are not kept; each call adds one reference per block, which
    // Free_Vortaal_Resources_42F4C0 must give back.
    for (const u32 id : kVortaalResources)
    {
        RM::GetLoadedResource_4554F0(RM::Resource_Anim, id, 1, 0);
    }
}

void Jex::Free_Vortaal_Resources_42F4C0()
{
    for (const u32 id : kVortaalResources)
    {
        // Looked up with 0 so that the search adds no reference of its own, and only a block that
        // is loaded is freed.
        if (u8** block = RM::GetLoadedResource_4554F0(RM::Resource_Anim, id, 0, 0))
        {
            RM::FreeResource_455550(block);
        }
    }
}

} // namespace Hesk
