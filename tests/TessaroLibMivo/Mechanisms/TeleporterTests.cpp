/*
 * Drives one teleporter by hand through waiting for a switch change, electrocuting the steered
 * character, requesting a camera change, arriving and reappearing. The fixture builds a two-cell
 * world and plays the map's part, so a full run goes Make, Character, Start, Destroy of the
 * electrocution, Frame, ChangeCamera, Frame. Switches, the map and the controlled character are
 * globals that outlive one case of a loop, so Make resets the map fields it relies on and the
 * cases destroy what they made. Sparks, bursts and particles are read by taking them off the
 * object list.
 */
#include "Mechanisms/Teleporter.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Electrocute.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/Spark.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace TeleporterTests {

namespace {

using Fixtures::FatalOf;
using LivingWorld::Half;
using LivingWorld::TableOf;

// The teleporter's own record and another one, in the camera's cell (1, 0); the target in the cell
// to its right, (2, 0), with a floor across it.
constexpr s16 kOwnX1 = 500;
// The middle of the own record is x = 520, and the electric point falls there too: 620 less the
// hero start's 100.
constexpr s16 kOwnX2 = 540;
constexpr s16 kOtherX1 = 600;
constexpr s16 kOtherX2 = 640;
// The middle is (900 + 940) / 2 = 920, which equals the target's electric x of 1020 less 100.
constexpr s16 kTargetX1 = 900;
constexpr s16 kTargetX2 = 940;
constexpr s16 kY1 = 100;
constexpr s16 kY2 = 200;
// Lies between kY1 and kY2, so a ray cast down the target record from 100 to 200 meets the floor.
constexpr s16 kFloorY = 180;

constexpr s16 kOwnId = 1;
constexpr s16 kTargetId = 2;
constexpr s16 kOtherId = 5;
constexpr s16 kSwitch = 40;
// Differs from camera 2, which SetUp and Make make current, so that a request for it is a real
// change. A request for the camera already shown has no effect unless the swap plays a movie.
constexpr s16 kTargetCamera = 7;
constexpr s16 kMovie = 3;

// The path's hero start, which the electric points are relative to.
constexpr s16 kHeroStartX = 100;
constexpr s16 kHeroStartY = 20;

// A scale of 0 is full size and other values are half size. The default effect code 2 leads to the
// right-to-left swap, which is what the camera request test expects.
Fixtures::TeleporterFields Own(s16 scale = 0, s16 effect = 2)
{
    Fixtures::TeleporterFields f;
    f.teleporterId = kOwnId;
    f.targetTeleporterId = kTargetId;
    f.camera = kTargetCamera;
    f.path = 1;
    f.level = 0;
    f.switchId = kSwitch;
    f.scale = scale;
    f.effect = effect;
    f.movieId = kMovie;
    f.electricX = 620;
    f.electricY = 130;
    return f;
}

// A record that can be arrived at. It points back to the own id, and its switch number is one
// above kSwitch, so a test can tell which of the two switches the teleporter watches after
// arriving.
Fixtures::TeleporterFields Target(s16 scale, s16 id = kTargetId)
{
    Fixtures::TeleporterFields f;
    f.teleporterId = id;
    f.targetTeleporterId = kOwnId;
    f.switchId = kSwitch + 1;
    f.scale = scale;
    f.electricX = 1020;
    f.electricY = 150;
    return f;
}

class TeleporterTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // Changed in mData, because Make copies that structure into the level table's entry once
        // the world is built.
        mData.jexStartX = kHeroStartX;
        mData.jexStartY = kHeroStartY;
        gMap_5C3030.currentCamera = 2;
        // The hero, whose target door id the teleporter sets; a possessed creature is steered.
        mHero = mivo_new<Jex>();
        mHero->ctor_408240(0);
        mHero->SetType(MivoTypes::eJex_69);
        sActiveHero_5C1B68 = mHero;
    }

    // The teleporter's cell with its own record (and another), the target's cell with the target
    // record and a floor of the line type.
    Teleporter* Make(const Fixtures::TeleporterFields& own, const std::vector<Fixtures::TeleporterFields>& targets = {},
                     u8 floorType = 0)
    {
        // The own record must come first, because OwnRecord takes the first teleporter record in
        // the camera's cell. The second one lets a test stand the character in a teleporter record
        // that belongs to somebody else.
        std::vector<Fixtures::PathRecordDesc> ownCell = {
            Fixtures::TeleporterRecord(kOwnX1, kY1, kOwnX2, kY2, own),
            Fixtures::TeleporterRecord(kOtherX1, kY1, kOtherX2, kY2, Target(0, kOtherId)),
        };
        std::vector<Fixtures::PathRecordDesc> targetCell;
        // The target records share one rectangle, so the arrival can tell them apart only by their
        // ids.
        for (const Fixtures::TeleporterFields& t : targets)
        {
            targetCell.push_back(Fixtures::TeleporterRecord(kTargetX1, kY1, kTargetX2, kY2, t));
        }
        // The floor runs from 750 to 1125, the whole width of the target's cell. The level entry
        // is assigned after UseWorld, so that it describes the records just built and not those of
        // an earlier case.
        UseWorld({LivingWorld::Line(750, kFloorY, 1125, kFloorY, floorType)}, {{}, ownCell, targetCell});
        *mLevelEntry = mData;
        SetCamera(1, 0);
        // An earlier case may have left camera 7 current, a change pending or the transition flag
        // set. Putting these back gives each teleporter the same starting point.
        gMap_5C3030.currentCamera = 2;
        gMap_5C3030.changeState = 0;
        gMap_5C3030.teleportTransition = 0;
        auto* teleporter = mivo_new<Teleporter>();
        // The constructor reads the switch's present value, so a test that wants a particular rest
        // value must set the switch before calling Make.
        teleporter->ctor_4DC1E0(OwnRecord(), Info(OwnRecord()));
        return teleporter;
    }

    // Searches the camera's cell, so it finds the teleporter's own record only while cell (1, 0)
    // is current. After ChangeCamera the same call looks in the target's cell.
    Path_TLV* OwnRecord() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Teleporter_88, 0); }
    s32 Info(Path_TLV* tlv) { return static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(tlv)); }

    // The steered creature, standing at the point.
    LivingWorld::Living* Character(s32 x, s32 y = kY2 - 10, FixedPoint scale = FP(1))
    {
        // The default y of 190 is inside the record's 100 to 200. The smoke heights in the tests
        // are measured from it: 190 - 18 = 172 at full size.
        LivingWorld::Living* character = LivingWorldTest::Make(FP(x), FP(y), scale);
        sControlledCharacter_5C1B8C = character;
        return character;
    }

    static void Flip(u16 id) { SwitchStates_Do_Operation_465F00(static_cast<s16>(id), SwitchOp::eToggle_2); }

    // The switch changes while the character stands in the record: the teleport starts.
    static void Start(Teleporter* teleporter)
    {
        // The direction of the toggle doesn't matter, because the teleporter compares the switch
        // with the value it last saw. That lets loops call Start again and again without resetting
        // the switch.
        Flip(kSwitch);
        Frame(teleporter);
        // A failed ASSERT leaves only this helper and the calling test runs on, so errors after
        // this one may be mere consequences of it.
        ASSERT_EQ(teleporter->mState, Teleporter::eElectrocutePlayer_1);
    }

    // Goes through the object id and not a kept pointer, as the teleporter does. Once the
    // electrocution is destroyed the id finds nothing, so callers that use the result must call
    // this while the object is still listed.
    static Electrocute* Electrocution(const Teleporter* teleporter)
    {
        return static_cast<Electrocute*>(sObjectIds_5C1B70.Find_449CF0(teleporter->mElectrocuteId));
    }

    // What the map performs of the requested change within the level, as far as the teleporter
    // sees it: the camera of the target's cell is current, and every object hears of the change.
    void ChangeCamera(Teleporter* teleporter)
    {
        // The camera must be moved before the next Frame, because the arrival looks for the target
        // record in the cell that is then current.
        SetCamera(2, 0);
        gMap_5C3030.currentCamera = gMap_5C3030.nextCamera;
        gMap_5C3030.changeState = 0;
        // This leaves mScreenChanged set. A teleport in progress ignores it, but the teleporter
        // acts on it once it is waiting again.
        teleporter->vScreenChanged();
    }

    // Start, the least-form electrocution gone as the delete pass leaves it, the camera change.
    void RunToArrival(Teleporter* teleporter)
    {
        Start(teleporter);
        // With the electrocution gone the next Frame skips the smoke and asks for the camera at
        // once. Callers therefore need no particle animations in the heap to get this far.
        Destroy(Electrocution(teleporter));
        Frame(teleporter);
        ASSERT_EQ(teleporter->mState, Teleporter::eTeleporting_2);
        ChangeCamera(teleporter);
    }

    // What the effect tests compare: position, scale and count in one value. The fixed-point
    // members are compared exactly, without a tolerance.
    struct Made
    {
        FixedPoint x;
        FixedPoint y;
        FixedPoint scale;
        s32 count;
        bool operator==(const Made&) const = default;
        // Found by the test framework when an expectation fails. Dividing by 65536 turns the raw
        // 16.16 value into a readable coordinate, so 0x10000 prints as 1.
        friend void PrintTo(const Made& m, std::ostream* os)
        {
            *os << "{" << m.x.fpValue / 65536.0 << ", " << m.y.fpValue / 65536.0 << ", scale 0x" << std::hex
                << m.scale.fpValue << std::dec << ", " << m.count << "}";
        }
    };

    // The objects of the class made so far, taken off the list so that the next look finds only new ones.
    template <class T, class Read>
    static std::vector<Made> Take(Read read)
    {
        // Entries are in list order, which the tests rely on when they compare whole vectors or
        // look at the last spark.
        std::vector<Made> made;
        std::vector<T*> taken;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            if (auto* obj = dynamic_cast<T*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
            {
                // The reader both records the object and decides whether it is taken. An object it
                // refuses stays on the list for a later look.
                if (read(*obj, made))
                {
                    taken.push_back(obj);
                }
            }
        }
        // Afterwards: the list's removal moves its last item, which would disturb the order.
        for (T* obj : taken)
        {
            Destroy(obj);
        }
        return made;
    }

    // The angle and type checks run on each spark found, so a spark made with other settings fails
    // here even if its position is right.
    static std::vector<Made> TakeSparks()
    {
        return Take<Spark>([](const Spark& s, std::vector<Made>& out) {
            EXPECT_EQ(s.mMinAngle, -31);
            EXPECT_EQ(s.mMaxAngle, 159);
            EXPECT_EQ(s.mSparkType, SparkType::eChantSparkle_1);
            out.push_back({s.mXPos, s.mYPos, s.mSpriteScale, s.mCount});
            return true;
        });
    }

    // A burst keeps half of a count above five: 9 asked for gives 4 pieces, 6 gives 3.
    static std::vector<Made> TakeBursts()
    {
        // The scale is kept in the result because bursts follow the size of the character, whereas
        // the sparks are full size for either record.
        return Take<ParticleBurst>([](const ParticleBurst& b, std::vector<Made>& out) {
            EXPECT_EQ(b.mType, BurstType::eOrangeSparks_3);
            EXPECT_EQ(b.mSpeedShift, 9);
            out.push_back({b.mPosX, b.mPosY, b.mSpriteScale, static_cast<s32>(b.mParticleCount)});
            return true;
        });
    }

    // Particles of the animation row: their count and the first one's place and scale.
    static std::vector<Made> TakeParticles(s32 animId)
    {
        return Take<Particle>([animId](const Particle& p, std::vector<Made>& out) {
            // Smoke and flare are both plain Particle objects, so the animation's frame table is
            // what tells them apart.
            if (p.mAnimation.mFrameTableOffset != TableOf(animId))
            {
                return false;
            }
            // Each particle adds an entry of its own with a count of 1, so the number of particles
            // is the size of the vector.
            out.push_back({p.mPosX, p.mPosY, p.mSpriteScale, 1});
            return true;
        });
    }

    // The particle animations of the smoke and the reappearing flare in the heap.
    void ParticlesInHeap()
    {
        // Needed by the tests that look at the smoke or the flare. It has to run before the Frame
        // that makes them.
        for (s32 animId : {kSmokeParticleAnimId, kDestroyOrCreateParticleAnimId})
        {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(animId)).bytes,
                      static_cast<u32>(AnimRec_Mivo(animId).mResourceId));
        }
    }

    // Created by SetUp and still on the object list during a test, so an otherwise empty world
    // counts one object.
    Jex* mHero = nullptr;
};

TEST_F(TeleporterTest, ATeleporterKeepsItsRecordsFieldsAndWaitsForItsSwitchToChange)
{
    // Set before Make, so that the constructor takes 3 as the value last seen. Were it set
    // afterwards, the first update would see a change from 0 to 3.
    SwitchStates_Set_465FF0(kSwitch, 3);
    Teleporter* teleporter = Make(Own(1, 4));
    EXPECT_EQ(teleporter->Type(), MivoTypes::eNone_0);
    EXPECT_EQ(teleporter->mTlvInfo, Info(OwnRecord()));
    EXPECT_EQ(teleporter->mState, Teleporter::eWaitForSwitch_0);
    EXPECT_EQ(teleporter->mLastSwitchValue, 3);
    // The value -1 stands for no electrocution yet; Start replaces it with a real object id.
    EXPECT_EQ(teleporter->mElectrocuteId, -1);
    EXPECT_EQ(teleporter->mEffectsCreated, 0);
    EXPECT_EQ(teleporter->mScreenChanged, 0);
    const Path_Teleporter_Data& d = teleporter->mData;
    EXPECT_EQ(d.mTeleporterId, kOwnId);
    EXPECT_EQ(d.mTargetTeleporterId, kTargetId);
    EXPECT_EQ(d.mCamera, kTargetCamera);
    EXPECT_EQ(d.mPath, 1);
    EXPECT_EQ(d.mLevel, 0);
    EXPECT_EQ(d.mSwitchId, kSwitch);
    EXPECT_EQ(d.mScale, 1);
    EXPECT_EQ(d.mEffect, 4);
    EXPECT_EQ(d.mMovieId, kMovie);
    EXPECT_EQ(d.mElectricX, 620);
    EXPECT_EQ(d.mElectricY, 130);
    EXPECT_FALSE(teleporter->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(teleporter->mFlags.Get(BaseGameObject::kDrawable));
}

TEST_F(TeleporterTest, ARecordTooShortForItsLastFieldIsFatalAndBuildsNothing)
{
    Fixtures::PathRecordDesc shortRecord = Fixtures::TeleporterRecord(kOwnX1, kY1, kOwnX2, kY2, Own());
    // Twenty bytes hold ten of the eleven 16-bit fields, leaving out electricY. The fields begin
    // 16 bytes into the record, so the missing one would be at 16 + 20 = 36, the offset the
    // message names.
    shortRecord.payload.resize(20);
    UseWorld({}, {{}, {shortRecord}});
    auto* bare = mivo_new<Teleporter>();
    const std::string message = FatalOf([&] { bare->ctor_4DC1E0(OwnRecord(), Info(OwnRecord())); });
    EXPECT_NE(message.find("Path record of kind 88"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 36"), std::string::npos) << message;
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), 1) << "only the hero";
    // The constructor didn't finish, so the memory is given back directly and not through Destroy
    // as for a built teleporter.
    mivo_delete_free_495540(bare);
}

TEST_F(TeleporterTest, OnlyASwitchChangeWhileTheCharacterStandsInATeleporterRecordStartsATeleport)
{
    struct Case
    {
        const char* what;
        s32 x; // -1: no controlled character
        bool alreadyTeleporting;
        bool starts;
    };
    // The own record covers 500 to 540 with its edges included, and the other covers 600 to 640,
    // so 540 starts a teleport and 570 doesn't.
    const Case cases[] = {
        {"in its own record", 520, false, true},
        {"in another teleporter's record: the destination is still its own", 620, false, true},
        {"on its record's edge", kOwnX2, false, true},
        {"between the records", 570, false, false},
        {"already teleporting", 520, true, false},
        {"nobody steered", -1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Teleporter* teleporter = Make(Own());
        LivingWorld::Living* character = nullptr;
        if (c.x >= 0)
        {
            character = Character(c.x);
            if (c.alreadyTeleporting)
            {
                // The flag marks a character that is already in a teleport. A second start is
                // refused, and the flag must still be set afterwards.
                character->mLivingFlags |= BaseZaduzGameObject::kTeleporting;
            }
        }
        else
        {
            // The pointer is global and an earlier case has set it, so it must be cleared for
            // nobody to be steered.
            sControlledCharacter_5C1B8C = nullptr;
        }
        // Standing there without a change does nothing.
        Frame(teleporter);
        EXPECT_EQ(teleporter->mState, Teleporter::eWaitForSwitch_0);

        // The switch is 0 at the start of each case, so this toggle gives 1. The reset at the end
        // of the loop keeps that true for the next case.
        Flip(kSwitch);
        Frame(teleporter);
        EXPECT_EQ(teleporter->mLastSwitchValue, 1) << "the change is seen in any case";
        EXPECT_EQ(teleporter->mState, c.starts ? Teleporter::eElectrocutePlayer_1 : Teleporter::eWaitForSwitch_0);
        if (character)
        {
            EXPECT_EQ((character->mLivingFlags & BaseZaduzGameObject::kTeleporting) != 0,
                      c.starts || c.alreadyTeleporting);
            Destroy(character);
        }
        Destroy(teleporter);
        // The cases that start a teleport leave an electrocution on the list. It is looked up by
        // type, as the other cases have none and no id to search for.
        for (Electrocute* e : Fixtures::ObjectsOfType<Electrocute>(MivoTypes::eElectrocute_150))
        {
            Destroy(e);
        }
        SwitchStates_Set_465FF0(kSwitch, 0);
    }
}

TEST_F(TeleporterTest, AChangeSeenWithNobodyInARecordIsSpentAndATwiceToggledSwitchStartsNothing)
{
    Teleporter* teleporter = Make(Own());
    LivingWorld::Living* character = Character(570);
    // The switch goes from 0 to 1 while the character is at 570, outside both records. The
    // teleporter stores the 1 though it starts nothing, which uses the change up.
    Flip(kSwitch);
    Frame(teleporter);
    EXPECT_EQ(teleporter->mLastSwitchValue, 1);

    // Stepping in afterwards does nothing until the switch changes again.
    character->mPosX = FP(520);
    for (s32 i = 0; i < 3; ++i)
    {
        Frame(teleporter);
    }
    EXPECT_EQ(teleporter->mState, Teleporter::eWaitForSwitch_0);

    // Toggled twice between two updates: no change seen.
    Flip(kSwitch);
    // The value goes from 1 to 0 and back to 1 before the update. Only the values at updates are
    // compared, so the teleporter can't know that anything happened.
    Flip(kSwitch);
    Frame(teleporter);
    EXPECT_EQ(teleporter->mState, Teleporter::eWaitForSwitch_0);
    EXPECT_EQ(teleporter->mLastSwitchValue, 1);

    // This change is from 1 to 0, which shows that switching off starts a teleport just as
    // switching on does.
    Flip(kSwitch);
    Frame(teleporter);
    EXPECT_EQ(teleporter->mState, Teleporter::eElectrocutePlayer_1);
    EXPECT_EQ(teleporter->mLastSwitchValue, 0);
}

TEST_F(TeleporterTest, TheStartElectrocutesTheCharacterSoundsAndSparksAroundTheElectricPoint)
{
    // Electric point (620, 130) less the hero start (100, 20): sparks around (520, 110), at half
    // the offsets (truncated) for a half-size record.
    struct Case
    {
        s16 scale;
        std::vector<std::pair<s32, s32>> points;
    };
    // The first point of the full-size row is offset by (-15, 46) from (520, 110). Halved and cut
    // towards zero that is (-7, 23), giving (513, 133) in the second row; rounding down would give
    // 512. The last point of both rows is the centre itself.
    const Case cases[] = {
        {0, {{505, 156}, {500, 139}, {505, 122}, {520, 112}, {536, 122}, {539, 138}, {535, 155}, {520, 110}}},
        {1, {{513, 133}, {510, 124}, {513, 116}, {520, 111}, {528, 116}, {529, 124}, {527, 132}, {520, 110}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        Teleporter* teleporter = Make(Own(c.scale));
        LivingWorld::Living* character = Character(520, kY2 - 10, c.scale ? Half() : FP(1));
        // Created before Start, so that it records the sound played by the update that starts the
        // teleport.
        Fixtures::SoundCalls sounds;
        Start(teleporter);

        Electrocute* electrocute = Electrocution(teleporter);
        ASSERT_NE(electrocute, nullptr);
        EXPECT_EQ(electrocute->Type(), MivoTypes::eElectrocute_150);
        // The target is held as an object id, so it is compared with the character's id and not
        // with its address.
        EXPECT_EQ(electrocute->mTargetId, character->mObjectId);
        EXPECT_TRUE(character->mLivingFlags & BaseZaduzGameObject::kTeleporting);
        const std::vector<Fixtures::SoundCalls::Effect> expected = {{49, 60, -400, 0x10000}};
        EXPECT_EQ(sounds.Effects(), expected) << "at full scale whatever the record's";

        std::vector<Made> points;
        for (const auto& [x, y] : c.points)
        {
            // The scale is FP(1) in both cases: a half-size record draws the sparks closer
            // together but doesn't make them smaller.
            points.push_back({FP(x), FP(y), FP(1), 9});
        }
        EXPECT_EQ(TakeSparks(), points);
        Destroy(character);
        Destroy(teleporter);
        Destroy(electrocute);
    }
}

TEST_F(TeleporterTest, WhileTheElectrocutionRunsItWaitsThenTheSmokeAndThenTheCameraRequest)
{
    ParticlesInHeap();
    Teleporter* teleporter = Make(Own());
    LivingWorld::Living* character = Character(520);
    Start(teleporter);
    // Clears away the sparks of the start, which aren't of interest here.
    TakeSparks();
    Electrocute* electrocute = Electrocution(teleporter);
    ASSERT_NE(electrocute, nullptr);
    // As a real electrocution it lasts: still running, its flashes over.
    electrocute->mFlags.Clear(BaseGameObject::kDead);

    Frame(teleporter);
    EXPECT_EQ(teleporter->mEffectsCreated, 1);
    EXPECT_EQ(teleporter->mState, Teleporter::eElectrocutePlayer_1);
    // The burst is 18 above the character's feet: 190 - 18 = 172, written as kY2 - 28.
    EXPECT_EQ(TakeBursts(), (std::vector<Made>{{FP(520), FP(kY2 - 28), FP(1), 4}}));
    // Must come before TakeParticles, which destroys the smoke particles it finds.
    for (const Particle* puff : LivingWorld::ListedOf<Particle>())
    {
        EXPECT_EQ((std::array<s16, 3>{puff->mRed, puff->mGreen, puff->mBlue}), (std::array<s16, 3>{128, 128, 128}))
            << "grey smoke";
    }
    const std::vector<Made> smoke = TakeParticles(kSmokeParticleAnimId);
    EXPECT_EQ(smoke.size(), 3u);
    // The smoke alone doesn't ask for the camera; that waits until the electrocution has ended.
    EXPECT_EQ(gMap_5C3030.changeState, 0);

    // Once the smoke is made it waits for the electrocution to end.
    Frame(teleporter);
    Frame(teleporter);
    EXPECT_TRUE(TakeBursts().empty());
    EXPECT_TRUE(TakeParticles(kSmokeParticleAnimId).empty());
    EXPECT_EQ(teleporter->mState, Teleporter::eElectrocutePlayer_1);
    EXPECT_TRUE(character->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);

    electrocute->mFlags.Set(BaseGameObject::kDead);
    Frame(teleporter);
    EXPECT_EQ(teleporter->mState, Teleporter::eTeleporting_2);
    EXPECT_TRUE(TakeBursts().empty()) << "no second smoke";
    // The character is hidden in the same update that asks for the camera change, and stays hidden
    // until the reappearance.
    EXPECT_FALSE(character->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    EXPECT_EQ(gMap_5C3030.teleportTransition, 1);
    EXPECT_EQ(gMap_5C3030.changeState, 2);
    EXPECT_EQ(gMap_5C3030.nextLevel, 0);
    EXPECT_EQ(gMap_5C3030.nextPath, 1);
    EXPECT_EQ(gMap_5C3030.nextCamera, kTargetCamera);
    // Effect code 2 is looked up in a table and isn't the swap's own number, which is 1 here.
    EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eRightToLeft_1);
    EXPECT_EQ(gMap_5C3030.movieId, kMovie);
    EXPECT_EQ(character->UpdateDelay(), 3);
    // The door id goes to the hero even though the character being teleported is a different
    // object.
    EXPECT_EQ(mHero->mDestination[Jex::kTargetDoorIdEntry], kTargetId);
}

TEST_F(TeleporterTest, AnElectrocutionGoneByTheNextFrameSkipsTheSmokeAndAHalfSizeRecordsSmokeIsLower)
{
    // An electrocution deleted at the end of the frame it was made in.
    {
        Teleporter* teleporter = Make(Own());
        LivingWorld::Living* character = Character(520);
        Start(teleporter);
        // The id no longer finds an object, so the next Frame goes straight to the camera request.
        // This is why mEffectsCreated is still 0 and the particle animations aren't loaded yet.
        Destroy(Electrocution(teleporter));
        Frame(teleporter);
        EXPECT_EQ(teleporter->mState, Teleporter::eTeleporting_2);
        EXPECT_EQ(teleporter->mEffectsCreated, 0);
        EXPECT_TRUE(TakeBursts().empty());
        Destroy(character);
        Destroy(teleporter);
    }
    // Marked dead but still listed: the smoke, then the request in the same update.
    ParticlesInHeap();
    Teleporter* teleporter = Make(Own(1));
    LivingWorld::Living* character = Character(520, kY2 - 10, Half());
    Start(teleporter);
    // The object can still be found by its id, so the smoke is made first. The same update then
    // sees the dead flag and moves on to the request.
    Electrocution(teleporter)->mFlags.Set(BaseGameObject::kDead);
    Frame(teleporter);
    EXPECT_EQ(teleporter->mState, Teleporter::eTeleporting_2);
    // At half size the burst is 9 above the feet and not 18: 190 - 9 = 181, written as kY2 - 19.
    EXPECT_EQ(TakeBursts(), (std::vector<Made>{{FP(520), FP(kY2 - 19), Half(), 4}}));
    Destroy(character);
}

TEST_F(TeleporterTest, TheEffectCodePicksTheCameraSwapThroughTheMapsTableAndMoviesForceTheChange)
{
    // The position in this list is the record's effect code. The codes don't follow the numbers of
    // the swaps: code 1 gives swap 2, and code 2 gives swap 1.
    const CameraSwapEffects effects[] = {
        CameraSwapEffects::ePlay1FMV_5,      CameraSwapEffects::eLeftToRight_2,     CameraSwapEffects::eRightToLeft_1,
        CameraSwapEffects::eTopToBottom_4,   CameraSwapEffects::eBottomToTop_3,     CameraSwapEffects::eBoxOut_8,
        CameraSwapEffects::eVerticalSplit_6, CameraSwapEffects::eHorizontalSplit_7, CameraSwapEffects::ePlay1FMVThenInstant_11,
    };
    for (s16 code = 0; code < 9; ++code)
    {
        SCOPED_TRACE(code);
        // The destination is the camera already shown: only the movies' swaps are asked for then.
        Fixtures::TeleporterFields own = Own(0, code);
        // Level, path and camera then match what is shown, so an ordinary swap requests nothing
        // and changeState stays 0.
        own.camera = gMap_5C3030.currentCamera;
        Teleporter* teleporter = Make(own);
        LivingWorld::Living* character = Character(520);
        gMap_5C3030.changeState = 0;
        Start(teleporter);
        Destroy(Electrocution(teleporter));
        Frame(teleporter);
        // Codes 0 and 8 are the two ends of the table, and both play a movie, so the map accepts
        // them even without a change of camera.
        const bool movie = code == 0 || code == 8;
        EXPECT_EQ(gMap_5C3030.changeState, movie ? 2 : 0);
        if (movie)
        {
            EXPECT_EQ(gMap_5C3030.swapEffect, effects[code]);
        }
        Destroy(character);
        Destroy(teleporter);
    }
    // The codes between the two movie ones need a different destination, camera 7 instead of 2,
    // before their swap can be seen in the map.
    for (s16 code = 1; code < 8; ++code)
    {
        SCOPED_TRACE(code);
        Teleporter* teleporter = Make(Own(0, code));
        LivingWorld::Living* character = Character(520);
        Start(teleporter);
        Destroy(Electrocution(teleporter));
        Frame(teleporter);
        EXPECT_EQ(gMap_5C3030.swapEffect, effects[code]);
        EXPECT_EQ(gMap_5C3030.changeState, 2);
        Destroy(character);
        Destroy(teleporter);
    }
}

TEST_F(TeleporterTest, AnEffectCodeOutsideTheTableIsFatalWhenTheTeleportAsksForIt)
{
    // These are the nearest values outside the table's 0 to 8. Neither stops the constructor or
    // the start; the code is looked up when the camera is requested.
    for (s16 code : {s16{9}, s16{-1}})
    {
        SCOPED_TRACE(code);
        Teleporter* teleporter = Make(Own(0, code));
        LivingWorld::Living* character = Character(520);
        Start(teleporter);
        Destroy(Electrocution(teleporter));
        const std::string message = FatalOf([&] { Frame(teleporter); });
        EXPECT_NE(message.find("Teleporter record 1 of level 0 path 1 has effect " + std::to_string(code)),
                  std::string::npos)
            << message;
        // The lookup comes before the character is hidden and before the map is touched, so a
        // refused code leaves both as they were.
        EXPECT_TRUE(character->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) << "before anything changed";
        EXPECT_EQ(gMap_5C3030.changeState, 0);
        Destroy(character);
        Destroy(teleporter);
    }
}

TEST_F(TeleporterTest, TheArrivalAdaptsTheCharacterToTheTargetsScale)
{
    struct Case
    {
        FixedPoint from;
        s16 targetScale;
        s32 velocityRaw; // both velocities after, from 0x40000 and -0x20000
        s32 velocityYRaw;
        FixedPoint scale;
        s16 layer;
        s16 plane;
        s32 x; // the record's middle, 920, on the grid of the new scale
    };
    // The velocity starts at 0x40000. Going from full to half size makes it 0x20000, going from
    // half to full makes it 0x80000, and an equal size leaves it alone. The row with target scale
    // 2 shows that a value other than 0 means half size.
    const Case cases[] = {
        {FP(1), 1, 0x20000, -0x10000, Half(), 13, 0, 925},
        {Half(), 0, 0x80000, -0x40000, FP(1), 32, 1, 912},
        {FP(1), 0, 0x40000, -0x20000, FP(1), 32, 1, 912},
        {Half(), 1, 0x40000, -0x20000, Half(), 13, 0, 925},
        {Half(), 2, 0x40000, -0x20000, Half(), 13, 0, 925},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from.fpValue << " to " << c.targetScale);
        // The floor's type must suit the size arrived at, or the character would be put at the
        // record's top instead of on the line.
        Teleporter* teleporter = Make(Own(), {Target(c.targetScale)}, c.targetScale ? 4 : 0);
        LivingWorld::Living* character = Character(520, kY2 - 10, c.from);
        character->mVelocityX = FP(4);
        character->mVelocityY = FP(-2);
        RunToArrival(teleporter);
        // Takes away the sparks of the start, so that the eight counted below are those of the
        // arrival. The sound recorder is created this late for the same reason.
        TakeSparks();
        Fixtures::SoundCalls sounds;

        Frame(teleporter);
        EXPECT_EQ(teleporter->mState, Teleporter::eReappearing_4);
        EXPECT_EQ(gMap_5C3030.teleportTransition, 0);
        EXPECT_EQ(character->mVelocityX.fpValue, c.velocityRaw);
        EXPECT_EQ(character->mVelocityY.fpValue, c.velocityYRaw);
        EXPECT_EQ(character->mSpriteScale, c.scale);
        EXPECT_EQ(character->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(character->mScale, c.plane);
        EXPECT_EQ(character->mPosX, FP(c.x));
        // On the floor of its scale under the middle, where the ray down the record meets it.
        PathLine* floor = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        // The expected height comes from the same kind of ray, cast from the snapped x and not
        // from 920.
        ASSERT_TRUE(RaycastCurrentPath(FP(c.x), FP(kY1), FP(c.x), FP(kY2), &floor, &hitX, &hitY, 0xFF));
        EXPECT_EQ(character->mPosY, hitY);
        // The hit may fall a fraction short of the floor's whole coordinate. Adding a half before
        // taking the integer part makes 179.99 count as 180.
        EXPECT_EQ(FP_GetExponent(hitY + FP_FromDouble(0.5)), kFloorY);
        EXPECT_EQ(character->mCollisionLine, LineAt(0));
        // The arrival's sound follows the target's scale, 0x8000 for half size, unlike the one at
        // the start.
        const std::vector<Fixtures::SoundCalls::Effect> expected = {
            {49, 60, -300, c.targetScale ? 0x8000 : 0x10000}};
        EXPECT_EQ(sounds.Effects(), expected);
        // Around the target's electric point, (1020, 150) less the hero start.
        const std::vector<Made> sparks = TakeSparks();
        ASSERT_EQ(sparks.size(), 8u);
        // The last spark made is the centre: 1020 - 100 = 920 and 150 - 20 = 130.
        EXPECT_EQ(sparks.back(), (Made{FP(920), FP(130), FP(1), 9}));
        // The target's record has replaced the teleporter's own fields, so its id and switch are
        // the ones in force from here on.
        EXPECT_EQ(teleporter->mData.mTeleporterId, kTargetId) << "the target's fields are kept";
        Destroy(character);
        Destroy(teleporter);
    }
}

TEST_F(TeleporterTest, TheArrivalStandsOnALineOfTypes0To4AtFullSizeAnd4To7AtHalfSizeElseAtTheRecordsTop)
{
    struct Case
    {
        s16 targetScale;
        u8 lineType;
        bool stands;
    };
    // Type 4 carries both sizes. The rows on either side of the limits, 4 and 5 at full size, 3
    // and 4 and then 7 and 8 at half size, fix where each range ends.
    const Case cases[] = {
        {0, 0, true},  {0, 3, true},  {0, 4, true}, {0, 5, false}, {0, 7, false},
        {1, 0, false}, {1, 3, false}, {1, 4, true}, {1, 7, true},  {1, 8, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.targetScale << " over " << static_cast<s32>(c.lineType));
        Teleporter* teleporter = Make(Own(), {Target(c.targetScale)}, c.lineType);
        LivingWorld::Living* character = Character(520);
        character->mCollisionLine = LineAt(0);
        // A marker that no real position here has. It shows whether the arrival wrote the field or
        // left it alone.
        character->mLastLineY = FP(7);
        RunToArrival(teleporter);
        Frame(teleporter);
        if (c.stands)
        {
            EXPECT_EQ(character->mCollisionLine, LineAt(0));
            // The collision line was already set before the teleport, so it is the height of 180
            // that shows the character was put on the floor.
            EXPECT_EQ(FP_GetExponent(character->mPosY + FP_FromDouble(0.5)), kFloorY);
            EXPECT_EQ(character->mLastLineY, FP(7)) << "left alone";
        }
        else
        {
            // Without a suitable line the old one must be dropped. The character hangs at the
            // record's top, y = 100, and its last line height is set to match.
            EXPECT_EQ(character->mCollisionLine, nullptr);
            EXPECT_EQ(character->mPosY, FP(kY1));
            EXPECT_EQ(character->mLastLineY, FP(kY1));
        }
        Destroy(character);
        Destroy(teleporter);
    }
}

TEST_F(TeleporterTest, ATargetCameraWithoutTheTargetIdIsFatalNamingLevelPathCameraAndId)
{
    struct Case
    {
        const char* what;
        std::vector<Fixtures::TeleporterFields> targets;
    };
    // The first case has teleporter records to search through but none with id 2; the second gives
    // the search nothing to begin with.
    const Case cases[] = {
        {"other ids only", {Target(0, 3), Target(0, 4)}},
        {"no teleporter at all", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Teleporter* teleporter = Make(Own(), c.targets);
        LivingWorld::Living* character = Character(520);
        RunToArrival(teleporter);
        // The search happens on the first Frame after the camera change, so starting the teleport
        // and requesting the camera both succeed even when the target is absent.
        const std::string message = FatalOf([&] { Frame(teleporter); });
        EXPECT_NE(message.find("Couldn't find target teleporter 2 in level 0, path 1, camera 7"), std::string::npos)
            << message;
        Destroy(character);
        Destroy(teleporter);
    }
}

TEST_F(TeleporterTest, TheCharacterReappearsWithAFlareAndDebrisAndTheTeleporterWaitsAgain)
{
    ParticlesInHeap();
    struct Case
    {
        s16 targetScale;
        FixedPoint scale;
        s32 rise;
    };
    // The rise is the height of the burst above the feet: 18 at full size, and half of that, 9, at
    // half size.
    const Case cases[] = {{0, FP(1), 18}, {1, Half(), 9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.targetScale);
        Teleporter* teleporter = Make(Own(), {Target(c.targetScale)}, c.targetScale ? 4 : 0);
        LivingWorld::Living* character = Character(520);
        RunToArrival(teleporter);
        Frame(teleporter);
        ASSERT_EQ(teleporter->mState, Teleporter::eReappearing_4);
        EXPECT_FALSE(character->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        TakeBursts();
        // Anything made up to now is removed, so the burst and the flare found after the next
        // Frame belong to the reappearance.
        TakeParticles(kDestroyOrCreateParticleAnimId);
        // The target's switch is the one watched from now on.
        SwitchStates_Set_465FF0(static_cast<u16>(kSwitch + 1), 6);

        Frame(teleporter);
        EXPECT_EQ(teleporter->mState, Teleporter::eWaitForSwitch_0);
        EXPECT_TRUE(character->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        EXPECT_FALSE(character->mLivingFlags & BaseZaduzGameObject::kTeleporting);
        EXPECT_EQ(teleporter->mEffectsCreated, 0);
        // The teleporter reads the target's switch as it goes back to waiting. Otherwise the 6
        // would look like a change and could start a new teleport at once.
        EXPECT_EQ(teleporter->mLastSwitchValue, 6);
        const FixedPoint x = character->mPosX;
        EXPECT_EQ(TakeBursts(), (std::vector<Made>{{x, character->mPosY - FP(c.rise), c.scale, 3}}));
        // The box's middle, 10 above the feet at full size, then 60 down at the character's scale.
        PSX_RECT box = {};
        character->vGetBoundingRect(&box, 1);
        const std::vector<Made> flare = TakeParticles(kDestroyOrCreateParticleAnimId);
        ASSERT_EQ(flare.size(), 1u);
        // The rectangle's w and h are used as its right and bottom edges, so the middle is the
        // mean of x and w, not x plus half of w.
        EXPECT_EQ(flare[0].x, FP((box.x + box.w) / 2));
        // At full size the flare is 60 below the box's middle, at half size 30.
        EXPECT_EQ(flare[0].y, FP((box.y + box.h) / 2) + Scaled(c.scale, 60));
        // The next update ends it: the screen changed.
        Frame(teleporter);
        // ChangeCamera had set mScreenChanged, but that only takes effect in the waiting state,
        // which the previous Frame has just restored.
        EXPECT_TRUE(teleporter->mFlags.Get(BaseGameObject::kDead));
        Destroy(character);
        Destroy(teleporter);
        SwitchStates_Set_465FF0(static_cast<u16>(kSwitch + 1), 0);
    }
}

TEST_F(TeleporterTest, AScreenChangeEndsAWaitingTeleporterAtItsNextUpdateAndALevelChangeAtOnce)
{
    {
        Teleporter* teleporter = Make(Own());
        // With equal levels the teleporter only notes the change. It can't end here, because this
        // may be the camera change of its own teleport.
        gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
        teleporter->vScreenChanged();
        EXPECT_FALSE(teleporter->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(teleporter->mScreenChanged, 1);
        Frame(teleporter);
        EXPECT_TRUE(teleporter->mFlags.Get(BaseGameObject::kDead));
        Destroy(teleporter);
    }
    {
        Teleporter* teleporter = Make(Own());
        gMap_5C3030.nextLevel = static_cast<s16>(gMap_5C3030.currentLevel + 1);
        teleporter->vScreenChanged();
        EXPECT_TRUE(teleporter->mFlags.Get(BaseGameObject::kDead));
        Destroy(teleporter);
    }
    // In the middle of a teleport within the level it goes on.
    Teleporter* teleporter = Make(Own(), {Target(0)});
    LivingWorld::Living* character = Character(520);
    Start(teleporter);
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    // The note is taken while the character is being electrocuted. The teleport still runs to the
    // arrival, since the note isn't acted on in the states passed through here.
    teleporter->vScreenChanged();
    Destroy(Electrocution(teleporter));
    Frame(teleporter);
    ChangeCamera(teleporter);
    Frame(teleporter);
    EXPECT_FALSE(teleporter->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(teleporter->mState, Teleporter::eReappearing_4);
    Destroy(character);
}

TEST_F(TeleporterTest, ItsRecordIsBuiltAgainAfterItGoes)
{
    Teleporter* teleporter = Make(Own());
    Path_TLV* record = OwnRecord();
    // Both flags are set by hand after the constructor has run, so their being clear at the end is
    // the work of the destruction. The state of 5 must come through it unchanged.
    record->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;
    record->mTlvState = 5;
    Destroy(teleporter);
    EXPECT_EQ(record->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
    EXPECT_EQ(record->mTlvState, 5);
}

} // namespace

} // namespace TeleporterTests
