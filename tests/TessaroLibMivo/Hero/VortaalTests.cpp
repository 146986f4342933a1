// The destroyer form: the turn into it and back, what it zaps and how, the bolt, and the hand-back
// to the hero with the power spent or kept.
#include "Animation/AnimResources.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/Electrocute.hpp"
#include "Effects/Flash.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Effects/ZapLine.hpp"
#include "Hero/Vortaal.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Core/LogToStderr.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/ZapFiles.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace VortaalTests {

namespace {

using namespace JexTesting;

// The tests place targets on both sides of this point, between 450 and 700, while 200 is off the
// camera.
constexpr s32 kHeroX = 512;
// Frames of the form's three animations: the turn into it, the form (it loops), the turn back.
constexpr u16 kTransformFrames = 4;
// The form's table loops, so it never ends by itself. The two turns play once.
constexpr u16 kFormFrames = 24;
constexpr u16 kTransformBackFrames = 4;

// The transformation's file: the three frame tables at their records' offsets in one block.
Fixtures::AnimResourceDesc FormFile()
{
    Fixtures::AnimResourceDesc desc = LivingWorld::StandingFigure();
    // Everything but the tables is kept from the standing figure, whose own tables would not be at
    // the offsets the form asks for.
    desc.tables.clear();
    const auto table = [](AnimId id, u16 frames, bool loop) {
        Fixtures::AnimFrameTable t;
        // The offset comes from the animation record, so the form finds each table in the one
        // block just as it would in the real file.
        t.offset = static_cast<u32>(AnimRec_Mivo(id).mFrameTableOffset);
        t.loop = loop;
        t.frames.assign(frames, 0);
        return t;
    };
    desc.tables = {table(AnimId::Vortaal_Transform_518, kTransformFrames, false),
                   table(AnimId::Vortaal_Form_519, kFormFrames, true),
                   table(AnimId::Vortaal_TransformBack_520, kTransformBackFrames, false)};
    return desc;
}

// A killable object that records when it was damaged.
class Target : public LivingWorld::Living
{
public:
    // The target neither dies nor loses health. It therefore stays in the list after a zap, and
    // only the mark on it keeps the form from choosing it again.
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        // Step raises the frame number after the update, so this is the number of the frame in
        // which the damage was dealt.
        mDamageFrames.push_back(static_cast<s32>(sGnFrame_5C1B84));
        mDamagedBy = pFrom;
        return 1;
    }
    std::vector<s32> mDamageFrames;
    BaseGameObject* mDamagedBy = nullptr;
};

class VortaalTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // The transformation's own animations of the hero are in his slot of resource 117.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{117});
        mHero = StandingHero(kHeroX);
        const std::vector<u8> bytes = Fixtures::WriteAnimResource(FormFile()).bytes;
        // The tests compare the form's animation block with this pointer, to show that all three
        // animations come from it.
        mForm121 = PutInHeap(bytes, 121);
        mSpline355 = PutInHeap(Fixtures::WriteAnimResource(Fixtures::SplineAnimation()).bytes, 355);
    }

    void TearDown() override
    {
        JexTest::TearDown();
        // Both blocks are freed here without a check, so a test that frees one itself has to put a
        // new one in its place before it ends.
        for (u8** block : {mForm121, mSpline355})
        {
            ResourceManager::FreeResource_49C330(block);
        }
    }

    Vortaal* MakeForm()
    {
        // The constructor copies position, size and facing from the hero, so a test that wants
        // other values sets them on him first.
        auto* form = mivo_new<Vortaal>();
        form->ctor_4AEA20();
        return form;
    }

    Target* Put(MivoTypes type, s32 x)
    {
        // A plain object carrying the type number of a mine, a Grox and so on. Objects made
        // earlier stand earlier in the list, and the form's search takes them in that order.
        auto* obj = mivo_new<Target>();
        obj->Make(mAnim, FP(x), FP(kFloorY), FP(1), type);
        return obj;
    }

    // One frame of the form: update, then the animation step.
    void Step(Vortaal* form)
    {
        // The frame number rises last, so whatever the update does belongs to the number read
        // before the call. Only the form is updated: targets and effects get no update of their
        // own from this.
        form->vUpdate();
        form->mAnimation.vDecode();
        sGnFrame_5C1B84++;
    }

    // Runs the form through its turn; the frame of its first search follows.
    void ToFirstSearch(Vortaal* form)
    {
        // The limit of 20 is well above the four frames of the turn and keeps a form that never
        // finishes from hanging the test. On return the search has not run yet, so the frame
        // number read next is that of the search.
        for (s32 i = 0; i < 20 && form->mState == Vortaal::eTransforming_0; ++i)
        {
            Step(form);
        }
        ASSERT_EQ(form->mState, Vortaal::eFindTarget_1);
    }

    template <typename T>
    static std::vector<T*> All(MivoTypes type)
    {
        // T is not checked against the type number, so the caller has to name a matching pair.
        return Fixtures::ObjectsOfType<T>(type);
    }

    static bool ElectrocutedOnce(BaseGameObject* target)
    {
        s32 count = 0;
        for (Electrocute* e : All<Electrocute>(MivoTypes::eElectrocute_150))
        {
            // Objects are matched by id. None and two both give false, so a target electrocuted
            // twice does not pass as electrocuted.
            count += e->mTargetId == target->mObjectId ? 1 : 0;
        }
        return count == 1;
    }

    Jex* mHero = nullptr;
    u8** mForm121 = nullptr;
    u8** mSpline355 = nullptr;
};

TEST_F(VortaalTest, TheFormTakesTheHerosPlaceAndPlaysItsThreeAnimationsFromOneBlock)
{
    // The hero is flipped first, so that the form's flip below can only have come from him.
    mHero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    Vortaal* form = MakeForm();
    EXPECT_EQ(form->Type(), MivoTypes::eVortaal_121);
    EXPECT_TRUE(form->mFlags.Get(BaseGameObject::kHitByThrowables));
    EXPECT_EQ(form->mPosX, mHero->mPosX);
    EXPECT_EQ(form->mPosY, mHero->mPosY);
    EXPECT_EQ(form->mSpriteScale, mHero->mSpriteScale);
    EXPECT_TRUE(form->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
    EXPECT_NE(form->mShadow, nullptr);
    EXPECT_EQ(form->mZapLineId, -1);
    EXPECT_EQ(form->mTargetId, -1);
    EXPECT_EQ(form->mAnimation.mAnimRes, mForm121);
    EXPECT_EQ(form->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOf(518)));

    ToFirstSearch(form);
    EXPECT_EQ(form->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOf(519)));
    EXPECT_EQ(form->mAnimation.mAnimRes, mForm121) << "the form keeps the block of resource 121";
    // The first search finds no target, and the form starts to turn back in that same frame.
    Step(form);
    EXPECT_EQ(form->mState, Vortaal::eTransformBack_2) << "nothing to zap";
    for (s32 i = 0; i < 40 && form->mState == Vortaal::eTransformBack_2; ++i)
    {
        Step(form);
    }
    EXPECT_EQ(form->mState, Vortaal::eWaitForEnd_3);
    EXPECT_EQ(form->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOf(520)));
    EXPECT_EQ(form->mAnimation.mAnimRes, mForm121);
}

TEST_F(VortaalTest, WithoutItsFileTheFormIsFatal)
{
    // The handle is dead from here on. The new block at the end of the test gives TearDown
    // something valid to free.
    ResourceManager::FreeResource_49C330(mForm121);
    // The statement runs in a child process, and the pattern is matched against what that process
    // writes to stderr. The log is therefore sent there first.
    EXPECT_DEATH(
        {
            SendLogToStderr();
            MakeForm();
        },
        "VRTLPORT.BND \\(resource 121\\) is not loaded");
    mForm121 = PutInHeap(Fixtures::WriteAnimResource(FormFile()).bytes, 121);
}

TEST_F(VortaalTest, AZapFromFrameTEndsAtTPlusThirteenAndTheNextSearchRunsAtTPlusFourteen)
{
    // The mine is 88 units from the form and the second target only 62, so choosing the mine shows
    // that the order of the list counts and not the distance.
    Target* first = Put(MivoTypes::eMine_88, 600);
    Target* second = Put(MivoTypes::eUXB_143, 450);
    Vortaal* form = MakeForm();
    ToFirstSearch(form);

    // Read before the step, this is the frame on which the zap starts. All the times below count
    // from it.
    const s32 t = static_cast<s32>(sGnFrame_5C1B84);
    Step(form);
    EXPECT_EQ(form->mState, Vortaal::eZapping_4);
    EXPECT_EQ(form->mTargetId, first->mObjectId) << "the first in the list";
    EXPECT_EQ(form->mZapUntilFrame, t + 12);
    EXPECT_EQ(form->mKilledSomething, 1);
    // The mark is set when the zap starts, not when it ends, and only on the chosen target.
    EXPECT_TRUE(first->mLivingFlags & BaseZaduzGameObject::kZappedByVortaal);
    EXPECT_FALSE(second->mLivingFlags & BaseZaduzGameObject::kZappedByVortaal);

    // The bolt runs between the centres of the two boxes and follows the target.
    const auto bolts = All<ZapLine>(MivoTypes::eZapLine_135);
    ASSERT_EQ(bolts.size(), 1u);
    ZapLine* bolt = bolts[0];
    EXPECT_EQ(form->mZapLineId, bolt->mObjectId);
    EXPECT_EQ(bolt->mType, ZapLineType::eThin_1);
    EXPECT_EQ(bolt->mAnimation.mRenderLayer, 28);
    PSX_RECT theirs = {};
    first->vGetBoundingRect(&theirs, 1);
    PSX_RECT mine = {};
    form->vGetBoundingRect(&mine, 1);
    // The w and h of these boxes serve as right and bottom edges, so a centre is (x + w) / 2 and
    // not x + w / 2.
    EXPECT_TRUE(Fixtures::BoltEndsAt(*bolt, FP((mine.x + mine.w) / 2), FP((mine.y + mine.h) / 2),
                                     FP((theirs.x + theirs.w) / 2), FP((theirs.y + theirs.h) / 2)));
    // The form stands still, so its box is kept. The target's box has to be read again after the
    // move.
    first->mPosX = FP(620);
    Step(form);
    first->vGetBoundingRect(&theirs, 1);
    EXPECT_EQ((theirs.x + theirs.w) / 2, 620);
    EXPECT_TRUE(Fixtures::BoltEndsAt(*bolt, FP((mine.x + mine.w) / 2), FP((mine.y + mine.h) / 2), FP(620),
                                     FP((theirs.y + theirs.h) / 2)));

    // Rings and white flickers on both ends.
    const auto rings = All<AbilityRing>(MivoTypes::eAbilityRing_104);
    // One ring for each end of the bolt.
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0]->mKind, RingTypes::eDestroyerZap_5);
    EXPECT_EQ(rings[1]->mKind, RingTypes::eDestroyerZap_5);
    const auto flickers = All<PossessionFlicker>(MivoTypes::ePossessionFlicker_51);
    ASSERT_EQ(flickers.size(), 2u);
    // The target's flicker is made first, then the form's.
    EXPECT_EQ(flickers[0]->mTargetId, first->mObjectId);
    EXPECT_EQ(flickers[1]->mTargetId, form->mObjectId);
    EXPECT_EQ(flickers[0]->mEndFrame, t + 8);
    EXPECT_EQ(flickers[0]->mFlickerRed, 255);

    // The state after each update, under the number of the frame that ran it. Two steps have
    // already been made, so the first entry is for t + 2.
    std::map<s32, s16> stateAt;
    while (static_cast<s32>(sGnFrame_5C1B84) <= t + 14)
    {
        const s32 now = static_cast<s32>(sGnFrame_5C1B84);
        Step(form);
        stateAt[now] = form->mState;
    }
    EXPECT_EQ(stateAt[t + 12], Vortaal::eZapping_4);
    EXPECT_EQ(stateAt[t + 13], Vortaal::eFindTarget_1);
    // The only damage falls on the frame after the last zapping one, t + 12, in the same update
    // that returns the form to its search.
    EXPECT_EQ(first->mDamageFrames, std::vector<s32>{t + 13});
    EXPECT_EQ(first->mDamagedBy, form);
    EXPECT_EQ(stateAt[t + 14], Vortaal::eZapping_4);
    EXPECT_EQ(form->mTargetId, second->mObjectId);
    // The second zap starts at t + 14 and so runs until t + 26.
    EXPECT_EQ(form->mZapUntilFrame, t + 14 + 12);
    EXPECT_EQ(All<ZapLine>(MivoTypes::eZapLine_135).size(), 1u) << "the same bolt moves on";

    // Runs out the second zap. Both targets now carry the mark, so the step after it is a search
    // that finds nothing.
    while (form->mState == Vortaal::eZapping_4)
    {
        Step(form);
    }
    Step(form);
    EXPECT_EQ(form->mState, Vortaal::eTransformBack_2);
    // The bolt is only flagged dead at this point. The object still exists, so its pointer can be
    // read.
    EXPECT_TRUE(bolt->mFlags.Get(BaseGameObject::kDead)) << "nothing left: the bolt goes";
    EXPECT_EQ(form->mZapLineId, -1);
    EXPECT_EQ(first->mDamageFrames.size(), 1u) << "never zapped twice";
}

TEST_F(VortaalTest, CreaturesAreElectrocutedTheBossIsAlsoHurtAtOnceHazardsAreDamagedAtTheEnd)
{
    struct Case
    {
        MivoTypes type;
        bool electrocuted;
        // Frames after the zap's start on which the target is damaged.
        std::vector<s32> damaged;
    };
    // The frames count from the start of the zap: 0 is the frame of the search itself, 13 the one
    // that ends the zap. An empty list means the form never damages the target directly.
    const Case cases[] = {
        {MivoTypes::eBostrel_67, true, {0}},   {MivoTypes::eGrox_125, true, {}},
        {MivoTypes::eFlyingGrox_54, true, {}}, {MivoTypes::eCrawlingGrox_26, true, {}},
        {MivoTypes::eDurg_126, true, {}},      {MivoTypes::eMine_88, false, {13}},
        {MivoTypes::eTimedMine_10, false, {13}}, {MivoTypes::eUXB_143, false, {13}},
        {MivoTypes::eSecurityOrb_83, false, {13}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.type));
        Target* target = Put(c.type, 600);
        Vortaal* form = MakeForm();
        ToFirstSearch(form);
        const s32 t = static_cast<s32>(sGnFrame_5C1B84);
        EXPECT_EQ(Vortaal::CanElectrocute_4AED10(target), c.electrocuted);

        // -1 stands for not seen. Only the first sighting is kept, since the effects stay in the
        // list on later frames.
        s32 burstFrame = -1;
        s32 flashFrame = -1;
        while (static_cast<s32>(sGnFrame_5C1B84) <= t + 14)
        {
            const s32 now = static_cast<s32>(sGnFrame_5C1B84);
            Step(form);
            const auto bursts = All<ParticleBurst>(MivoTypes::eParticleBurst_29);
            if (burstFrame == -1 && !bursts.empty())
            {
                burstFrame = now;
                EXPECT_EQ(bursts.size(), 1u);
                // Twenty asked for: a burst halves a count above five.
                EXPECT_EQ(bursts[0]->mParticleCount, 10);
                EXPECT_EQ(bursts[0]->mType, BurstType::eSparks_2);
                EXPECT_EQ(bursts[0]->mSpeedShift, 13);
            }
            const auto flashes = All<Flash>(MivoTypes::eFlash_117);
            if (flashFrame == -1 && !flashes.empty())
            {
                flashFrame = now;
                EXPECT_EQ(flashes[0]->mEffectLayer, static_cast<Layer>(39));
                EXPECT_EQ(flashes[0]->mTPages[0].mTPage, PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_3, 0, 0));
            }
        }
        std::vector<s32> damaged;
        // Turned into distances from t, so that they can be compared with the table above.
        for (s32 frame : target->mDamageFrames)
        {
            damaged.push_back(frame - t);
        }
        EXPECT_EQ(damaged, c.damaged);
        EXPECT_EQ(ElectrocutedOnce(target), c.electrocuted);
        // Only an electrocuted target gets sparks and a flash, both three frames after the zap
        // starts. For the others the value has to remain -1.
        EXPECT_EQ(burstFrame, c.electrocuted ? t + 3 : -1);
        EXPECT_EQ(flashFrame, c.electrocuted ? t + 3 : -1);

        // Every case starts with an empty stage. A target left over would be zapped in the next
        // case, and an old burst or flash would be taken for a new one on its first step.
        for (BaseGameObject* obj : std::vector<BaseGameObject*>{form, target})
        {
            Destroy(obj);
        }
        for (MivoTypes made : {MivoTypes::eParticleBurst_29, MivoTypes::eFlash_117, MivoTypes::eElectrocute_150,
                               MivoTypes::eZapLine_135, MivoTypes::eAbilityRing_104,
                               MivoTypes::ePossessionFlicker_51})
        {
            // The list returned is a copy, so destroying the objects does not disturb the loop.
            for (BaseGameObject* obj : All<BaseGameObject>(made))
            {
                Destroy(obj);
            }
        }
    }
}

TEST_F(VortaalTest, OffCameraHiddenDeadZappedOrHarmlessObjectsAreNeverTargeted)
{
    // Each object fails for one reason: off the camera, not drawn, dead, already marked, a type
    // the form does not zap, or on another path.
    Target* offCamera = Put(MivoTypes::eGrox_125, 200);
    Target* hidden = Put(MivoTypes::eMine_88, 600);
    hidden->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    Target* dead = Put(MivoTypes::eDurg_126, 610);
    dead->mFlags.Set(BaseGameObject::kDead);
    Target* zapped = Put(MivoTypes::eUXB_143, 620);
    zapped->mLivingFlags |= BaseZaduzGameObject::kZappedByVortaal;
    Target* worker = Put(MivoTypes::eTallek_110, 630);
    Target* otherPath = Put(MivoTypes::eSecurityOrb_83, 640);
    otherPath->mPathId = 7;
    for (Target* t : {offCamera, hidden, dead, worker, otherPath})
    {
        EXPECT_FALSE(Vortaal::CanKill_4AEC50(t)) << static_cast<s32>(t->Type());
    }
    // CanKill does not look at the mark. The search tests it separately, which is why this object
    // is left out of the loop above and still is not chosen below.
    EXPECT_TRUE(Vortaal::CanKill_4AEC50(zapped)) << "the mark is the search's own test";

    Vortaal* form = MakeForm();
    ToFirstSearch(form);
    Step(form);
    EXPECT_EQ(form->mState, Vortaal::eTransformBack_2);
    EXPECT_EQ(form->mKilledSomething, 0);
    EXPECT_TRUE(All<ZapLine>(MivoTypes::eZapLine_135).empty());
    for (Target* t : {offCamera, hidden, dead, worker, otherPath})
    {
        EXPECT_FALSE(t->mLivingFlags & BaseZaduzGameObject::kZappedByVortaal);
        EXPECT_TRUE(t->mDamageFrames.empty());
    }

    // One that walks onto the camera meanwhile is found by the next search.
    Vortaal* second = MakeForm();
    ToFirstSearch(second);
    // Moved after the turn but before the search, so the position that counts is the one at the
    // time of the search and not the one when the form was made.
    offCamera->mPosX = FP(700);
    Step(second);
    EXPECT_EQ(second->mTargetId, offCamera->mObjectId);
}

TEST_F(VortaalTest, ThePowerAndItsFilesStayWhenNothingWasZappedAndGoWhenSomethingWas)
{
    for (const bool withTarget : {false, true})
    {
        SCOPED_TRACE(withTarget);
        Target* mine = withTarget ? Put(MivoTypes::eMine_88, 600) : nullptr;
        sControlledCharacter_5C1B8C = mHero;
        mHero->Get_Vortaal_Resources_45AA20();
        // Far enough ahead that the power cannot run out by itself during the test. A zero found
        // later can only mean that it was spent.
        mHero->mPowerExpiryFrame = static_cast<s32>(sGnFrame_5C1B84) + 32000;
        mHero->mHasVortaalPower = 1;
        mHero->mCurrentMotion = 0;
        mHero->mJexFlags = 0;
        Hold(Cmd::eChant);
        Frame(mHero);
        ASSERT_EQ(mHero->mCurrentMotion, 119);
        // Released once motion 119 has begun. The form has to appear without the button being
        // held.
        Hold(0);

        Vortaal* form = nullptr;
        for (s32 i = 0; i < 20 && !form; ++i)
        {
            Frame(mHero);
            const auto forms = All<Vortaal>(MivoTypes::eVortaal_121);
            form = forms.empty() ? nullptr : forms[0];
        }
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(mHero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) << "the hero vanishes";
        EXPECT_EQ(mHero->mActionState, 1);
        EXPECT_EQ(All<Vortaal>(MivoTypes::eVortaal_121).size(), 1u);
        // The hero waits hidden, and makes no second form.
        for (s32 i = 0; i < 3; ++i)
        {
            Frame(mHero);
        }
        EXPECT_EQ(All<Vortaal>(MivoTypes::eVortaal_121).size(), 1u);

        // Only the form is stepped here, so the hero's change to motion 120 and his being drawn
        // again are the form's own doing as it ends.
        for (s32 i = 0; i < 200 && !form->mFlags.Get(BaseGameObject::kDead); ++i)
        {
            Step(form);
        }
        ASSERT_TRUE(form->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(mHero->mCurrentMotion, 120);
        EXPECT_TRUE(mHero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        // A nonzero expiry frame means he still has the power, which is so only in the round
        // without a target.
        EXPECT_EQ(mHero->mPowerExpiryFrame != 0, !withTarget);
        Destroy(form);

        for (s32 i = 0; i < 30 && mHero->mCurrentMotion == 120; ++i)
        {
            Frame(mHero);
        }
        EXPECT_EQ(mHero->mCurrentMotion, 9);
        // These three slots hold the files of the power. They are empty after a zap and still
        // filled when nothing was hit.
        for (s32 slot = 25; slot < 28; ++slot)
        {
            EXPECT_EQ(mHero->mResources.ItemAt(slot) != nullptr, !withTarget) << slot;
        }
        // Called in both rounds, also when the slots are already empty, so that the next round
        // loads the files afresh.
        mHero->Free_Vortaal_Resources_45AA90();
        if (mine)
        {
            Destroy(mine);
        }
    }
}

TEST_F(VortaalTest, TheFormSurvivesACameraChangeButNotAPathChangeAndTakesItsBoltAlong)
{
    Put(MivoTypes::eMine_88, 600);
    Vortaal* form = MakeForm();
    ToFirstSearch(form);
    Step(form);
    ASSERT_NE(form->mZapLineId, -1);
    // Fetched while the form is alive, to be checked after the form is gone.
    ZapLine* bolt = All<ZapLine>(MivoTypes::eZapLine_135).at(0);

    // Level and path are the same as now, which is what a mere change of camera looks like to the
    // form.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    form->vScreenChanged();
    EXPECT_FALSE(form->mFlags.Get(BaseGameObject::kDead));
    // Only the path differs, and that alone is enough to end the form.
    gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
    form->vScreenChanged();
    EXPECT_TRUE(form->mFlags.Get(BaseGameObject::kDead));

    // The form may go in the middle of a zap, and a bolt left behind would have nobody to move or
    // end it.
    Destroy(form);
    EXPECT_TRUE(bolt->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace VortaalTests
