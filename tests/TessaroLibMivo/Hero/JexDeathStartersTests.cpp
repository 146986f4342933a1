/*
 * Checks the state the hero is left in when his death begins, before a death motion has run a
 * frame. Table cases call the starters through member pointers on a newly placed hero and compare
 * the fields the motions later depend on. The bomb test puts objects that record who damaged them
 * under the hero's rectangle or one column beside it, so both the type and the place of a target
 * are tried. Rectangles here hold edges, not sizes, and both edges belong to them.
 */
#include "Effects/InvisibleEffect.hpp"
#include "Psx/Primitives.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"

namespace JexDeathStartersTests {

using namespace JexTesting;

namespace {

// The first rectangle reaches x = 20, so one starting at 20 still touches it and one starting at
// 21 does not.
TEST(BoundingRectsOverlapTest, SharedEdgesCountAndGapsDoNot)
{
    const PSX_RECT a{10, 10, 20, 20};
    struct Case
    {
        PSX_RECT b;
        bool overlaps;
    };
    const Case cases[] = {
        {{20, 20, 30, 30}, true},  // corner on corner
        {{21, 10, 30, 20}, false}, // one column to the right
        {{12, 12, 14, 14}, true},  // inside
        {{0, 21, 40, 30}, false},  // one row below
        {{0, 0, 40, 40}, true},    // around
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(BoundingRectsOverlap(a, c.b), c.overlaps) << c.b.x << "," << c.b.y;
        EXPECT_EQ(BoundingRectsOverlap(c.b, a), c.overlaps) << "symmetric";
    }
}

TEST_F(JexTest, EachDeathStarterMarksTheHeroDeadAndEntersItsMotion)
{
    struct Case
    {
        void (Jex::*starter)();
        s16 motion;
        bool endsInvisibility;
    };
    const Case cases[] = {
        {&Jex::ToDie_4588D0, 56, false},
        {&Jex::ToDieFinal_458910, 57, true},
        {&Jex::WurmelDeath_459350, 58, true},
    };
    for (const Case& c : cases)
    {
        Jex* hero = StandingHero(512);
        auto* effect = mivo_new<InvisibleEffect>();
        effect->ctor_45F280(hero);
        hero->mInvisibleEffectId = effect->mObjectId;
        // The counter and the action state start non-zero so that a reset to 0 can be told from a
        // field left alone.
        hero->mMotionCounter = 7;
        hero->mActionState = 3;
        hero->mLivingFlags |= BaseZaduzGameObject::kHitPending;

        (hero->*c.starter)();

        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_TRUE(hero->mJexFlags & Jex::eDead);
        EXPECT_EQ(hero->mHealth, FP(0));
        // Motion 56 must leave the id naming the live effect; the other two must replace it with
        // -1.
        EXPECT_EQ(hero->mInvisibleEffectId, c.endsInvisibility ? -1 : effect->mObjectId) << c.motion;
        if (c.motion == 58)
        {
            EXPECT_EQ(hero->mActionState, 0);
            EXPECT_EQ(hero->mCollisionLine, nullptr);
            EXPECT_EQ(hero->mMotionCounter, 7) << "the swallowed hero keeps his counter";
        }
        else
        {
            EXPECT_EQ(hero->mMotionCounter, 0);
        }
        // Compares two truths: the pending hit must be gone for motion 57 and still be set for 56
        // and 58.
        EXPECT_EQ((hero->mLivingFlags & BaseZaduzGameObject::kHitPending) == 0, c.motion == 57);
    }
    // Action state 1 is what lets motion 58 end its wait, which WurmelDeath_459350 starts at 0.
    Jex* hero = StandingHero(512);
    hero->SetAsDead_459430();
    EXPECT_EQ(hero->mActionState, 1);
}

// A mine that reports the rectangle the test gives it and counts the damage calls.
class FakeBomb : public BaseZaduzGameObject
{
public:
    void Make(MivoTypes type, PSX_RECT rect)
    {
        ctor_408240(0);
        SetType(type);
        mRect = rect;
    }
    PSX_RECT* vGetBoundingRect(PSX_RECT* pRect, s32) override
    {
        *pRect = mRect;
        return pRect;
    }
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        mHitBy.push_back(pFrom);
        return 1;
    }
    PSX_RECT mRect{};
    std::vector<BaseGameObject*> mHitBy;
};

TEST_F(JexTest, FallingOnBombsSetsOffEveryMineAndBombUnderTheHero)
{
    Jex* hero = StandingHero(512);
    PSX_RECT heroRect{};
    hero->vGetBoundingRect(&heroRect, 1);
    const PSX_RECT under = heroRect;
    // w is the right edge, so w + 1 is the first column outside the hero: the nearest possible
    // miss.
    const PSX_RECT away{static_cast<s16>(heroRect.w + 1), heroRect.y, static_cast<s16>(heroRect.w + 20), heroRect.h};

    auto* mine = mivo_new<FakeBomb>();
    mine->Make(MivoTypes::eMine_88, under);
    auto* bomb = mivo_new<FakeBomb>();
    bomb->Make(MivoTypes::eUXB_143, under);
    auto* farMine = mivo_new<FakeBomb>();
    farMine->Make(MivoTypes::eMine_88, away);
    auto* notABomb = mivo_new<FakeBomb>();
    notABomb->Make(MivoTypes::eDrill_30, under);

    hero->FallOnBombs_44EC10();

    EXPECT_EQ(mine->mHitBy, std::vector<BaseGameObject*>{hero});
    EXPECT_EQ(bomb->mHitBy, std::vector<BaseGameObject*>{hero});
    EXPECT_TRUE(farMine->mHitBy.empty());
    EXPECT_TRUE(notABomb->mHitBy.empty());
}

} // namespace

} // namespace JexDeathStartersTests
