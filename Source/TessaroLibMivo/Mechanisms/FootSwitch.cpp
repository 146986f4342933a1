/*
 * Runs a floor plate as a machine of two states, waiting for a step and waiting for that same
 * object to leave. While idle, the update searches for someone on the plate and, on a hit, stores
 * the object's id and calls Press, which works the switch and changes the state. While pressed, it
 * looks the id up again on each update and tests only that object, so others on the plate do not
 * hold it down. The level decides which pair of animations and which sounds are used.
 */
#include "Mechanisms/FootSwitch.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/Spark.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/PulledSwitch.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <iterator>

namespace {

// Animation ids for one look of the plate. The constructor starts with idle, and ShowPressed swaps
// between the two.
struct PlateAnims
{
    s32 idle;
    s32 pressed;
};

constexpr PlateAnims kPlainPlate = {770, 771};
constexpr PlateAnims kVaultPlate = {773, 774};
constexpr PlateAnims kBonePlate = {768, 769};

// Indexed by the level id; the last two levels have no plates.
constexpr PlateAnims kPlateAnimsByLevel[] = {
    kPlainPlate, kPlainPlate, kPlainPlate, kVaultPlate, kVaultPlate, kPlainPlate, kPlainPlate, kVaultPlate,
    kBonePlate,  kPlainPlate, kPlainPlate, kVaultPlate, kPlainPlate, kPlainPlate, kBonePlate,
};
// Rows are found by position alone, so a row put in the middle would shift the look of the levels
// after it.
static_assert(std::size(kPlateAnimsByLevel) == 15);

constexpr s16 kFullScaleLayer = 25;
constexpr s16 kHalfScaleLayer = 6;

// The plate's top counts this much higher when looking for feet on it.
constexpr s16 kStandingReach = 3;

constexpr s32 kPressDebrisDrop = 10;
constexpr u32 kPressDebrisCount = 3;
constexpr s32 kSparkDrop = 6;
constexpr u8 kSparkCount = 10;
constexpr s16 kSparkMinAngle = 100;
constexpr s16 kSparkMaxAngle = 255;
constexpr s32 kSparkDebrisDrop = 10;
constexpr u32 kSparkDebrisCount = 1;
constexpr BurstType kDebrisType = BurstType::eOrangeSparks_3;
constexpr s16 kDebrisSpeedShift = 9;

// The click of the wooden plates, and the other levels' one.
constexpr SoundEffect kSfxWoodCreak = static_cast<SoundEffect>(80);
constexpr s16 kWoodCreakVolume = 30;
constexpr s32 kWoodCreakPitch = 400;
constexpr SoundEffect kSfxWoodClap = static_cast<SoundEffect>(76);
constexpr s16 kWoodClapVolume = 60;
constexpr s32 kWoodClapPitch = 800;
constexpr SoundEffect kSfxClick = static_cast<SoundEffect>(55);

// Null for a level outside the table, which callers must test: level 14 gets the last row, level
// 15 gets null.
const PlateAnims* PlateAnimsOfCurrentLevel()
{
    const s16 level = gMap_5C3030.currentLevel;
    if (level < 0 || level >= static_cast<s16>(std::size(kPlateAnimsByLevel)))
    {
        return nullptr;
    }
    return &kPlateAnimsByLevel[level];
}

} // namespace

void FootSwitch::ctor_4DE090(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 switchId = ReadRecordField<u16>(pTlv, FootSwitchRecord::kSwitchId);
    const s16 scale = ReadRecordField<s16>(pTlv, FootSwitchRecord::kScale);
    const u16 action = ReadRecordField<u16>(pTlv, FootSwitchRecord::kAction);
    const u16 triggerBy = ReadRecordField<u16>(pTlv, FootSwitchRecord::kTriggerBy);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eFootSwitch_56);
    mStoodOnMeId = -1;
    // Set before the early return below, because the destructor hands it to the record reset even
    // when no plate was built.
    mTlvInfo = tlvInfo;

    const PlateAnims* anims = PlateAnimsOfCurrentLevel();
    if (!anims)
    {
        LOG_ERROR("Foot switch record at (" << pTlv->mTopLeft.x << ", " << pTlv->mTopLeft.y << ") of level "
                                            << gMap_5C3030.currentLevel << " path " << gMap_5C3030.currentPath
                                            << ": the level has no foot switch animations, nothing is built");
        mFlags.Clear(kDrawable);
        mFlags.Set(kDead);
        return;
    }

    const FlatAnimRecord rec = AnimRec_Mivo(anims->idle);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mAnimation.mRenderLayer = kFullScaleLayer;

    SetTint_425600(kPulledSwitchTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    mSwitchId = switchId;
    // The scale also decides who can press the plate: WhoIsStoodOnMe wants a candidate's mScale to
    // equal this one, so a half-size plate ignores objects on the other plane.
    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mScale = 0;
        mAnimation.mRenderLayer = kHalfScaleLayer;
    }

    mAction = action;
    mTriggerBy = triggerBy;
    // Middle of the rectangle in whole units, on its bottom edge: x from 100 to 125 gives 112.
    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = FP_FromInteger(pTlv->mBottomRight.y);

    mState = eWaitForStepOnMe_0;
    mVisualFlags |= kPurpleLightTarget;
    mCreateSparks = 0;
    // Asks the first update to look for someone already on the plate.
    mFindStander = 1;
}

// The record is reset here and not on the screen change, so it happens whichever way the plate is
// destroyed.
void FootSwitch::dtor_4DE670()
{
    mStoodOnMeId = -1;
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void FootSwitch::vScreenChanged_4DE650()
{
    // Rebuilt from its record whenever its camera is entered again.
    mFlags.Set(kDead);
}

void FootSwitch::ShowPressed(bool pressed)
{
    // A plate lives on the level it was built on, which has its animations.
    if (const PlateAnims* anims = PlateAnimsOfCurrentLevel())
    {
        mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(pressed ? anims->pressed : anims->idle).mFrameTableOffset,
                                             nullptr);
    }
}

BaseZaduzGameObject* FootSwitch::WhoIsStoodOnMe_4DE700()
{
    PSX_RECT plate{};
    vGetBoundingRect(&plate, 1);
    // In these rectangles w and h are the right and bottom edges, not sizes, so this lifts the top
    // edge alone and leaves the bottom where it was.
    plate.y = static_cast<s16>(plate.y - kStandingReach);

    // x first: it rules out nearly everyone without the cost of their boxes.
    auto standsOn = [&](BaseZaduzGameObject* obj) {
        // The fraction is dropped and both edges are left out: on a plate from 100 to 140, whole x
        // values 101 to 139 count.
        const s32 x = FP_GetExponent(obj->mPosX);
        if (!(plate.x < x && x < plate.w) || obj->mScale != mScale)
        {
            return false;
        }
        PSX_RECT rect{};
        obj->vGetBoundingRect(&rect, 1);
        return BoundingRectsOverlap(plate, rect);
    };

    if (mTriggerBy == eAnyone_1)
    {
        const DynamicArrayT<BaseGameObject>* objects = gBaseGameObject_list_BB47C4;
        for (s32 i = 0; i < objects->Size(); ++i)
        {
            BaseGameObject* obj = objects->ItemAt(i);
            // An empty entry is taken as the end of the list, not skipped.
            if (!obj)
            {
                break;
            }
            // The flag has to be tested before the cast, which checks nothing itself.
            if (obj->mFlags.Get(kIsZaduzObject))
            {
                auto* living = static_cast<BaseZaduzGameObject*>(obj);
                if (standsOn(living))
                {
                    return living;
                }
            }
        }
        return nullptr;
    }
    if (mTriggerBy == eJex_0)
    {
        Jex* hero = sActiveHero_5C1B68;
        if (hero && hero != spJex_554D5C && standsOn(hero))
        {
            return hero;
        }
    }
    return nullptr;
}

// Runs once per step, since it leaves the waiting state at once. The caller must store the
// stander's id first, or the next update would find nobody and let the plate up.
void FootSwitch::Press()
{
    SwitchStates_Do_Operation_465F00(static_cast<s16>(mSwitchId), static_cast<SwitchOp>(mAction));
    mState = eWaitForGetOffMe_1;
    ShowPressed(true);

    if (ParticleBurst* burst = mivo_new<ParticleBurst>())
    {
        burst->ctor_41CF50(mPosX, FP_Add(mPosY, FP_FromInteger(kPressDebrisDrop)), kPressDebrisCount, mSpriteScale,
                           kDebrisType, kDebrisSpeedShift);
    }

    if (CurrentLevelIn({1, 5, 6, 8, 9}))
    {
        SFX_Play_46FBA0(kSfxWoodCreak, kWoodCreakVolume, kWoodCreakPitch, FP_FromInteger(1));
        SFX_Play_46FBA0(kSfxWoodClap, kWoodClapVolume, kWoodClapPitch, FP_FromInteger(1));
    }
    else
    {
        SFX_Play_46FA90(kSfxClick, 0, FP_FromInteger(1));
    }
}

// Frame 0 arms the sparks, and the first later call on another frame fires and disarms them. With
// frames 0, 0, 1, 1, 2 they fire at the first 1 only; without the flag they would fire on every
// update away from frame 0.
void FootSwitch::GiveOffSparks()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        mCreateSparks = 1;
        return;
    }
    if (!mCreateSparks)
    {
        return;
    }
    if (Spark* spark = mivo_new<Spark>())
    {
        // The drop shrinks with the plate: 6 units at full size, 3 at half.
        spark->ctor_4CBBB0(mPosX, FP_Add(mPosY, FP_Multiply(FP_FromInteger(kSparkDrop), mSpriteScale)), mSpriteScale,
                           kSparkCount, kSparkMinAngle, kSparkMaxAngle, SparkType::eFlash_0);
    }
    if (ParticleBurst* burst = mivo_new<ParticleBurst>())
    {
        burst->ctor_41CF50(mPosX, FP_Add(mPosY, FP_Multiply(FP_FromInteger(kSparkDebrisDrop), mSpriteScale)),
                           kSparkDebrisCount, mSpriteScale, kDebrisType, kDebrisSpeedShift);
    }
    mCreateSparks = 0;
}

void FootSwitch::vUpdate_4DE270()
{
    BaseGameObject* stander = sObjectIds_5C1B70.Find_449CF0(mStoodOnMeId);

    if (mFindStander)
    {
        mFindStander = 0;
        // Whoever already stands on the plate as it is built (its camera entered again) does not
        // press it again.
        if (BaseZaduzGameObject* already = WhoIsStoodOnMe_4DE700())
        {
            mStoodOnMeId = already->mObjectId;
            // The pressed branch below runs in this same update. Without this it would see no
            // stander, release the plate, and the next update would press it and work the switch
            // after all.
            stander = already;
            ShowPressed(true);
            mState = eWaitForGetOffMe_1;
        }
    }

    if (mState == eWaitForStepOnMe_0)
    {
        if (BaseZaduzGameObject* steppedOn = WhoIsStoodOnMe_4DE700())
        {
            mStoodOnMeId = steppedOn->mObjectId;
            Press();
        }
        GiveOffSparks();
    }
    else if (mState == eWaitForGetOffMe_1)
    {
        PSX_RECT plate{};
        vGetBoundingRect(&plate, 1);
        // Only x counts here: jumping straight up keeps the plate down.
        bool stillOn = false;
        // An object marked dead counts as gone even if the lookup still finds it, and the animated
        // flag must hold before the cast that reads its position.
        if (stander && stander->mFlags.Get(kIsAnimatedObject) && !stander->mFlags.Get(kDead))
        {
            const FixedPoint x = static_cast<BaseAnimatedWithPhysicsGameObject*>(stander)->mPosX;
            // Wider than the test for stepping on: both edges count and the fraction is kept. On a
            // plate from 100 to 140, x = 140 holds it down though it could not press it, and 140.5
            // lets it up.
            stillOn = FP_GreaterEqual(x, FP_FromInteger(plate.x)) && FP_LessEqual(x, FP_FromInteger(plate.w));
        }
        if (!stillOn)
        {
            // The search for a new stander waits until the next update, so another object still on
            // the plate then presses it afresh and works the switch again.
            mState = eWaitForStepOnMe_0;
            ShowPressed(false);
            mStoodOnMeId = -1;
        }
    }
}
