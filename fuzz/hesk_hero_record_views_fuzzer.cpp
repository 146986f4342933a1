// The first-game records the hero reads as he hops, falls, hoists and hangs: a hoist (type 3), an
// edge (type 4) or a well (types 11 and 45) of a length and fields from the input, alone in cell 0
// of level 1's path 20 beside a floor and a ledge. Each is read through the record's own views
// (the hoist's kind, grab side and width test, the edge's grab side and can-grab word, the wells'
// scale word), then by the hero himself: a fall, a running jump and the top of a hoist over it, at
// the size, facing and sideways speed the input gives. A record too short for a word asked of it
// ends in the path block's fatal error naming it, never a read past the bytes its length vouches
// for.
//
// Input: byte 0 the record's type (modulo 4: hoist, edge, local well, express well); byte 1 how
// many field bytes it has (modulo 9); byte 2 the hero: bit 0 faces left, bit 1 half size, bit 2
// moves sideways; byte 3 the length written in the record's head (0 its true length); byte 4 the
// record's width, around the hero; the rest, at most 8 bytes, its fields from offset 24. Missing
// bytes are zero.

#include "FuzzSupport.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Hero/HeskJex.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathEdge.hpp"
#include "Map/HeskPathHoist.hpp"
#include "Map/HeskPathRecordField.hpp"
#include "Map/HeskPathTables.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Psx/Psx.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace hesk_hero_record_views_fuzzer {

namespace {

constexpr s16 kLevel = 1;
constexpr s16 kPath = 20;
constexpr std::size_t kHeadBytes = 5;
constexpr std::size_t kMostFields = 8;
constexpr std::array<Hesk::TlvTypes, 4> kTypes = {Hesk::TlvTypes::Hoist_3, Hesk::TlvTypes::Edge_4,
                                                  Hesk::TlvTypes::WellLocal_11, Hesk::TlvTypes::WellExpress_45};
constexpr s16 kFloorY = 300;
constexpr s16 kLedgeY = 220;
constexpr s32 kHeroX = 500;
// The fall acceleration the airborne motions hand the in-air step.
constexpr FixedPoint kGravity = FP_FromRaw(117964);

// What the views answered, kept so that no read is left out.
s32 sAnswers = 0;

void DestroyObjects()
{
    Hesk::DynamicArrayT<Hesk::BaseGameObject>* objects = Hesk::gBaseGameObject_list_9F2DF0;
    while (!objects->IsEmpty())
    {
        Hesk::BaseGameObject* object = objects->ItemAt(0);
        objects->RemoveAt_SwapLast(0);
        object->mRefCount = 0;
        object->Vdtor(1);
    }
    Hesk::gBaseZaduzGameObjects_4FC8A0->mCount = 0;
    Hesk::ObjListPlatforms_50766C->mCount = 0;
    Hesk::gObjList_animations_505564->mCount = 0;
    Hesk::gObjList_drawables_504618->mCount = 0;
    Hesk::sActiveHero_507678 = nullptr;
    Hesk::sControlledCharacter_50767C = nullptr;
}

void FreeLines()
{
    if (Hesk::sCollisions_DArray_504C6C)
    {
        Hesk::sCollisions_DArray_504C6C->dtor_40CFB0();
        Hesk::hesk_delete(Hesk::sCollisions_DArray_504C6C);
        Hesk::sCollisions_DArray_504C6C = nullptr;
    }
}

// The floor and the ledge, each at both sizes' line types.
std::vector<Fixtures::HeskPathLine> Lines()
{
    std::vector<Fixtures::HeskPathLine> lines;
    for (const u8 type : {u8{0}, u8{4}})
    {
        lines.push_back({100, kFloorY, 900, kFloorY, type, -1, -1});
        lines.push_back({450, kLedgeY, 550, kLedgeY, type, -1, -1});
    }
    return lines;
}

// The hero as a motion finds him: in the air at y in the motion, with his size, facing and speed.
Hesk::Jex* Hero(u8 bits, s16 motion, s32 y)
{
    auto* hero = Hesk::hesk_new<Hesk::Jex>();
    hero->ctor_401090();
    hero->mSpriteScale = (bits & 0x2) ? FP_FromRaw(0x8000) : FP_FromInteger(1);
    if (bits & 0x1)
    {
        hero->mAnimation.mFlags |= Hesk::AnimationBase::eBit5_FlipX;
    }
    hero->mPosX = FP_FromInteger(kHeroX);
    hero->mPosY = FP_FromInteger(y);
    hero->mSpeedX = (bits & 0x4) ? FP_FromInteger((bits & 0x1) ? -3 : 3) : FixedPoint{};
    hero->mHealth = FP_FromInteger(1);
    hero->mCurrentMotion = motion;
    hero->mJexFlags1.Clear(Hesk::Jex::eSoftLanding);
    Hesk::sActiveHero_507678 = hero;
    Hesk::sControlledCharacter_50767C = hero;
    return hero;
}

// The record's own views, at both sizes and facings.
void ReadViews(const Hesk::Path_TLV* tlv, u8 bits)
{
    Hesk::Jex* hero = Hero(bits, 0, kFloorY);
    switch (static_cast<Hesk::TlvTypes>(tlv->mTlvType))
    {
        case Hesk::TlvTypes::Hoist_3:
        {
            const auto* hoist = static_cast<const Hesk::Path_Hoist*>(tlv);
            sAnswers += hoist->IsWidthForScale(hero) + hoist->HoistType() + hoist->GrabDirection() +
                        hoist->IsFacingGrabDirection(hero);
            break;
        }
        case Hesk::TlvTypes::Edge_4:
        {
            const auto* edge = static_cast<const Hesk::Path_Edge*>(tlv);
            sAnswers += edge->GrabDirection() + edge->CanGrab() + edge->IsFacingGrabDirection(hero);
            break;
        }
        case Hesk::TlvTypes::WellLocal_11:
        case Hesk::TlvTypes::WellExpress_45:
            // The scale word that the idle and the fall compare with the hero's size.
            sAnswers += Hesk::PathRecordField(tlv, 24);
            break;
        default:
            break;
    }
}

// A fall, a running jump and the top of a hoist through the record, a few frames each.
void RunTheHero(u8 bits)
{
    const struct
    {
        s16 motion;
        s32 y;
        Hesk::Jex::TJexMotionFn handler;
    } runs[] = {
        {3, 250, &Hesk::Jex::Motion_3_Fall_42E7F0},
        {33, 250, &Hesk::Jex::Motion_33_RunJumpMid_426FA0},
        {17, 230, &Hesk::Jex::Motion_17_HoistIdle_4269E0},
    };
    for (const auto& run : runs)
    {
        Hesk::Jex* hero = Hero(bits, run.motion, run.y);
        if (run.motion == 17)
        {
            hero->mSpeedY = -FP_Multiply(hero->mSpriteScale, kGravity);
        }
        for (s32 frame = 0; frame < 4 && hero->mCurrentMotion == run.motion; ++frame)
        {
            Hesk::Events_Reset_Active_417320();
            (hero->*run.handler)();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
    Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
    Hesk::gObjList_animations_505564 = Hesk::NewObjectList<Hesk::AnimationBase>(20);
    Hesk::gBaseZaduzGameObjects_4FC8A0 = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
    Hesk::ObjListPlatforms_50766C = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
    Hesk::ObjList_5009E0 = Hesk::NewObjectList<Hesk::ResourceManager::ResourceManager_FileRecord>(10);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::array<u8, kHeadBytes + kMostFields> in = {};
    std::memcpy(in.data(), data, std::min(size, in.size()));
    const u8 bits = in[2];

    Fixtures::HeskPathRecord record;
    record.type = static_cast<s16>(kTypes[in[0] % kTypes.size()]);
    // Around the hero, however narrow.
    record.x1 = static_cast<s16>(kHeroX - in[4] / 2);
    record.y1 = 150;
    record.x2 = static_cast<s16>(record.x1 + in[4]);
    record.y2 = 310;
    record.fields.assign(in.begin() + kHeadBytes, in.begin() + kHeadBytes + in[1] % (kMostFields + 1));
    if (in[3])
    {
        record.length = in[3];
    }

    Hesk::ResourceManager::Init_454DA0();
    Hesk::gMap_507BA8 = Hesk::Map{};
    Hesk::sEventPtrs_4FF9A8 = {};
    Fixtures::HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(kLevel, kPath);
    desc.lines = Lines();
    desc.chains = {{record}};
    u8** handle = nullptr;
    try
    {
        handle = Fixtures::LoadHeskPathBlock(kLevel, kPath, desc);
    }
    catch (const std::invalid_argument&)
    {
        return 0;
    }
    Fixtures::PutHeskMapOnCell(kLevel, kPath, 0, 0);
    const Hesk::PathBlyRec* row = Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(kLevel), kPath);
    const u32 blockSize = Hesk::ResourceManager::Get_Header_455620(handle)->mSize -
                          static_cast<u32>(sizeof(Hesk::ResourceManager::Header));
    Hesk::Collisions::Factory_40CEC0(row->mCollisionInfo, *handle, blockSize);

    // The record as the engine's checked chain reaches it.
    const Hesk::PathData& path = *Hesk::gMap_507BA8.mPathData;
    const s32 entry = Fixtures::HeskPathIndexEntries(desc).at(0);
    const auto* first = reinterpret_cast<const Hesk::Path_TLV*>(*handle + path.mObjectOffset + entry);
    Fuzz::RunOneInput([&] {
        for (u8 hero = 0; hero < 4; ++hero)
        {
            ReadViews(first, hero);
        }
    });
    DestroyObjects();
    Fuzz::RunOneInput([&] { RunTheHero(bits); });
    DestroyObjects();
    turn_off_rendering_BD0F20 = false;
    FreeLines();
    return 0;
}

} // namespace hesk_hero_record_views_fuzzer
