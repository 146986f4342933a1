// The boss's 144-byte save record as a quick load reads it: the boss rebuilt from it in the current
// path, some frames of it (hit once by an attacker of the input's choosing), and its record
// written back out before a screen change.
//
// Input: the record. It is read from a buffer of exactly 144 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. The bytes
// after it: 0 the shape of the path's boss record (Fuzz::BostrelSaveWorld::Describe), 1 the level
// (modulo 17, which picks the archive the reader asks for), 2 the frames to run (modulo 48), 3 the
// attacker (0 none; else modulo 11 a row of the attackers below), 4 the frame it hits in, 5 bit 0
// the hero slapping and bits 1 to 2 the bullet's kind, bit 3 the bullet going left. Every kind's
// files are in the heap.

#include "BostrelSaveFuzzWorld.hpp"
#include "FuzzSupport.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Hazards/Bullet.hpp"
#include "fixtures/Mivo/BostrelFiles.hpp"
#include "fixtures/Mivo/GibFiles.hpp"

#include <cstring>

namespace bostrel_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 144;

// The attackers the boss tells apart, and one it does not.
constexpr s16 kAttackers[] = {15, 30, 39, 46, 48, 69, 86, 107, 109, 150, 3};

Fuzz::PathWorld::World* sWorld = nullptr;

void PutInHeap(s32 resourceId, const Fixtures::AnimResourceDesc& desc)
{
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(desc).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim,
                                                             static_cast<u32>(resourceId), static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
}

BaseGameObject* MakeAttacker(s16 type, u8 how, const Bostrel& boss)
{
    if (type == static_cast<s16>(MivoTypes::eBullet_15))
    {
        auto* bullet = mivo_new<Bullet>();
        const FixedPoint reach = FP_FromInteger((how & 8) ? -640 : 640);
        bullet->ctor_414540(nullptr, static_cast<BulletType>((how >> 1) & 3), boss.mPosX, boss.mPosY, reach, 0,
                            FP_FromInteger(1), 0);
        return bullet;
    }
    if (type == static_cast<s16>(MivoTypes::eJex_69))
    {
        Jex* hero = Fuzz::PathWorld::MakeHero();
        hero->mCurrentMotion = (how & 1) ? 62 : 0;
        return hero;
    }
    auto* thing = mivo_new<Fuzz::PulledSwitchWorld::Bodiless>();
    thing->Make();
    thing->SetType(static_cast<MivoTypes>(type));
    return thing;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    for (s16 kind = 0; kind < Bostrel::kKindCount; kind++)
    {
        PutInHeap(sBostrelKinds[kind].mAnimResourceId, Fixtures::BostrelAnimation(kind));
        PutInHeap(sBostrelKinds[kind].mSecondResourceId, Fixtures::GibPieces({7, 8, 9}));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput input(data, size, kRecordBytes);
    sWorld->Use(Fuzz::BostrelSaveWorld::Describe(input.After(0)));
    gMap_5C3030.currentLevel = static_cast<s16>(input.After(1) % 17);
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    const s32 frames = input.After(2) % 48;
    const u8 attacker = input.After(3);
    const s32 hitFrame = input.After(4) % 48;
    const u8 how = input.After(5);
    const SwitchStates savedSwitches = sSwitchStates_5C1A28;

    Fuzz::RunOneInput([&] {
        Bostrel::CreateFromSaveState_442830(input.record.data(), input.bytesLeft);
        for (s32 frame = 0; frame < frames; ++frame)
        {
            if (attacker && frame == hitFrame)
            {
                for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
                {
                    auto* boss = dynamic_cast<Bostrel*>(gBaseGameObject_list_BB47C4->ItemAt(i));
                    if (boss && !boss->mFlags.Get(BaseGameObject::kDead))
                    {
                        BaseGameObject* from =
                            MakeAttacker(kAttackers[(attacker - 1) % std::size(kAttackers)], how, *boss);
                        boss->vTakeDamage(from);
                        break;
                    }
                }
            }
            Fuzz::PathWorld::StepWithoutHero(sActiveHero_5C1B68);
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eBostrel_67, kRecordBytes);
    });
    sWorld->Clear();
    sSwitchStates_5C1A28 = savedSwitches;
    return 0;
}

} // namespace bostrel_save_record_fuzzer
