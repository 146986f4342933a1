/*
 * Checks how a worker answers blows, shots, crushers, slaps, possession, path records and portals.
 * The usual path is to build a worker, make something of a given type, pass it to vTakeDamage,
 * then compare the worker's health, brain, motion, emotion and flags with what is expected. The
 * fixture adds the side effects: sounds are turned into comparable entries, raised events are read
 * and cleared, and listed Blood and Gibs are counted. Random seed, frame count, controlled
 * character and the hero are global or shared, so a test sets those it relies on just before the
 * blow. Loops destroy what they made at the end of a round, so that the next round's lists hold
 * only its own objects.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Events/Events.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Camera.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Creatures/Tallek/TallekWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"
#include "fixtures/Mivo/GibFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace TallekDamageTests {

namespace {

using TallekWorld::kFloorY;
using TallekWorld::kX;
using Fields = Fixtures::TallekFields;

// Path record types laid under or around the worker: the first hides it from background shots when
// it covers the whole box, the second starts the falling death.
constexpr u16 kZCover = 50;
constexpr u16 kDeathDrop = 4;
// Raw value of 1.0 in 16.16 fixed point, which is a worker's full health. Damage is checked on raw
// values, so one slap of 5046 leaves 65536 - 5046 = 60490.
constexpr s32 kOne = 0x10000;

// A sound as the worker asked for it: a worker voice (by its entry), an effect (by its id) or an
// environment sound (by its table entry), with the volume and pitch given.
struct Heard
{
    // Says which table the id indexes. The same id can stand in more than one table, as 16 does
    // for a voice and for an environment sound, so the kind has to be part of the comparison.
    char kind; // 'v' voice, 'e' effect, 'n' environment
    s32 id;
    s16 volume;
    s16 pitch;

    // Lets EXPECT_EQ compare whole vectors of Heard, so order, count and all four fields must
    // match.
    bool operator==(const Heard&) const = default;

    // GoogleTest finds this by argument-dependent lookup and uses it when a comparison fails;
    // without it a failure would show the raw bytes of the struct.
    friend void PrintTo(const Heard& h, std::ostream* os)
    {
        *os << "{" << h.kind << " " << h.id << ", volume " << h.volume << ", pitch " << h.pitch << "}";
    }
};

// The current camera and the one below it, so that voices reach the sound layer; the hero's basic
// file made 8-bit and the five palettes, so that the hurt worker's palette can be set.
class TallekDamageTest : public TallekWorldTest
{
protected:
    // Builds an 8-bit copy of file 55, lets the base class load its files, and then makes the copy
    // the one that goes by that id.
    void PutFilesInHeap() override
    {
        Fixtures::AnimResourceDesc desc = Fixtures::JexAnimResource(55);
        desc.palette.assign(256, 0x8000);
        for (Fixtures::AnimFrame& frame : desc.frames)
        {
            // The frame is rewritten as uncompressed 8-bit data: one byte a pixel, width times
            // height of them, each being palette index 1. The earlier pixel data and colours are
            // dropped so that nothing of the old depth stays behind.
            frame.depth = 8;
            frame.compression = 0;
            frame.pixelData.reset();
            frame.colours.clear();
            frame.texels.assign(static_cast<std::size_t>(frame.width) * frame.height, 1);
        }
        TallekWorldTest::PutFilesInHeap();
        // The base class has already loaded its own file 55. Giving that header the id 9055 takes
        // it out of the way, so the 8-bit copy put in next is the only one carrying 55. This has
        // to follow the base call, which provides the handle.
        ResourceManager::Get_Header_49C410(mFiles->Handle(55))->mResourceId = 9055;
        PutInHeap(Fixtures::WriteAnimResource(desc).bytes, 55);
        // The workers' gib pieces (head 1 shares its table with head 4).
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({1, 2, 3, 5, 6})).bytes, Fixtures::kJexGibsResourceId);
        for (s32 id = 530; id <= 534; id++)
        {
            const std::vector<u8> bytes = Fixtures::TallekPalette(id);
            // The allocation returns a handle, a pointer to the data pointer, hence the copy
            // through *handle below. A null handle ends this function only; GoogleTest's ASSERT
            // does not stop the caller by itself.
            u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Palt, static_cast<u32>(id),
                                                                     static_cast<u32>(bytes.size()));
            ASSERT_NE(handle, nullptr);
            std::memcpy(*handle, bytes.data(), bytes.size());
        }
    }

    void SetUp() override
    {
        // The base set-up goes first, since the cameras below copy the current level and path from
        // the map.
        TallekWorldTest::SetUp();
        const struct
        {
            CameraPos pos;
            s16 cellX;
            s16 cellY;
        } cameras[] = {{CameraPos::eCamCurrent_0, 1, 0}, {CameraPos::eCamBottom_2, 1, 1}};
        // The two cameras share cell column 1 and lie in rows 0 and 1. The hurt voice test moves a
        // worker down by 260 to have it heard from outside the current camera.
        for (const auto& c : cameras)
        {
            Camera* camera = mivo_new<Camera>();
            camera->ctor_480DD0();
            camera->cameraLevel = gMap_5C3030.currentLevel;
            camera->cameraPath = gMap_5C3030.currentPath;
            camera->cameraCellX = c.cellX;
            camera->cameraCellY = c.cellY;
            gMap_5C3030.cameras[static_cast<s32>(c.pos)] = camera;
        }
    }

    // Undoes SetUp in reverse: the cameras go first and the base class last, while the map is
    // still in use.
    void TearDown() override
    {
        // The loop variable is a reference to the slot, so that setting it to null clears the
        // map's own pointer and no freed camera stays reachable. Destructor and release are two
        // separate calls, matching mivo_new followed by ctor_480DD0.
        for (Camera*& camera : gMap_5C3030.cameras)
        {
            if (camera)
            {
                camera->dtor_480E00();
                mivo_delete_free_495540(camera);
                camera = nullptr;
            }
        }
        TallekWorldTest::TearDown();
    }

    // What was heard since the last look, in order.
    std::vector<Heard> HeardSounds()
    {
        // A recorded definition is a pointer, and the table it points into tells the kind of
        // sound. Its distance from the table's start is the id, so a pointer to the tenth voice
        // entry gives {'v', 9}. The volume is taken from the left channel and the pitch from its
        // lower bound. A definition from none of the three tables is left out.
        std::vector<Heard> heard;
        for (const auto& d : mSounds.Definitions())
        {
            if (d.def >= sTallek_sfx_table.data() && d.def < sTallek_sfx_table.data() + kTallekSfxCount)
            {
                heard.push_back({'v', static_cast<s32>(d.def - sTallek_sfx_table.data()), d.left, d.pitchMin});
            }
            else if (d.def >= &sSfxEntries_55C2A0[0] && d.def < &sSfxEntries_55C2A0[kSoundEffectCount])
            {
                heard.push_back({'e', static_cast<s32>(d.def - &sSfxEntries_55C2A0[0]), d.left, d.pitchMin});
            }
            else if (d.def >= sEnvironmentSfx_table.data() && d.def < sEnvironmentSfx_table.data() + kEnvironmentSfxCount)
            {
                heard.push_back({'n', static_cast<s32>(d.def - sEnvironmentSfx_table.data()), d.left, d.pitchMin});
            }
        }
        // Clearing here makes each call report only what came after the one before. Tests that
        // build objects first call mSounds.Clear() before the blow for the same reason.
        mSounds.Clear();
        return heard;
    }

    // An attacker that is only its type id (and a motion, for those whose motion counts).
    LivingWorld::Living* Attacker(MivoTypes type, s16 motion = 0, s16 x = kX + 30)
    {
        // Stands on the worker's floor, by default 30 to its right. Side matters for the beast,
        // whose blood spray depends on it, so that test passes its own x.
        LivingWorld::Living* attacker = Make(FP(x), FP(kFloorY), FP(1), type);
        attacker->mCurrentMotion = motion;
        return attacker;
    }

    // A tortured worker whose box covers the point 50 above the worker's feet.
    LivingWorld::Living* TorturedOver(const Tallek* worker)
    {
        LivingWorld::Living* tortured =
            Make(worker->mPosX, FP_Subtract(worker->mPosY, FP(40)), FP(1), MivoTypes::eTorturedTallek_141);
        // Takes the worker's scale, so that both count as being in the same plane whatever scale
        // the worker was built with.
        tortured->mScale = worker->mScale;
        return tortured;
    }

    // Both sources come from one look because looking clears the events. A test that needs both
    // must call TakeEvents once and keep the result.
    struct Raised
    {
        BaseGameObject* died;
        BaseGameObject* abuse;
    };

    // The sources of the worker-died and the abuse events raised since the last look (null: not
    // raised); the events are cleared.
    static Raised TakeEvents()
    {
        // The first reset does not lose what was raised: events become readable through
        // Event_Get_422C00 after it. The second one discards them, so that the next look starts
        // empty.
        Events_Reset_Active_422DA0();
        const Raised raised{Event_Get_422C00(kEventTallekDied), Event_Get_422C00(kEventTallekAbuse)};
        Events_Reset_Active_422DA0();
        return raised;
    }

    // Also throws away the abuse event. Some tests call it only to clear the events before the
    // next step.
    static BaseGameObject* DiedRaisedBy() { return TakeEvents().died; }

    // The bullet is placed 20 above the floor at the worker's x. The sign of xDistance is the way
    // the shot travels, which the blood is later checked against.
    Bullet* MakeBullet(BulletType type, s32 xDistance)
    {
        auto* bullet = mivo_new<Bullet>();
        bullet->ctor_414540(nullptr, type, FP(kX), FP(kFloorY - 20), FP(xDistance), 0, FP(1), 0);
        return bullet;
    }

    // Expects the kill that leaves the body lying knocked forward for the shrivel brain.
    static void ExpectKnockedDead(const Tallek* worker, s32 now)
    {
        // Holds only where the health ends at exactly zero, which is why the steered guard's test,
        // whose last blow may go below it, checks its fields by itself. The caller passes the
        // frame count at the moment of death: killed at frame 300, the brain timer must be 390.
        // The object is not marked dead yet, as the body remains, and the table offset proves that
        // the animation changed along with the motion number.
        EXPECT_EQ(worker->mHealth.fpValue, 0);
        EXPECT_EQ(worker->mBrainIndex, 5);
        EXPECT_EQ(worker->mBrainTimer, now + 90);
        EXPECT_EQ(worker->mCurrentMotion, 45);
        EXPECT_EQ(worker->mAnimation.mFrameTableOffset, LivingWorld::TableOf(sTallek_motion_anim_ids[45]));
        EXPECT_EQ(worker->mBrainFlags & Tallek::kPersistsOffscreen, 0);
        EXPECT_FALSE(worker->mFlags.Get(BaseGameObject::kDead));
    }

    // One recorder for each test, since GoogleTest makes a new fixture object for each of them.
    Fixtures::SoundCalls mSounds;
};

// Asks for a worker that starts with its persists-offscreen flag set. Only then does finding the
// flag clear after a death prove anything, or finding it set after a blow that must leave it
// alone.
Fields Persisting()
{
    Fields f;
    f.persistOffscreen = 1;
    return f;
}

// ---- Bullets ----

TEST_F(TallekDamageTest, ALevelShotBleedsTheWorkerTowardsItsWayAndKillsIt)
{
    // Zero is tried as the edge between the two directions: it sprays to the left like a negative
    // distance, because only a distance above zero gives +24.
    for (const s32 xDistance : {640, 0, -640})
    {
        SCOPED_TRACE(xDistance);
        Tallek* worker = Build(Persisting());
        Bullet* bullet = MakeBullet(BulletType::eLevelShot_0, xDistance);
        sGnFrame_5C1B84 = 300;
        mSounds.Clear();
        // The expected pitch is drawn from seed 40 and the seed is then put back, so the worker's
        // own draw gives the same number. The seed ending at 41 shows that one draw was made; a
        // second draw anywhere in the blow would break both checks.
        sRandomSeed_5D1E10 = 40;
        const s16 pitch = Math_RandomRange_496AB0(-127, 127);
        sRandomSeed_5D1E10 = 40;
        EXPECT_EQ(worker->vTakeDamage(bullet), 1);
        EXPECT_EQ(sRandomSeed_5D1E10, 41) << "the pitch is the only draw";
        ExpectKnockedDead(worker, 300);
        EXPECT_EQ(worker->mNextMotion, -1);
        EXPECT_TRUE(worker->mLivingFlags & BaseZaduzGameObject::kHitPending);
        EXPECT_EQ(DiedRaisedBy(), worker);
        EXPECT_EQ(HeardSounds(), (std::vector<Heard>{{'v', 9, 127, pitch}}));
        const std::vector<Blood*> blood = LivingWorld::ListedOf<Blood>();
        ASSERT_EQ(blood.size(), 1u);
        const Fixtures::BloodAsked spray = Fixtures::AskedOf(*blood[0]);
        EXPECT_EQ(spray.x, FP(kX));
        EXPECT_EQ(spray.y, FP_Subtract(worker->mPosY, FP(30)));
        EXPECT_EQ(spray.xOff, FP(xDistance > 0 ? 24 : -24));
        EXPECT_EQ(spray.yOff, FixedPoint{});
        EXPECT_EQ(spray.count, 50);
        Destroy(blood[0]);
        Destroy(bullet);
        Destroy(worker);
    }
}

TEST_F(TallekDamageTest, ABackgroundShotMissesAWorkerInCoverOrWithItsFeetOffCamera)
{
    // The worker's box, learnt from a worker built once.
    Tallek* probe = Build();
    // The rectangle's w and h hold the right and bottom edges rather than a size, which is why the
    // records below add 5 to them directly. The size of the box comes from the animation, so it is
    // measured instead of written down.
    PSX_RECT box{};
    probe->vGetBoundingRect(&box, 1);
    Destroy(probe);

    // Cover counts only if it holds the whole box. The first record reaches 5 beyond each edge and
    // hides the worker; the second begins 2 inside the left edge, and the shot hits. The casts are
    // needed because these edges are run-time ints going into s16 fields in braces.
    const struct
    {
        const char* what;
        std::vector<Fixtures::PathRecordDesc> records;
        bool offCamera;
        s16 taken;
    } cases[] = {
        {"in cover", {{kZCover, 0, 0, static_cast<s16>(box.x - 5), static_cast<s16>(box.y - 5),
                       static_cast<s16>(box.w + 5), static_cast<s16>(box.h + 5), {}}}, false, 0},
        {"cover too narrow", {{kZCover, 0, 0, static_cast<s16>(box.x + 2), static_cast<s16>(box.y - 5),
                               static_cast<s16>(box.w + 5), static_cast<s16>(box.h + 5), {}}}, false, 1},
        {"in the open", {}, false, 1},
        {"off camera", {}, true, 0},
    };
    for (const BulletType type : {BulletType::eZShotControlled_1, BulletType::eZShot_3})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << " " << static_cast<s32>(type));
            Tallek* worker = Build({}, {TallekWorld::WideFloor()}, c.records);
            if (c.offCamera)
            {
                SetCamera(0, 0);
            }
            Bullet* bullet = MakeBullet(type, 640);
            // Half health tells two outcomes apart: a shot that misses is expected to put the
            // health back to full, not just to leave it as it was. With full health at the start
            // the difference could not be seen.
            worker->mHealth = FP_FromDouble(0.5);
            const s16 motion = worker->mCurrentMotion;
            EXPECT_EQ(worker->vTakeDamage(bullet), c.taken);
            if (c.taken)
            {
                ExpectKnockedDead(worker, 0);
                EXPECT_EQ(LivingWorld::ListedOf<Blood>().size(), 1u);
            }
            else
            {
                EXPECT_EQ(worker->mHealth.fpValue, kOne);
                EXPECT_EQ(worker->mLivingFlags & BaseZaduzGameObject::kHitPending, 0);
                EXPECT_EQ(worker->mBrainIndex, 1);
                EXPECT_EQ(worker->mCurrentMotion, motion);
                EXPECT_TRUE(LivingWorld::ListedOf<Blood>().empty());
                EXPECT_EQ(DiedRaisedBy(), nullptr);
            }
            for (Blood* b : LivingWorld::ListedOf<Blood>())
            {
                Destroy(b);
            }
            // Puts the camera back over the worker, since the off-camera case would otherwise
            // spill into the next type of bullet.
            SetCamera(1, 0);
            Destroy(bullet);
            Destroy(worker);
        }
    }
}

TEST_F(TallekDamageTest, OtherBulletsKillWithoutBloodAndTheDeadStillCountAsHit)
{
    Tallek* worker = Build();
    // A bullet type other than the three above takes the path that kills without making a Blood
    // object.
    Bullet* bullet = MakeBullet(static_cast<BulletType>(5), 640);
    EXPECT_EQ(worker->vTakeDamage(bullet), 1);
    ExpectKnockedDead(worker, 0);
    EXPECT_TRUE(LivingWorld::ListedOf<Blood>().empty());
    // The result is ignored on purpose: the first death's event is cleared, so that the check at
    // the end sees only what the second shot raises.
    DiedRaisedBy();
    mSounds.Clear();

    // Shot again once dead: the hit counts, nothing else happens.
    worker->mLivingFlags = 0;
    // With the flags zeroed just before, a set kHitPending can come only from this second hit.
    Bullet* second = MakeBullet(BulletType::eLevelShot_0, 640);
    EXPECT_EQ(worker->vTakeDamage(second), 1);
    EXPECT_TRUE(worker->mLivingFlags & BaseZaduzGameObject::kHitPending);
    EXPECT_TRUE(LivingWorld::ListedOf<Blood>().empty());
    EXPECT_TRUE(HeardSounds().empty());
    EXPECT_EQ(DiedRaisedBy(), nullptr);
}

// ---- Crushers, blasts and the rest, by attacker type ----

TEST_F(TallekDamageTest, WhatEachAttackerReturnsToALivingAndToADeadWorker)
{
    // Return values of vTakeDamage for a living and a dead worker. The first five types are the
    // crushers, which get 0 from a dead worker; type 104 gets 0 from either; the others get 1 even
    // from the dead.
    const struct
    {
        s32 type;
        s16 living;
        s16 dead;
    } cases[] = {
        {23, 1, 0},  {48, 1, 0},  {89, 1, 0},  {96, 1, 0},  {112, 1, 0}, {30, 1, 1},  {46, 1, 1},
        {86, 1, 1},  {109, 1, 1}, {39, 1, 1},  {50, 1, 1},  {104, 0, 0}, {121, 1, 1}, {150, 1, 1},
        {122, 1, 1}, {126, 1, 1}, {1, 1, 1},   {110, 1, 1}, {69, 1, 1},
    };
    for (const auto& c : cases)
    {
        for (const bool alive : {true, false})
        {
            SCOPED_TRACE(testing::Message() << "type " << c.type << (alive ? " living" : " dead"));
            Tallek* worker = Build();
            LivingWorld::Living* attacker = Attacker(static_cast<MivoTypes>(c.type));
            if (!alive)
            {
                worker->mHealth = FixedPoint{};
            }
            EXPECT_EQ(worker->vTakeDamage(attacker), alive ? c.living : c.dead);
            // Some of these types tear the worker apart or make it bleed. What they leave behind
            // is removed before the next type is tried.
            for (Gibs* g : LivingWorld::ListedOf<Gibs>())
            {
                Destroy(g);
            }
            for (Blood* b : LivingWorld::ListedOf<Blood>())
            {
                Destroy(b);
            }
            Destroy(attacker);
            Destroy(worker);
        }
    }
}

TEST_F(TallekDamageTest, CrushersKillAtOnceAndOnlyTheGasIsHeardAsAnEffect)
{
    for (const MivoTypes type : {MivoTypes::eGasCountDown_23, MivoTypes::eFallingItem_48, MivoTypes::eMineCar_89,
                                 MivoTypes::eSpindrel_96, MivoTypes::eVorn_112})
    {
        SCOPED_TRACE(static_cast<s32>(type));
        Tallek* worker = Build(Persisting());
        LivingWorld::Living* crusher = Attacker(type);
        // Any value but -1 will do here: the crush has to drop the motion that was waiting.
        worker->mNextMotion = 3;
        sGnFrame_5C1B84 = 77;
        mSounds.Clear();
        sRandomSeed_5D1E10 = 9;
        const s16 pitch = Math_RandomRange_496AB0(-127, 127);
        sRandomSeed_5D1E10 = 9;
        EXPECT_EQ(worker->vTakeDamage(crusher), 1);
        ExpectKnockedDead(worker, 77);
        EXPECT_EQ(worker->mNextMotion, -1);
        EXPECT_EQ(DiedRaisedBy(), worker);
        if (type == MivoTypes::eGasCountDown_23)
        {
            // The gas plays its effect at a fixed pitch and draws nothing, so the seed stays 9.
            // The other crushers draw one pitch for the voice, which moves it to 10.
            EXPECT_EQ(sRandomSeed_5D1E10, 9);
            EXPECT_EQ(HeardSounds(), (std::vector<Heard>{{'e', 81, 127, 128}}));
        }
        else
        {
            EXPECT_EQ(sRandomSeed_5D1E10, 10);
            EXPECT_EQ(HeardSounds(), (std::vector<Heard>{{'v', 9, 127, pitch}}));
        }
        Destroy(crusher);
        Destroy(worker);
    }
}

TEST_F(TallekDamageTest, BlastsTearTheWorkerApartUnlessATorturedWorkerSheltersItWhileSick)
{
    // The last three cases part the two conditions for shelter. Being sick without a tortured
    // worker above, or having one above without being sick, still ends in gibs; only both together
    // spare the worker.
    const struct
    {
        const char* what;
        s16 blind;
        s16 emotion; // the record's: 4 sick
        bool tortured;
        bool torn;
        // Expected red of the gib pieces. A blind worker's pieces are coloured differently, 63
        // against 87, so the colour has to follow the worker's own.
        s16 gibRed;
    } cases[] = {
        {"seeing", 0, 0, false, true, 87},
        {"blind", 1, 0, false, true, 63},
        {"sick in the open", 0, 4, false, true, 87},
        {"sick under a tortured worker", 0, 4, true, false, 0},
        {"not sick under a tortured worker", 0, 0, true, true, 87},
    };
    for (const s32 type : {30, 46, 86, 109})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << " " << type);
            Fields f;
            f.blind = c.blind;
            f.emotion = c.emotion;
            Tallek* worker = Build(f);
            LivingWorld::Living* tortured = c.tortured ? TorturedOver(worker) : nullptr;
            LivingWorld::Living* blast = Attacker(static_cast<MivoTypes>(type));
            mSounds.Clear();
            // The return value is 1 even when the worker is sheltered, so a caller can't tell from
            // it whether the blast did harm.
            EXPECT_EQ(worker->vTakeDamage(blast), 1);
            const std::vector<Gibs*> gibs = LivingWorld::ListedOf<Gibs>();
            if (c.torn)
            {
                EXPECT_EQ(worker->mHealth.fpValue, 0);
                EXPECT_TRUE(worker->mFlags.Get(BaseGameObject::kDead));
                EXPECT_EQ(DiedRaisedBy(), mHero) << "the hero is blamed";
                ASSERT_EQ(gibs.size(), 2u);
                for (Gibs* g : gibs)
                {
                    EXPECT_EQ(g->mRed, c.gibRed);
                }
            }
            else
            {
                EXPECT_EQ(worker->mHealth.fpValue, kOne);
                EXPECT_FALSE(worker->mFlags.Get(BaseGameObject::kDead));
                // The record's emotion 4 has become eSick_7 in the worker, and the blast leaves it
                // so. Record numbers and Qel_Emotion values are two different scales.
                EXPECT_EQ(worker->mEmotion, eSick_7);
                EXPECT_EQ(DiedRaisedBy(), nullptr);
                EXPECT_TRUE(gibs.empty());
            }
            for (Gibs* g : gibs)
            {
                Destroy(g);
            }
            Destroy(blast);
            if (tortured)
            {
                Destroy(tortured);
            }
            Destroy(worker);
        }
    }
}

TEST_F(TallekDamageTest, AnElectricWallOnlyCriesOutAndRaisesTheDeathEvent)
{
    for (const bool alive : {true, false})
    {
        Tallek* worker = Build(Persisting());
        LivingWorld::Living* wall = Attacker(MivoTypes::eElectricWall_39);
        // Neither half health nor zero may change: the wall raises the death event and plays the
        // voice without touching health, brain or motion, and does so for a dead worker as well.
        const FixedPoint health = alive ? FP_FromDouble(0.5) : FixedPoint{};
        worker->mHealth = health;
        const s16 motion = worker->mCurrentMotion;
        mSounds.Clear();
        EXPECT_EQ(worker->vTakeDamage(wall), 1);
        EXPECT_EQ(worker->mHealth.fpValue, health.fpValue) << alive;
        EXPECT_EQ(worker->mBrainIndex, 1) << alive;
        EXPECT_EQ(worker->mCurrentMotion, motion) << alive;
        EXPECT_TRUE(worker->mBrainFlags & Tallek::kPersistsOffscreen) << alive;
        EXPECT_EQ(HeardSounds(), (std::vector<Heard>{{'v', 15, 127, 0}})) << alive;
        EXPECT_EQ(DiedRaisedBy(), worker) << alive;
        Destroy(wall);
        Destroy(worker);
    }
}

TEST_F(TallekDamageTest, TheDestroyerFormAndElectrocutionEndTheWorkerAtOnce)
{
    for (const MivoTypes type : {MivoTypes::eVortaal_121, MivoTypes::eElectrocute_150})
    {
        Tallek* worker = Build();
        LivingWorld::Living* attacker = Attacker(type);
        const s16 motion = worker->mCurrentMotion;
        EXPECT_EQ(worker->vTakeDamage(attacker), 1);
        EXPECT_EQ(worker->mHealth.fpValue, 0);
        // Unlike the knocked deaths, the object itself is marked dead at once, so there is no body
        // left for brain 5 to handle.
        EXPECT_TRUE(worker->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(worker->mCurrentMotion, motion) << "no knock: it is gone";
        EXPECT_EQ(DiedRaisedBy(), worker);
        Destroy(attacker);
        Destroy(worker);
    }
}

TEST_F(TallekDamageTest, ASlammingDoorKnocksTheWorkerBackUnlessItIsInItsRunningJump)
{
    const struct
    {
        s16 motion;
        bool knocked;
    } cases[] = {{0, true}, {21, true}, {35, true}, {36, false}};
    // Motion 36 is the one that must not be interrupted. The return value is 1 and the health
    // stays full in all four cases; only the change to motion 46 differs.
    for (const auto& c : cases)
    {
        Tallek* worker = Build();
        LivingWorld::Living* door = Attacker(MivoTypes::eSlamDoor_122);
        worker->mCurrentMotion = c.motion;
        EXPECT_EQ(worker->vTakeDamage(door), 1);
        EXPECT_EQ(worker->mCurrentMotion, c.knocked ? 46 : c.motion) << c.motion;
        EXPECT_EQ(worker->mHealth.fpValue, kOne) << c.motion;
        Destroy(door);
        Destroy(worker);
    }
}

TEST_F(TallekDamageTest, TheGuardDogKillsOutrightKeepingTheNextMotion)
{
    Tallek* worker = Build(Persisting());
    LivingWorld::Living* dog = Attacker(MivoTypes::eDurg_126);
    worker->mNextMotion = 7;
    sGnFrame_5C1B84 = 10;
    mSounds.Clear();
    EXPECT_EQ(worker->vTakeDamage(dog), 1);
    ExpectKnockedDead(worker, 10);
    // Here the waiting motion survives, where the crushers reset it to -1, and no sound is heard.
    EXPECT_EQ(worker->mNextMotion, 7);
    EXPECT_EQ(DiedRaisedBy(), worker);
    EXPECT_TRUE(HeardSounds().empty());
}

TEST_F(TallekDamageTest, FiveBitesOfTheBeastKill)
{
    for (const bool beastToTheRight : {true, false})
    {
        SCOPED_TRACE(beastToTheRight);
        Tallek* worker = Build(Persisting());
        LivingWorld::Living* beast =
            Attacker(MivoTypes::eWurmel_50, 0, static_cast<s16>(beastToTheRight ? kX + 20 : kX - 20));
        sGnFrame_5C1B84 = 50;
        for (s32 bite = 1; bite <= 4; bite++)
        {
            mSounds.Clear();
            EXPECT_EQ(worker->vTakeDamage(beast), 1);
            // Four bites take 4 * 13171 = 52684 and leave 12852, less than one more bite, so the
            // fifth kills.
            EXPECT_EQ(worker->mHealth.fpValue, kOne - bite * 13171) << bite;
            const std::vector<Heard> heard = HeardSounds();
            ASSERT_EQ(heard.size(), 1u) << "the hurt voice, bite " << bite;
            EXPECT_TRUE(heard[0].id == 9 || heard[0].id == 16);
            EXPECT_EQ(worker->mBrainIndex, 1);
        }
        // Besides proving that four bites raise no death, this clears the events for the look
        // after the fifth.
        EXPECT_EQ(DiedRaisedBy(), nullptr);

        const u8 seed = sRandomSeed_5D1E10;
        EXPECT_EQ(worker->vTakeDamage(beast), 1);
        EXPECT_EQ(sRandomSeed_5D1E10, seed) << "the death draws nothing";
        ExpectKnockedDead(worker, 50);
        EXPECT_EQ(worker->mNextMotion, -1);
        EXPECT_EQ(DiedRaisedBy(), worker);
        // At the point of death the voice has fixed values, 16 at volume 80 and pitch 1000, in
        // place of the random choice made for the earlier bites. Two effects follow it, in this
        // order.
        EXPECT_EQ(HeardSounds(), (std::vector<Heard>{{'v', 16, 80, 1000}, {'e', 64, 127, 32767}, {'e', 47, 90, 32767}}));
        PSX_RECT box{};
        worker->vGetBoundingRect(&box, 1);
        const std::vector<Blood*> blood = LivingWorld::ListedOf<Blood>();
        ASSERT_EQ(blood.size(), 1u);
        const Fixtures::BloodAsked spray = Fixtures::AskedOf(*blood[0]);
        EXPECT_EQ(spray.x, FP(kX));
        // Half of top plus bottom is the middle of the box, since h is the bottom edge. The spray
        // goes away from the beast: bitten from the right, it is thrown to the left by 24.
        EXPECT_EQ(spray.y, FP((box.y + box.h) / 2));
        EXPECT_EQ(spray.xOff, FP(beastToTheRight ? -24 : 24));
        EXPECT_EQ(spray.count, 50);
        Destroy(blood[0]);
        Destroy(beast);
        Destroy(worker);
    }
}

// Covers the fallback for types without a case of their own. The worker falls but keeps its
// health, and the brain it returns to depends on its job.
TEST_F(TallekDamageTest, AnyOtherAttackerKnocksTheWorkerDownAndSendsItBackToWork)
{
    const struct
    {
        const char* what;
        s16 job;
        u16 brain;
        u16 subState;
    } cases[] = {{"chiseller", 0, 1, 8}, {"scrubber", 1, 2, 7}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fields f = Persisting();
        f.job = c.job;
        Tallek* worker = Build(f);
        LivingWorld::Living* attacker = Attacker(MivoTypes::eAlarm_1);
        // Starts the worker in the listening brain, alerted and with a shifted draw offset, so
        // that each thing the knock has to undo can be seen. The alert flag and the global count
        // of alerted workers must be released together; a count left at 1 would outlive this
        // worker.
        worker->mBrainIndex = 4;
        worker->mBrainFlags |= Tallek::kAlerted;
        sAlertedQelCount_5C3010 = 1;
        worker->mDrawOffsetX = 9;
        sGnFrame_5C1B84 = 200;
        mSounds.Clear();
        EXPECT_EQ(worker->vTakeDamage(attacker), 1);
        EXPECT_EQ(worker->mHealth.fpValue, kOne);
        EXPECT_EQ(worker->mCurrentMotion, 45);
        EXPECT_EQ(worker->mNextMotion, -1);
        // 200 + 30: the knock of a living worker waits 30 frames, a third of the 90 that follow a
        // death.
        EXPECT_EQ(worker->mBrainTimer, 230);
        EXPECT_EQ(worker->mBrainIndex, c.brain);
        EXPECT_EQ(worker->mBrainSubState, c.subState);
        EXPECT_EQ(worker->mDrawOffsetX, worker->mSavedXOffset);
        EXPECT_EQ(sAlertedQelCount_5C3010, 0);
        EXPECT_EQ(worker->mBrainFlags & Tallek::kAlerted, 0);
        EXPECT_TRUE(worker->mBrainFlags & Tallek::kPersistsOffscreen);
        EXPECT_EQ(HeardSounds().size(), 1u) << "the hurt voice";
        const Raised raised = TakeEvents();
        EXPECT_EQ(raised.died, nullptr);
        EXPECT_EQ(raised.abuse, nullptr) << "only a steered attacker beats";
        Destroy(attacker);
        Destroy(worker);
    }
}

TEST_F(TallekDamageTest, ASteeredGuardBeatsTheWorkerAndItsBlowsAddUpToADeath)
{
    Tallek* worker = Build(Persisting());
    LivingWorld::Living* guard = Attacker(static_cast<MivoTypes>(113));
    // Being the controlled character is what makes the blow count as a beating, with lost health
    // and an abuse event. The test before this one shows a blow without it doing neither.
    sControlledCharacter_5C1B8C = guard;
    sGnFrame_5C1B84 = 5;
    // 16 blows of 3932 leave 2624 of the 65536; the 17th kills.
    for (s32 blow = 1; blow <= 16; blow++)
    {
        ASSERT_EQ(worker->vTakeDamage(guard), 1);
        ASSERT_EQ(worker->mHealth.fpValue, kOne - blow * 3932) << blow;
        const Raised raised = TakeEvents();
        ASSERT_EQ(raised.abuse, worker) << blow;
        ASSERT_EQ(raised.died, nullptr) << blow;
    }
    EXPECT_EQ(worker->vTakeDamage(guard), 1);
    // Taking 3932 from the remaining 2624 would pass zero, so the check allows a value below it.
    // Code that asks whether a worker is dead must therefore not test for exactly zero.
    EXPECT_LE(worker->mHealth.fpValue, 0);
    EXPECT_EQ(worker->mBrainIndex, 5);
    EXPECT_EQ(worker->mBrainTimer, 95);
    EXPECT_EQ(worker->mBrainFlags & Tallek::kPersistsOffscreen, 0);
    // The blow that kills raises the death event in place of the abuse event, not both.
    const Raised raised = TakeEvents();
    EXPECT_EQ(raised.died, worker);
    EXPECT_EQ(raised.abuse, nullptr);
    // Dead, further blows do nothing.
    worker->mCurrentMotion = 3;
    EXPECT_EQ(worker->vTakeDamage(guard), 1);
    EXPECT_EQ(worker->mCurrentMotion, 3);
}

// ---- Slaps ----

TEST_F(TallekDamageTest, ThirteenOfTheHerosSlapsKillAWorkerThatIsNotSick)
{
    Tallek* worker = Build(Persisting());
    sGnFrame_5C1B84 = 1000;
    for (s32 slap = 1; slap <= 12; slap++)
    {
        mHero->mCurrentMotion = 62;
        // Read before the blow, because the slap may change the emotion while the response is
        // looked up by the one the worker had when struck.
        const auto before = static_cast<Qel_Emotion>(worker->mEmotion);
        ASSERT_EQ(worker->vTakeDamage(mHero), 1);
        // Twelve slaps take 12 * 5046 = 60552 and leave 4984, less than a slap, so the thirteenth
        // kills.
        ASSERT_EQ(worker->mHealth.fpValue, kOne - slap * 5046) << slap;
        ASSERT_EQ(worker->mBrainIndex, 4) << slap;
        ASSERT_EQ(worker->mResponseEntry, Tallek::ResponseTo_471730(before, eSlapped_7)) << slap;
    }
    EXPECT_EQ(DiedRaisedBy(), nullptr);
    mSounds.Clear();
    EXPECT_EQ(worker->vTakeDamage(mHero), 1);
    ExpectKnockedDead(worker, 1000);
    // The hero is the source of this death, whereas in the other knocked deaths here it is the
    // worker itself.
    EXPECT_EQ(DiedRaisedBy(), mHero);
    EXPECT_EQ(HeardSounds(), (std::vector<Heard>{{'v', 9, 127, 1000}, {'n', 16, 50, 32767}}));

    // The hero's other motions: only the apology is heard, and as an action.
    Tallek* other = Build();
    // A blow from the hero is judged by his motion: 62 is the slap and 63 the apology. The motions
    // tried here lie on both sides of that pair and must leave no trace.
    for (const s16 motion : {0, 61, 64})
    {
        mHero->mCurrentMotion = motion;
        EXPECT_EQ(other->vTakeDamage(mHero), 1);
    }
    EXPECT_EQ(other->mHealth.fpValue, kOne);
    EXPECT_EQ(other->mPendingAction, eNone_17);
    mHero->mCurrentMotion = 63;
    EXPECT_EQ(other->vTakeDamage(mHero), 1);
    EXPECT_EQ(other->mPendingAction, eSorry_8);
    EXPECT_EQ(other->mHealth.fpValue, kOne);
}

TEST_F(TallekDamageTest, TheHerosPunchAtItsFrameReachesTheWorkerAheadAsASlap)
{
    Tallek* worker = Build();
    // The hero stands 25 to the left and faces right, so the worker is within reach ahead of him.
    // Running the motion at frame 5 tests the whole way from the punch to the slap's effects,
    // instead of calling vTakeDamage directly.
    mHero->mPosX = FP(kX - 25);
    mHero->mPosY = worker->mPosY;
    mHero->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    mHero->mCurrentMotion = 62;
    mHero->mAnimation.mCurrentFrame = 5;
    mHero->Motion_62_Punch_454750();
    EXPECT_EQ(worker->mHealth.fpValue, kOne - 5046);
    EXPECT_EQ(worker->mBrainIndex, 4);
    EXPECT_EQ(worker->mEmotion, eFurious_2);
    EXPECT_EQ(worker->mResponseEntry, Tallek::ResponseTo_471730(eCalm_0, eSlapped_7));
}

TEST_F(TallekDamageTest, ASickWorkerIsNeverHurtBySlapsButAnswersThem)
{
    Fields f;
    f.emotion = 4;
    Tallek* worker = Build(f);
    ASSERT_EQ(worker->mEmotion, eSick_7);
    // Twenty is well past the thirteen that kill a worker that is not sick, so damage of any size
    // seen in the other slap test would show.
    for (s32 slap = 1; slap <= 20; slap++)
    {
        mHero->mCurrentMotion = 62;
        mSounds.Clear();
        ASSERT_EQ(worker->vTakeDamage(mHero), 1);
        ASSERT_EQ(worker->mHealth.fpValue, kOne) << slap;
        ASSERT_EQ(HeardSounds().size(), 1u) << "the hurt voice";
    }
    EXPECT_EQ(worker->mEmotion, eSick_7);
    EXPECT_EQ(worker->mResponseEntry, Tallek::ResponseTo_471730(eSick_7, eSlapped_7));
    EXPECT_EQ(worker->mBrainIndex, 4);
    EXPECT_EQ(worker->mBrainSubState, 13);
    EXPECT_EQ(DiedRaisedBy(), nullptr);
}

TEST_F(TallekDamageTest, ASlapSetsUpTheAnswerAndWhereTheListeningReturns)
{
    // The following state is kept only by a cheerful or laughing follower, whose listening then
    // returns to substate 4; the others get 7 and stop following. The two sad cases differ only in
    // who slaps: the hero drives the worker to despair, another worker leaves it sad.
    const struct
    {
        const char* what;
        Qel_Emotion emotion;
        bool following;
        bool byHero;
        s16 returnSubState;
        bool stillFollowing;
        s16 emotionAfter;
    } cases[] = {
        {"calm, by the hero", eCalm_0, false, true, 7, false, eFurious_2},
        {"calm, following", eCalm_0, true, true, 7, false, eFurious_2},
        {"cheerful, following", eCheerful_5, true, true, 4, true, eCalm_0},
        {"laughing, following", eLaughing_6, true, false, 4, true, eCalm_0},
        {"laughing, not following", eLaughing_6, false, true, 7, false, eCalm_0},
        {"sad, by the hero", eSad_3, false, true, 7, false, eDespairing_4},
        {"sad, by another worker", eSad_3, false, false, 7, false, eSad_3},
        {"angry, by another worker", eAngry_1, false, false, 7, false, eFurious_2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Tallek*> workers =
            BuildAll({TallekWorld::RecordAt(kX), TallekWorld::RecordAt(static_cast<s16>(kX + 25))});
        ASSERT_EQ(workers.size(), 2u);
        Tallek* worker = workers[0];
        Tallek* puncher = workers[1];
        worker->mEmotion = c.emotion;
        worker->mBrainFlags = static_cast<u16>(c.following ? (worker->mBrainFlags | Tallek::kFollowing)
                                                            : (worker->mBrainFlags & ~Tallek::kFollowing));
        // A waiting greeting and a shifted draw offset are set up so that the slap can be seen to
        // discard both.
        worker->mPendingAction = eHello_0;
        worker->mDrawOffsetX = 11;
        sGnFrame_5C1B84 = 60;
        BaseGameObject* slapper = puncher;
        if (c.byHero)
        {
            mHero->mCurrentMotion = 62;
            slapper = mHero;
        }
        else
        {
            puncher->mCurrentMotion = 38;
        }
        EXPECT_EQ(worker->vTakeDamage(slapper), 1);
        EXPECT_EQ(worker->mResponseEntry, Tallek::ResponseTo_471730(c.emotion, eSlapped_7));
        EXPECT_EQ(worker->mBrainIndex, 4);
        // The next substate comes from the response found for the emotion before the slap, so the
        // table entry decides what the worker does and says next.
        EXPECT_EQ(worker->mBrainSubState, worker->mResponseEntry->mNextSubState);
        EXPECT_EQ(worker->mReturnSubState, c.returnSubState);
        EXPECT_EQ((worker->mBrainFlags & Tallek::kFollowing) != 0, c.stillFollowing);
        EXPECT_EQ(worker->mEmotion, c.emotionAfter);
        EXPECT_EQ(worker->mPendingAction, eNone_17);
        // 60 + 30: the answer is held back for 30 frames.
        EXPECT_EQ(worker->mBrainTimer, 90);
        EXPECT_EQ(worker->mDrawOffsetX, worker->mSavedXOffset);
        EXPECT_TRUE(worker->mBrainFlags & Tallek::kAlerted);
        for (Tallek* w : workers)
        {
            Destroy(w);
        }
    }

    // Another worker's swing counts only from its punch.
    std::vector<Tallek*> workers =
        BuildAll({TallekWorld::RecordAt(kX), TallekWorld::RecordAt(static_cast<s16>(kX + 25))});
    // Motion 37, one before the punch at 38, must not hurt. The return value is 1 all the same,
    // and the response stays null as nothing was set off.
    workers[1]->mCurrentMotion = 37;
    EXPECT_EQ(workers[0]->vTakeDamage(workers[1]), 1);
    EXPECT_EQ(workers[0]->mHealth.fpValue, kOne);
    EXPECT_EQ(workers[0]->mResponseEntry, nullptr);
}

// ---- The hurt voice ----

TEST_F(TallekDamageTest, TheHurtVoiceRisesWithTheHealthLostDrawingTheVoiceBeforeThePitch)
{
    // The value b sets the pitch band, from b * 200 to b * 200 + 200. Full health gives 0 to 200,
    // half health with b = 3 gives 600 to 800, and a worker near death with b = 6 gives 1200 to
    // 1400.
    const struct
    {
        s32 healthRaw;
        s32 b;
        bool inCamera;
    } cases[] = {
        {kOne, 0, true}, {kOne / 2, 3, true}, {kOne - 12 * 5046, 6, true}, {kOne / 2, 3, false}, {1, 6, false},
    };
    bool heardEach[2] = {false, false};
    // Seeds whose first draws are 63 and 64, either side of the voice's edge.
    const auto seedOf = [](u8 byte) {
        // The seed is an index into the table of random bytes, so the position of a byte is the
        // seed that draws it first.
        return static_cast<u8>(std::find(std::begin(sRandomBytes_546744), std::end(sRandomBytes_546744), byte) -
                               std::begin(sRandomBytes_546744));
    };
    const u8 seeds[] = {0, 3, 100, 201, seedOf(63), seedOf(64)};
    for (const auto& c : cases)
    {
        for (const u8 seed : seeds)
        {
            SCOPED_TRACE(testing::Message() << c.healthRaw << " seed " << static_cast<s32>(seed));
            Tallek* worker = Build();
            worker->mHealth = FP_FromRaw(c.healthRaw);
            if (!c.inCamera)
            {
                worker->mPosY = FP(kFloorY + 260);
            }
            sRandomSeed_5D1E10 = seed;
            // Repeats the two draws in the same order as the worker. If the voice and the pitch
            // were drawn the other way round, the numbers would not match.
            const s16 r = Math_RandomRange_496AB0(0, 127);
            const s16 pitch = Math_RandomRange_496AB0(static_cast<s16>(c.b * 200), static_cast<s16>(c.b * 200 + 200));
            sRandomSeed_5D1E10 = seed;
            mSounds.Clear();
            worker->HurtSound_475DB0();
            // Two draws move the seed on by 2. The cast makes it wrap as the u8 seed does, so that
            // 255 would lead to 1.
            EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + 2));
            // A draw below 64 picks voice 9 and the rest pick 16, which is why the seeds for 63
            // and 64 are among those tried.
            const s32 voice = r < 64 ? 9 : 16;
            heardEach[r < 64 ? 0 : 1] = true;
            const s16 fullVolume = voice == 9 ? 127 : 80;
            // In the current camera each voice has its own volume, 127 or 80. From the camera
            // below both are heard at 80 * 2 / 3, which is 53 in whole numbers.
            const s16 volume = c.inCamera ? fullVolume : static_cast<s16>(80 * 2 / 3);
            EXPECT_EQ(HeardSounds(), (std::vector<Heard>{{'v', voice, volume, pitch}}));
            Destroy(worker);
        }
    }
    EXPECT_TRUE(heardEach[0] && heardEach[1]) << "the seeds reach both voices";
}

// ---- Mines under a knocked worker ----

TEST_F(TallekDamageTest, AKnockedWorkerSetsOffTheBombsItsBoxTouches)
{
    Tallek* worker = Build();
    PSX_RECT box{};
    worker->vGetBoundingRect(&box, 1);
    const auto victim = [this](MivoTypes type, s16 x) {
        auto* v = mivo_new<LivingWorld::Victim>();
        v->Make(mAnim, FP(x), FP(kFloorY), FP(1), type);
        return v;
    };
    // The test figure's box reaches 5 either side of its x.
    LivingWorld::Victim* mineUnder = victim(MivoTypes::eMine_88, kX);
    // With its left edge 5 before its x, a bomb at box.w + 5 begins exactly on the worker's right
    // edge and counts as touched. One step further, at box.w + 6, it is clear of the box.
    LivingWorld::Victim* bombAtTheEdge = victim(MivoTypes::eUXB_143, static_cast<s16>(box.w + 5));
    LivingWorld::Victim* mineBeyond = victim(MivoTypes::eMine_88, static_cast<s16>(box.w + 6));
    // Stands right under the worker, but its type is not among those set off, so place alone is
    // not enough.
    LivingWorld::Victim* otherUnder = victim(MivoTypes::eTimedMine_10, kX);
    worker->CheckKnockedOntoABomb_4723C0();
    EXPECT_EQ(mineUnder->mHits, 1);
    EXPECT_EQ(mineUnder->mFrom, worker);
    EXPECT_EQ(bombAtTheEdge->mHits, 1);
    EXPECT_EQ(mineBeyond->mHits, 0);
    EXPECT_EQ(otherUnder->mHits, 0);

    // The knocks look at the thirteenth frame of their fall, once.
    for (const s16 motion : {45, 46})
    {
        mineUnder->mHits = 0;
        worker->mCurrentMotion = motion;
        // Loads the animation that goes with the motion just set, before its handler is run by
        // hand.
        worker->vUpdateAnimRes();
        for (const s16 frame : {11, 12, 13})
        {
            // The test files' knocks are shorter: the frame is set as the animation would reach it.
            worker->mAnimation.mCurrentFrame = frame;
            (worker->*sTallek_motion_table[motion])();
            // The handler may move on to another motion, so the number is put back before the next
            // frame is tried. Over the three frames the hits have to add up to one.
            worker->mCurrentMotion = motion;
        }
        EXPECT_EQ(mineUnder->mHits, 1) << motion;
    }
}

// ---- Possession ----

TEST_F(TallekDamageTest, PossessionHandsControlBackAndHealsASickWorkerUnlessATorturedWorkerCoversIt)
{
    const struct
    {
        const char* what;
        s16 emotion;
        bool tortured;
        bool answered;
        Qel_Emotion after;
    } cases[] = {
        {"sick", 4, false, true, eCalm_0},
        {"sick, not answering", 4, false, false, eCalm_0},
        {"sick under a tortured worker", 4, true, true, eSick_7},
        {"angry", 1, false, true, eAngry_1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fields f;
        f.emotion = c.emotion;
        Tallek* worker = Build(f);
        LivingWorld::Living* tortured = c.tortured ? TorturedOver(worker) : nullptr;
        // The response must be looked up from the worker's present emotion, before possession can
        // change it, so that the test knows which entry the worker was holding.
        const QelEmotionTableEntry* entry = Tallek::ResponseTo_471730(static_cast<Qel_Emotion>(worker->mEmotion), eFart_6);
        worker->mResponseEntry = c.answered ? entry : nullptr;
        sControlledCharacter_5C1B8C = worker;
        worker->vPossessed();
        EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
        EXPECT_EQ(worker->mEmotion, c.after);
        // Only a worker that was sick and is now calm was healed; the angry one keeps its emotion
        // and its entry.
        const bool healed = c.after == eCalm_0 && c.emotion == 4;
        // Healing swaps the held entry for the calm answer to a greeting, but only if there was
        // one. With a null entry the worker is healed and the entry stays null.
        const QelEmotionTableEntry* expected =
            !c.answered ? nullptr : (healed ? Tallek::ResponseTo_471730(eCalm_0, eHello_0) : entry);
        EXPECT_EQ(worker->mResponseEntry, expected);
        if (tortured)
        {
            Destroy(tortured);
        }
        Destroy(worker);
    }
}

// ---- Path records under the worker ----

TEST_F(TallekDamageTest, ADeathDropUnderTheWorkerStartsItsFallingDeath)
{
    // Both records contain the worker's feet. No casts are needed here, as the coordinates are
    // constant expressions that fit the s16 fields.
    const Fixtures::PathRecordDesc drop{kDeathDrop, 0, 0, kX - 20, kFloorY - 30, kX + 20, kFloorY + 5, {}};
    const Fixtures::PathRecordDesc cover{kZCover, 0, 0, kX - 30, kFloorY - 40, kX + 30, kFloorY + 5, {}};
    const struct
    {
        const char* what;
        std::vector<Fixtures::PathRecordDesc> records;
        bool alive;
        bool falls;
    } cases[] = {
        {"a drop", {drop}, true, true},
        {"a drop after another record", {cover, drop}, true, true},
        {"another record only", {cover}, true, false},
        {"a drop under the dead", {drop}, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Tallek* worker = Build(Persisting(), {TallekWorld::WideFloor()}, c.records);
        // A substate other than 0 makes the change visible: the falling death starts at 0, and a
        // worker that does not fall must keep 3.
        worker->mBrainSubState = 3;
        if (!c.alive)
        {
            worker->mHealth = FixedPoint{};
        }
        // The lookup uses a single point, the worker's feet, and passes on the record found there.
        // When the cover is listed before the drop, the worker itself has to go on from that
        // record to reach the drop.
        worker->vOn_TLV_Collision(mPath.TLV_Get_At_4DB290(nullptr, worker->mPosX, worker->mPosY, worker->mPosX,
                                                           worker->mPosY));
        EXPECT_EQ(worker->mBrainIndex, c.falls ? 7 : 1);
        EXPECT_EQ(worker->mBrainSubState, c.falls ? 0 : 3);
        // Falling kills at once. The health stays full only for a living worker without a drop,
        // and a worker dead beforehand neither changes brain nor raises a second death event.
        EXPECT_EQ(worker->mHealth.fpValue, c.alive && !c.falls ? kOne : 0);
        EXPECT_EQ(DiedRaisedBy(), c.falls ? worker : nullptr);
        Destroy(worker);
    }
}

// ---- Facing a portal ----

TEST_F(TallekDamageTest, TheWorkerFacesAPortalOnItsSideOrRightAtIt)
{
    // At the same x the worker counts as facing the portal whichever way it looks; 50 to a side,
    // the flip bit must match that side.
    const struct
    {
        s16 portalX;
        bool facesLeft;
        s16 facing;
    } cases[] = {
        {kX + 50, false, 1}, {kX + 50, true, 0}, {kX - 50, true, 1}, {kX - 50, false, 0}, {kX, true, 1}, {kX, false, 1},
    };
    // One worker serves all the cases, since only its flip bit and the portal change between them.
    Tallek* worker = Build();
    for (const auto& c : cases)
    {
        LivingWorld::Portal* portal = MakePortal(FP(c.portalX), FP(kFloorY), 0);
        if (c.facesLeft)
        {
            worker->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
        EXPECT_EQ(worker->FacingTarget_473140(portal), c.facing) << c.portalX << " " << c.facesLeft;
        Destroy(portal);
    }
}

} // namespace

} // namespace TallekDamageTests
