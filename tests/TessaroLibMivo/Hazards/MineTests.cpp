/*
 * Follows mines from being built out of a path record, through sharing one beep, to going off or
 * ending quietly. A test lays out a small world, builds a mine from its record, drives it with
 * Step or a direct call, and then looks at whether it is dead, how many blasts there are and what
 * flags its record carries. Much of the state is global, such as the map's level and path, the
 * frame counter, the raised events and the owner of the beep, so loops over cases put back or
 * clear what a case changed before the next one. Blast delays and beep counts depend on the order
 * of work inside Step.
 */
#include "Hazards/Mine.hpp"

#include "Animation/AnimResources.hpp"
#include "Events/Events.hpp"
#include "Hazards/TimedMine.hpp"
#include "Map/ObjectFactory.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Hazards/MinesWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace MineTests {

namespace {

using LivingWorld::Half;
using LivingWorld::TableOf;

// A record over the full-size floor at 200: the mine lies at x 510.
constexpr s16 kX1 = 501;
// 15 above the floor at 200, within the 24 that a mine looks below itself for a floor.
constexpr s16 kY1 = 185;
constexpr s16 kX2 = 520;
constexpr s16 kY2 = 210;
// Halfway between 501 and 520 is 510.5, cut to a whole number.
constexpr s32 kX = 510;

// An index into sSfxEntries_55C2A0; Beeps compares the address of that entry.
constexpr s32 kBeepSound = 3;
constexpr s16 kBeepVolume = 35;

// Adds to the mines' world what these tests need: mines built from records, a frame step, a count
// of beeps and a look into an object's resource list.
class MineTest : public MinesWorldTest
{
protected:
    // Lays out a new world with this one record, so RecordAt(0) is the record of the mine
    // returned.
    Mine* MakeMine(Fixtures::PathRecordDesc record)
    {
        World({std::move(record)});
        return Build(0);
    }
    // The defaults give a full-size mine with no blow-up disabled that does not stay over a screen
    // change.
    Mine* MakeMine(u16 scale = 0, u16 disabled = 0, u16 stays = 0)
    {
        return MakeMine(Fixtures::MineRecord(kX1, kY1, kX2, kY2, scale, disabled, stays));
    }
    // For worlds with several records: World has to be called first, and the index follows its
    // list.
    Mine* Build(std::size_t index) { return BuildFrom<Mine, &Mine::ctor_46B120>(index); }

    // One frame of the main loop for the mines that live, in their list order.
    static void Step(const std::vector<Mine*>& mines)
    {
        // The order matters. Events raised since the last step become visible first, then the
        // mines update, then the animations advance, and the frame counter moves last. So an
        // update sees the animation frame that was current before the step.
        Events_Reset_Active_422DA0();
        for (Mine* mine : mines)
        {
            // A dead mine is skipped but not freed, so tests can still look at it and must destroy
            // it themselves.
            if (!Dead(mine))
            {
                mine->vUpdate();
            }
        }
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        ++sGnFrame_5C1B84;
    }

    static s32 Beeps(const Fixtures::SoundCalls& sounds)
    {
        s32 beeps = 0;
        for (const auto& d : sounds.Definitions())
        {
            // Checks as it counts: any other recorded definition, or a wrong volume, fails the
            // test and does not just go uncounted.
            EXPECT_EQ(d.def, &sSfxEntries_55C2A0[kBeepSound]);
            EXPECT_EQ(d.left, kBeepVolume);
            beeps += d.def == &sSfxEntries_55C2A0[kBeepSound] ? 1 : 0;
        }
        return beeps;
    }

    // Looks for the handle in the object's own list, so a resource that is merely loaded does not
    // count as held.
    static bool Holds(const BaseGameObject* obj, u8** handle)
    {
        for (s32 i = 0; i < obj->mResources.Size(); ++i)
        {
            if (obj->mResources.ItemAt(i) == handle)
            {
                return true;
            }
        }
        return false;
    }
};

// ---- Construction ------------------------------------------------------------------------------

TEST_F(MineTest, ItLiesOnTheFloorBelowTheMiddleOfItsRecordOnThePlaneItsRecordNames)
{
    struct Case
    {
        const char* what;
        s16 top;
        u16 scale;
        s32 y;
        bool onLine;
        s32 spriteScaleRaw;
        s16 layer;
        s16 plane;
        s32 gridRaw;
    };
    // A mine without a floor keeps the top of its record as its height. From 150 the search ends
    // at 174, above the half-size floor at 180 and the full-size one at 200. The third row has the
    // full-size floor in reach, but on the other plane.
    const Case cases[] = {
        {"full size", kY1, 0, 200, true, 0x10000, 35, 1, 25 << 16},
        {"half size on the half-size floor", 174, 1, 180, true, 0x8000, 16, 0, 13 << 16},
        {"half size sees no full-size floor", kY1, 1, kY1, false, 0x8000, 16, 0, 13 << 16},
        {"another scale value: full size on the animation's layer", kY1, 5, 200, true, 0x10000, 27, 1, 25 << 16},
        {"no floor within 24 below", 150, 0, 150, false, 0x10000, 35, 1, 25 << 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mine* mine = MakeMine(Fixtures::MineRecord(kX1, c.top, kX2, kY2, c.scale));
        EXPECT_EQ(mine->Type(), MivoTypes::eMine_88);
        EXPECT_FALSE(Dead(mine));
        EXPECT_EQ(mine->mPosX.fpValue, FP(kX).fpValue);
        EXPECT_EQ(mine->mPosY.fpValue, FP(c.y).fpValue);
        EXPECT_EQ(mine->mCollisionLine != nullptr, c.onLine);
        EXPECT_EQ(mine->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(mine->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(mine->mScale, c.plane);
        EXPECT_EQ(mine->mAnimation.mFrameTableOffset, TableOf(794));

        // The light has art of its own but takes its layer and scale from the body, so the two
        // stay together on either plane.
        EXPECT_EQ(mine->mLightAnimation.mFrameTableOffset, TableOf(701));
        EXPECT_EQ(mine->mLightAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(mine->mLightAnimation.mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_TRUE(mine->mLightAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_TRUE(mine->mLightAnimation.mAnimFlags & AnimationBase::eBit16_Blending);
        EXPECT_EQ(mine->mLightAnimation.mRed, 128);

        // The hero presses what lies within half a grid block either side and a block above.
        EXPECT_EQ(mine->mInteractionRectX1.fpValue, FP(kX).fpValue - c.gridRaw / 2);
        // Compared raw to keep the halves: a full-size block of 25 gives 497.5 to 522.5, a
        // half-size one of 13 gives 6.5 to either side.
        EXPECT_EQ(mine->mInteractionRectX2.fpValue, FP(kX).fpValue + c.gridRaw / 2);
        EXPECT_EQ(mine->mInteractionRectY1.fpValue, FP(c.y).fpValue - c.gridRaw);
        EXPECT_EQ(mine->mInteractionRectY2.fpValue, FP(c.y).fpValue);

        EXPECT_TRUE(mine->mFlags.Get(BaseGameObject::kInteractive));
        EXPECT_TRUE(mine->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_TRUE(mine->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
        EXPECT_EQ(mine->mGoingOff, 0);
        // Until something sets the mine off this merely holds the frame it was built in.
        EXPECT_EQ(mine->mExplodeFrame, MinesWorld::kStartFrame);
        Destroy(mine);
    }
}

TEST_F(MineTest, ItHoldsTheBlastsFilesAndTheBlowUpsItsRecordDoesNotDisable)
{
    // Placeholder bytes are enough here, since the test compares handles and draws none of them.
    // They are loaded before the mine is built, so its constructor finds them.
    u8** pieces = PutInHeap(std::vector<u8>(64, 0), 13);
    u8** debris = PutInHeap(std::vector<u8>(64, 0), 1105);
    u8** explosion = PutInHeap(std::vector<u8>(64, 0), 300);
    u8** heroBlow = PutInHeap(std::vector<u8>(64, 0), 25);
    u8** dogBlow = PutInHeap(std::vector<u8>(64, 0), 576);
    struct Case
    {
        u16 disabled;
        bool hero;
        bool dog;
    };
    // The field works as two bits: 1 leaves out the hero's blow-up, 2 the dog's, and 3 both. The
    // other three resources are held whatever it says.
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.disabled);
        Mine* mine = MakeMine(0, c.disabled);
        EXPECT_EQ(mine->mDisabledResources, c.disabled);
        EXPECT_TRUE(Holds(mine, pieces));
        EXPECT_TRUE(Holds(mine, debris));
        EXPECT_TRUE(Holds(mine, explosion));
        EXPECT_EQ(Holds(mine, heroBlow), c.hero);
        EXPECT_EQ(Holds(mine, dogBlow), c.dog);
        Destroy(mine);
    }
    for (u8** handle : {pieces, debris, explosion, heroBlow, dogBlow})
    {
        ResourceManager::FreeResource_49C330(handle);
    }
}

TEST_F(MineTest, ARecordTooShortForItsLastFieldIsFatalBeforeAnythingIsBuilt)
{
    // Records are padded to whole words: 8 bytes of payload end the record at 24.
    Fixtures::PathRecordDesc shortRecord = Fixtures::MineRecord(kX1, kY1, kX2, kY2);
    // Cuts the record before the field at 24, so reading that field has to fail.
    shortRecord.payload.resize(8);
    World({shortRecord});
    // Memory alone, without a constructor; the call is made by hand so that the fatal error can be
    // caught around it.
    auto* bare = mivo_new<Mine>();
    const std::string message = Fixtures::FatalOf([&] { bare->ctor_46B120(RecordAt(0), InfoOf(RecordAt(0))); });
    EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<Mine>(MivoTypes::eMine_88).empty());
    // Gives back just the memory: the constructor stopped early, so there is no finished object to
    // destroy.
    mivo_delete_free_495540(bare);
}

TEST_F(MineTest, WithoutItsLightItLivesAndIsDrawnWithoutIt)
{
    // The light's resource is not loaded.
    ResourceManager::FreeResource_49C330(mHandles[1]);
    Mine* mine = MakeMine();
    EXPECT_FALSE(Dead(mine));
    // The missing light must not count as a failed build, or the mine would be lost with it.
    EXPECT_FALSE(mine->mFlags.Get(BaseGameObject::kListAddFailed));
    std::vector<PrimHeader*> ot = EmptyOt();
    mine->vRender(ot.data());
    EXPECT_TRUE(MinesWorld::Drawn(ot.data(), 35, mine->mAnimation));
    EXPECT_FALSE(MinesWorld::Drawn(ot.data(), 35, mine->mLightAnimation));
    Destroy(mine);
    // The pointer is used for comparison only. The list must have let go of the mine, or the next
    // drawing pass would reach a destroyed object.
    for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); ++i)
    {
        EXPECT_NE(gObjList_drawables_5C1124->ItemAt(i), mine);
    }
}

TEST_F(MineTest, TheFactoryBuildsBothKindsOfMineWithTheirArtFromTheirBundles)
{
    // Frees the art the fixture loaded, so what the mines end up with has to come from the two
    // bundles.
    for (u8** handle : mHandles)
    {
        ResourceManager::FreeResource_49C330(handle);
    }
    World({Fixtures::MineRecord(kX1, kY1, kX2, kY2), Fixtures::TimedMineRecord(601, kY1, 620, kY2, 60)});
    auto loader = std::make_unique<Fixtures::LevelFileLoader>(
        std::vector<Fixtures::ArchiveFile>{Fixtures::MineFile(), Fixtures::BombFile()});
    ASSERT_TRUE(loader->ok);
    ResourceManager::LoadResourceFile_49C170("MINE.BND", nullptr);
    ResourceManager::LoadResourceFile_49C170("BOMB.BND", nullptr);

    // The record's info is passed on in the factory's union form, the same value that Build would
    // use.
    Factory_Mine_4D8890(RecordAt(0), &mPath, TlvItemInfoUnion{static_cast<u32>(InfoOf(RecordAt(0)))},
                        LoadMode::ConstructObject_0);
    Factory_TimedMine_4D87C0(RecordAt(1), &mPath, TlvItemInfoUnion{static_cast<u32>(InfoOf(RecordAt(1)))},
                             LoadMode::ConstructObject_0);
    const std::vector<Mine*> mines = Fixtures::ObjectsOfType<Mine>(MivoTypes::eMine_88);
    const std::vector<TimedMine*> timed = Fixtures::ObjectsOfType<TimedMine>(MivoTypes::eTimedMine_10);
    ASSERT_EQ(mines.size(), 1u);
    ASSERT_EQ(timed.size(), 1u);
    for (BaseAnimatedWithPhysicsGameObject* obj : std::vector<BaseAnimatedWithPhysicsGameObject*>{mines[0], timed[0]})
    {
        EXPECT_FALSE(obj->mFlags.Get(BaseGameObject::kDead));
        EXPECT_FALSE(obj->mFlags.Get(BaseGameObject::kListAddFailed));
        EXPECT_NE(obj->mAnimation.mAnimRes, nullptr);
    }
    EXPECT_NE(mines[0]->mLightAnimation.mAnimRes, nullptr);
    EXPECT_NE(timed[0]->mLightAnimation.mAnimRes, nullptr);
    Destroy(mines[0]);
    Destroy(timed[0]);
    // The archive is released last, after both objects are gone.
    loader.reset();
}

// ---- The beep ----------------------------------------------------------------------------------

TEST_F(MineTest, TheMinesOnScreenShareOneBeepHeardFromTheFirstToBeepWhileNoneOwnedIt)
{
    // The two mines lie at x 450 and 630, both on screen at first.
    World({Fixtures::MineRecord(440, kY1, 460, kY2), Fixtures::MineRecord(620, kY1, 640, kY2)});
    Mine* first = Build(0);
    Mine* second = Build(1);
    Fixtures::SoundCalls sounds;

    // Built together, both show their beep frame in the same updates; only the first is heard.
    s32 beepFrames = 0;
    for (u16 i = 0; i < 2 * Fixtures::kMineBodyFrames; ++i)
    {
        // Read before the step, because the update acts on this frame and the animation moves on
        // after it.
        const bool beepFrame = first->mAnimation.mCurrentFrame == 1;
        EXPECT_EQ(second->mAnimation.mCurrentFrame, first->mAnimation.mCurrentFrame);
        // The beeps are counted as a difference for each step, so a beep in the wrong update is
        // caught even if the total comes out right.
        const s32 before = Beeps(sounds);
        Step({first, second});
        EXPECT_EQ(Beeps(sounds) - before, beepFrame ? 1 : 0) << "update " << i;
        beepFrames += beepFrame ? 1 : 0;
    }
    // Two rounds of the body animation pass the beep frame twice; without this the loop could pass
    // having compared nothing but silence.
    EXPECT_EQ(beepFrames, 2);
    EXPECT_EQ(sMineSFXOwner_5C3008, first);

    // Off screen at its beep frame the first lets go, and the second, updated after it, takes over.
    first->mPosX = FP(300);
    // Stops with the beep frame current, so that the next step is the one in which both mines
    // would beep.
    while (first->mAnimation.mCurrentFrame != 1)
    {
        Step({first, second});
    }
    sounds.Clear();
    // The first is updated first, finds itself off screen and gives up the beep; the second then
    // finds it free in the same step. That makes one beep, not two and not none.
    Step({first, second});
    EXPECT_EQ(Beeps(sounds), 1);
    EXPECT_EQ(sMineSFXOwner_5C3008, second);

    // Back on screen the first stays silent while the second owns the beep, until the second goes.
    first->mPosX = FP(450);
    sounds.Clear();
    // One full round holds one beep frame for each mine, so a single beep means one of them kept
    // silent.
    for (u16 i = 0; i < Fixtures::kMineBodyFrames; ++i)
    {
        Step({first, second});
    }
    EXPECT_EQ(Beeps(sounds), 1);
    EXPECT_EQ(sMineSFXOwner_5C3008, second);
    Destroy(second);
    // A destroyed owner has to clear the global. Otherwise it would point at a mine that is gone
    // and the first could not take over.
    EXPECT_EQ(sMineSFXOwner_5C3008, nullptr);
    sounds.Clear();
    for (u16 i = 0; i < Fixtures::kMineBodyFrames; ++i)
    {
        Step({first});
    }
    EXPECT_EQ(Beeps(sounds), 1);
    EXPECT_EQ(sMineSFXOwner_5C3008, first);
}

// ---- Going off ---------------------------------------------------------------------------------

TEST_F(MineTest, ALivingObjectStandingOnItOnItsPlaneSetsItOffAtOnce)
{
    // The mine's box: x 494 to 526, y 188 to 200. The toucher's: 5 either side of its x, 20 above
    // its feet.
    struct Case
    {
        const char* what;
        s32 x;
        s32 y;
        bool half;
        u16 clearedLivingFlags;
        u32 clearedAnimFlags;
        bool goesOff;
    };
    // The toucher's x has to lie strictly between 494 and 526; overlapping boxes are not enough,
    // as at 494 its box reaches to 499. Downwards the feet may be up to 11 below the mine. At 212
    // the toucher's top, 192, is still inside the box, yet nothing happens.
    const Case cases[] = {
        {"on its middle", kX, 200, false, 0, 0, true},
        {"x on its left edge", 494, 200, false, 0, 0, false},
        {"x just inside its left edge", 495, 200, false, 0, 0, true},
        {"x just inside its right edge", 525, 200, false, 0, 0, true},
        {"x on its right edge", 526, 200, false, 0, 0, false},
        {"feet 11 below its bottom", kX, 211, false, 0, 0, true},
        {"feet 12 below its bottom", kX, 212, false, 0, 0, false},
        {"feet on its top", kX, 188, false, 0, 0, true},
        {"feet above its top", kX, 187, false, 0, 0, false},
        {"of the other plane", kX, 200, true, 0, 0, false},
        {"not one to set off explosives", kX, 200, false, BaseZaduzGameObject::kCanSetOffExplosives, 0, false},
        {"not drawn", kX, 200, false, 0, AnimationBase::eBit3_Render, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mine* mine = MakeMine();
        LivingWorld::Victim* toucher = MakeToucher(c.x, c.y, c.half ? Half() : FP(1));
        // Each of the last two rows takes away a single flag from a toucher that otherwise stands
        // on the mine's middle.
        toucher->mLivingFlags &= static_cast<u16>(~c.clearedLivingFlags);
        toucher->mAnimation.mAnimFlags &= ~c.clearedAnimFlags;
        // Asked before the step, so the plain answer is checked apart from what the update makes
        // of it.
        EXPECT_EQ(mine->IsColliding_46B8C0(), c.goesOff);
        Step({mine});
        EXPECT_EQ(mine->mGoingOff, c.goesOff ? 1 : 0);
        EXPECT_EQ(Dead(mine), c.goesOff);
        EXPECT_EQ(Blasts(), c.goesOff ? 1u : 0u);
        // Takes away the toucher as well as the mine; left in place, it would set off the mine of
        // the next case.
        ClearObjects();
    }
}

TEST_F(MineTest, APressSetsItOffFiveFramesLaterAndASecondPressChangesNothing)
{
    Mine* mine = MakeMine();
    const u32 pressed = sGnFrame_5C1B84;
    mine->vOnPickUpOrSlapped();
    EXPECT_EQ(mine->mGoingOff, 1);
    EXPECT_EQ(mine->mExplodeFrame, pressed + 5);
    // The counter moves at the end of a step, so these five updates see the frames pressed + 0 to
    // pressed + 4. The sixth sees pressed + 5 and is the one that blows up.
    for (s32 i = 0; i < 5; ++i)
    {
        Step({mine});
        // By now two frames have passed. A second press that started the delay again would move
        // the blast to pressed + 7.
        if (i == 1)
        {
            mine->vOnPickUpOrSlapped();
            EXPECT_EQ(mine->mExplodeFrame, pressed + 5);
        }
        EXPECT_EQ(Blasts(), 0u) << "frame " << i;
        EXPECT_FALSE(Dead(mine));
    }
    Step({mine});
    EXPECT_EQ(Blasts(), 1u);
    EXPECT_TRUE(Dead(mine));
}

TEST_F(MineTest, ThrownItemsAndSomeAttackersBlowItUpAtOnceButBlastsAndOthersDoNot)
{
    struct Case
    {
        const char* what;
        MivoTypes attacker;
        bool thrown;
        s16 answer;
    };
    // The answer is what vTakeDamage returns, 1 when the attacker sets the mine off. The thrown
    // item does not come in that way, so its answer is not checked.
    const Case cases[] = {
        {"a thrown item", MivoTypes::eRock_105, true, 0},
        {"the greeter", MivoTypes::eGreeter_64, false, 1},
        {"the hero", MivoTypes::eJex_69, false, 1},
        {"a mine car", MivoTypes::eMineCar_89, false, 1},
        {"an ability ring", MivoTypes::eAbilityRing_104, false, 1},
        {"an explosion", MivoTypes::eExplosion_109, false, 1},
        {"a worker", MivoTypes::eTallek_110, false, 1},
        {"the destroyer form", MivoTypes::eVortaal_121, false, 1},
        {"a blast", MivoTypes::eBaseBomb_46, false, 0},
        {"a guard", MivoTypes::eGrox_125, false, 0},
        {"a guard dog", MivoTypes::eDurg_126, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mine* mine = MakeMine();
        LivingWorld::Living* attacker = MakeAttacker(c.attacker);
        const bool blows = c.thrown || c.answer == 1;
        if (c.thrown)
        {
            mine->vOnThrowableHit(attacker);
        }
        else
        {
            EXPECT_EQ(mine->vTakeDamage(attacker), c.answer);
        }
        EXPECT_EQ(Dead(mine), blows);
        EXPECT_EQ(mine->mGoingOff, blows ? 1 : 0);
        EXPECT_EQ(Blasts(), blows ? 1u : 0u);
        if (blows)
        {
            // Repeated with an attacker that a living mine answers with 1, so the 0 comes from the
            // mine being dead. The count after it shows that no second blast was made.
            EXPECT_EQ(mine->vTakeDamage(MakeAttacker(MivoTypes::eJex_69)), 0) << "a dead mine takes no more";
            EXPECT_EQ(Blasts(), 1u);
        }
        ClearObjects();
    }
}

// ---- Ending ------------------------------------------------------------------------------------

TEST_F(MineTest, AWaitingMineEndsOnADeathOrOffItsPathButOneGoingOffWaitsForItsBlast)
{
    struct Case
    {
        const char* what;
        bool pressed;
        std::function<void()> happens;
        bool dead;
    };
    // The same events are tried on a waiting mine and on a pressed one. The map rows change the
    // current level or path, which the update compares, not the next ones that a screen change
    // looks at.
    const Case cases[] = {
        {"a death", false, [this] { Event_Broadcast_422BC0(kEventDeathReset, mScreen); }, true},
        {"the map on another path", false, [] { gMap_5C3030.currentPath = 2; }, true},
        {"the map on another level", false, [] { gMap_5C3030.currentLevel = 3; }, true},
        {"nothing", false, [] {}, false},
        {"a death while going off", true, [this] { Event_Broadcast_422BC0(kEventDeathReset, mScreen); }, false},
        {"the map on another path while going off", true, [] { gMap_5C3030.currentPath = 2; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mine* mine = MakeMine();
        if (c.pressed)
        {
            // The single update below comes in the frame of the press, five before the blast is
            // due, so a dead mine here could not be the work of its own explosion.
            mine->vOnPickUpOrSlapped();
        }
        c.happens();
        // What was raised in the last frame is what the update sees.
        Events_Reset_Active_422DA0();
        mine->vUpdate();
        EXPECT_EQ(Dead(mine), c.dead);
        // Level, path and events go back to their starting values, or the next case's mine would
        // end for the reason of this one.
        gMap_5C3030.currentLevel = 0;
        gMap_5C3030.currentPath = 1;
        Events_Reset_422D70();
        Destroy(mine);
    }
}

TEST_F(MineTest, AScreenChangeKeepsOnlyAMineMarkedToStayAndOnlyWithinItsPath)
{
    struct Case
    {
        const char* what;
        u16 stays;
        s16 nextLevel;
        s16 nextPath;
        bool dead;
    };
    // The current level is 0 and the path 1, so the first three rows stay within the path. Staying
    // needs the record's value to be exactly 1; 2 counts as not marked.
    const Case cases[] = {
        {"another camera of the path, marked", 1, 0, 1, false},
        {"another camera of the path, not marked", 0, 0, 1, true},
        {"another camera of the path, marked with 2", 2, 0, 1, true},
        {"another path, marked", 1, 0, 2, true},
        {"another level, marked", 1, 4, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mine* mine = MakeMine(0, 0, c.stays);
        EXPECT_EQ((mine->mMineFlags & Mine::kStaysWithinPath) != 0, c.stays == 1);
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        mine->vScreenChanged();
        EXPECT_EQ(Dead(mine), c.dead);
        Destroy(mine);
    }
}

TEST_F(MineTest, ItsRecordKeepsItFromComingBackOnlyOnceItWasSetOff)
{
    struct Case
    {
        const char* what;
        std::function<void(Mine*)> ends;
        bool destroyed;
    };
    // The first four rows set the mine off in some way, the last two end it while it waits.
    const Case cases[] = {
        {"stepped on", [this](Mine* m) {
             MakeToucher(kX, 200);
             Step({m});
         },
         true},
        {"pressed, blown up", [](Mine* m) {
             m->vOnPickUpOrSlapped();
             // Five steps of waiting and the sixth for the blast.
             for (s32 i = 0; i < 6; ++i)
             {
                 Step({m});
             }
         },
         true},
        {"pressed, then the camera changed", [](Mine* m) {
             // The mine ends here before its blast is due, but the press alone is enough to use up
             // the record.
             m->vOnPickUpOrSlapped();
             m->vScreenChanged();
         },
         true},
        {"hit by a thrown item", [](Mine* m) { m->vOnThrowableHit(nullptr); }, true},
        {"waiting, the camera changed", [](Mine* m) { m->vScreenChanged(); }, false},
        {"waiting, a death", [this](Mine* m) {
             Event_Broadcast_422BC0(kEventDeathReset, mScreen);
             Step({m});
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mine* mine = MakeMine();
        // The next level and path equal the current ones, so a screen change here is a plain
        // change of camera. It ends the mine because its record does not mark it to stay.
        gMap_5C3030.nextLevel = 0;
        gMap_5C3030.nextPath = 1;
        c.ends(mine);
        EXPECT_TRUE(Dead(mine));
        // The flags are read after the mine is destroyed. kFlagExists is clear in each case by
        // then, so kFlagUsedUp is what tells a mine that was set off from one that merely ended.
        Destroy(mine);
        EXPECT_FALSE(RecordAt(0)->mFlags & Path_TLV::kFlagExists);
        EXPECT_EQ((RecordAt(0)->mFlags & Path_TLV::kFlagUsedUp) != 0, c.destroyed);
        ClearObjects();
        Events_Reset_422D70();
    }
}

// ---- Drawing -----------------------------------------------------------------------------------

TEST_F(MineTest, ItsLightIsDrawnAtItsDrawingHeightWithItsBodyWhileItIsOnScreen)
{
    Mine* mine = MakeMine();
    std::vector<PrimHeader*> ot = EmptyOt();
    mine->vRender(ot.data());
    EXPECT_TRUE(MinesWorld::Drawn(ot.data(), 35, mine->mLightAnimation));
    EXPECT_TRUE(MinesWorld::Drawn(ot.data(), 35, mine->mAnimation));
    // The rectangle as it was drawn with no offset, kept to compare with the second drawing.
    PSX_RECT atFeet{};
    mine->mLightAnimation.Get_Frame_Rect_409E10(&atFeet);

    // The light follows the body's drawing offset.
    mine->mDrawOffsetY = -7;
    // A fresh ordering table for each drawing, so nothing linked in by the one before is taken for
    // new.
    ot = EmptyOt();
    mine->vRender(ot.data());
    PSX_RECT raised{};
    mine->mLightAnimation.Get_Frame_Rect_409E10(&raised);
    // Up by the body's 7 and not sideways.
    EXPECT_EQ(raised.y, atFeet.y - 7);
    EXPECT_EQ(raised.x, atFeet.x);

    struct Case
    {
        const char* what;
        std::function<void()> hide;
    };
    const Case cases[] = {
        {"its position left of the camera", [mine] { mine->mPosX = FP(300); }},
        {"its body hidden", [mine] { mine->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.hide();
        ot = EmptyOt();
        mine->vRender(ot.data());
        // Entries that still hold the end marker mean that nothing was linked in at any layer,
        // neither the light nor the body.
        EXPECT_TRUE(std::all_of(ot.begin(), ot.end(), [](PrimHeader* p) { return p == kOrderingTableEnd; }));
        // Undoes both ways of hiding after each case, so the next one hides the mine by its own
        // means alone.
        mine->mPosX = FP(kX);
        mine->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    }
}

} // namespace

} // namespace MineTests
