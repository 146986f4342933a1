/*
 * Runs living game objects through small worlds laid out by hand: what they hold when new, whether
 * a zone hides them, which portal or target a search picks, how a palette tint and death smoke
 * behave. A test makes its objects, sets their fields directly, calls one method, then compares
 * the result and what the call left behind. The searches take the first match in list order, so
 * the order of the Make calls is part of the set-up. The last test works differently: it puts one
 * question in two ways to random worlds and requires equal answers.
 */
#include "Core/BaseZaduzGameObject.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/Particle.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace BaseZaduzGameObjectTests {

namespace {

using LivingWorld::Half;

// Compares addresses and never reads through the item, so it can also be asked about an object
// that has already been destroyed.
bool Contains(const DynamicArray* list, const void* item)
{
    for (s32 i = 0; i < list->mCount; ++i)
    {
        if (list->mItems[i] == item)
        {
            return true;
        }
    }
    return false;
}

// Walks the global object list and calls Type() on each entry, so a null entry must not be in the
// list when this runs.
s32 CountOfType(MivoTypes type)
{
    s32 count = 0;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        count += gBaseGameObject_list_BB47C4->ItemAt(i)->Type() == type ? 1 : 0;
    }
    return count;
}

using BaseZaduzGameObjectTest = LivingWorldTest;

TEST_F(BaseZaduzGameObjectTest, ANewLivingObjectIsWholeOnNoLineAndListed)
{
    LivingWorld::Living* obj = Make(FP(400), FP(200));

    EXPECT_EQ(obj->mHealth.fpValue, FP(1).fpValue);
    EXPECT_EQ(obj->mPlatformId, -1);
    EXPECT_EQ(obj->mCurrentMotion, 0);
    EXPECT_EQ(obj->mNextMotion, 0);
    EXPECT_EQ(obj->mCollisionLine, nullptr);
    EXPECT_EQ(obj->mPathRecord, nullptr);
    EXPECT_EQ(obj->mLivingFlags, 0);
    EXPECT_EQ(obj->mLastLineY.fpValue, 0);
    EXPECT_TRUE(obj->mFlags.Get(BaseGameObject::kIsZaduzObject));
    EXPECT_TRUE(Contains(gBaseZaduzGameObjects_5C1B7C, obj));

    // The defaults of the living slots.
    EXPECT_EQ(obj->vTakeDamage(obj), 0);
    EXPECT_EQ(obj->vIntoBirdPortal(30), nullptr);

    // From here on obj is just an address to look for. Destroying it must have taken it off the
    // living list too.
    Destroy(obj);
    EXPECT_FALSE(Contains(gBaseZaduzGameObjects_5C1B7C, obj));
}

TEST_F(BaseZaduzGameObjectTest, SetMotionMarksTheChangeEvenForTheSameMotion)
{
    LivingWorld::Living* obj = Make(FP(400), FP(200));
    // The new object is already in motion 0, so this call changes nothing but the flag.
    obj->vSetMotion(0);
    EXPECT_EQ(obj->mLivingFlags, BaseZaduzGameObject::kMotionChanged);
    EXPECT_EQ(obj->mCurrentMotion, 0);

    // Cleared by hand, or the flag left by the first call would satisfy the second check.
    obj->mLivingFlags = 0;
    obj->vSetMotion(17);
    EXPECT_EQ(obj->mLivingFlags, BaseZaduzGameObject::kMotionChanged);
    EXPECT_EQ(obj->mCurrentMotion, 17);
}

TEST_F(BaseZaduzGameObjectTest, ARiderDestroyedOnAPlatformIsTakenOffItsCount)
{
    LivingWorld::Platform* platform = MakePlatform(395, 200, 405, 230);
    LivingWorld::Living* rider = Make(FP(400), FP(200));
    LivingWorld::Living* bystander = Make(FP(300), FP(200));
    // Riding has two halves, the platform's count and the rider's platform id, and the test sets
    // both. With the count alone, destroying the rider would give no link back to this platform.
    platform->vAddCount(rider);
    rider->mPlatformId = platform->mObjectId;
    ASSERT_EQ(platform->mCount, 1);

    // The bystander's platform id is still the -1 of a new object, so its destruction must leave
    // the count at 1.
    Destroy(bystander);
    EXPECT_EQ(platform->mCount, 1) << "only a rider counts";
    Destroy(rider);
    EXPECT_EQ(platform->mCount, 0);
}

// ---- Invisible zones -----------------------------------------------------------------------------

// The test frame's box is 10 wide and 20 high, standing on the position: it covers
// (x - 5, y - 20) to (x + 5, y).
TEST_F(BaseZaduzGameObjectTest, AnInvisibleZoneHidesOnlyWhatItHoldsWholly)
{
    // In cell (1, 0): a zone the object overlaps but never fits in, a record of another kind, then
    // the tight zone.
    const s16 left = 400;
    const s16 top = 100;
    // The first zone ends at x = 405, while the box of an object at x = 405 reaches 410, so it
    // never holds the object. The transition record, 380 to 430 by 80 to 130, would hold the box
    // in all the near cases and must be ruled out by its kind. The last zone is exactly as large
    // as the box.
    UseWorld({}, {{},
                  {Fixtures::InvisibleZoneRecord(380, 80, 405, 130),
                   Fixtures::PathTransitionRecord(380, 80, 430, 130, 0, 1, 1),
                   Fixtures::InvisibleZoneRecord(left, top, left + 10, top + 20)}});

    struct Case
    {
        const char* what;
        s32 x;
        s32 y;
        bool chanting;
        s16 hidden;
    };
    // At (405, 120) the box runs from (400, 100) to (410, 120) and matches the tight zone on all
    // four edges, which counts as inside. At x = 404 it starts at 399 and sticks out by one unit.
    // Moving one unit along either axis therefore tests one edge at a time.
    const Case cases[] = {
        {"exactly on the edges", left + 5, top + 20, false, 1},
        {"one unit over the left edge", left + 4, top + 20, false, 0},
        {"one unit over the right edge", left + 6, top + 20, false, 0},
        {"one unit over the top edge", left + 5, top + 19, false, 0},
        {"one unit over the bottom edge", left + 5, top + 21, false, 0},
        {"while the hero chants", left + 5, top + 20, true, 0},
        {"far away", 200, 300, false, 0},
    };
    LivingWorld::Living* obj = Make(FP(0), FP(0));
    for (const Case& c : cases)
    {
        // Events outlive a case, so without this the chant would still be raised in the case that
        // follows it.
        Events_Reset_422D70();
        if (c.chanting)
        {
            // The position is that of the first case, which is hidden, so the event alone has to
            // turn the answer to 0.
            RaisedLastFrame(kEventJexOhm, obj);
        }
        obj->mPosX = FP(c.x);
        obj->mPosY = FP(c.y);
        EXPECT_EQ(BaseZaduzGameObject::IsInInvisibleZone_425710(obj), c.hidden) << c.what;
    }
}

// ---- Bird portals --------------------------------------------------------------------------------

TEST_F(BaseZaduzGameObjectTest, APortalIsEnteredWithinTheGridBlocksItFacesOnItsFloor)
{
    // Each case states the portal relative to an object at (400, 200). A portalDx of 50 puts the
    // portal at x = 450, and a positive portalDy puts its floor below the object.
    struct Case
    {
        const char* what;
        FixedPoint scale;
        s32 portalDx; // portal x - object x
        s32 portalDy; // portal floor y - object y
        s16 enterSide;
        bool facesLeft;
        bool open;
        bool enters;
    };
    // Two grid blocks: 50 at full scale, 26 at half; the floor must lie within 10 x scale.
    const Case cases[] = {
        {"right ahead at exactly two blocks", FP(1), 50, 0, 1, false, true, true},
        {"right ahead one unit further", FP(1), 51, 0, 1, false, true, false},
        {"on the same x", FP(1), 0, 0, 1, false, true, true},
        {"left ahead at exactly two blocks", FP(1), -50, 0, 0, true, true, true},
        {"left ahead one unit further", FP(1), -51, 0, 0, true, true, false},
        {"facing away", FP(1), 30, 0, 1, true, true, false},
        {"entered from the other side", FP(1), 30, 0, 0, false, true, false},
        {"floor 9 below", FP(1), 30, 9, 1, false, true, true},
        {"floor exactly 10 below", FP(1), 30, 10, 1, false, true, false},
        {"floor exactly 10 above", FP(1), 30, -10, 1, false, true, false},
        {"closed", FP(1), 30, 0, 1, false, false, false},
        {"half size at exactly two blocks", Half(), 26, 4, 1, false, true, true},
        {"half size one unit further", Half(), 27, 0, 1, false, true, false},
        {"half size floor exactly 5 below", Half(), 10, 5, 1, false, true, false},
    };
    for (const Case& c : cases)
    {
        LivingWorld::Living* obj = Make(FP(400), FP(200), c.scale);
        // Facing is read from the animation's flip bit, so setting it is enough to turn the object
        // to the left.
        if (c.facesLeft)
        {
            obj->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        // Read before the call, because a refused portal must leave the object on the layer it
        // had.
        const s16 layer = obj->mAnimation.mRenderLayer;
        LivingWorld::Portal* portal = MakePortal(FP(400 + c.portalDx), FP(200 + c.portalDy), c.enterSide);
        portal->mOpen = c.open;

        BirdPortal* found = obj->vIntoBirdPortal(2);
        EXPECT_EQ(found, c.enters ? portal : nullptr) << c.what;
        // Entering also moves the object to another render layer, which depends on its scale: 30
        // at full size and 11 at half.
        const s16 portalLayer = FP_Equal(c.scale, FP(1)) ? 30 : 11;
        EXPECT_EQ(obj->mAnimation.mRenderLayer, c.enters ? portalLayer : layer) << c.what;
        // Both go before the next case. The portal from the first row, 50 ahead, would otherwise
        // still be there to be entered when the second row expects nothing at 51.
        Destroy(portal);
        Destroy(obj);
    }
}

TEST_F(BaseZaduzGameObjectTest, TheFirstPortalThatQualifiesWinsAndAClosedOneIsPassedBy)
{
    // All three portals lie ahead within the two-block limit of 50, on the object's floor and with
    // the same side, so being closed is the one thing that rules out the first.
    LivingWorld::Living* obj = Make(FP(400), FP(200));
    LivingWorld::Portal* closed = MakePortal(FP(410), FP(200), 1);
    closed->mOpen = false;
    LivingWorld::Portal* first = MakePortal(FP(420), FP(200), 1);
    MakePortal(FP(430), FP(200), 1);

    EXPECT_EQ(obj->vIntoBirdPortal(2), first);
    EXPECT_EQ(closed->mAsked, 1) << "a portal is asked whether it is open";
}

// ---- Searches --------------------------------------------------------------------------------------

TEST_F(BaseZaduzGameObjectTest, SlapTargetsAreTheObjectsAfterTheGivenOneUnderThePoint)
{
    // In list order: the slapper, A, B, a worker of another type, C and D under the point, E away.
    LivingWorld::Living* slapper = Make(FP(400), FP(200), FP(1), MivoTypes::eGrox_125);
    LivingWorld::Living* a = Make(FP(400), FP(200), FP(1), MivoTypes::eGrox_125);
    LivingWorld::Living* b = Make(FP(402), FP(200), FP(1), MivoTypes::eGrox_125);
    // It stands between B and C in the list and covers the point too, so the search opened by B's
    // id must pass over it by type to reach C.
    Make(FP(400), FP(200), FP(1), MivoTypes::eTallek_110);
    LivingWorld::Living* c = Make(FP(398), FP(205), FP(1), MivoTypes::eGrox_125);
    LivingWorld::Living* d = Make(FP(400), FP(210), FP(1), MivoTypes::eGrox_125);
    LivingWorld::Living* e = Make(FP(500), FP(200), FP(1), MivoTypes::eGrox_125);

    struct Case
    {
        const char* what;
        s32 id;
        BaseZaduzGameObject* expected;
    };
    // The point (400, 195) lies in the boxes of A to D. B, for example, covers 397 to 407 by 180
    // to 200, and D covers 395 to 405 by 190 to 210. E starts at x = 495.
    const FixedPoint px = FP(400);
    const FixedPoint py = FP(195);
    // The id opens the search: nothing counts until the object with that id has been passed.
    // Stepping from A to D therefore walks through a stack of objects in the same place, and an id
    // that is never met gives null. The slapper's own id gives null as well, although A comes
    // right after it.
    const Case cases[] = {
        {"after A: B, the earlier of those under the point", a->mObjectId, b},
        {"after B: C", b->mObjectId, c},
        {"after C: D", c->mObjectId, d},
        {"after D: E is not under the point", d->mObjectId, nullptr},
        {"an id not in the list", 99999, nullptr},
        {"the slapper's own id opens nothing", slapper->mObjectId, nullptr},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(slapper->GetStackedSlapTarget_425290(k.id, MivoTypes::eGrox_125, px, py), k.expected) << k.what;
    }
    // E is found once the search is open before it and the point is on it.
    EXPECT_EQ(slapper->GetStackedSlapTarget_425290(d->mObjectId, MivoTypes::eGrox_125, FP(500), FP(200)), e);
}

TEST_F(BaseZaduzGameObjectTest, FindObjectOfTypeTakesTheFirstOtherOfItsPlaneUnderThePoint)
{
    // Self covers the first point asked about, (399, 180), and so does the eUXB_143 object, so
    // neither position nor overlap explains why they are passed over. The mine at x = 420 starts
    // at 415 and misses it.
    LivingWorld::Living* self = Make(FP(400), FP(200), FP(1), MivoTypes::eMine_88);
    Make(FP(400), FP(200), Half(), MivoTypes::eMine_88);
    Make(FP(400), FP(200), FP(1), MivoTypes::eUXB_143);
    Make(FP(420), FP(200), FP(1), MivoTypes::eMine_88);
    LivingWorld::Living* target = Make(FP(404), FP(200), FP(1), MivoTypes::eMine_88);
    // It covers (399, 180) as well, but comes after the target in the list, so the target must
    // win.
    Make(FP(400), FP(200), FP(1), MivoTypes::eMine_88);

    // The target's box runs from (399, 180) to (409, 200), so this point is its top left corner
    // and the next one its bottom right. The point (410, 201) is one unit outside both edges.
    EXPECT_EQ(self->FindObjectOfType_425180(MivoTypes::eMine_88, FP(399), FP(180)), target);
    // The box's edges are part of it.
    EXPECT_EQ(self->FindObjectOfType_425180(MivoTypes::eMine_88, FP(409), FP(200)), target);
    EXPECT_EQ(self->FindObjectOfType_425180(MivoTypes::eMine_88, FP(410), FP(201)), nullptr);
    EXPECT_EQ(self->FindObjectOfType_425180(MivoTypes::eSlapLock_61, FP(400), FP(190)), nullptr);
}

TEST_F(BaseZaduzGameObjectTest, SearchesByTypeSkipObjectsWithoutARectangle)
{
    // An object whose family is not built carries its type but no animation; it stands at (0, 0).
    LivingWorld::Living* opener = Make(FP(400), FP(200), FP(1), MivoTypes::eGrox_125);
    // Made without the Make helper, which would give it an animation. It joins the list between
    // opener and seeker, so the second search, opened by opener's id, has it in range.
    auto* unbuilt = mivo_new<LivingWorld::Living>();
    unbuilt->BaseGameObject_ctor_4DBFA0(1, 0);
    unbuilt->SetType(MivoTypes::eGrox_125);
    LivingWorld::Living* seeker = Make(FP(400), FP(200), FP(1), MivoTypes::eGrox_125);

    // The point asked about is exactly where the unbuilt object stands, and its type matches. The
    // missing rectangle is therefore what has to keep it out of both results.
    EXPECT_EQ(seeker->FindObjectOfType_425180(MivoTypes::eGrox_125, FP(0), FP(0)), nullptr);
    EXPECT_EQ(seeker->GetStackedSlapTarget_425290(opener->mObjectId, MivoTypes::eGrox_125, FP(0), FP(0)), nullptr);
}

// ---- Palette tint ----------------------------------------------------------------------------------

TEST_F(BaseZaduzGameObjectTest, ThePaletteTintLoadsAPaletteOnlyWhenItIsLoaded)
{
    // An 8-bit figure with its own 64 colours.
    Fixtures::AnimResourceDesc desc = LivingWorld::StandingFigure();
    // The stock figure is changed to 8 bits a texel. Its own frame colours are dropped and every
    // texel is set to index 1, so the 64-entry palette below is the one in use.
    desc.frames[0].depth = 8;
    desc.frames[0].colours.clear();
    desc.frames[0].texels.assign(static_cast<std::size_t>(LivingWorld::kFrameW) * LivingWorld::kFrameH, 1);
    desc.palette.assign(64, 0x1111);
    u8** figure = PutInHeap(Fixtures::WriteAnimResource(desc).bytes, 600);
    auto* obj = mivo_new<LivingWorld::Living>();
    obj->Make(figure, FP(400), FP(200), FP(1), MivoTypes::eNone_0);
    // The block built later holds 64 colours and 64 are read back, so the rest of the test makes
    // sense only if the figure took a palette of that size.
    ASSERT_EQ(obj->mAnimation.mPalDepth, 64);

    // A row is a level followed by red, green and blue, and the row with -1 ends the list and
    // serves levels that have no row. The menu level has none and gets 40, 50, 60, while level 5
    // gets the first row.
    const TintEntry tints[] = {{5, 1, 2, 3}, {-1, 40, 50, 60}};
    // Palette 321 is not in memory yet, so the call returns 0, but the colour must be set all the
    // same.
    EXPECT_EQ(obj->SetBaseAnimPaletteTint_425690(tints, LevelIds::eMenu_0, 321), 0);
    EXPECT_EQ(obj->mRed, 40);
    EXPECT_EQ(obj->mGreen, 50);
    EXPECT_EQ(obj->mBlue, 60);

    // The block: a colour count, then the colours.
    std::vector<u8> block(4 + 64 * 2);
    // The count takes four bytes with the lowest first, and the other three stay zero from the
    // vector's construction.
    block[0] = 64;
    for (u32 i = 0; i < 64; ++i)
    {
        // Colours are stored low byte first: colour 0 becomes 0x2001 and colour 63 becomes 0x2040.
        // As they all differ from one another and from the figure's 0x1111, a shifted or skipped
        // upload would show.
        block[4 + 2 * i] = static_cast<u8>(i + 1);
        block[5 + 2 * i] = 0x20;
    }
    u8** palette = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Palt, 321,
                                                              static_cast<u32>(block.size()));
    ASSERT_NE(palette, nullptr);
    std::memcpy(*palette, block.data(), block.size());
    // Taken just before the call that loads the palette, so that a reference kept by that call
    // would show as a higher count.
    const s16 refs = ResourceManager::Get_Header_49C410(palette)->mRefCount;

    EXPECT_EQ(obj->SetBaseAnimPaletteTint_425690(tints, LevelIds::eLevel5_5, 321), 1);
    EXPECT_EQ(obj->mRed, 1);
    EXPECT_EQ(ResourceManager::Get_Header_49C410(palette)->mRefCount, refs) << "the reference taken is given back";
    std::vector<u16> loaded(64);
    // Reads the colours back from the place the animation draws its palette from, which proves
    // they were uploaded and not merely found in the heap.
    Pal_Copy_483560(PSX_Point{obj->mAnimation.mPalX, obj->mAnimation.mPalY}, 64, loaded.data(), nullptr);
    for (s32 i = 0; i < 64; ++i)
    {
        ASSERT_EQ(loaded[i], 0x2000 | (i + 1)) << "colour " << i;
    }
}

// ---- Death smoke ---------------------------------------------------------------------------------

TEST_F(BaseZaduzGameObjectTest, DeathSmokePuffsOnlyOnFramesDivisibleByFive)
{
    // The smoke animation, loaded as a dying creature's resources would have it.
    const FlatAnimRecord smoke = AnimRec_Mivo(kSmokeParticleAnimId);
    Fixtures::AnimResourceDesc desc = LivingWorld::StandingFigure();
    desc.tables[0].offset = static_cast<u32>(smoke.mFrameTableOffset);
    PutInHeap(Fixtures::WriteAnimResource(desc).bytes, static_cast<u32>(smoke.mResourceId));

    LivingWorld::Living* dying = Make(FP(400), FP(200), Half());
    s32 puffs = 0;
    // Frames 0, 5 and 10 puff, two particles each, so the total climbs 2, 4, 6 and stays level in
    // between.
    for (u32 frame = 0; frame <= 11; ++frame)
    {
        sGnFrame_5C1B84 = frame;
        // The seed moves when a random number is drawn. Comparing it shows that a frame without a
        // puff draws none, so such frames leave the random sequence as it was.
        const u8 seed = sRandomSeed_5D1E10;
        dying->DeathSmokeEffect(false);
        const bool puffing = frame % 5 == 0;
        puffs += puffing ? 2 : 0;
        EXPECT_EQ(CountOfType(MivoTypes::eParticle_134), puffs) << "frame " << frame;
        EXPECT_EQ(sRandomSeed_5D1E10 != seed, puffing) << "frame " << frame;
    }

    // Each puff is grey, at a quarter size here (half the creature's), 6 above its feet and within
    // 24 x scale of its x (plus the puffs' own spread of 3 x their scale).
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj->Type() != MivoTypes::eParticle_134)
        {
            continue;
        }
        auto* puff = static_cast<BaseAnimatedWithPhysicsGameObject*>(obj);
        EXPECT_EQ(puff->mSpriteScale.fpValue, FP_FromDouble(0.25).fpValue);
        EXPECT_EQ(puff->mRed, 128);
        // The creature is at half scale: 24 x 0.5 is 12, and the puffs' own spread adds 3 x 0.25,
        // or 0.75.
        EXPECT_LE(std::abs(puff->mPosX.fpValue - FP(400).fpValue), FP_FromDouble(12.75).fpValue);
        // The base height is the creature's 200 less 6. The two puffs of a pair then sit 0.75
        // below it or 1.5 above it.
        const s32 dy = puff->mPosY.fpValue - FP(194).fpValue;
        EXPECT_TRUE(dy == FP_FromDouble(0.75).fpValue || dy == -FP_FromDouble(1.5).fpValue) << dy;
    }
}

// The line-end look given a line to try first answers as the plain look on random floors, walls
// and platform lines that move between looks, whatever the hint names (nothing, a slot, a line of
// a set since freed, another set's line), and a search that finds a line leaves a met one there.
TEST_F(BaseZaduzGameObjectTest, ALineEndLookWithAHintAnswersAsThePlainLook)
{
    // The seed is fixed so that a failing round and look can be run again. The standard leaves the
    // distribution's exact results open, so another library may build other worlds from it.
    std::mt19937 random(20261219);
    const auto pick = [&](s32 lo, s32 hi) { return std::uniform_int_distribution<s32>(lo, hi)(random); };
    // A second set that lives through all the rounds. Its one floor runs under the creature's
    // whole range at y = 200, so a look that accepted this line as a hint would often give a wrong
    // answer.
    Collisions other{};
    const std::vector<u8> otherBytes = [] {
        Fixtures::PathResourceDesc desc;
        desc.lines = {LivingWorld::Floor(300, 700, 200)};
        return Fixtures::WritePathResource(desc).bytes;
    }();
    CollisionInfo otherInfo{};
    otherInfo.lineCount = 1;
    other.ctor_418930(&otherInfo, otherBytes.data(), static_cast<u32>(otherBytes.size()));

    // Used purely as an address. It stays null in the first round and afterwards names the first
    // line of the round before.
    PathLine* freedSetLine = nullptr;
    s32 settled = 0;
    s32 searched = 0;
    for (s32 round = 0; round < 100; ++round)
    {
        std::vector<Fixtures::PathLineDesc> lines;
        for (s32 i = 0, count = pick(1, 30); i < count; ++i)
        {
            const s16 x1 = static_cast<s16>(pick(380, 620));
            // The offset may be negative or zero, so floors also run from right to left or have no
            // length.
            const s16 x2 = static_cast<s16>(x1 + pick(-40, 40));
            // Two lines in three lie at exactly 200, the height the creature starts at. The others
            // are up to 6 units off.
            const s16 y = static_cast<s16>(200 + (pick(0, 2) == 0 ? pick(-6, 6) : 0));
            Fixtures::PathLineDesc line = pick(0, 3) == 0
                                              ? LivingWorld::Wall(x1, y, static_cast<s16>(y - pick(0, 30)), pick(0, 1))
                                              : LivingWorld::Floor(x1, x2, y, pick(0, 1));
            if (pick(0, 4) == 0)
            {
                line.y2 = static_cast<s16>(line.y2 + pick(-8, 8)); // a slope
                line.type = static_cast<u8>(pick(0, 31));
            }
            lines.push_back(line);
        }
        UseWorld(lines, {});
        for (s32 i = 0, added = pick(0, 3); i < added; ++i)
        {
            const s16 x = static_cast<s16>(pick(380, 620));
            mCollisions.Add_Dynamic_Collision_Line_417FA0(x, 200, static_cast<s16>(x + pick(5, 40)), 200,
                                                          static_cast<s8>(pick(0, 1) ? 32 : 36));
        }
        const bool full = pick(0, 1) != 0;
        LivingWorld::Living* obj =
            StandingCreature(MivoTypes::eNone_0, FP(400), FP(200), full ? FP(1) : LivingWorld::Half());

        PathLine* carried = nullptr;
        for (s32 look = 0; look < 60; ++look)
        {
            if (pick(0, 3) == 0)
            {
                // A platform's line moves or goes.
                PathLine& moved = mCollisions.mPathLines[pick(mCollisions.mFirstDynamicSlot, mCollisions.mSlotCount - 1)];
                if (pick(0, 2) == 0)
                {
                    // The slot remains and a carried hint may still point to it, so the look has
                    // to notice that the line is gone.
                    Rect_Clear_418040(&moved.mRect);
                }
                else
                {
                    const s16 x = static_cast<s16>(pick(380, 620));
                    const s16 y = static_cast<s16>(200 + pick(-6, 6));
                    moved.mRect = {x, y, static_cast<s16>(x + pick(-40, 40)), y};
                    // A free slot filled other than by adding a line is announced.
                    mCollisions.LineChanged(&moved);
                }
            }
            if (pick(0, 3) == 0)
            {
                // A jump lands on a raw 16.16 value, so the position usually has a fraction.
                // Crawling moves by whole units, at most one, which is where a carried line is
                // most likely to still fit.
                obj->mPosX = FP_FromRaw(pick(390 * 0x10000, 610 * 0x10000));
                obj->mPosY = pick(0, 1) ? FP(200) : FP_FromRaw((200 + pick(-5, 5)) * 0x10000 + pick(0, 0xFFFF));
            }
            else
            {
                // Crawling on.
                obj->mPosX = FP_Add(obj->mPosX, FP(pick(-1, 1)));
            }
            const s16 direction = static_cast<s16>(pick(0, 1));
            const s16 blocks = static_cast<s16>(pick(0, 2));

            PathLine* hint = carried;
            // Four of the eight draws replace the hint with something awkward. The other half keep
            // the carried line, so the ordinary use gets the most looks.
            switch (pick(0, 7))
            {
                case 0:
                    hint = nullptr;
                    break;
                case 1:
                    hint = freedSetLine;
                    break;
                case 2:
                    hint = &other.mPathLines[0];
                    break;
                case 3:
                    hint = &mCollisions.mPathLines[pick(0, mCollisions.mSlotCount - 1)];
                    break;
                default:
                    // What the last look left, as a crawler keeps it.
                    break;
            }
            // Kept because the call may write another line through the pointer, and the checks
            // below need to know whether it did.
            PathLine* const given = hint;
            // Both calls see the same object and lines, with nothing changed in between, so any
            // difference comes from the hint.
            const s16 plain = obj->Check_IsOnEndOfLine_408E90(direction, blocks);
            const s16 hinted = obj->Check_IsOnEndOfLine_408E90(direction, blocks, &hint);
            ASSERT_EQ(hinted, plain) << "round " << round << " look " << look;
            carried = hint;
            // A changed hint means a search found a line, so the creature is not at a line's end:
            // the hint must be set and the answer 0.
            if (hint != given)
            {
                ++searched;
                ASSERT_NE(hint, nullptr);
                EXPECT_EQ(hinted, 0);
            }
            else if (hinted == 0 && given && given >= mCollisions.mPathLines &&
                     given < mCollisions.mPathLines + mCollisions.mSlotCount)
            {
                ++settled;
            }
        }
        // Taken at the end of the round, before the next UseWorld replaces the lines it points
        // into.
        freedSetLine = &mCollisions.mPathLines[0];
    }
    // The set was constructed by an explicit call, so it is released by one too, after the last
    // round that could use its line as a hint.
    other.dtor_4189F0();
    // Guards against passing without testing anything: out of 100 x 60 = 6000 looks, both ways of
    // answering must have come up often.
    EXPECT_GT(settled, 300) << searched;
    EXPECT_GT(searched, 1000) << settled;
}

} // namespace

} // namespace BaseZaduzGameObjectTests
