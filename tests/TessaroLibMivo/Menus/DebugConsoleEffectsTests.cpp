// The console commands that make something in the world: "die" and "murder" set off blasts,
// "ring" sends out an ability ring from the hero with its sound, "midi1" plays a sound effect.
#include "Menus/DebugConsoleCommands.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Hazards/BaseBomb.hpp"
#include "Menus/DebugMsg.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/BaseBombFiles.hpp"
#include "fixtures/Mivo/BurstFiles.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace DebugConsoleEffectsTests {

namespace {

using LivingWorld::Half;
using LivingWorld::ListedOf;
using LivingWorld::Victim;

// An animated object that is not a living one.
class Thing : public BaseAnimatedWithPhysicsGameObject
{
public:
    void Make(u8** resource, FixedPoint x, FixedPoint y)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                              LivingWorld::kFrameH, resource, 1, 1);
        mPosX = x;
        mPosY = y;
    }
};

// Where a blast went off and the scale of what it went off on.
using Place = std::tuple<s32, s32, s32>;

// The camera's cell (1, 0) shows x 375 to 743 and y 0 to 240.
class DebugConsoleEffectsTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        sDebugConsoleMessages.clear();
        mSavedToggle = sBombBlastSequenceToggle;
        // The blast's fireball, and the rocks and sparks its bursts throw.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::BombBlastAnimation()).bytes, Fixtures::kBombBlastResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::BurstAnimResource(kBurstRocksAnimId)).bytes,
                  static_cast<u32>(AnimRec_Mivo(kBurstRocksAnimId).mResourceId));
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kBurstSparksAnimId)).bytes,
                  static_cast<u32>(AnimRec_Mivo(kBurstSparksAnimId).mResourceId));
        mSounds = std::make_unique<Fixtures::SoundCalls>();
    }

    void TearDown() override
    {
        mSounds.reset();
        sDebugConsoleMessages.clear();
        sBombBlastSequenceToggle = mSavedToggle;
        LivingWorldTest::TearDown();
    }

    Victim* MakeVictim(s32 x, s32 y, FixedPoint scale)
    {
        auto* victim = mivo_new<Victim>();
        victim->Make(mAnim, FP(x), FP(y), scale, MivoTypes::eNone_0);
        return victim;
    }

    static std::vector<Place> Blasts()
    {
        std::vector<Place> places;
        for (const BaseBomb* blast : ListedOf<BaseBomb>())
        {
            places.emplace_back(FP_GetExponent(blast->mPosX), FP_GetExponent(blast->mPosY), blast->mBombScale.fpValue);
        }
        std::sort(places.begin(), places.end());
        return places;
    }

    // Everything made so far goes, the hero with it.
    static void ClearObjects()
    {
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            Destroy(gBaseGameObject_list_BB47C4->ItemAt(0));
        }
        sActiveHero_5C1B68 = spJex_554D5C;
        sControlledCharacter_5C1B8C = nullptr;
    }

    std::unique_ptr<Fixtures::SoundCalls> mSounds;

private:
    bool mSavedToggle = false;
};

TEST_F(DebugConsoleEffectsTest, DieSetsOffABlastOnTheControlledCharacterAtItsScale)
{
    const struct
    {
        s32 x;
        s32 y;
        FixedPoint scale;
    } cases[] = {{500, 200, FP(1)}, {650, 180, Half()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.x);
        Victim* controlled = MakeVictim(c.x, c.y, c.scale);
        Victim* bystander = MakeVictim(400, 200, FP(1));
        sControlledCharacter_5C1B8C = controlled;
        DebugConsole_ExecuteLine("die");
        EXPECT_EQ(Blasts(), (std::vector<Place>{{c.x, c.y, c.scale.fpValue}}));
        EXPECT_GE(controlled->mHits, 1) << "the blast hurts what it goes off on";
        EXPECT_EQ(bystander->mHits, 0);
        EXPECT_TRUE(sDebugConsoleMessages.empty());
        ClearObjects();
    }

    // Nothing controlled, nothing blows up.
    DebugConsole_ExecuteLine("die");
    EXPECT_TRUE(Blasts().empty());
}

TEST_F(DebugConsoleEffectsTest, MurderSetsOffABlastOnEveryLivingObjectButTheHero)
{
    Jex* hero = LivingWorld::BareHero(mAnim, FP(400), FP(200), FP(1));
    sControlledCharacter_5C1B8C = hero;
    Victim* near = MakeVictim(550, 200, FP(1));
    Victim* far = MakeVictim(700, 180, Half());
    auto* thing = mivo_new<Thing>();
    thing->Make(mAnim, FP(620), FP(200));

    DebugConsole_ExecuteLine("murder");
    // Not on the hero nor on what does not live, and none on the blasts made as the list is walked.
    EXPECT_EQ(Blasts(), (std::vector<Place>{{550, 200, FP(1).fpValue}, {700, 180, Half().fpValue}}));
    EXPECT_GE(near->mHits, 1);
    EXPECT_GE(far->mHits, 1);
    EXPECT_TRUE(sDebugConsoleMessages.empty());
    ClearObjects();
}

TEST_F(DebugConsoleEffectsTest, RingSendsTheRingOfTheTypeFromTheMiddleOfTheHerosBoxWithItsSound)
{
    const struct
    {
        const char* line;
        RingTypes kind;
        FixedPoint scale;
        s32 x;
        s32 y;
    } cases[] = {
        // The test figure's box runs 5 either side of him and 20 up from his feet.
        {"ring 0", RingTypes::ePower_0, FP(1), 500, 200},
        {"ring 14", static_cast<RingTypes>(14), Half(), 600, 180},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        Jex* hero = LivingWorld::BareHero(mAnim, FP(c.x), FP(c.y), c.scale);
        PSX_RECT box{};
        hero->vGetBoundingRect(&box, 1);
        mSounds->Clear();
        DebugConsole_ExecuteLine(c.line);
        const std::vector<AbilityRing*> rings = ListedOf<AbilityRing>();
        ASSERT_EQ(rings.size(), 1u);
        EXPECT_EQ(rings[0]->mKind, c.kind);
        EXPECT_EQ(rings[0]->mScale, c.scale);
        EXPECT_EQ(rings[0]->mXPos, FP((box.x + box.w) / 2));
        EXPECT_EQ(rings[0]->mYPos, FP((box.y + box.h) / 2));
        EXPECT_NEAR(FP_GetDouble(rings[0]->mXPos), c.x, 1.0);
        EXPECT_NEAR(FP_GetDouble(rings[0]->mYPos), c.y - 10 * FP_GetDouble(c.scale), 1.0);
        EXPECT_EQ(mSounds->Effects(), (std::vector<Fixtures::SoundCalls::Effect>{{17, 25, 2650, 0x10000}}));
        ClearObjects();
    }

    // Without a hero no ring and no sound.
    mSounds->Clear();
    DebugConsole_ExecuteLine("ring 3");
    EXPECT_TRUE(ListedOf<AbilityRing>().empty());
    EXPECT_TRUE(mSounds->Effects().empty());
}

TEST_F(DebugConsoleEffectsTest, Midi1PlaysTheSoundEffectAtItsTablesVolumeAndSaysSo)
{
    for (const s32 id : {5, kSoundEffectCount - 1})
    {
        SCOPED_TRACE(id);
        mSounds->Clear();
        sDebugConsoleMessages.clear();
        DebugConsole_ExecuteLine("midi1 " + std::to_string(id));
        const SfxDefinition& def = sSfxEntries_55C2A0[id];
        ASSERT_EQ(mSounds->Definitions().size(), 1u);
        EXPECT_EQ(mSounds->Definitions()[0].def, &def);
        EXPECT_EQ(mSounds->Definitions()[0].left, def.mDefaultVolume);
        ASSERT_EQ(sDebugConsoleMessages.size(), 1u);
        EXPECT_EQ(sDebugConsoleMessages.front().mText, "Played Midi1");
        EXPECT_EQ(sDebugConsoleMessages.front().mTimer, 180);
        EXPECT_EQ(sDebugConsoleMessages.front().mRed, 255);
    }
}

} // namespace

} // namespace DebugConsoleEffectsTests
