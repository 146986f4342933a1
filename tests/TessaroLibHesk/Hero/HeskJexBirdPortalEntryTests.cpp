// The first game's hero turning a run into a run jump, into a travel portal in reach.
#include "Hero/HeskBirdPortal.hpp"
#include "TessaroLibHesk/Hero/HeskJexMotionWorld.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace HeskJexBirdPortalEntryTests {

namespace {

using namespace HeskJexMotionTestSupport;
using Hesk::BirdPortal;
using Hesk::Jex;

class HeskJexBirdPortalEntryTest : public HeskJexMotionTest
{
protected:
    void TearDown() override
    {
        for (BirdPortal* portal : mPortals)
        {
            Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(portal);
            portal->Vdtor(1);
        }
        mPortals.clear();
        HeskJexMotionTest::TearDown();
    }

    // An open portal of the kind at x on the floor, entered from the side a hero running right
    // faces.
    BirdPortal* Portal(s16 kind, FixedPoint x)
    {
        auto* portal = Hesk::hesk_new<BirdPortal>();
        portal->ctor_487E10(1);
        portal->mTypeId = Hesk::Types::eBirdPortal_65;
        portal->mXPos = x;
        portal->mYPos = FP(kFloorY);
        portal->mEnterSide = 1;
        portal->mState = BirdPortal::kStateOpen;
        portal->mPortalType = kind;
        mPortals.push_back(portal);
        return portal;
    }

    std::vector<BirdPortal*> mPortals;
};

// Without a hop gathered nothing happens; with one the run jump starts in any case, into a travel
// portal no more than three grids ahead.
TEST_F(HeskJexBirdPortalEntryTest, AHopGatheredRunJumpsIntoATravelPortalWithinThreeGrids)
{
    const struct Case
    {
        const char* what;
        u16 gathered;
        FixedPoint scale;
        std::optional<s16> kind;
        s32 ahead;
        s16 result;
        bool taken;
    } cases[] = {
        {"no hop", Keys::kRun, kFullScale, BirdPortal::eTravel, 50, 0, false},
        {"a hop, no portal", Keys::kHop, kFullScale, std::nullopt, 0, 1, false},
        {"a travel portal three grids ahead", Keys::kHop | Keys::kRun, kFullScale, BirdPortal::eTravel, 75, 1, true},
        {"a travel portal beyond three grids", Keys::kHop, kFullScale, BirdPortal::eTravel, 76, 1, false},
        {"three grids at half size", Keys::kHop, kHalfScale, BirdPortal::eTravel, 39, 1, true},
        {"beyond three grids at half size", Keys::kHop, kHalfScale, BirdPortal::eTravel, 40, 1, false},
        {"a rescue portal in reach", Keys::kHop, kFullScale, BirdPortal::eRescue, 50, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BirdPortal* portal = c.kind ? Portal(*c.kind, FP(kHeroX + c.ahead)) : nullptr;
        Jex* hero = Hero(c.scale);
        hero->mCurrentMotion = 35;
        hero->mInputBuffer = c.gathered;
        hero->mPortalSubState = 4;
        EXPECT_EQ(hero->RunJumpIntoPortal(), c.result);
        EXPECT_EQ(hero->mCurrentMotion, c.result ? 32 : 35);
        EXPECT_EQ(hero->mInputBuffer, c.result ? 0 : c.gathered);
        EXPECT_EQ(hero->mBirdPortal, c.taken ? portal : nullptr);
        EXPECT_EQ(hero->mPortalSubState, c.taken ? 0 : 4);
        hero->mBirdPortal = nullptr;
        if (portal)
        {
            portal->mTypeId = Hesk::Types::eNone_0;
        }
    }
}

} // namespace

} // namespace HeskJexBirdPortalEntryTests
