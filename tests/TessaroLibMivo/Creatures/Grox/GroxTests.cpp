/*
 * Tests parts of the guard that need no running brain: the resource slot of each motion, which
 * guards a screen change removes, the animation ids, and the building of a rectangle from two
 * corners. The fixture makes a guard with just its resource slots and its type, and tests add the
 * state they need. The last two tests only read a table and call a function, so they use no
 * fixture.
 */
#include "Creatures/Grox/Grox.hpp"

#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

namespace GroxTests {

namespace {

// A guard with its 17 slots and nothing else of the constructor: the operations under test read
// no more.
class GroxPartsTest : public LivingWorldTest
{
protected:
    Grox* MakeBareGuard()
    {
        auto* guard = mivo_new<Grox>();
        guard->ctor_408240(Grox::kResourceSlots);
        guard->SetType(MivoTypes::eGrox_125);
        return guard;
    }
};

TEST_F(GroxPartsTest, EachMotionTakesTheResourceOfItsSlot)
{
    Grox* guard = MakeBareGuard();
    ASSERT_EQ(guard->mResources.Size(), Grox::kResourceSlots);
    // Stand-ins, told apart by address only; taken out again before the guard goes.
    u8* blocks[Grox::kResourceSlots] = {};
    // Each slot holds the address of a different array element, so the returned pointer tells
    // which slot was read.
    for (s16 slot = 0; slot < Grox::kResourceSlots; slot++)
    {
        guard->mResources.mItems[slot] = &blocks[slot];
    }
    // An empty slot must still be reported by its index, with null as the resource.
    guard->mResources.mItems[4] = nullptr;

    // Motions outside the table, -1 and 52, fall back to slot 0.
    const struct
    {
        s16 first;
        s16 last;
        s16 slot;
    } ranges[] = {{-1, -1, 0}, {0, 31, 0}, {32, 33, 1}, {34, 37, 2}, {38, 40, 3}, {41, 41, 4}, {42, 43, 5},
                  {44, 44, 6}, {45, 45, 7}, {46, 50, 8}, {51, 51, 9}, {52, 52, 0}};
    for (const auto& r : ranges)
    {
        for (s16 motion = r.first; motion <= r.last; motion++)
        {
            // No slot has this number, so a match below proves that the call wrote the index.
            guard->mAnimResIndex = -7;
            u8** resource = guard->ResForMotion_4B1E90(motion);
            EXPECT_EQ(guard->mAnimResIndex, r.slot) << motion;
            EXPECT_EQ(resource, r.slot == 4 ? nullptr : reinterpret_cast<u8**>(&blocks[r.slot])) << motion;
        }
    }
    // The addresses point into a local array, not to loaded resources, and must not be left for
    // the guard's clean-up to find.
    for (s16 slot = 0; slot < Grox::kResourceSlots; slot++)
    {
        guard->mResources.mItems[slot] = nullptr;
    }
}

TEST_F(GroxPartsTest, ALevelChangeTakesEveryGuardAPathChangeAllButTheSteeredOne)
{
    enum class Change
    {
        eLevel,
        ePath,
        eCamera
    };
    const struct
    {
        Change change;
        bool controlled;
        bool dies;
    } cases[] = {
        {Change::eLevel, false, true},   {Change::eLevel, true, true},    {Change::ePath, false, true},
        {Change::ePath, true, false},    {Change::eCamera, false, false}, {Change::eCamera, true, false},
    };
    for (const auto& c : cases)
    {
        Grox* guard = MakeBareGuard();
        // Both targets start equal to the current place, so each case differs in one of them at
        // most and the camera case in neither.
        gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
        gMap_5C3030.nextPath = gMap_5C3030.currentPath;
        if (c.change == Change::eLevel)
        {
            gMap_5C3030.nextLevel = static_cast<s16>(gMap_5C3030.currentLevel + 1);
        }
        else if (c.change == Change::ePath)
        {
            gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
        }
        sControlledCharacter_5C1B8C = c.controlled ? guard : nullptr;
        guard->vScreenChanged();
        EXPECT_EQ(guard->mFlags.Get(BaseGameObject::kDead), c.dies)
            << static_cast<int>(c.change) << " controlled " << c.controlled;
        // Cleared before the guard is destroyed, so the global doesn't point to a freed object.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

TEST(GroxTables, MotionAnimationIdsAtTheEdgesOfTheirGroups)
{
    const struct
    {
        s32 motion;
        s32 id;
    } cases[] = {{0, 480},  {5, 505},  {7, 480},  {8, 493},  {15, 510}, {16, 480}, {19, 496}, {20, 501},
                 {23, 504}, {28, 501}, {31, 504}, {32, 500}, {33, 513}, {34, 482}, {36, 489}, {37, 489},
                 {38, 474}, {41, 475}, {42, 497}, {45, 483}, {46, 487}, {50, 486}, {51, 473}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(sGrox_motion_anim_ids[c.motion], c.id) << c.motion;
    }
}

TEST(GroxTables, RectFromCornersOrdersTheCornersAndSwapsOnRequest)
{
    // The last two fields of the result hold the second corner, not a size: corners (30.25, 40)
    // and (10.75, 20.5) give 10, 20, 30, 40. A swap puts the larger corner first.
    const struct
    {
        double x1, y1, x2, y2;
        bool swapped;
        PSX_RECT expected;
    } cases[] = {
        {10.75, 20.5, 30.25, 40.0, false, {10, 20, 30, 40}},
        {30.25, 40.0, 10.75, 20.5, false, {10, 20, 30, 40}},
        {10.0, 40.0, 30.0, 20.0, false, {10, 20, 30, 40}},
        {10.0, 20.0, 30.0, 40.0, true, {30, 40, 10, 20}},
        {-5.5, 3.0, 2.0, -8.0, false, {-5, -8, 2, 3}}, // integer parts truncate toward 0
    };
    for (const auto& c : cases)
    {
        const PSX_RECT r = RectFromCorners(FP_FromDouble(c.x1), FP_FromDouble(c.y1), FP_FromDouble(c.x2),
                                           FP_FromDouble(c.y2), c.swapped);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

} // namespace

} // namespace GroxTests
