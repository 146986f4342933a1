// What the crawler perceives: the prey it would hunt, how near and how reachable it is, the Vorn or
// Spindrel that frightens it, the noises that anger it, its wake-up switch, the ledges it can climb
// to, the drops ahead of it, and the stoppers and slam doors in its way.
#include "Creatures/Wurmel/WurmelBody.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace WurmelBody;

// Prey is hunted only inside the crawler's own block of the level.
constexpr s32 kHuntColumn = 375;
constexpr s32 kHuntRow = 260;
// These limits are fixed in level units and do not shrink for a half-size crawler.
constexpr s32 kNearX = 750;
constexpr s32 kNearY = 260;
constexpr s32 kInRangeBlocksX = 10;
constexpr s32 kNoiseNearBlocks = 6;

// The crawler's head height h, at full size; the scary creature may stand up to 2h above it.
constexpr s32 kHeadHeight = 20;
// A creature standing lower is ignored beyond this small tolerance, 2 units at full size and 1 at
// half.
constexpr s32 kBelowFull = 2;
constexpr s32 kBelowHalf = 1;

// A ledge's hoist record is searched between h and 2h above the feet, and used up to 5.5h above.
constexpr s32 kLedgeReachFull = 110;
constexpr s32 kLedgeReachHalf = 55;
constexpr s32 kLedgeInsetFull = 12;
constexpr s32 kLedgeInsetHalf = 6;
// Offsets of the fields inside a hoist record, as passed to ReadRecordField.
constexpr s32 kHoistEdgeField = 18;
constexpr s32 kHoistScaleField = 22;
constexpr s16 kEdgeFacingLeft = 0;
constexpr s16 kEdgeFacingRight = 1;
constexpr s16 kEdgeEither = 2;

// The floor probe runs from this far above the feet to this far below them.
constexpr s32 kDropProbe = 2;

constexpr s32 kStopperDirectionField = 16;
constexpr s32 kStopperSwitchField = 18;
constexpr s16 kStopsLeft = 0;
constexpr s16 kStopsRight = 1;
// This field holds the switch state that closes the door in inverted form: 1 closes it while the
// switch is off, 0 while it is on.
constexpr s32 kSlamDoorClosedWhenField = 16;
constexpr s32 kSlamDoorSwitchField = 20;

bool IsPrey(MivoTypes type)
{
    return type == MivoTypes::eTallek_110 || type == MivoTypes::eJex_69;
}

bool IsScary(MivoTypes type)
{
    return type == MivoTypes::eVorn_112 || type == MivoTypes::eSpindrel_96;
}

s32 Whole(FixedPoint v)
{
    return FP_GetExponent(v);
}

bool Alive(const BaseZaduzGameObject& obj)
{
    return FP_Greater(obj.mHealth, FixedPoint{});
}

Path_TLV* RecordAt(s32 x, s32 y, TlvTypes type)
{
    return sPath_dword_BB47C0->TLV_Get_At_4DB4B0(static_cast<s16>(x), static_cast<s16>(y), static_cast<s16>(x),
                                                  static_cast<s16>(y), type);
}

bool SwitchOn(const Path_TLV* record, s32 offset)
{
    return SwitchStates_Get_466020(ReadRecordField<u16>(record, offset)) != 0;
}

// What broadcast the event in the crawler's block of the level, on its plane.
BaseAnimatedWithPhysicsGameObject* Heard(const Wurmel& wurmel, s16 event)
{
    return Event_Is_Event_In_Range_422C30(event, wurmel.mPosX, wurmel.mPosY, wurmel.mScale);
}

// A noise counts unless the invisible hero made it, and only from inside the current camera.
bool Counts(const BaseAnimatedWithPhysicsGameObject* source)
{
    return source && !IsInvisibleHero(source) && InActiveCamera(*source);
}

} // namespace

// Picks the closest living prey on the same plane and in the same cell of the level. The search
// starts from the display width, so prey at that distance or beyond is never returned.
BaseZaduzGameObject* Wurmel::FindQelOrJex_42CFD0()
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return nullptr;
    }
    const s32 x = Whole(mPosX);
    const s32 y = Whole(mPosY);
    s32 best = gPsxDisplay_5C1130.mWidth;
    BaseZaduzGameObject* prey = nullptr;
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        BaseGameObject* item = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        // An empty slot ends the scan, so entries behind it are not looked at.
        if (!item)
        {
            break;
        }
        if (!IsPrey(item->Type()))
        {
            continue;
        }
        auto* obj = static_cast<BaseZaduzGameObject*>(item);
        if (obj->mScale != mScale || !Alive(*obj))
        {
            continue;
        }
        const s32 ox = Whole(obj->mPosX);
        const s32 oy = Whole(obj->mPosY);
        const s32 distance = Math_Distance_496EB0(x, y, ox, oy);
        // Integer division gives the cell: x 740 is in column 1 and x 760 in column 2, so prey
        // only 20 units away across that border is not hunted. With equal distances the earlier
        // entry stays.
        if (distance < best && x / kHuntColumn == ox / kHuntColumn && y / kHuntRow == oy / kHuntRow)
        {
            best = distance;
            prey = obj;
        }
    }
    return prey;
}

// Accepts differences of exactly 750 across and 260 down, measured in whole units, and only for an
// object of the same sprite scale.
s16 Wurmel::IsNear_428670(BaseAnimatedWithPhysicsGameObject* pObj)
{
    if (!pObj || !FP_Equal(pObj->mSpriteScale, mSpriteScale))
    {
        return 0;
    }
    return std::abs(Whole(pObj->mPosX) - Whole(mPosX)) <= kNearX && std::abs(Whole(pObj->mPosY) - Whole(mPosY)) <= kNearY
               ? 1
               : 0;
}

// Narrower than IsNear_428670 in height: less than ten blocks across and less than one block up or
// down, both limits excluded. An invisible hero is out of range at any distance.
s16 Wurmel::InRange_4307C0(BaseZaduzGameObject* pObj)
{
    if (!pObj || IsInvisibleHero(pObj))
    {
        return 0;
    }
    const FixedPoint block = GridBlock(*this);
    return FP_Less(FP_Abs(pObj->mPosX - mPosX), block * FP(kInRangeBlocksX)) &&
                   FP_Less(FP_Abs(pObj->mPosY - mPosY), block) && FP_Equal(pObj->mSpriteScale, mSpriteScale)
               ? 1
               : 0;
}

s16 Wurmel::IsVornOrSpindrelNear_42B440(FixedPoint radius)
{
    // Cleared before anything else, so on every return of 0 the id is -1 and a creature found
    // earlier is forgotten.
    mScaryCreatureId = -1;
    if (!gBaseGameObject_list_BB47C4)
    {
        return 0;
    }
    const FixedPoint above = BySize(*this, 2 * kHeadHeight, kHeadHeight);
    const FixedPoint below = BySize(*this, kBelowFull, kBelowHalf);
    BaseZaduzGameObject* nearest = nullptr;
    s32 nearestDx = 0;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* item = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!item)
        {
            break;
        }
        // This list holds plain game objects, so the flag has to be checked before the cast below.
        if (!item->mFlags.Get(BaseGameObject::kIsZaduzObject) || !IsScary(item->Type()))
        {
            continue;
        }
        auto* creature = static_cast<BaseZaduzGameObject*>(item);
        if (!Alive(*creature) || !FP_Equal(creature->mSpriteScale, mSpriteScale))
        {
            continue;
        }
        // y grows downwards. At full size with the feet at 300, a creature at 265 is 35 higher and
        // passes the limit of 40, while one at 303 is 3 lower and fails the limit of 2.
        const bool levelOrHigher = FP_GreaterEqual(mPosY, creature->mPosY);
        const FixedPoint dy = FP_Abs(mPosY - creature->mPosY);
        if (FP_Greater(dy, levelOrHigher ? above : below))
        {
            continue;
        }
        // A wall between the two hides the creature, however near it is.
        if (!vIsObjNearby(radius, creature) || WallAt(*this, creature->mPosX - mPosX))
        {
            continue;
        }
        // Nearness is judged by the horizontal distance alone, since the height was limited above.
        // The first one found wins a tie.
        const s32 dx = std::abs(Whole(creature->mPosX) - Whole(mPosX));
        if (!nearest || dx < nearestDx)
        {
            nearest = creature;
            nearestDx = dx;
        }
    }
    if (!nearest)
    {
        return 0;
    }
    mScaryCreatureId = nearest->mObjectId;
    return 1;
}

// Two separate contributions can add up in one call: a loud event raises the anger by
// mAttackAnger, and a plain noise close by raises it by mAngerToWake.
void Wurmel::IncreaseAnger_430920()
{
    if (!InActiveCamera(*this))
    {
        return;
    }

    // Speaking hides an alarm, and an alarm hides a loud noise. Only the first one heard is
    // weighed, so when it does not count, the others are not tried.
    BaseAnimatedWithPhysicsGameObject* loud = Heard(*this, kEventSpeaking);
    if (!loud)
    {
        loud = Heard(*this, kEventAlarm);
    }
    if (!loud)
    {
        loud = Heard(*this, kEventLoudNoise);
    }
    if (Counts(loud))
    {
        mAnger = static_cast<s16>(mAnger + mAttackAnger);
        // The anger rises from any level, but the place of the noise is remembered only when its
        // source stands on the crawler's own level.
        if (vOnSameYLevel(loud))
        {
            (IsScary(loud->Type()) ? mScaryNoiseX : mNoiseX) = static_cast<s16>(Whole(loud->mPosX));
        }
    }

    BaseAnimatedWithPhysicsGameObject* noise = Heard(*this, kEventNoise);
    if (noise && vIsObjNearby(GridBlock(*this) * FP(kNoiseNearBlocks), noise) && Counts(noise))
    {
        mAnger = static_cast<s16>(mAnger + mAngerToWake);
    }
}

// Reports a change once: if the switch goes from 0 to 1, the first call returns 1 and the next
// returns 0. Going back to 0 is reported as a change too, so calling this twice in one update
// loses the second answer.
s16 Wurmel::UpdateWakeUpSwitchValue_4308B0()
{
    const s16 value = static_cast<s16>(SwitchStates_Get_466020(static_cast<u16>(mWakeUpSwitchId)));
    if (value == mWakeUpSwitchValue)
    {
        return 0;
    }
    mWakeUpSwitchValue = value;
    return 1;
}

Path_TLV* Wurmel::TryGetHoist_42AFD0(s16 blocksAhead, s16 anyEdge)
{
    if (mCurrentMotion == eFall_9 || !sPath_dword_BB47C0)
    {
        return nullptr;
    }
    const s32 x = Whole(mPosX);
    const s32 column = SnapToXGrid_449930(mSpriteScale, x);
    // The probe starts from the snapped grid column, while the other end of the search is the
    // actual x.
    const s32 probeX = column + Whole(Ahead(*this, GridBlock(*this) * FP(blocksAhead)));
    const FixedPoint h = BySize(*this, kHeadHeight, kHeadHeight / 2);
    // Facing left, the probe lies at the smaller x, so the ends are put in order for the query.
    // With the feet at 300 and full size it covers heights 260 to 280.
    Path_TLV* hoist = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(
        static_cast<s16>(std::min(probeX, x)), static_cast<s16>(Whole(mPosY - h - h)), static_cast<s16>(std::max(probeX, x)),
        static_cast<s16>(Whole(mPosY - h)), TlvTypes::Hoist_2);
    if (!hoist)
    {
        return nullptr;
    }

    const s32 ledgeX = hoist->mTopLeft.x + (FullSize(*this) ? kLedgeInsetFull : kLedgeInsetHalf);
    // The point it would climb to must not lie behind a wall, and no stopper or closed door may
    // stand on the way.
    if (WallAt(*this, FP(ledgeX) - mPosX) || HandleEnemyStopperOrSlamDoor_42ADC0(blocksAhead))
    {
        return nullptr;
    }
    // The record names the size it serves, 0 for a full-size crawler and 1 for a half-size one.
    if (ReadRecordField<s16>(hoist, kHoistScaleField) != (FullSize(*this) ? 0 : 1))
    {
        return nullptr;
    }
    // With the feet at 300 and full size, a ledge at 200 is 100 up and accepted, while one at 185
    // is 115 up and refused.
    if (FP_Greater(mPosY - FP(hoist->mTopLeft.y), BySize(*this, kLedgeReachFull, kLedgeReachHalf)))
    {
        return nullptr;
    }
    // Callers that pass anyEdge take the ledge whichever way it faces. The others need a record
    // that matches the current facing or accepts either.
    if (anyEdge)
    {
        return hoist;
    }
    const s16 edge = ReadRecordField<s16>(hoist, kHoistEdgeField);
    const bool left = FacesLeft(*this);
    return edge == kEdgeEither || (edge == kEdgeFacingLeft && left) || (edge == kEdgeFacingRight && !left) ? hoist
                                                                                                          : nullptr;
}

// Returns 1 when the probe finds no floor, which means a drop, and 0 when there is ground.
s16 Wurmel::Collision_42B290(s16 blocks)
{
    const FixedPoint block = GridBlock(*this);
    const FixedPoint quarter = FP_Divide(block, FP(4));
    // The probe starts a quarter block from the body, and a negative count turns it to look
    // behind. Taking a block of 24 at x 100 and a count of 1, it spans 106 to 124 facing right and
    // 76 to 94 facing left.
    const FixedPoint near = blocks < 0 ? FP_Negate(quarter) : quarter;
    const FixedPoint far = block * FP(blocks);
    const bool left = FacesLeft(*this);
    const FixedPoint x1 = left ? mPosX - far : mPosX + near;
    const FixedPoint x2 = left ? mPosX - near : mPosX + far;
    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    return LineHit(x1, mPosY - FP(kDropProbe), x2, mPosY + FP(kDropProbe), FloorMask(*this), &line, &hitX, &hitY) ? 0
                                                                                                                  : 1;
}

s16 Wurmel::HandleEnemyStopperOrSlamDoor_42ADC0(s16 blocks)
{
    if (!sPath_dword_BB47C0)
    {
        return 0;
    }
    const FixedPoint probeX = mPosX + Ahead(*this, GridBlock(*this) * FP(blocks));
    const s32 y = Whole(mPosY);

    // The larger of the two positions is looked up, so a stopper is sought at the probe when
    // looking right but at the crawler's own x when looking left.
    if (Path_TLV* stopper = RecordAt(Whole(FP_Greater(probeX, mPosX) ? probeX : mPosX), y, TlvTypes::EnemyStopper_47))
    {
        const s16 direction = ReadRecordField<s16>(stopper, kStopperDirectionField);
        // A stopper works in one direction only. A probe of zero length counts as going right, so
        // it cannot meet a stopper for the left.
        const bool towards = (direction == kStopsRight && FP_GreaterEqual(probeX, mPosX)) ||
                             (direction == kStopsLeft && FP_Less(probeX, mPosX));
        if (towards && SwitchOn(stopper, kStopperSwitchField))
        {
            return 1;
        }
    }

    // Unlike a stopper, a door blocks from both sides and is looked up at the probe itself.
    if (Path_TLV* door = RecordAt(Whole(probeX), y, TlvTypes::SlamDoor_85))
    {
        const s16 closedWhen = ReadRecordField<s16>(door, kSlamDoorClosedWhenField);
        const bool on = SwitchOn(door, kSlamDoorSwitchField);
        if ((closedWhen == 1 && !on) || (closedWhen == 0 && on))
        {
            return 1;
        }
    }
    return 0;
}
