#pragma once

// What the uxb_records and uxb_save_record targets share, with the save record's seed writer: the
// path world with the files of the unexploded bomb and its blast in the heap for the whole run, the
// bomb's record of the save target (a bomb and a death drop in the camera's cell), a creature that
// sets off explosives, and frames in which the input presses, touches, throws at and hurts the bomb
// and tells of a hero's death.

#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Hazards/UXB.hpp"
#include "fixtures/Mivo/BaseBombFiles.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/MineFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/UXBFiles.hpp"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace Fuzz::UXBWorld {

inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kBombIndex = 0;
inline constexpr std::size_t kDropIndex = 1;
inline constexpr s16 kBombX = 560;
inline constexpr s16 kBombTop = 180;
inline constexpr s32 kFrames = 40;

// The scene byte's bits for the save target's bomb record: bits 0 and 1 the digit count (0, 1, 3 or
// 4), bit 2 half size, bit 3 laid defused, bit 4 the record's state byte set, bits 5 and 6 the
// disabled blow-up files, bit 7 the pattern 102 (else 321).
inline Fixtures::UXBFields FieldsOfScene(u8 scene)
{
    constexpr u16 kLengths[] = {0, 1, 3, 4};
    Fixtures::UXBFields f;
    f.patternLength = kLengths[scene & 0x3];
    f.scale = (scene & 0x4) ? 1 : 0;
    f.startState = (scene & 0x8) ? 3 : 0;
    f.state = (scene & 0x10) ? 1 : 0;
    f.disabledResources = static_cast<u16>((scene >> 5) & 0x3);
    f.pattern = (scene & 0x80) ? 102 : 321;
    return f;
}

inline Fixtures::PathResourceDesc Describe(u8 scene)
{
    return PathWorld::Describe({{},
                                {Fixtures::UnexplodedBombRecord(kBombX - 20, kBombTop, kBombX + 20, kBombTop + 40,
                                                                FieldsOfScene(scene)),
                                 Fixtures::DeathDropRecord(620, 100, 640, 140)}});
}

// What both targets do once: the record targets' set-up with the bomb's and the blast's art, the
// green palette and the blow-up files in the heap.
inline PathWorld::World& InitOnceWithFiles()
{
    PathWorld::World& world = PathWorld::InitOnce({});
    PulledSwitchWorld::KeepInHeap(Fixtures::kUXBBodyResourceId, Fixtures::UXBBodyAnimation());
    PulledSwitchWorld::KeepInHeap(Fixtures::kBombLightResourceId, Fixtures::BombLightAnimation());
    PulledSwitchWorld::KeepInHeap(Fixtures::kBombBlastResourceId, Fixtures::BombBlastAnimation());
    PulledSwitchWorld::KeepInHeap(25, Fixtures::JexAnimResource(25));
    PulledSwitchWorld::KeepInHeap(576, Fixtures::JexAnimResource(576));
    const std::vector<u8> green = Fixtures::UXBGreenPalette();
    u8** palette = ResourceManager::Alloc_New_Resource_49BED0(
        ResourceManager::Resource_Palt, Fixtures::kUXBGreenPaletteId, static_cast<u32>(green.size()));
    if (!palette)
    {
        std::abort();
    }
    std::memcpy(*palette, green.data(), green.size());
    return world;
}

// A living object that sets off explosives, drawn as the bomb's armed body, of the plane asked for.
class Toucher : public BaseZaduzGameObject
{
public:
    void Make(s32 x, s32 y, bool halfSize, MivoTypes type)
    {
        ctor_408240(0);
        SetType(type);
        if (halfSize)
        {
            mSpriteScale = FP_FromDouble(0.5);
            mScale = 0;
        }
        const FlatAnimRecord rec = AnimRec_Mivo(UXB::kAnimBodyArmed);
        u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
        Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
        mPosX = FP_FromInteger(x);
        mPosY = FP_FromInteger(y);
        mLivingFlags |= kCanSetOffExplosives;
    }

    s16 vTakeDamage(BaseGameObject* /*pFrom*/) override
    {
        mFlags.Set(kDead);
        return 1;
    }
};

// The attackers whose damage the input deals, by its low three bits.
inline constexpr MivoTypes kAttackers[] = {
    MivoTypes::eJex_69,        MivoTypes::eTallek_110, MivoTypes::eMineCar_89,  MivoTypes::eAbilityRing_104,
    MivoTypes::eExplosion_109, MivoTypes::eVortaal_121, MivoTypes::eBaseBomb_46, MivoTypes::eGreeter_64};

// What happens in the frames: bit f of presses presses every bomb in frame f; in frame touchFrame
// a creature of the plane of bit 7 comes to where the first bomb stands (its low bits: frame, 0x7F
// none); in frame damageFrame (bits 3 to 7; 31 none) an attacker of kind (bits 0 to 2) hurts every
// bomb; in frame endFrame (bits 0 to 5, 63 none) a thrown item hits every bomb when bit 6 is set,
// and a hero's death is told when bit 7 is set; every bomb is drawn each frame.
struct Actions
{
    u32 presses = 0;
    u8 touch = 0x7F;
    u8 damage = 0xFF;
    u8 end = 0x3F;
};

// Every listed bomb still alive, in list order, while it stays alive.
template <class Act>
inline void ForEveryBomb(Act&& act)
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == MivoTypes::eUXB_143 && !obj->mFlags.Get(BaseGameObject::kDead))
        {
            act(static_cast<UXB*>(obj));
        }
    }
}

inline UXB* FirstBomb()
{
    UXB* first = nullptr;
    ForEveryBomb([&first](UXB* bomb) {
        if (!first)
        {
            first = bomb;
        }
    });
    return first;
}

inline void RunFrames(const Actions& actions)
{
    static PrimHeader* ot[64] = {};
    const s32 touchFrame = actions.touch & 0x7F;
    const s32 damageFrame = actions.damage >> 3;
    const s32 endFrame = actions.end & 0x3F;
    for (s32 frame = 0; frame < kFrames; ++frame)
    {
        if (frame < 32 && (actions.presses & (1u << frame)))
        {
            ForEveryBomb([](UXB* bomb) { bomb->vOnPickUpOrSlapped(); });
        }
        if (frame == touchFrame)
        {
            const UXB* bomb = FirstBomb();
            mivo_new<Toucher>()->Make(bomb ? FP_GetExponent(bomb->mPosX) : kBombX,
                                      bomb ? FP_GetExponent(bomb->mPosY) : kBombTop + 20,
                                      (actions.touch & 0x80) != 0, MivoTypes::eNone_0);
        }
        if (frame == damageFrame)
        {
            auto* attacker = mivo_new<Toucher>();
            attacker->Make(0, 0, false, kAttackers[actions.damage & 0x7]);
            attacker->mLivingFlags = 0;
            ForEveryBomb([attacker](UXB* bomb) { bomb->vTakeDamage(attacker); });
        }
        if (frame == endFrame && (actions.end & 0x40))
        {
            ForEveryBomb([](UXB* bomb) { bomb->vOnThrowableHit(nullptr); });
        }
        if (frame == endFrame && (actions.end & 0x80))
        {
            ForEveryBomb([](UXB* bomb) { Event_Broadcast_422BC0(kEventDeathReset, bomb); });
        }
        PathWorld::StepWithoutHero(nullptr);
        ForEveryBomb([](UXB* bomb) { bomb->vRender(ot); });
    }
}

// The controlled character far from the bomb (bit 0) or at it, then its record written out and a
// change of camera and one of path.
inline void SaveAndLeave(bool far)
{
    auto* character = mivo_new<Toucher>();
    character->Make(far ? kBombX + 800 : kBombX, kBombTop, false, MivoTypes::eJex_69);
    character->mLivingFlags = 0;
    sControlledCharacter_5C1B8C = character;
    PathWorld::SaveAndChangeScreen(MivoTypes::eUXB_143, UXB::kSaveStateSize);
    PathWorld::ChangeCameraThenPath();
}

} // namespace Fuzz::UXBWorld
