// The rock sack, the meat sack and the bone bag: where they hang, the frame delay written into
// their shared art, the random pace of their swaying, the rustle, the touch that throws out a
// pick-up or only swings, the return to hanging, and their ends.
#include "Hazards/BoneBag.hpp"
#include "Hazards/MeatSack.hpp"
#include "Hazards/RockSack.hpp"

#include "Animation/AnimResources.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Hazards/Bone.hpp"
#include "Hazards/Meat.hpp"
#include "Hazards/Rock.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/ObjectFactory.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/ThrowableSackFiles.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ThrowableSackTests {

namespace {

using Fixtures::FatalOf;
using LivingWorld::TableOf;
using SoundCalls = Fixtures::SoundCalls;

// The record, in the camera's cell (1, 0).
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 100;
// The two x values are chosen so that the centre needs rounding: 500 + 531 is 1031, and the
// integer halving in the table of kinds gives 515. Code that rounded up or kept the half would
// miss the expected position.
constexpr s16 kX2 = 531;
constexpr s16 kY2 = 160;

// The count written into the record. It is expected back in the sack, in the item and, after a
// throw, in the inventory, so it differs from the 2 that the touch cases put in the inventory
// beforehand.
constexpr s16 kCount = 3;
// Both velocities carry eight fractional bits: 0x180 is 384, and 384 / 256 is 1.5. The record
// stores sizes without a sign; direction decides the sign of x, and y comes out negative because
// up is negative.
constexpr u16 kRecordXVelocity = 0x180; // 1.5 a frame
constexpr u16 kRecordYVelocity = 0x300; // 3 a frame upwards

// Given to the hero as its current motion to choose the second hit animation. Heroes made without
// a motion have 0, which chooses the ordinary one.
constexpr s16 kRunJumpMidMotion = 31;

constexpr s32 kRustleSound = 29;
constexpr s16 kRustleVolume = 24;
constexpr s32 kThrowOutSound = 25;
// The environment sound 7 plays this entry of its table.
constexpr s32 kThrowOutEnvEntry = 16;

using RecordFn = Fixtures::PathRecordDesc (*)(s16, s16, s16, s16, const Fixtures::ThrowableSackFields&);
using FactoryFn = void (*)(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode);
using ArtFn = Fixtures::AnimResourceDesc (*)();
// Runs the class's constructor on a new object; the object is returned before it runs, so that a
// test can free it when the constructor stops at a fatal error before building anything.
using BuildFn = ThrowableSack* (*)(Path_TLV* pTlv, s32 tlvInfo, ThrowableSack** bare);

// The constructor is a template argument, so three classes with differently named constructors
// collapse into one plain function pointer type that a table row can hold. The returned pointer
// reaches the caller only when the constructor finishes; after a fatal stop, the pointer stored
// through bare is the one left to use.
template <class T, void (T::*Ctor)(Path_TLV*, s32)>
ThrowableSack* Build(Path_TLV* pTlv, s32 tlvInfo, ThrowableSack** bare)
{
    T* sack = mivo_new<T>();
    *bare = sack;
    (sack->*Ctor)(pTlv, tlvInfo);
    return sack;
}

// One row of expectations per kind, so that a test can loop over the kinds instead of being
// written three times. Where a kind departs from the others, the test keeps its own table of cases
// beside these rows.
struct Sack
{
    const char* name;
    TlvTypes recordKind;
    MivoTypes type;
    RecordFn record;
    FactoryFn factory;
    BuildFn build;
    ArtFn art;
    s32 resourceId;
    s32 hanging;
    // Animation ids for the swing after a touch, the second for a hero in the running jump. The
    // meat sack has 790 in both, so for that kind the running jump cases cannot tell the two
    // choices apart.
    s32 hit;
    s32 hitInRunJump;
    MivoTypes itemType;
    // Where it hangs for the record kX1, kY1, kX2, kY2.
    s16 x;
    // The rock sack and the bone bag hang at the middle of the record's bottom edge, (515, 160);
    // the meat sack hangs at its first corner, (500, 100).
    s16 y;
};

const Sack kRock = {"rock sack",
                    TlvTypes::RockSack_10,
                    MivoTypes::eRockSack_106,
                    &Fixtures::RockSackRecord,
                    &Factory_RockSack_4D8040,
                    &Build<RockSack, &RockSack::ctor_49F100>,
                    &Fixtures::RockSackAnimation,
                    Fixtures::kRockSackResourceId,
                    806,
                    807,
                    808,
                    MivoTypes::eRock_105,
                    (kX1 + kX2) / 2,
                    kY2};
const Sack kMeat = {"meat sack",
                    TlvTypes::MeatSack_40,
                    MivoTypes::eMeatSack_85,
                    &Fixtures::MeatSackRecord,
                    &Factory_MeatSack_4D8140,
                    &Build<MeatSack, &MeatSack::ctor_46A410>,
                    &Fixtures::MeatSackAnimation,
                    Fixtures::kMeatSackResourceId,
                    789,
                    790,
                    790,
                    MivoTypes::eMeat_84,
                    kX1,
                    kY1};
const Sack kBone = {"bone bag",
                    TlvTypes::BoneBag_94,
                    MivoTypes::eBoneBag_12,
                    &Fixtures::BoneBagRecord,
                    &Factory_BoneBag_4D80B0,
                    &Build<BoneBag, &BoneBag::ctor_4125C0>,
                    &Fixtures::BoneBagAnimation,
                    Fixtures::kBoneBagResourceId,
                    665,
                    667,
                    666,
                    MivoTypes::eBone_11,
                    (kX1 + kX2) / 2,
                    kY2};
// The order matters: SetUp loads the art in this order and ArtOf uses the position found here as
// its index into mArt. The entries are compared by address, so tests must pass these very objects
// and not copies of them.
const Sack* const kSacks[] = {&kRock, &kMeat, &kBone};

// The items' own art (rows 805, 788 and 664): what each item takes when it is made, so that it
// need not load its files.
Fixtures::AnimResourceDesc ItemArt(u32 tableOffset)
{
    // The smallest art that will do: one frame, and one table naming that frame. The texel count
    // has to match the frame's size, here 8 * 6 = 48.
    Fixtures::AnimResourceDesc desc;
    desc.palette.assign(64, 0x0421);
    Fixtures::AnimFrame frame = Fixtures::CentredFrame(8, 6, 8, 3);
    frame.texels.assign(8 * 6, 5);
    desc.frames = {frame};
    Fixtures::AnimFrameTable table;
    table.offset = tableOffset;
    table.frames = {0};
    desc.tables = {table};
    return desc;
}

// Rock and meat share the value 488 without clashing, because each table lies in its own resource,
// loaded by SetUp under ids 350 and 2023.
constexpr u32 kRockTableOffset = 488;
constexpr u32 kMeatTableOffset = 488;
constexpr u32 kBoneTableOffset = 456;

// Indices of the random table whose byte rustles by chance (below 40) and whose byte does not. The
// one that does is followed by a byte past 200, which draws the rustle's pitch near the top of its
// range; the one that does not holds 40 itself.
u8 SeedWhere(bool lucky)
{
    // The mask wraps the following index, so the byte after entry 255 is entry 0, just as a
    // one-byte seed wraps. The value 40 is wanted for the unlucky seed because it is the first
    // value that must fail: a comparison changed from below 40 to at most 40 would be caught.
    for (s32 i = 0; i < 256; ++i)
    {
        const u8 byte = sRandomBytes_546744[i];
        const u8 next = sRandomBytes_546744[(i + 1) & 0xFF];
        if (lucky ? byte < 40 && next > 200 : byte == 40)
        {
            return static_cast<u8>(i);
        }
    }
    // Zero is also a valid index, so this result does not tell the caller that the search failed.
    // The rustle test therefore checks the bytes at both seeds before it relies on them.
    return 0;
}

// The pitch the rustle draws when the draws start at the seed.
s32 RustlePitchFrom(u8 seed)
{
    // The seed is global and the code under test draws from it too. Saving and restoring it lets a
    // test work out an expected pitch without moving the sequence, so the later check of how many
    // bytes were drawn still holds.
    const u8 saved = sRandomSeed_5D1E10;
    sRandomSeed_5D1E10 = seed;
    const s32 pitch = Math_RandomRange_496AB0(-2400, -2200);
    sRandomSeed_5D1E10 = saved;
    return pitch;
}

class ThrowableSackTest : public LivingWorldTest
{
protected:
    // The inventory pointer is cleared so that each test starts with no inventory, a state the
    // touch cases depend on. The items' art is loaded as well as the sacks', since a touch may
    // build an item in the middle of an update.
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        gpThrowableArray_5D1E2C = nullptr;
        PutInHeap(Fixtures::WriteAnimResource(ItemArt(kRockTableOffset)).bytes, 350);
        PutInHeap(Fixtures::WriteAnimResource(ItemArt(kMeatTableOffset)).bytes, 2023);
        PutInHeap(Fixtures::WriteAnimResource(ItemArt(kBoneTableOffset)).bytes, 591);
        // Appends in the order of kSacks, which ArtOf relies on to find a kind's block.
        for (const Sack* kind : kSacks)
        {
            mArt.push_back(PutInHeap(Fixtures::WriteAnimResource(kind->art()).bytes,
                                     static_cast<u32>(kind->resourceId)));
        }
    }

    // The pointer is cleared after the base class has taken its world down, so that no address of
    // an inventory from this test is carried into the next one.
    void TearDown() override
    {
        LivingWorldTest::TearDown();
        gpThrowableArray_5D1E2C = nullptr;
    }

    // The kind's art, as the set-up put it in the heap.
    u8**& ArtOf(const Sack& sack)
    {
        // The loop has no end check, so the argument must be one of the entries of kSacks. The
        // result is a reference to the slot itself, which lets a test free the block and then null
        // the slot.
        std::size_t i = 0;
        while (kSacks[i] != &sack)
        {
            ++i;
        }
        return mArt[i];
    }

    // Every object goes, the hero and the inventory with them.
    static void RemoveAllObjects()
    {
        // Takes the first object until the list is empty instead of walking an index, so it stays
        // correct even if a destructor changes the list. Each object leaves the list before it is
        // deleted, so the list never holds a dead pointer.
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
        }
        // The two globals may still point at objects deleted just above. Without the reset, the
        // next sack built in the same test could meet a freed hero or count a freed inventory.
        sActiveHero_5C1B68 = spJex_554D5C;
        gpThrowableArray_5D1E2C = nullptr;
    }

    // The defaults describe a full-size sack that throws to the right; scale 1 makes it half size
    // and direction 0 turns the throw to the left.
    void World(const Sack& sack, u16 scale = 0, u16 direction = 1)
    {
        Fixtures::ThrowableSackFields fields;
        fields.direction = direction;
        fields.xVelocity = kRecordXVelocity;
        fields.yVelocity = kRecordYVelocity;
        fields.scale = scale;
        fields.count = kCount;
        // The first camera gets an empty list and the second gets the single record, which agrees
        // with coordinates lying in the cell (1, 0).
        UseWorld({}, {{}, {sack.record(kX1, kY1, kX2, kY2, fields)}});
        *mLevelEntry = mData;
    }

    // Searches the path again on every call, so the result follows the latest World call. A
    // pointer kept from before a new world should not be reused.
    Path_TLV* Record(const Sack& sack) { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(sack.recordKind, 0); }
    u32 Info(const Sack& sack) { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record(sack)); }

    // Built as the factory builds it, on entering its camera.
    ThrowableSack* Enter(const Sack& sack)
    {
        // The flag is raised by hand before the factory runs. Tests that later find it cleared
        // thereby show that the sack's destruction gave the record back.
        Record(sack)->mFlags |= Path_TLV::kFlagExists;
        sack.factory(Record(sack), &mPath, TlvItemInfoUnion{Info(sack)}, LoadMode::ConstructObject_0);
        // The factory returns nothing, so the new sack is looked up among the listed objects of
        // its type. The last one is taken as the newest, and null is returned if none was built.
        const std::vector<ThrowableSack*> built = Fixtures::ObjectsOfType<ThrowableSack>(sack.type);
        return built.empty() ? nullptr : built.back();
    }

    // Its record in the camera and the sack built from it.
    ThrowableSack* Hang(const Sack& sack, u16 scale = 0, u16 direction = 1)
    {
        // The world has to come first, because Enter looks the record up in the path that World
        // has just laid out.
        World(sack, scale, direction);
        return Enter(sack);
    }

    // A hero with the test figure's box, standing at the point.
    Jex* Hero(FixedPoint x, FixedPoint y, FixedPoint scale = FP(1), s16 motion = 0)
    {
        auto* hero = mivo_new<Jex>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        hero->mSpriteScale = scale;
        // The plane follows from the sprite scale: 1 for full size, 0 for anything else. Setting
        // both together keeps the hero consistent, since a touch needs hero and sack to be on the
        // same plane.
        hero->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        hero->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                    LivingWorld::kFrameH, mAnim, 1, 1);
        hero->mPosX = x;
        hero->mPosY = y;
        hero->mCurrentMotion = motion;
        // This makes the new hero the one a sack can meet. A test that destroys the hero while the
        // sack lives on has to point this global elsewhere before the next update.
        sActiveHero_5C1B68 = hero;
        return hero;
    }

    // Callers ignore the returned pointer and read the count through gpThrowableArray_5D1E2C, the
    // same global that the sack's effect on the inventory is judged by.
    static ThrowableArray* Inventory(s16 count)
    {
        auto* inventory = mivo_new<ThrowableArray>();
        inventory->ctor_49A630();
        inventory->Add_49A7A0(count);
        return inventory;
    }

    static std::vector<BaseThrowable*> Items() { return LivingWorld::ListedOf<BaseThrowable>(); }

    // One update of the sack showing the frame, the draws starting at the seed.
    static void UpdateShowing(ThrowableSack* sack, s16 frame, u8 seed)
    {
        // Frame and seed are forced right before the update, so what the sack does depends on the
        // values passed in and not on earlier updates. Afterwards the distance the seed has moved
        // is the number of bytes drawn.
        sack->mAnimation.mCurrentFrame = frame;
        sRandomSeed_5D1E10 = seed;
        Events_Reset_Active_422DA0();
        sack->vUpdate();
    }

    std::vector<u8**> mArt;
};

TEST_F(ThrowableSackTest, TheSacksAnimationRowsAreTheGames)
{
    // Rows of one kind share a resource and a size and differ in the table offset alone: 806, 807
    // and 808 all lie in resource 1002, at 29748, 29772 and 29700. A swapped id would therefore
    // still find its art loaded and show the wrong movement without an error.
    struct Row
    {
        s32 id;
        const char* file;
        s32 offset;
        u16 maxW;
        u16 maxH;
        s32 resourceId;
    };
    const Row rows[] = {
        {806, "ROCKBAG.BAN", 29748, 71, 60, 1002},  {807, "ROCKBAG.BAN", 29772, 71, 60, 1002},
        {808, "ROCKBAG.BAN", 29700, 71, 60, 1002},  {789, "MEATSACK.BAN", 15848, 93, 86, 4002},
        {790, "MEATSACK.BAN", 15888, 93, 86, 4002}, {665, "BONEBAG.BAN", 8748, 64, 60, 590},
        {666, "BONEBAG.BAN", 8708, 64, 60, 590},    {667, "BONEBAG.BAN", 8788, 64, 60, 590},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.id);
        const FlatAnimRecord rec = AnimRec_Mivo(r.id);
        EXPECT_STREQ(rec.mBanName, r.file);
        EXPECT_EQ(rec.mFrameTableOffset, r.offset);
        EXPECT_EQ(rec.mMaxW, r.maxW);
        EXPECT_EQ(rec.mMaxH, r.maxH);
        EXPECT_EQ(rec.mResourceId, r.resourceId);
        EXPECT_EQ(rec.mPaletteId, 0);
    }
}

TEST_F(ThrowableSackTest, ASackHangsFromItsRecordOnThePlaneOfItsScaleReadyToThrowItsCount)
{
    // Scale 1 alone gives the half-size sack, 0x8000 or 0.5 in 16.16 fixed point, on plane 0.
    // Scale 2 is included to show that any other value tried is handled as full size, not as a
    // further size.
    struct Case
    {
        const Sack* sack;
        u16 scale;
        s32 spriteScaleRaw;
        s16 plane;
        s16 layer;
    };
    // The rock sack and the bone bag keep the full-size set-up's layer on the half-size plane.
    const Case cases[] = {
        {&kRock, 0, 0x10000, 1, 27}, {&kRock, 1, 0x8000, 0, 27}, {&kRock, 2, 0x10000, 1, 27},
        {&kMeat, 0, 0x10000, 1, 27}, {&kMeat, 1, 0x8000, 0, 8},  {&kMeat, 2, 0x10000, 1, 27},
        {&kBone, 0, 0x10000, 1, 27}, {&kBone, 1, 0x8000, 0, 27}, {&kBone, 2, 0x10000, 1, 27},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.sack->name) + " scale " + std::to_string(c.scale));
        ThrowableSack* sack = Hang(*c.sack, c.scale);
        ASSERT_NE(sack, nullptr);
        EXPECT_FALSE(sack->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(sack->mPosX, FP(c.sack->x));
        EXPECT_EQ(sack->mPosY, FP(c.sack->y));
        EXPECT_EQ(sack->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(sack->mScale, c.plane);
        EXPECT_EQ(sack->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(sack->mAnimation.mFrameTableOffset, TableOf(c.sack->hanging));
        EXPECT_EQ(sack->mState, ThrowableSack::eHanging_0);
        EXPECT_EQ(sack->mCount, kCount);
        EXPECT_EQ(sack->mItemVelocityX, FP_FromDouble(1.5));
        EXPECT_EQ(sack->mItemVelocityY, FP(-3));
        EXPECT_NE(sack->mShadow, nullptr);
        EXPECT_FALSE(sack->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour);
        Destroy(sack);
    }

    // Direction 0 throws to the left.
    for (const Sack* kind : kSacks)
    {
        SCOPED_TRACE(kind->name);
        ThrowableSack* sack = Hang(*kind, 0, 0);
        // Only x changes its sign with the direction; the upward speed stays at -3.
        EXPECT_EQ(sack->mItemVelocityX, FP_FromDouble(-1.5));
        EXPECT_EQ(sack->mItemVelocityY, FP(-3));
        Destroy(sack);
    }
}

TEST_F(ThrowableSackTest, EachSackHasItsOwnTintRustleAndDrawingFlags)
{
    // The rustle column serves for two fields, because mRustleArmed and mFirstRustle start out
    // equal in every kind: both 1 for the rock sack and the bone bag, both 0 for the meat sack.
    struct Case
    {
        const Sack* sack;
        s16 tintOnLevel2;
        s16 rustleArmed;
        bool semiTransparent;
        bool purpleLight;
    };
    const Case cases[] = {
        {&kRock, 127, 1, false, true},
        {&kMeat, 137, 0, true, false},
        {&kBone, 137, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sack->name);
        for (const s16 level : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        {
            SCOPED_TRACE(level);
            // Set before the sack is built, since the tint is checked straight after construction
            // with no update in between.
            gMap_5C3030.currentLevel = level;
            ThrowableSack* sack = Hang(*c.sack);
            // Level 2 is the one level of the fifteen where a tint may differ. The rock sack has
            // 127 there as well, so its tint is the same throughout.
            const s16 tint = level == 2 ? c.tintOnLevel2 : 127;
            EXPECT_EQ(sack->mRed, tint);
            EXPECT_EQ(sack->mGreen, tint);
            EXPECT_EQ(sack->mBlue, tint);
            EXPECT_EQ(sack->mRustleArmed, c.rustleArmed);
            EXPECT_EQ(sack->mFirstRustle, c.rustleArmed);
            EXPECT_EQ((sack->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans) != 0, c.semiTransparent);
            EXPECT_EQ((sack->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget) != 0,
                      c.purpleLight);
            Destroy(sack);
        }
    }
}

TEST_F(ThrowableSackTest, TheRockSackAndTheBoneBagSwayAtARandomPaceTheMeatSackAtItsArtsOwn)
{
    struct Case
    {
        const Sack* sack;
        bool randomPace;
    };
    for (const Case& c : {Case{&kRock, true}, Case{&kMeat, false}, Case{&kBone, true}})
    {
        SCOPED_TRACE(c.sack->name);
        u8** art = ArtOf(*c.sack);
        ThrowableSack* sack = Hang(*c.sack);
        u16 hangingDelay = 0;
        // The frame delay is the first two bytes of the frame table, read here from the loaded
        // block itself. A zero there leaves the pace to the counter that the sack sets at random;
        // the meat sack's table must still hold the value from its art.
        std::memcpy(&hangingDelay, *art + TableOf(c.sack->hanging), sizeof(hangingDelay));
        EXPECT_EQ(hangingDelay, c.randomPace ? 0 : Fixtures::kSackHangingFrameDelay)
            << "written into the loaded art that every sack of the kind shares";
        u16 hitDelay = 0;
        std::memcpy(&hitDelay, *art + TableOf(c.sack->hit), sizeof(hitDelay));
        EXPECT_EQ(hitDelay, 1) << "the hits keep their own pace";

        // Off the rustle frame, a stopped frame counter is given 2 to 10 frames from one draw.
        for (const u8 seed : {0, 17, 130, 201})
        {
            SCOPED_TRACE(seed);
            // A counter of 0 is what prompts a new draw. Frame 1 is shown because on frame 2 the
            // rustle could draw bytes too, and the single draw compared below would no longer
            // start at the seed.
            sack->mAnimation.mFrameChangeCounter = 0;
            UpdateShowing(sack, 1, seed);
            // The seed is set back so that the same draw can be repeated here for comparison. The
            // meat sack draws no pace, so its counter must stay at 0.
            sRandomSeed_5D1E10 = seed;
            const s16 expected = c.randomPace ? Math_RandomRange_496AB0(2, 10) : 0;
            EXPECT_EQ(sack->mAnimation.mFrameChangeCounter, expected);
            EXPECT_GE(sack->mAnimation.mFrameChangeCounter, c.randomPace ? 2 : 0);
            EXPECT_LE(sack->mAnimation.mFrameChangeCounter, c.randomPace ? 10 : 0);
        }
        // A running counter is left alone, and nothing is drawn.
        sack->mAnimation.mFrameChangeCounter = 4;
        // The seed still being 50 after this update is the proof that no byte was drawn, which the
        // unchanged counter could not show by itself.
        UpdateShowing(sack, 1, 50);
        EXPECT_EQ(sack->mAnimation.mFrameChangeCounter, 4);
        EXPECT_EQ(sRandomSeed_5D1E10, 50);
        Destroy(sack);
    }
}

TEST_F(ThrowableSackTest, ArtTooShortForTheHangingTableIsRefusedWithoutAWriteOutsideIt)
{
    // The meat sack is left out because its constructor leaves the delay in its hanging table as
    // the art has it, so there is no write to guard.
    for (const Sack* kind : {&kRock, &kBone})
    {
        SCOPED_TRACE(kind->name);
        // The full-length art from SetUp has to go first, so that the short block made below is
        // the one found under this resource id. The short block is kept in a local and freed at
        // the end of the loop.
        ResourceManager::FreeResource_49C330(ArtOf(*kind));
        ArtOf(*kind) = nullptr;

        const u32 table = TableOf(kind->hanging);
        // The block ends 64 bytes before the table; the block made next lies where the table would.
        std::vector<u8> bytes = Fixtures::WriteAnimResource(kind->art()).bytes;
        // With the rock sack's table at 29748 the block is cut to 29684 bytes, so the table's
        // place lies wholly outside it and not merely across its end.
        bytes.resize(table - 64);
        u8** art = PutInHeap(bytes, static_cast<u32>(kind->resourceId));
        constexpr u32 kNextBytes = 4096;
        u8** next = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Bits, 1, kNextBytes);
        ASSERT_NE(next, nullptr);
        // A known pattern makes a stray write visible. The bytes where the table would lie fall in
        // this block, so a delay of zero written there would lower the count of 0xAB checked
        // later.
        std::memset(*next, 0xAB, kNextBytes);
        const u8* tableAt = *art + table;
        ASSERT_TRUE(tableAt >= *next && tableAt + 8 <= *next + kNextBytes)
            << "the fixture relies on the block after the art holding the table's place";

        World(*kind);
        ThrowableSack* sack = nullptr;
        // The constructor is run through build and not through the factory, because the object's
        // address is needed after the fatal stop in order to clean up.
        const std::string message =
            FatalOf([&] { kind->build(Record(*kind), static_cast<s32>(Info(*kind)), &sack); });
        EXPECT_NE(message.find("frame table at " + std::to_string(table) + " lies outside the resource"),
                  std::string::npos)
            << message;
        EXPECT_EQ(std::count(*next, *next + kNextBytes, 0xAB), static_cast<std::ptrdiff_t>(kNextBytes))
            << "nothing written past the art";

        // Stopped while setting up its animation: in the lists, its destruction undoes the rest.
        ASSERT_EQ(Fixtures::ObjectsOfType<ThrowableSack>(kind->type), std::vector<ThrowableSack*>{sack});
        // The sack had already joined the object list when it stopped, so it is destroyed like any
        // other object. Compare the record that is too short, where nothing was built and only the
        // raw memory is freed.
        Destroy(sack);
        ResourceManager::FreeResource_49C330(next);
        ResourceManager::FreeResource_49C330(art);
    }
}

TEST_F(ThrowableSackTest, ASackWhoseArtIsNotInMemoryIsGoneAtOnceAndBuiltAgainLater)
{
    // The rock and meat sacks' factory entries load only the hero's throwing files.
    for (const Sack* kind : kSacks)
    {
        SCOPED_TRACE(kind->name);
        ResourceManager::FreeResource_49C330(ArtOf(*kind));
        ArtOf(*kind) = nullptr;
        // Missing art is not fatal: an object still comes back, already marked dead, and is left
        // for the usual removal.
        ThrowableSack* sack = Hang(*kind);
        ASSERT_NE(sack, nullptr);
        EXPECT_TRUE(sack->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(sack->mFlags.Get(BaseGameObject::kListAddFailed));
        Destroy(sack);
        // With the flag cleared by the destruction, the record is free to build its sack again
        // once the art is present.
        EXPECT_EQ(Record(*kind)->mFlags & Path_TLV::kFlagExists, 0);
    }
}

TEST_F(ThrowableSackTest, TheRustleIsSureOnTheRockSacksFirstVisitOfFrame2AndByChanceLater)
{
    const u8 lucky = SeedWhere(true);
    const u8 unlucky = SeedWhere(false);
    // These checks catch the case where SeedWhere found nothing and returned 0, which would
    // otherwise make the steps below test the wrong thing.
    ASSERT_LT(sRandomBytes_546744[lucky], 40);
    ASSERT_EQ(sRandomBytes_546744[unlucky], 40);

    struct Step
    {
        s16 frame;
        bool luckyByte;
        // Bytes drawn: 0 none, 1 the chance only, 2 the chance and the rustle's pitch.
        s32 outcome;
    };
    struct Case
    {
        const Sack* sack;
        std::vector<Step> steps;
    };
    // Each step gives the frame shown, whether the seed's byte is below 40, and the bytes drawn.
    // The rock sack's second step reads 2, false, 2: its byte is 40 and would fail the chance, yet
    // it rustles because the first visit is sure. The chance byte is drawn all the same, so the
    // pitch still comes from the second byte.
    const Case cases[] = {
        // Sure the first time, then disarmed until the animation leaves frame 2, then by chance.
        {&kRock, {{0, false, 0}, {2, false, 2}, {2, true, 0}, {1, true, 0}, {2, false, 1}, {2, true, 2}}},
        // Unarmed at first; armed, each update on frame 2 tries its chance until one rustles.
        {&kMeat, {{2, true, 0}, {0, true, 0}, {2, false, 1}, {2, false, 1}, {2, true, 2}, {2, true, 0}}},
        // A bag whose first update shows frame 2 rustles; any other frame disarms it for good.
        {&kBone, {{2, false, 2}, {0, true, 0}, {2, true, 0}, {3, true, 0}, {2, true, 0}}},
        {&kBone, {{1, true, 0}, {2, true, 0}, {2, true, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sack->name);
        ThrowableSack* sack = Hang(*c.sack);
        // A running counter: the sway draws nothing.
        sack->mAnimation.mFrameChangeCounter = 5;
        SoundCalls sounds;
        // Grows over the steps and is compared whole after each one, so a step meant to be silent
        // fails if it adds any sound.
        std::vector<SoundCalls::Effect> expected;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            const u8 seed = step.luckyByte ? lucky : unlucky;
            UpdateShowing(sack, step.frame, seed);
            if (step.outcome == 2)
            {
                // The chance uses up the byte at the seed, so the pitch is drawn from the one
                // after it. The cast wraps 255 + 1 to 0, as the seed does.
                expected.push_back({kRustleSound, kRustleVolume, RustlePitchFrom(static_cast<u8>(seed + 1)), 0x10000});
            }
            EXPECT_EQ(sounds.Effects(), expected);
            // The cast to one byte keeps the difference right across the wrap: from seed 255, two
            // draws end at 1, and 1 - 255 is -254, which becomes 2.
            EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seed), step.outcome);
        }
        Destroy(sack);
    }
}

TEST_F(ThrowableSackTest, ATouchThrowsOutAPickUpOnlyWhileNothingOfTheKindIsCountedElseTheSackSwings)
{
    struct Case
    {
        const char* what;
        bool inventory;
        s16 inventoryCount;
        s16 motion;
        bool throws;
        bool runJumpHit;
    };
    // An inventory that exists but is empty must behave like none at all, so the count decides and
    // not the pointer. The running jump changes which swing is shown and has no say in whether
    // something is thrown.
    const Case cases[] = {
        {"no inventory", false, 0, 0, true, false},
        {"an empty inventory", true, 0, 0, true, false},
        {"throwables counted", true, 2, 0, false, false},
        {"no inventory, in a running jump", false, 0, kRunJumpMidMotion, true, true},
        {"throwables counted, in a running jump", true, 2, kRunJumpMidMotion, false, true},
    };
    for (const Sack* kind : kSacks)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(kind->name) + ", " + c.what);
            ThrowableSack* sack = Hang(*kind);
            sack->mAnimation.mFrameChangeCounter = 5;
            if (c.inventory)
            {
                // Without this call the global stays null, and the touch itself has to create the
                // inventory that is asserted below.
                Inventory(c.inventoryCount);
            }
            Hero(sack->mPosX, sack->mPosY, FP(1), c.motion);

            SoundCalls sounds;
            sack->vUpdate();

            ASSERT_NE(gpThrowableArray_5D1E2C, nullptr);
            // A throw adds the record's count to the inventory at once, 0 becoming 3, while the
            // item also carries 3. A touch that only swings leaves the 2 as it was.
            EXPECT_EQ(gpThrowableArray_5D1E2C->mCount, c.throws ? kCount : c.inventoryCount);
            EXPECT_EQ(sack->mState, ThrowableSack::eHit_1);
            EXPECT_EQ(sack->mAnimation.mFrameTableOffset, TableOf(c.runJumpHit ? kind->hitInRunJump : kind->hit));

            const std::vector<BaseThrowable*> items = Items();
            std::vector<const SfxDefinition*> heard;
            for (const SoundCalls::Definition& d : sounds.Definitions())
            {
                // Definitions are collected by address, so the comparison below requires the very
                // table entries and also their order, the sack's own sound before the environment
                // sound.
                heard.push_back(d.def);
            }
            if (c.throws)
            {
                ASSERT_EQ(items.size(), 1u);
                EXPECT_EQ(items[0]->Type(), kind->itemType);
                EXPECT_EQ(items[0]->mCount, kCount);
                const std::vector<const SfxDefinition*> throwOut = {&sSfxEntries_55C2A0[kThrowOutSound],
                                                                    &sEnvironmentSfx_table[kThrowOutEnvEntry]};
                EXPECT_EQ(heard, throwOut);
                ASSERT_EQ(sounds.Definitions().size(), 2u);
                EXPECT_EQ(sounds.Definitions()[0].left, sSfxEntries_55C2A0[kThrowOutSound].mDefaultVolume);
                EXPECT_EQ(sounds.Definitions()[1].pitchMin, 0x7FFF);
            }
            else
            {
                EXPECT_TRUE(items.empty());
                EXPECT_TRUE(heard.empty());
            }

            // Swinging, it takes no notice of the hero.
            sack->vUpdate();
            // The hero still stands inside the sack's box here, so a sack that checked for touches
            // while swinging would meet it again. The item and the inventory must be as the first
            // update left them.
            EXPECT_EQ(Items().size(), c.throws ? 1u : 0u);
            EXPECT_EQ(gpThrowableArray_5D1E2C->mCount, c.throws ? kCount : c.inventoryCount);
            RemoveAllObjects();
        }
    }
}

TEST_F(ThrowableSackTest, AThrownOutItemStartsThirtyAboveTheSackWithTheRecordsVelocityInTheAir)
{
    // The kinds whose item is built, each with how its item tells it is in the air out of a sack.
    struct Kind
    {
        const Sack* sack;
        bool (*inTheAir)(const BaseThrowable*);
    };
    // Each check casts to the kind's own item class to read its state, so it is valid only for an
    // item made by the sack in the same row. Equal previous and current positions show that the
    // item starts from rest at its place, with no step behind it.
    const Kind kinds[] = {
        {&kRock,
         [](const BaseThrowable* item) {
             const auto* rock = static_cast<const Rock*>(item);
             return rock->mState == RockStates::eFallingOutOfRockSack_1 && FP_Equal(rock->mPrevX, rock->mPosX) &&
                    FP_Equal(rock->mPrevY, rock->mPosY);
         }},
        {&kMeat,
         [](const BaseThrowable* item) {
             const auto* meat = static_cast<const Meat*>(item);
             return meat->mState == MeatStates::eOutOfSack_1 && FP_Equal(meat->mPrevX, meat->mPosX) &&
                    FP_Equal(meat->mPrevY, meat->mPosY);
         }},
        {&kBone,
         [](const BaseThrowable* item) {
             const auto* bone = static_cast<const Bone*>(item);
             return bone->mState == BoneStates::eOutOfBag_1 && FP_Equal(bone->mPrevX, bone->mPosX) &&
                    FP_Equal(bone->mPrevY, bone->mPosY);
         }},
    };
    for (const Kind& kind : kinds)
    {
        for (const u16 direction : {u16{1}, u16{0}})
        {
            SCOPED_TRACE(std::string(kind.sack->name) + (direction ? ", throwing right" : ", throwing left"));
            ThrowableSack* sack = Hang(*kind.sack, 0, direction);
            sack->mAnimation.mFrameChangeCounter = 5;
            Hero(sack->mPosX, sack->mPosY);
            sack->vUpdate();
            const std::vector<BaseThrowable*> items = Items();
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0]->Type(), kind.sack->itemType);
            EXPECT_EQ(items[0]->mPosX, FP(kind.sack->x));
            // For the rock sack and the bone bag this is 160 - 30 = 130, for the meat sack 100 -
            // 30 = 70.
            EXPECT_EQ(items[0]->mPosY, FP(kind.sack->y - 30));
            EXPECT_EQ(items[0]->mVelocityX, FP_FromDouble(direction ? 1.5 : -1.5));
            EXPECT_EQ(items[0]->mVelocityY, FP(-3));
            EXPECT_TRUE(kind.inTheAir(items[0]));
            RemoveAllObjects();
        }
    }
}

TEST_F(ThrowableSackTest, OnlyAHeroOnTheSacksPlaneWhoseBoxMeetsItsBoxTouchesIt)
{
    // The sack's box reaches 15 either side of it and 40 above; the hero's 5 either side and 20 above.
    struct Case
    {
        s32 dx;
        s32 dy;
        bool halfSizeHero;
        bool touches;
    };
    // The cases stand on both sides of each edge. Sideways the reaches add up to 15 + 5 = 20, so
    // 20 touches and 21 does not. A hero 20 below has its top level with the sack's foot, and one
    // 40 above has its feet level with the sack's top; boxes that just meet count as touching. The
    // last case overlaps fully but is on the other plane.
    const Case cases[] = {
        {0, 0, false, true},    {-20, 0, false, true}, {-21, 0, false, false}, {20, 0, false, true},
        {21, 0, false, false},  {0, 20, false, true},  {0, 21, false, false},  {0, -40, false, true},
        {0, -41, false, false}, {0, 0, true, false},
    };
    for (const Sack* kind : kSacks)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(kind->name) + " dx " + std::to_string(c.dx) + " dy " + std::to_string(c.dy));
            ThrowableSack* sack = Hang(*kind);
            sack->mAnimation.mFrameChangeCounter = 5;
            Hero(FP_Add(sack->mPosX, FP(c.dx)), FP_Add(sack->mPosY, FP(c.dy)),
                             c.halfSizeHero ? LivingWorld::Half() : FP(1));
            sack->vUpdate();
            EXPECT_EQ(sack->mState, c.touches ? ThrowableSack::eHit_1 : ThrowableSack::eHanging_0);
            EXPECT_EQ(Items().size(), c.touches ? 1u : 0u);
            RemoveAllObjects();
        }
    }
}

TEST_F(ThrowableSackTest, AHalfSizeSackPutsItsItemOnItsPlaneAsItsKindDoes)
{
    struct Case
    {
        const Sack* sack;
        bool takesPlane;
    };
    for (const Case& c : {Case{&kMeat, false}, Case{&kBone, true}})
    {
        SCOPED_TRACE(c.sack->name);
        // Scale 1 in the record gives the half-size sack, so the hero is made half size too; on
        // different planes they would not touch and no item would appear.
        ThrowableSack* sack = Hang(*c.sack, 1);
        Hero(sack->mPosX, sack->mPosY, LivingWorld::Half());
        sack->vUpdate();
        const std::vector<BaseThrowable*> items = Items();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->mSpriteScale, LivingWorld::Half());
        // The item's plane is checked for the bone bag alone, while the half sprite scale is
        // expected of both kinds.
        if (c.takesPlane)
        {
            EXPECT_EQ(items[0]->mScale, 0);
        }
        EXPECT_EQ(gpThrowableArray_5D1E2C->mCount, kCount);
        RemoveAllObjects();
    }
}

TEST_F(ThrowableSackTest, AfterTheLastFrameOfItsHitTheSackHangsAgain)
{
    for (const Sack* kind : kSacks)
    {
        SCOPED_TRACE(kind->name);
        ThrowableSack* sack = Hang(*kind);
        // One throwable already counted means that the touch makes the sack swing without
        // throwing, so there is no item in the world to disturb the run.
        Inventory(1);
        Jex* hero = Hero(sack->mPosX, sack->mPosY);
        Frame(sack);
        ASSERT_EQ(sack->mState, ThrowableSack::eHit_1);
        // The hero is removed during the swing. Left in place, it would touch the sack again as
        // soon as it hung, and the return to hanging could be missed. The active hero is then
        // pointed away from the freed object.
        Destroy(hero);
        sActiveHero_5C1B68 = spJex_554D5C;

        // The update after the hit's last frame was shown.
        EXPECT_EQ(RunOut(sack, ThrowableSack::eHit_1), Fixtures::kSackHitFrames);
        EXPECT_EQ(sack->mAnimation.mFrameTableOffset, TableOf(kind->hanging));
        RemoveAllObjects();
    }
}

TEST_F(ThrowableSackTest, TheDeathResetAndEveryScreenChangeRemoveTheSackWhoseRecordBuildsItAgain)
{
    for (const Sack* kind : kSacks)
    {
        SCOPED_TRACE(kind->name);
        ThrowableSack* sack = Hang(*kind);
        RaisedLastFrame(kEventDeathReset, sack);
        sack->vUpdate();
        EXPECT_TRUE(sack->mFlags.Get(BaseGameObject::kDead));
        Destroy(sack);
        // Both flags must be clear: one would say that the sack still exists, the other that the
        // record is spent, and either would contradict building the sack again just below.
        EXPECT_EQ(Record(*kind)->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);

        // Even a change to another camera of the same path.
        sack = Enter(*kind);
        ASSERT_NE(sack, nullptr);
        // Next level and path are made equal to the current ones, so neither can be the reason for
        // the removal; the sack must mark itself dead on the screen change alone.
        gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
        gMap_5C3030.nextPath = gMap_5C3030.currentPath;
        sack->vScreenChanged();
        EXPECT_TRUE(sack->mFlags.Get(BaseGameObject::kDead));
        Destroy(sack);
        EXPECT_EQ(Record(*kind)->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
    }
}

TEST_F(ThrowableSackTest, ARecordTooShortForTheCountIsFatal)
{
    for (const Sack* kind : kSacks)
    {
        SCOPED_TRACE(kind->name);
        Fixtures::PathRecordDesc record = kind->record(kX1, kY1, kX2, kY2, {});
        // The payload is cut to 8 bytes, which keeps the beginning of the record but ends before
        // the field that the message places at 24. The constructor has to notice this instead of
        // reading beyond the record.
        record.payload.resize(8);
        UseWorld({}, {{}, {record}});
        ThrowableSack* bare = nullptr;
        const std::string message =
            FatalOf([&] { kind->build(Record(*kind), static_cast<s32>(Info(*kind)), &bare); });
        EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
        EXPECT_TRUE(Fixtures::ObjectsOfType<ThrowableSack>(kind->type).empty()) << "nothing built";
        // The constructor stopped before the object joined the list, so there is nothing for a
        // destructor to undo. The memory is given back directly through the pointer that build
        // stored before it ran the constructor.
        mivo_delete_free_495540(bare);
    }
}

} // namespace

} // namespace ThrowableSackTests
