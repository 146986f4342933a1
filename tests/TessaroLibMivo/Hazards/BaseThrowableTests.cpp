// What the four throwables share: the kind of each path, the factory, the pick-up rectangle, the
// platform rides, the accounting with the inventory, the head of their save records and the line
// found again after a load.
#include "Hazards/BaseThrowable.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Effects/Particle.hpp"
#include "Hazards/Bone.hpp"
#include "Hazards/Grenade.hpp"
#include "Hazards/Meat.hpp"
#include "Hazards/Rock.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hazards/ThrowableKinds.hpp"
#include "Menus/QwCheat.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Hazards/PlainThrowable.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace BaseThrowableTests {

namespace {

// Raw 16.16 values: 0x10000 is 1.0 and 0x8000 is 0.5, the two sprite scales that a save record may
// hold.
constexpr FixedPoint kFull = FP_FromRaw(0x10000);
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);

// A bare throwable for testing what the base class does, free of any one kind's own behaviour.
class Item : public PlainThrowable
{
public:
    void Make(u8** resource, FixedPoint x, FixedPoint y, FixedPoint scale)
    {
        ctor_408240(0);
        // The record test expects this type, 105, in the first two bytes of the save head.
        SetType(MivoTypes::eRock_105);
        mSpriteScale = scale;
        // mScale names the plane, 1 for full size and 0 for half, and has to agree with the sprite
        // scale set just above.
        mScale = FP_Equal(scale, kFull) ? 1 : 0;
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                              LivingWorld::kFrameH, resource, 1, 1);
        mPosX = x;
        mPosY = y;
    }
};

// Handed to AttachToPlatform as the test for which platform types the item may ride.
bool LiftsOnly(MivoTypes type)
{
    return type == MivoTypes::eLiftPoint_78;
}

// Turns every platform type down, so an item given this must stay off a platform it would
// otherwise ride.
bool Nothing(MivoTypes /*type*/)
{
    return false;
}

// Clears the globals that throwables consult, the inventory and the endless-grenades cheat, around
// each test.
class BaseThrowableTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // Without an inventory, destroyed items count nothing, so tests that do not care about
        // accounting need not set one up.
        gpThrowableArray_5D1E2C = nullptr;
        gInfiniteGrenades_5C1BDE = 0;
        Make_Throwable_SetMakerForTests(nullptr);
    }

    void TearDown() override
    {
        LivingWorldTest::TearDown();
        // Cleared after the base has torn down the world, so that no later test starts with a
        // pointer to this one's inventory.
        gpThrowableArray_5D1E2C = nullptr;
        gInfiniteGrenades_5C1BDE = 0;
    }

    Item* NewItem(s32 x, s32 y, FixedPoint scale = kFull)
    {
        auto* item = mivo_new<Item>();
        item->Make(mAnim, FP(x), FP(y), scale);
        return item;
    }

    // Gives an inventory holding the count asked for; the accounting test starts from 10 and looks
    // at what is left.
    static ThrowableArray* Stock(s16 count)
    {
        auto* stock = mivo_new<ThrowableArray>();
        stock->ctor_49A630();
        stock->Add_49A7A0(count);
        return stock;
    }
};

// ---- Kinds and the factory ----

TEST(ThrowableKindTest, EachOverlayNamesItsKind)
{
    // Several overlays may share a kind: 4 and 54 both mean rocks. The last rows go just outside
    // the table on both sides, where a plain array lookup would read past its ends.
    const struct
    {
        s32 overlay;
        s16 kind;
    } cases[] = {
        {4, ThrowableKind::kRock},    {54, ThrowableKind::kRock},     {40, ThrowableKind::kMeat},
        {50, ThrowableKind::kMeat},   {68, ThrowableKind::kBone},     {176, ThrowableKind::kBone},
        {94, ThrowableKind::kGrenade}, {204, ThrowableKind::kGrenade}, {1, ThrowableKind::kNone},
        {0, ThrowableKind::kNone},    {251, ThrowableKind::kNone},
        // An overlay id is a byte; the ids past the table name no kind.
        {252, ThrowableKind::kNone},  {255, ThrowableKind::kNone},   {-1, ThrowableKind::kNone},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ThrowableKindOfOverlay(c.overlay), c.kind) << c.overlay;
    }
    // No path may hand out the marked grenade, so the whole table is searched for it rather than a
    // few sample overlays.
    for (const s16 kind : kThrowableKindByOverlay)
    {
        EXPECT_NE(kind, ThrowableKind::kMarkedGrenade);
    }
}

// Each kind's own tests check what the factory makes of it.
TEST_F(BaseThrowableTest, TheFactoryMakesNothingWhereThePathHasNoKind)
{
    // Overlay 1 is one of those without a kind. The object count is compared as well as the null
    // result, to catch an object that was made and then left behind in the list.
    gMap_5C3030.overlayId = 1;
    const s16 before = gBaseGameObject_list_BB47C4->Size();
    EXPECT_EQ(Make_Throwable_49AF30(FP(100), FP(150), 3), nullptr);
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), before);
}

// ---- Resting and platforms ----

TEST_F(BaseThrowableTest, ARestingItemIsCollectableInAGridBlockAboveIt)
{
    // The half-widths are raw: 0xC8000 is 12.5 and 0x68000 is 6.5. For an item at (100, 200) the
    // full-size rectangle runs from 87.5 to 112.5 across and from 175 to 200 down; at half size it
    // is 93.5 to 106.5 and 187 to 200.
    const struct
    {
        FixedPoint scale;
        s32 halfWidthRaw;
        s32 height;
    } cases[] = {{kFull, 0xC8000, 25}, {kHalf, 0x68000, 13}};
    for (const auto& c : cases)
    {
        Item* item = NewItem(100, 200, c.scale);
        // The item must not be collectable before the call, or the check after it would prove
        // nothing.
        ASSERT_FALSE(item->mFlags.Get(BaseGameObject::kInteractive));
        item->BecomeCollectable();
        EXPECT_TRUE(item->mFlags.Get(BaseGameObject::kInteractive));
        EXPECT_EQ(item->mInteractionRectX1, FP(100) - FP_FromRaw(c.halfWidthRaw));
        EXPECT_EQ(item->mInteractionRectY1, FP(200 - c.height));
        EXPECT_EQ(item->mInteractionRectX2, FP(100) + FP_FromRaw(c.halfWidthRaw));
        EXPECT_EQ(item->mInteractionRectY2, FP(200));
    }
}

TEST_F(BaseThrowableTest, AnItemRidesAPlatformOnlyStrictlyInsideItAndOnlyOnAPlatformsLine)
{
    // The platform's line runs along y 200 from 400 to 500; its box spans x 445 to 455 and ends at
    // y 220.
    const struct
    {
        const char* what;
        s32 x;
        s32 y;
        // Both sides and the bottom are exclusive: x 446 and 454 ride while 445 and 455 do not,
        // and y 219 rides while 220 does not.
        bool rides;
    } cases[] = {
        {"inside", 450, 200, true},
        {"just inside the left", 446, 200, true},
        {"just inside the right", 454, 200, true},
        {"on the left edge", 445, 200, false},
        {"on the right edge", 455, 200, false},
        {"just above the bottom", 450, 219, true},
        {"on the bottom", 450, 220, false},
        {"too far above the line", 450, 179, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Empties the path of its own lines, leaving the platform's as the only one the item can
        // find.
        UseWorld({}, {});
        LivingWorld::Platform* platform = MakePlatform(400, 200, 500, 260);
        ASSERT_EQ(platform->mPosX, FP(450));
        Item* item = NewItem(c.x, c.y);
        item->AttachToPlatform(&LiftsOnly);
        EXPECT_EQ(platform->mCount, c.rides ? 1 : 0);
        // An id of -1 means that the item rides nothing. The platform's count and the item's id
        // have to change together.
        EXPECT_EQ(item->mPlatformId, c.rides ? platform->mObjectId : -1);
        Destroy(item);
        Destroy(platform);
    }

    // A floor of the path's own lies nearer than the platform's line: nothing to ride.
    UseWorld({LivingWorld::Floor(400, 500, 195)}, {});
    // Platform and item stand as in the "inside" case, so the added floor alone is what keeps the
    // item off.
    LivingWorld::Platform* platform = MakePlatform(400, 200, 500, 260);
    Item* item = NewItem(450, 200);
    item->AttachToPlatform(&LiftsOnly);
    EXPECT_EQ(platform->mCount, 0);
    EXPECT_EQ(item->mPlatformId, -1);
    // Gone before the path's lines are replaced: a platform's line is one of them.
    Destroy(item);
    Destroy(platform);

    // A platform of a type the item does not ride.
    UseWorld({}, {});
    LivingWorld::Platform* other = MakePlatform(400, 200, 500, 260);
    Item* picky = NewItem(450, 200);
    // Again the position of the "inside" case, so the refusal can come only from the type check.
    picky->AttachToPlatform(&Nothing);
    EXPECT_EQ(other->mCount, 0);
    EXPECT_EQ(picky->mPlatformId, -1);
}

// The item holds its platform by object id rather than by pointer, so leaving has three outcomes:
// the platform is found and gives up its rider, there is no platform, or the id no longer leads to
// one.
TEST_F(BaseThrowableTest, TheTrapDoorOpeningTakesTheItemOffOnlyAPlatformThatStillExists)
{
    LivingWorld::Platform* platform = MakePlatform(400, 200, 500, 260);
    Item* item = NewItem(450, 200);
    item->AttachToPlatform(&LiftsOnly);
    ASSERT_EQ(platform->mCount, 1);

    EXPECT_TRUE(item->LeavePlatformOnTrapDoorOpen());
    EXPECT_EQ(platform->mCount, 0);
    EXPECT_EQ(item->mPlatformId, -1);
    // A second call finds the id at -1 and reports false, and the platform's count is not lowered
    // again.
    EXPECT_FALSE(item->LeavePlatformOnTrapDoorOpen());

    item->AttachToPlatform(&LiftsOnly);
    // Copied before the platform is destroyed, since it cannot be read through the pointer
    // afterwards.
    const s32 gone = platform->mObjectId;
    Destroy(platform);
    EXPECT_FALSE(item->LeavePlatformOnTrapDoorOpen());
    // The stale id is left in place, so an id other than -1 does not prove that the platform
    // exists.
    EXPECT_EQ(item->mPlatformId, gone);
}

TEST_F(BaseThrowableTest, ARestingItemGlintsNowAndThenUnlessOnAPlatformThatStillExists)
{
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kOrbParticleAnimId)).bytes,
              static_cast<u32>(AnimRec_Mivo(kOrbParticleAnimId).mResourceId));
    // The frame counter must have gone past the item's next time: 99 is due at frame 100, while
    // 100 itself is not yet.
    sGnFrame_5C1B84 = 100;
    const struct
    {
        const char* what;
        FixedPoint scale;
        s32 next;
        bool onPlatform;
        bool platformGone;
        bool glints;
        FixedPoint x;
        FixedPoint y;
    } cases[] = {
        {"due", kFull, 99, false, false, true, FP(301), FP(193)},
        {"due at half size", kHalf, 40, false, false, true, FP_FromRaw(0x12C8000), FP_FromRaw(0xC48000)},
        {"not yet due", kFull, 100, false, false, false, {}, {}},
        {"on a platform", kFull, 99, true, false, false, {}, {}},
        {"the platform gone", kFull, 99, true, true, true, FP(301), FP(193)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseWorld({}, {});
        Item* item = NewItem(300, 200, c.scale);
        LivingWorld::Platform* platform = nullptr;
        if (c.onPlatform)
        {
            platform = MakePlatform(250, 200, 350, 260);
            item->AttachToPlatform(&LiftsOnly);
            ASSERT_EQ(item->mPlatformId, platform->mObjectId);
            if (c.platformGone)
            {
                // Leaves the item with the id of a platform that is gone, which must count as not
                // being on one.
                Destroy(platform);
            }
        }
        // Draws the byte that the item is about to draw, then winds the seed back so that the item
        // gets the same one.
        sRandomSeed_5D1E10 = 9;
        const u8 byte = Math_NextRandom();
        sRandomSeed_5D1E10 = 9;

        // The call writes the next time back through the pointer, so it works on a copy of the
        // table's value.
        s32 next = c.next;
        item->SparkleWhileResting(&next);
        const std::vector<Particle*> particles = Fixtures::ObjectsOfClass<Particle>();
        if (c.glints)
        {
            ASSERT_EQ(particles.size(), 1u);
            EXPECT_EQ(particles[0]->mPosX, c.x);
            EXPECT_EQ(particles[0]->mPosY, c.y);
            EXPECT_EQ(particles[0]->mSpriteScale, FP_FromRaw(0x4CCC));
            EXPECT_EQ(particles[0]->mAnimation.mRenderLayer, 36);
            // The next glint comes 60 to 75 frames after frame 100, the spread being the low four
            // bits of the random byte.
            EXPECT_EQ(next, 160 + (byte & 15));
            // One glint uses exactly one random number. When nothing glints the seed must stay at
            // 9, since other code draws from the same sequence.
            EXPECT_EQ(sRandomSeed_5D1E10, 10);
            Destroy(particles[0]);
        }
        else
        {
            EXPECT_TRUE(particles.empty());
            EXPECT_EQ(next, c.next);
            EXPECT_EQ(sRandomSeed_5D1E10, 9);
        }
        Destroy(item);
        // In the "platform gone" case it has been destroyed already, and must not be destroyed
        // twice.
        if (platform && !c.platformGone)
        {
            Destroy(platform);
        }
    }
}

// ---- Accounting ----

using MakeFn = std::function<BaseThrowable*(s16 count)>;

// These makers give the four constructors one shape, so that the accounting table can hold them
// side by side.
BaseThrowable* MakeRock(s16 count)
{
    auto* rock = mivo_new<Rock>();
    rock->ctor_49E150(FP(10), FP(10), count);
    return rock;
}

BaseThrowable* MakeMeat(s16 count)
{
    auto* meat = mivo_new<Meat>();
    meat->ctor_4694A0(FP(10), FP(10), count);
    return meat;
}

BaseThrowable* MakeBone(s16 count)
{
    auto* bone = mivo_new<Bone>();
    bone->ctor_4112C0(FP(10), FP(10), count);
    return bone;
}

BaseThrowable* MakeGrenade(s16 count)
{
    auto* grenade = mivo_new<Grenade>();
    // The fourth argument is 0 here; the accounting test passes 1 itself for a grenade thrown by a
    // creature.
    grenade->ctor_447F70(FP(10), FP(10), count, 0, 0, nullptr);
    return grenade;
}

// Destroying an item takes its count from the inventory, and a count of zero or less takes one. A
// rock pick-up of 3 leaves 7 of 10, while a thrown rock with count 0 leaves 9. Being taken cancels
// this for every kind tried, and the cheat cancels it for all but meat.
TEST_F(BaseThrowableTest, ADestroyedItemLeavesTheInventoryWithItsCountUnlessTheHeroTookIt)
{
    const struct
    {
        const char* what;
        MakeFn make;
        s16 count;
        bool taken;
        s16 cheat;
        s16 removed;
    } cases[] = {
        {"thrown rock", &MakeRock, 0, false, 0, 1},
        {"rock pick-up", &MakeRock, 3, false, 0, 3},
        {"negative count", &MakeRock, -2, false, 0, 1},
        {"rock taken", &MakeRock, 3, true, 0, 0},
        {"rock under the cheat", &MakeRock, 3, false, 1, 0},
        {"bone pick-up", &MakeBone, 2, false, 0, 2},
        {"bone under the cheat", &MakeBone, 0, false, 1, 0},
        {"grenade pick-up", &MakeGrenade, 4, false, 0, 4},
        {"grenade under the cheat", &MakeGrenade, 0, false, 1, 0},
        {"meat pick-up", &MakeMeat, 3, false, 0, 3},
        {"meat taken", &MakeMeat, 0, true, 0, 0},
        // The meat counts itself out whatever the cheat says.
        {"meat under the cheat", &MakeMeat, 3, false, 1, 3},
        {"thrown meat under the cheat", &MakeMeat, 0, false, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new stock of 10, so what one case removes does not carry over to the
        // next.
        ThrowableArray* stock = Stock(10);
        // The cheat is on from before the item is made until after it is destroyed, so it covers
        // both ends of the item's life.
        gInfiniteGrenades_5C1BDE = c.cheat;
        BaseThrowable* item = c.make(c.count);
        if (c.taken)
        {
            // Taking the item marks it dead and accounted, and it is the accounted mark that the
            // Destroy below has to respect.
            item->vOnPickUpOrSlapped();
            EXPECT_TRUE(item->mFlags.Get(BaseGameObject::kDead));
            EXPECT_EQ(item->mAccounted, 1);
        }
        Destroy(item);
        EXPECT_EQ(stock->mCount, 10 - c.removed);
        gInfiniteGrenades_5C1BDE = 0;
        Destroy(stock);
    }

    // Without an inventory nothing is counted; a grenade a creature threw never was.
    Destroy(MakeRock(3));
    ThrowableArray* stock = Stock(10);
    auto* impact = mivo_new<Grenade>();
    // With count 0 this would cost one grenade if the hero had thrown it, so an untouched 10 shows
    // that the fourth argument keeps it out of the accounting.
    impact->ctor_447F70(FP(10), FP(10), 0, 1, 0, nullptr);
    Destroy(impact);
    EXPECT_EQ(stock->mCount, 10);
}

// ---- Save records ----

std::vector<u8> Filled(std::size_t size)
{
    // The filler makes bytes that were not written stand out; zeros could be mistaken for written
    // values.
    return std::vector<u8>(size, 0xAB);
}

// Reads a little-endian number of up to four bytes, without sign extension: a stored 16-bit -1
// comes back as 0xFFFF, so a signed field needs a cast by the caller.
u32 Get(const std::vector<u8>& bytes, std::size_t at, std::size_t size)
{
    u32 value = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        value |= static_cast<u32>(bytes[at + i]) << (8 * i);
    }
    return value;
}

// The reverse of Get, lowest byte first. Negative values keep their two's complement bytes, so -2
// in two bytes is FE FF.
void Put(std::vector<u8>& bytes, std::size_t at, std::size_t size, s32 value)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        bytes[at + i] = static_cast<u8>(static_cast<u32>(value) >> (8 * i));
    }
}

// Writes a head, checks it field by field, restores another item from it and writes that one out
// again. Comparing the two records whole then covers all the fields at once, along with the gaps
// between them.
TEST_F(BaseThrowableTest, TheRecordHeadIsWrittenAndReadBackByteForByte)
{
    UseWorld({LivingWorld::Floor(0, 1000, 200, true)}, {});
    Item* item = NewItem(300, 200, kHalf);
    // Values with a fraction or a sign, here 300.5, would reveal a field cut to whole pixels or
    // read as unsigned.
    item->mPosX = FP_FromRaw(0x12C8000);
    item->mVelocityX = FP_FromRaw(-0x18000);
    item->mVelocityY = FP_FromRaw(0x4000);
    item->mPathId = 3;
    item->mLevelId = 7;
    item->mCount = 5;
    item->mPlatformId = 77;
    item->mTlvInfo = 0x01020304;
    item->mFlags.Set(BaseGameObject::kInteractive);
    item->mAnimation.mAnimFlags |= AnimationBase::eBit8_Loop;
    item->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    item->mCollisionLine = LineAt(0);

    std::vector<u8> record = Filled(48);
    item->WriteSaveStateHead(record.data(), item->mCollisionLine, 0x30);
    // The gaps at 2 and 34 and the bytes from 44 on keep the filler, since the head does not write
    // them. At 32, 0x3E is the 0x30 passed in joined with 0x0E from the item's own state. At 40, 4
    // is the type of the half-plane floor.
    const struct
    {
        std::size_t at;
        std::size_t size;
        u32 value;
    } fields[] = {
        {0, 2, 105},         {2, 2, 0xABAB},        {4, 4, 0x01020304}, {8, 4, 0x12C8000},
        {12, 4, 200 << 16},  {16, 4, 0xFFFE8000u},  {20, 4, 0x4000},    {24, 4, 0x8000},
        {28, 2, 3},          {30, 2, 7},            {32, 2, 0x3E},      {34, 2, 0xABAB},
        {36, 4, 77},         {40, 2, 4},            {42, 2, 5},         {44, 4, 0xABABABAB},
    };
    for (const auto& f : fields)
    {
        EXPECT_EQ(Get(record, f.at, f.size), f.value) << "offset " << f.at;
    }

    ByteReader in(record.data(), record.size());
    const ThrowableSaveStateHead head = BaseThrowable::ReadSaveStateHead(in, 48, "Test");
    // The reader demands 48 bytes but consumes 44, leaving the last four unread.
    EXPECT_EQ(in.Position(), 44u);
    // Starts at the origin and at full size, so that matching values later can have come only from
    // the record.
    Item* restored = NewItem(0, 0, kFull);
    restored->RestoreFromSaveStateHead(head);
    // The 77 in the record is not taken over by the restore, which is why it is set by hand before
    // the second write.
    EXPECT_EQ(restored->mPlatformId, -1);
    // The half-size item is on the background plane.
    EXPECT_EQ(restored->mScale, 0);
    EXPECT_TRUE(restored->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
    // The record holds the line's type and not the line itself; the type waits here until the
    // first update looks for a line.
    EXPECT_EQ(restored->mSavedLineType, 4);
    // The head has no room for the rectangle, so it is worked out again from position and scale:
    // top at 187, left at 300.5 less 6.5, which is 294.
    EXPECT_EQ(restored->mInteractionRectY1, FP(200 - 13));
    EXPECT_EQ(restored->mInteractionRectX1, FP_FromRaw(0x12C8000 - 0x68000));

    std::vector<u8> again = Filled(48);
    restored->mPlatformId = 77;
    restored->WriteSaveStateHead(again.data(), LineAt(0), 0x30);
    EXPECT_EQ(again, record);

    // No line, drawn and not collectable.
    restored->mFlags.Clear(BaseGameObject::kInteractive);
    restored->mFlags.Clear(BaseGameObject::kDrawable);
    restored->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    restored->mAnimation.mAnimFlags &= ~AnimationBase::eBit8_Loop;
    restored->WriteSaveStateHead(again.data(), nullptr, 0);
    // With the extra bits passed as 0, what remains is the render flag alone in the lowest bit.
    EXPECT_EQ(Get(again, 32, 2), 0x1u);
    EXPECT_EQ(static_cast<s16>(Get(again, 40, 2)), -1);
}

// Each case spoils one thing in a good record and expects a message that names the field, its
// offset and the value found.
TEST_F(BaseThrowableTest, AHeadCutShortOrWithAValueTheGameNeverWritesIsFatal)
{
    Item* item = NewItem(300, 200);
    std::vector<u8> good = Filled(48);
    item->WriteSaveStateHead(good.data(), nullptr, 0);

    const struct
    {
        const char* what;
        std::size_t offset;
        std::size_t size;
        s32 value;
        std::size_t length;
        const char* message;
    } cases[] = {
        {"cut short", 0, 0, 0, 47, "Test save record: length (offset 0) is 47 bytes, needs 48"},
        {"scale", 24, 4, 0x18000, 48, "Test save record: sprite scale (offset 24) is 0x18000, not 0.5 or 1.0"},
        {"line type below", 40, 2, -2, 48, "Test save record: line type (offset 40) is -2, not -1 or a line type"},
        {"line type above", 40, 2, 256, 48, "Test save record: line type (offset 40) is 256, not -1 or a line type"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<u8> record = good;
        // A size of 0 marks the case that leaves the bytes alone and shortens just the length
        // given to the reader.
        if (c.size)
        {
            Put(record, c.offset, c.size, c.value);
        }
        ByteReader in(record.data(), c.length);
        EXPECT_EQ(Fixtures::FatalOf([&] { BaseThrowable::ReadSaveStateHead(in, 48, "Test"); }), c.message);
    }
    // The unspoiled record has to pass, which shows that the failures above came from the changes
    // made to it.
    ByteReader in(good.data(), good.size());
    EXPECT_EQ(Fixtures::FatalOf([&] { BaseThrowable::ReadSaveStateHead(in, 48, "Test"); }), "");
}

// The item looks for a line of its saved type near its own height, above as well as below, and
// snaps to it. From y 195 or 205 it moves to the floor at 200; from 189, which is 11 away, it
// finds nothing and stays where it is.
TEST_F(BaseThrowableTest, ARestoredItemFindsTheLineOfItsSavedTypeOnItsFirstUpdate)
{
    UseWorld({LivingWorld::Floor(0, 1000, 200), LivingWorld::Floor(0, 1000, 205, true)}, {});
    const struct
    {
        const char* what;
        s16 savedType;
        s32 y;
        // The index of the line expected, with -1 for none.
        s32 line;
        s32 yAfter;
    } cases[] = {
        {"no line saved", -1, 195, -1, 195},
        {"a floor below", 0, 195, 0, 200},
        {"a floor above", 0, 205, 0, 200},
        {"out of reach", 0, 189, -1, 189},
        // Only the saved type is looked for: the half-plane floor, not the nearer full-size one.
        {"the other plane's floor", 4, 200, 1, 205},
        {"a type no line has", 1, 195, -1, 195},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Item* item = NewItem(500, c.y);
        // Starts with a line already set, so the cases that expect none show that the old one is
        // dropped.
        item->mCollisionLine = LineAt(0);
        item->mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave;
        item->mSavedLineType = c.savedType;
        item->RestoreCollisionLineAfterLoad();
        EXPECT_EQ(item->mCollisionLine, c.line < 0 ? nullptr : LineAt(c.line));
        EXPECT_EQ(item->mPosY, FP(c.yAfter));
        EXPECT_EQ(item->mPosX, FP(500));
        // The search happens once: the flag and the saved type are both cleared, even when no line
        // was found.
        EXPECT_FALSE(item->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
        EXPECT_EQ(item->mSavedLineType, 0);
    }

    // Not restored from a save: the line stays as it is.
    Item* item = NewItem(500, 195);
    item->mCollisionLine = LineAt(1);
    item->mSavedLineType = 0;
    item->RestoreCollisionLineAfterLoad();
    EXPECT_EQ(item->mCollisionLine, LineAt(1));
}

} // namespace

} // namespace BaseThrowableTests
