/*
 * Turns the records stored in a level's path into live game objects, one function per record type,
 * gathered in a table indexed by that type. An entry that makes an object serves two passes, told
 * apart by the load mode: a load pass requests the animations, palettes and fonts the object will
 * need, and a construct pass allocates the object with mivo_new, then as a rule sets it up through
 * a ctor_ method. If the allocation yields null, nothing is built. Entries that decline to build
 * may reset their record so that it stays live for a later visit.
 */
#include "Map/ObjectFactory.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BitField8.hpp"
#include "Core/DemoPlayback.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"
#include "Creatures/CrawlingGroxButton.hpp"
#include "Creatures/Dove.hpp"
#include "Creatures/Durg/Durg.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Creatures/FlyingGroxSpawner.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Creatures/GroxGetPantsAndWings.hpp"
#include "Creatures/Quibb.hpp"
#include "Creatures/Spindrel/Spindrel.hpp"
#include "Creatures/SpindrelWebLine.hpp"
#include "Creatures/Tallek/Tallek.hpp"
#include "Creatures/Vorn/Vorn.hpp"
#include "Creatures/VornSpawner.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Effects/Alarm.hpp"
#include "Effects/BackgroundAnimation.hpp"
#include "Effects/DoorFlame.hpp"
#include "Effects/HoistRocksEffect.hpp"
#include "Effects/LaughingGas.hpp"
#include "Effects/ShadowZone.hpp"
#include "Effects/Water.hpp"
#include "Effects/ZzzSpawner.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/BoneBag.hpp"
#include "Hazards/BoomMachine.hpp"
#include "Hazards/ElectricWall.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Hazards/FallingItem.hpp"
#include "Hazards/GasEmitter.hpp"
#include "Hazards/MeatSack.hpp"
#include "Hazards/Mine.hpp"
#include "Hazards/MotionDetector.hpp"
#include "Hazards/MovingBomb.hpp"
#include "Hazards/RockSack.hpp"
#include "Hazards/SecurityOrb.hpp"
#include "Hazards/SlamDoor.hpp"
#include "Hazards/TimedMine.hpp"
#include "Hazards/UXB.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/Greeter.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/BostrelSwitch.hpp"
#include "Mechanisms/BrewMachine.hpp"
#include "Mechanisms/CreditsController.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/DoorBlocker.hpp"
#include "Mechanisms/Drill.hpp"
#include "Mechanisms/DurgSpawner.hpp"
#include "Mechanisms/FootSwitch.hpp"
#include "Mechanisms/GroxSpawner.hpp"
#include "Mechanisms/InvisibleSwitch.hpp"
#include "Mechanisms/LCDScreen.hpp"
#include "Mechanisms/LevelLoader.hpp"
#include "Mechanisms/Lever.hpp"
#include "Mechanisms/LiftMover.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Mechanisms/MineCar.hpp"
#include "Mechanisms/MultiSwitchController.hpp"
#include "Mechanisms/MusicTrigger.hpp"
#include "Mechanisms/PullRingRope.hpp"
#include "Mechanisms/SecurityDoor.hpp"
#include "Mechanisms/SlapLock.hpp"
#include "Mechanisms/StatusLight.hpp"
#include "Mechanisms/Teleporter.hpp"
#include "Mechanisms/TimerTrigger.hpp"
#include "Mechanisms/TorturedTallek.hpp"
#include "Mechanisms/TrainDoor.hpp"
#include "Mechanisms/TrapDoor.hpp"
#include "Mechanisms/Well.hpp"
#include "Mechanisms/WheelSyncer.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Menus/PauseMenu.hpp"
#include "Resources/ResourceLists.hpp"
#include "Resources/SharedResourceLists.hpp"
#include "Screen/ColourfulMeter.hpp"
#include "Screen/GasCountDown.hpp"
#include "Screen/LCDStatusBoard.hpp"

#include <cstddef>

// ---- Resource lists ----------------------------------------------------------------------------

namespace {

// A resource is named by its kind and its number together, so a number alone is ambiguous:
// kFontLcd is 2 and kFontMenu is 1, and these mean something only when requested as kFont.
constexpr u32 kAnim = ResourceManager::Resource_Anim;
constexpr u32 kPalt = ResourceManager::Resource_Palt;
constexpr u32 kFont = ResourceManager::Resource_Font;

// Resources that many entries ask for.
constexpr s32 kAnimJexBlownToPieces = 25;
constexpr s32 kAnimDogBlownToPieces = 576;
constexpr s32 kAnimMetalPieces = 365;
constexpr s32 kAnimExplosion = 301;
constexpr s32 kAnimShadow = 2035;
constexpr s32 kAnimJexHoist = 42;
constexpr s32 kAnimJexHandStone = 21;
constexpr s32 kAnimSpline = 355;
constexpr s32 kFontLcd = 2;
constexpr s32 kFontMenu = 1;

// Disabled-resources fields: a set bit skips the matching request.
constexpr s32 kTimedMineDisabledResources = 24; // u32, also the unexploded bomb's
// The field is signed here and in the moving bomb's and grenade machine's records. Their entries
// cast it to u16 before testing bits, which keeps the pattern: a stored -1 becomes 0xFFFF and
// every bit counts as set.
constexpr s32 kMineDisabledResources = 22;      // s16
constexpr s32 kSecurityOrbDisabledResources = 18; // u16
constexpr s32 kMovingBombDisabledResources = 26;  // s16
constexpr s32 kGrenadeMachineDisabledResources = 20; // s16
// Three entries read this offset, so it can change only if all three record layouts change
// together. The bound records keep their own copy of the mask at a different offset, given by the
// next constant.
constexpr s32 kGroxDisabledResources = 72;       // u16, also the guard spawner's and the trousers locker's
constexpr s32 kGroxBoundDisabledResources = 18;  // u16

// Bits of the disabled-resources fields in the explosive and orb records. They form a separate set
// from the guard group bits below: 0x1 drops the hero's blown-to-pieces animation here, but drops
// the lever animation in a guard's mask. Each entry tests just the bits that concern its own
// requests.
constexpr u32 kDisableJexBlow = 0x1;
constexpr u32 kDisableDogBlow = 0x2;
constexpr u32 kDisableMetal = 0x10;
constexpr u32 kDisableExplosion = 0x20;

// Guard group bits.
constexpr u16 kDisableGroxLever = 0x1;
// Each bit drops one request of LoadGroxGroup, and bits combine freely. A mask of 0x401 is 0x400
// plus 0x1, so the beat and lever animations are skipped while the other requests go ahead.
constexpr u16 kDisableGroxLift = 0x2;
constexpr u16 kDisableGroxExtras = 0x4;
constexpr u16 kDisableGroxSleep = 0x40;
constexpr u16 kDisableGroxKnockForward = 0x80;
constexpr u16 kDisableGroxEdge = 0x100;
constexpr u16 kDisableGroxSmash = 0x200;
constexpr u16 kDisableGroxBeat = 0x400;

// Other payload fields the entries read.
constexpr s32 kHoistKind = 16;            // u16; 2: rocks drop from it
constexpr u16 kHoistKindRocks = 2;
// Several record types use offset 16 for different things: a hoist kind, a lift id, a dove count
// or a bound id. A constant is therefore meaningful only for its own record type, and reading it
// from another type returns an unrelated value without any error.
constexpr s32 kLiftPointId = 16;          // u16
constexpr s32 kLiftPointIsStartPoint = 18; // u16; 1: the lift's start point
constexpr s32 kDoveCount = 16;            // s16
constexpr s32 kDovePixelPerfect = 18;     // u16; 1: every dove at the top-left corner
constexpr s32 kDoveHalfScale = 20;        // s16
constexpr s32 kTallekJob = 18;            // u16; 0: chiselling, else scrubbing
constexpr s32 kBirdPortalKind = 28;       // u16
constexpr u16 kBirdPortalKindDestroyer = 2;
constexpr s32 kBirdPortalCreateSwitch = 32; // u16
constexpr s32 kGroxBoundId = 16;          // u16 of the bound record
constexpr s32 kGroxBoundIdOfGrox = 56;    // u16 of the guard record

// A bit in the record's state byte, not to be confused with the next constant, which is a whole
// value compared with the record's own field. The state byte holds this bit once it is non-zero;
// until then the field decides.
constexpr u8 kLiftStateStartPoint = 0x2;
constexpr u16 kLiftIsStartPoint = 1;
// The start point lies within this many units of the lift's x.
constexpr s32 kLiftStartPointXRange = 5;
// Vertical camera offsets searched for a lift's start point, in order.
constexpr s16 kLiftStartPointCameraOffsets[] = {0, 1, -1, 2, -2, 3, -3};
// Horizontal camera offsets searched for a bound's guard, in order.
constexpr s16 kGroxBoundCameraOffsets[] = {-2, -1, 0, 1, 2};

constexpr s32 kWellYOffset = 5;
constexpr s32 kDoveYOffset = 10;
constexpr FixedPoint kDoveHalfScaleValue = FP_FromRaw(0x8000);
constexpr FixedPoint kDoveFullScaleValue = FP_FromInteger(1);
constexpr s32 kDoveAnimRecord = 753;
constexpr s32 kJexWalkAnimRecord = 375;
constexpr s32 kJexCtorArg2 = 85;
constexpr s32 kJexCtorArg3 = 57;
constexpr s32 kJexStartXOffset = 12;

constexpr s16 kDoorOverlayD2 = 108;
// The camera whose crawler record builds nothing.
constexpr s16 kWurmelSkipLevel = 7;
constexpr s16 kWurmelSkipPath = 9;
constexpr s16 kWurmelSkipCamera = 4;

const auto kLaughingGasLayer = static_cast<Layer>(39);
constexpr s32 kLaughingGasKind = 2;

// Splits the passes for nearly all entries. Modes 1 and 2 count as loading and whatever else
// arrives falls through to the construct code, so an entry must return at the end of its load
// branch, or it would build the object during a load.
bool LoadsResources(LoadMode mode)
{
    return mode == LoadMode::LoadResourceFromList_1 || mode == LoadMode::LoadResource_2;
}

// Reads the map's level at the moment of the call. File choices that go through here follow the
// current level, not the level packed into the record's info, so the map must already be on the
// right level when a load pass runs.
s16 CurrentLevel()
{
    return gMap_5C3030.currentLevel;
}

// The constructors take the packed offset, level and path as one signed 32-bit value. The cast
// changes only the type, so an object can later hand the same value back to identify its record.
s32 Info(TlvItemInfoUnion tlvInfo)
{
    return static_cast<s32>(tlvInfo.all);
}

// The record's object is not built: it stays live for a later visit.
void ResetRecord(TlvItemInfoUnion tlvInfo)
{
    Path::TLV_Reset_4DB8E0(tlvInfo.all, -1, 0, 0);
}

// Passes the request on even when skip is set: the map is still called, with 1 as its last
// argument. Because skip is a bool, a caller can pass a masked value such as 0x400 directly; any
// non-zero result converts to true and no high bit is lost.
void Load(FactoryFile file, u32 type, s32 id, LoadMode mode, bool skip = false)
{
    Map::LoadResource_4DBE00(FactoryFileName(file), static_cast<s32>(type), id, mode, skip ? 1 : 0);
}

void LoadAnim(FactoryFile file, s32 id, LoadMode mode, bool skip = false)
{
    Load(file, kAnim, id, mode, skip);
}

// N is deduced from the list, so one helper serves lists of every length, and As presents the list
// in the unsized form the map expects. The reference is not const, so the lists are declared as
// modifiable objects. Those local to a function are static, which keeps the pointer passed here
// valid after that function returns.
template <s32 N>
void LoadList(FactoryFile file, ResourcesToLoadList_N<N>& list, LoadMode mode, bool skip = false)
{
    Map::LoadResourcesFromList_4DBE70(FactoryFileName(file), list.template As<ResourceManager::ResourcesToLoadList>(),
                                      mode, skip ? 1 : 0);
}

// Shared by the screen, status board, gas countdown, meter and brew machine entries. A change of
// file or font number here affects all of them at once.
void LoadLcdFont(LoadMode mode)
{
    Load(FactoryFile::LcdFont, kFont, kFontLcd, mode);
}

// ---- Resource groups ---------------------------------------------------------------------------

void LoadGroxGroup(u16 disabled, LoadMode mode)
{
    // The mask comes in by value, so the caller has finished reading the record before the first
    // request is made. That matters because a blocking load may compact the heap and move the
    // record. The first seven animations and the extras list can be skipped; the main list, the
    // blow animation and the shadow are requested whatever the mask says.
    LoadAnim(FactoryFile::GroxLever, 419, mode, disabled & kDisableGroxLever);
    LoadAnim(FactoryFile::GroxLift, 420, mode, disabled & kDisableGroxLift);
    LoadAnim(FactoryFile::GroxSleep, 413, mode, disabled & kDisableGroxSleep);
    LoadAnim(FactoryFile::GroxEdge, 415, mode, disabled & kDisableGroxEdge);
    LoadAnim(FactoryFile::GroxSmash, 416, mode, disabled & kDisableGroxSmash);
    LoadAnim(FactoryFile::GroxBeat, 426, mode, disabled & kDisableGroxBeat);
    LoadAnim(FactoryFile::GroxKnockForward, 418, mode, disabled & kDisableGroxKnockForward);
    LoadList(FactoryFile::GroxExtraList, sGroxExtraResources, mode, disabled & kDisableGroxExtras);
    LoadList(FactoryFile::GroxList, sGroxResources, mode);
    LoadAnim(FactoryFile::GroxBlow, 423, mode);
    LoadAnim(FactoryFile::Shadow, kAnimShadow, mode);
}

// Used by both the creature's own entry and its spawner, so a creature that a spawner makes during
// play relies on the same resources as one placed in the level. Add a new resource here and both
// get it.
void LoadDurgGroup(LoadMode mode)
{
    static ResourcesToLoadList_N<4> sDurgList =
        ResourcesToLoadList_Make<4>({{kAnim, 570}, {kAnim, 571}, {kAnim, 572}, {kAnim, 574}});
    LoadList(FactoryFile::DurgList, sDurgList, mode);
    LoadAnim(FactoryFile::DurgKnockForward, 573, mode);
}

// The flying guard's resources after its list, which the spawner passes as a list of its own.
void LoadFlyingGroxGroupAfterList(LoadMode mode)
{
    // This tail is common to the flying guard, its spawner, the crawling guard and the wings
    // locker. The spawner and the crawling guard load a different list first and then join here,
    // so a resource added at this point reaches all four entries.
    LoadAnim(FactoryFile::GroxBlow, 423, mode);
    LoadAnim(FactoryFile::Grenade, 6005, mode);
    LoadAnim(FactoryFile::SmallExplosion, 372, mode);
    LoadAnim(FactoryFile::Metal, kAnimMetalPieces, mode);
    LoadAnim(FactoryFile::JexBlow, kAnimJexBlownToPieces, mode);
    LoadAnim(FactoryFile::BigFlash, 319, mode);
    LoadAnim(FactoryFile::Vapor, 305, mode);
    LoadAnim(FactoryFile::DogBlow, kAnimDogBlownToPieces, mode);
}

// The full set for entries that use the shared flying list: the flying guard and the wings locker.
// The list is requested first and the common tail second.
void LoadFlyingGroxGroup(LoadMode mode)
{
    LoadList(FactoryFile::FlyingGroxList, sFlyingGroxResources, mode);
    LoadFlyingGroxGroupAfterList(mode);
}

// The files depend on the level but the resource numbers do not: whichever rope and lift files are
// picked, the requests are for 1000, 1001 and 1032. A file added for another level must therefore
// carry its art under these same numbers.
void LoadLiftGroup(LoadMode mode)
{
    static ResourcesToLoadList_N<2> sLiftList = ResourcesToLoadList_Make<2>({{kAnim, 1001}, {kAnim, 1032}});
    const LiftFactoryFiles files = LiftFilesOfLevel(CurrentLevel());
    LoadAnim(files.rope, 1000, mode);
    LoadList(files.lift, sLiftList, mode);
}

// Level 8 drops bones and every other level drops rocks. Both the falling item and the explosion
// set choose their file here and then ask it for resource 2007, so the two files must agree on
// that number.
FactoryFile FallingItemFileOfLevel()
{
    return CurrentLevel() == 8 ? FactoryFile::FallingBone : FactoryFile::FallingRock;
}

void LoadFallingItemGroup(LoadMode mode)
{
    LoadAnim(FallingItemFileOfLevel(), 2007, mode);
    LoadAnim(FactoryFile::Stick, 358, mode);
    LoadAnim(FactoryFile::Shadow, kAnimShadow, mode);
    LoadAnim(FactoryFile::Debris, 1105, mode);
}

// One list kept for the timed mine, the mine and the unexploded bomb. It is requested without a
// skip flag, so the disable bits in those records affect only the blown-to-pieces animations.
void LoadExplosionList(LoadMode mode)
{
    static ResourcesToLoadList_N<3> sExplosionList =
        ResourcesToLoadList_Make<3>({{kAnim, 13}, {kAnim, 1105}, {kAnim, 300}});
    LoadList(FactoryFile::ExplosionList, sExplosionList, mode);
}

// Picks the door art by level; each file must supply the same resource, 2012. Levels 6 and 13 also
// look at the map's overlay id, where 108 selects D2 and anything else D3. The other pairs share
// one file each: 5 with 12, 8 with 14, and 9 with 10.
FactoryFile DoorFileOfLevel()
{
    const s16 level = CurrentLevel();
    switch (level)
    {
        case 5:
        case 12:
            return FactoryFile::DoorD1;
        case 6:
        case 13:
            return gMap_5C3030.overlayId == kDoorOverlayD2 ? FactoryFile::DoorD2 : FactoryFile::DoorD3;
        case 8:
        case 14:
            return FactoryFile::DoorD4;
        case 9:
        case 10:
            return FactoryFile::DoorD5;
        default:
            // Of the range 2 to 14, the cases above have already taken 5, 6, 8, 9, 10, 12, 13 and
            // 14. The range test therefore gives D6 to levels 2, 3, 4, 7 and 11, while levels such
            // as 1 or 15 get the plain door.
            return level >= 2 && level <= 14 ? FactoryFile::DoorD6 : FactoryFile::DoorPlain;
    }
}

// ---- Searches over the path ----------------------------------------------------------------------

// A lift of the record's lift id standing inside the record's span on the current level and path.
bool LiftAlreadyStands(const Path_TLV* pTlv)
{
    // The id alone does not identify a lift: the match also needs the current level, the current
    // path and an x position inside the record's span. Without those checks, a lift with the same
    // id elsewhere would stop this one from being built.
    const u16 liftId = ReadRecordField<u16>(pTlv, kLiftPointId);
    DynamicArrayT<BaseGameObject>* objects = gBaseGameObject_list_BB47C4;
    // Without an object list no lift can be standing, so the answer is false and the caller goes
    // on to build.
    if (!objects)
    {
        return false;
    }
    for (s32 i = 0; i < objects->Size(); ++i)
    {
        BaseGameObject* obj = objects->ItemAt(i);
        if (!obj)
        {
            // A null slot ends the scan instead of being stepped over. The search counts on used
            // slots being packed at the front of the list.
            break;
        }
        // Dead objects are passed over, so a lift waiting to be removed does not block a new one.
        // The type test must come before the cast below, since only a real lift point has the
        // fields that are read through it.
        if (obj->mFlags.Get(BaseGameObject::kDead) || obj->Type() != MivoTypes::eLiftPoint_78)
        {
            continue;
        }
        const LiftPoint* lift = static_cast<const LiftPoint*>(obj);
        const s32 x = FP_GetExponent(lift->mPosX);
        // Both ends of the span count as inside. With a record from x 100 to 125, a lift at 125
        // matches and one at 126 does not. The comparison uses whole units, so the fraction of the
        // position is dropped first.
        if (pTlv->mTopLeft.x <= x && x <= pTlv->mBottomRight.x && lift->mLiftPointId == liftId &&
            lift->mLevelId == gMap_5C3030.currentLevel && lift->mPathId == gMap_5C3030.currentPath)
        {
            return true;
        }
    }
    return false;
}

// A state byte of 0 means nothing has been stored for the record yet, so its own field decides.
// Once the byte is non-zero its 0x2 bit wins and the field is ignored: with state 0x1 the answer
// is false even if the field holds 1, and with state 0x3 it is true even if the field holds 0.
bool IsLiftStartPoint(const Path_TLV* pTlv)
{
    return pTlv->mTlvState == 0 ? ReadRecordField<u16>(pTlv, kLiftPointIsStartPoint) == kLiftIsStartPoint
                                : BitField8::Get(pTlv->mTlvState, kLiftStateStartPoint);
}

// The start-point record of the lift, in the cameras of the current column; null when none.
Path_TLV* FindLiftStartPoint(Path* pPath, const Path_TLV* pTlv)
{
    const u16 liftId = ReadRecordField<u16>(pTlv, kLiftPointId);
    // Tries the current camera first and then works outwards, one row below or above at a time, so
    // the nearest match in this order is returned. A camera without records gives null and the
    // inner loop is simply not entered. Three rows each way is the limit of the search.
    for (const s16 dy : kLiftStartPointCameraOffsets)
    {
        for (Path_TLV* other = pPath->Get_First_TLV_For_Offsetted_Camera_4DB610(0, dy); other;
             other = Path::Next_TLV_4DB6A0(other))
        {
            if (other->mTlvType != TlvTypes::LiftPoint_7)
            {
                continue;
            }
            const s32 dx = other->mTopLeft.x - pTlv->mTopLeft.x;
            // The limits are exclusive: for a record at x 400, a start point at 396 to 404 is
            // accepted, while 395 and 405 are not. The tolerance allows for records of one shaft
            // that are not placed at exactly the same x.
            if (dx > -kLiftStartPointXRange && dx < kLiftStartPointXRange &&
                ReadRecordField<u16>(other, kLiftPointId) == liftId &&
                (other->mTlvState == 0 || BitField8::Get(other->mTlvState, kLiftStateStartPoint)) &&
                ReadRecordField<u16>(other, kLiftPointIsStartPoint) == kLiftIsStartPoint)
            {
                return other;
            }
        }
    }
    // No start point within reach. The lift entry then falls back to building from the record it
    // was given.
    return nullptr;
}

// Builds the guard that a bound record refers to, even though the guard's own record may lie up to
// two cameras to either side. Guard and bound are paired by the id stored in both records. At most
// one guard is built per call, and when none matches nothing is built.
void BuildGroxGuardedBy(Path* pPath, Path_TLV* pBound, TlvItemInfoUnion tlvInfo)
{
    // The bound's flags are cleared before the search, so this happens whether or not a guard is
    // found. The fact that the guard has been built is kept on the guard's record, not on the
    // bound.
    BitField8::Clear(pBound->mFlags, Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp);
    const u16 boundId = ReadRecordField<u16>(pBound, kGroxBoundId);
    for (const s16 dx : kGroxBoundCameraOffsets)
    {
        for (Path_TLV* other = pPath->Get_First_TLV_For_Offsetted_Camera_4DB610(dx, 0); other;
             other = Path::Next_TLV_4DB6A0(other))
        {
            // A guard marked as used up is ignored, so the opposite bound, or the same one visited
            // again, does not make a second copy. The type is tested first because offset 56 holds
            // the bound id only in a guard record.
            if (other->mTlvType != TlvTypes::Grox_15 || BitField8::Get(other->mFlags, Path_TLV::kFlagUsedUp) ||
                ReadRecordField<u16>(other, kGroxBoundIdOfGrox) != boundId)
            {
                continue;
            }
            // Marked before the guard is constructed, while the pointer to the record is still
            // known to be good: the construction that follows may compact the heap. The marks stay
            // set even if the allocation then fails.
            BitField8::Set(other->mFlags, Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp);
            // Both records lie in the same object block: the guard's offset is the bound's plus
            // their distance.
            const std::ptrdiff_t distance = reinterpret_cast<const u8*>(other) - reinterpret_cast<const u8*>(pBound);
            // The constructor must receive the guard's own offset, not the bound's. With the bound
            // at offset 0x200 and the guard 0x80 bytes after it, the result is 0x280; a guard 0x40
            // bytes before it gives 0x1C0, since the distance is signed. Level and path are copied
            // from the bound because both records belong to the same path.
            const TlvItemInfoUnion groxInfo = TlvItemInfoUnion::Make(
                static_cast<u16>(tlvInfo.TlvOffset() + distance), tlvInfo.LevelId(), tlvInfo.PathId());
            if (Grox* grox = mivo_new<Grox>())
            {
                grox->ctor_4B1370(other, Info(groxInfo));
            }
            // Leaving at once keeps to one guard per bound, and it also means neither loop reads
            // on through record pointers that the constructor may have made stale.
            return;
        }
    }
}

} // namespace

// ---- The entries -------------------------------------------------------------------------------

void Factory_ContinuePoint_4D6970(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_PathTransition_4D68A0(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

// Both animations are requested for every hoist, whatever its kind. Only kind 2 then gets an
// object, which is the falling rock effect; for other kinds the record is reset and nothing is
// created. The ledge itself needs no object.
void Factory_Hoist_4D9E90(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::JexHoist, kAnimJexHoist, loadMode);
        LoadAnim(FactoryFile::DropRock, 357, loadMode);
        return;
    }
    if (ReadRecordField<u16>(pTlv, kHoistKind) != kHoistKindRocks)
    {
        ResetRecord(tlvInfo);
        return;
    }
    if (HoistRocksEffect* effect = mivo_new<HoistRocksEffect>())
    {
        effect->ctor_45D270(pTlv, Info(tlvInfo));
    }
}

// An edge has no object of its own. Its record is there to bring in the hoisting animation, and in
// the construct pass it is merely reset.
void Factory_Edge_4D68C0(Path_TLV*, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::JexHoist, kAnimJexHoist, loadMode);
        return;
    }
    ResetRecord(tlvInfo);
}

void Factory_DeathDrop_4D6930(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

// The level decides which door file is used, through DoorFileOfLevel, while the hero's door
// animation is common to all levels. The door object itself is the same class everywhere.
void Factory_Door_4D6F00(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::JexDoor, 45, loadMode);
        LoadAnim(DoorFileOfLevel(), 2012, loadMode);
        return;
    }
    if (Door* door = mivo_new<Door>())
    {
        door->ctor_41E250(pTlv, Info(tlvInfo));
    }
}

void Factory_Shadow_4D7200(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (ShadowZone* zone = mivo_new<ShadowZone>())
    {
        zone->ctor_463900(pTlv, pPath, Info(tlvInfo));
    }
}

// A lift can have a record at each floor it serves, so this entry has two jobs beyond loading:
// avoid a second copy when the lift is already standing nearby, and build a new lift from its
// start-point record even when the player arrives at another floor.
void Factory_LiftPoint_4D7250(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::JexLift, 53, loadMode);
        LoadLiftGroup(loadMode);
        return;
    }
    // This check must precede the construction. When the lift is already present the record is
    // reset, so it is considered again on a later visit, by which time the lift may have gone.
    if (LiftAlreadyStands(pTlv))
    {
        ResetRecord(tlvInfo);
        return;
    }
    // A lift seen from one of its floors is built at its start point, keeping this record's info.
    Path_TLV* buildFrom = pTlv;
    if (!IsLiftStartPoint(pTlv))
    {
        // When no start point is found, buildFrom keeps pointing at the given record, so the lift
        // is still built, at this floor.
        if (Path_TLV* startPoint = FindLiftStartPoint(pPath, pTlv))
        {
            buildFrom = startPoint;
        }
    }
    if (LiftPoint* lift = mivo_new<LiftPoint>())
    {
        lift->ctor_461030(buildFrom, Info(tlvInfo));
    }
}

// The position is passed separately from the record so that y can be lowered by 5 units: a record
// whose top is at y 100 gives a well at 105, with x unchanged.
void Factory_ExpressWell_4D7D90(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::JexWell, 47, loadMode);
        LoadAnim(FactoryFile::WellLeaf, 341, loadMode);
        return;
    }
    if (Well* well = mivo_new<Well>())
    {
        well->ctor_4E2BE0(pTlv, FP_FromInteger(pTlv->mTopLeft.x), FP_FromInteger(pTlv->mTopLeft.y + kWellYOffset),
                          Info(tlvInfo));
    }
}

void Factory_Dove_4D7E90(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    // The count controls the loop below, and a zero or negative count builds no doves. The next
    // field must equal 1 exactly to pin the doves to the corner; any other value scatters them.
    // The scale field is looser: any non-zero value selects the smaller scale.
    const s16 count = ReadRecordField<s16>(pTlv, kDoveCount);
    const bool pixelPerfect = ReadRecordField<u16>(pTlv, kDovePixelPerfect) == 1;
    const FixedPoint scale =
        ReadRecordField<s16>(pTlv, kDoveHalfScale) ? kDoveHalfScaleValue : kDoveFullScaleValue;
    // Read before any dove is built: a constructor may compact the heap and move the record.
    const s32 left = pTlv->mTopLeft.x;
    const s32 top = pTlv->mTopLeft.y;
    const s32 width = pTlv->mBottomRight.x - left;
    const s32 height = pTlv->mBottomRight.y - top;
    // The animation data is looked up once and shared by the whole flock. Every dove also receives
    // the same record info, since they all come from a single record.
    const FlatAnimRecord rec = AnimRec_Mivo(kDoveAnimRecord);
    for (s32 i = 0; i < count; ++i)
    {
        Dove* dove = mivo_new<Dove>();
        if (!dove)
        {
            // A failed allocation skips this dove alone; the loop goes on to try the rest. No
            // random numbers are drawn for a skipped dove.
            continue;
        }
        dove->ctor_41F430(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, rec.mResourceId, Info(tlvInfo), scale);
        s32 x = left;
        s32 y = top;
        if (!pixelPerfect)
        {
            // x is drawn first.
            x += width * Math_NextRandom() / 256;
            y += height * Math_NextRandom() / 256;
        }
        // The position is set after construction because the constructor is not given one. Worked
        // through: a span from x 100 to 200 with a draw of 128 gives 100 + 100 * 128 / 256 = 150.
        // A span from y 40 to 60 with a draw of 64 gives 45, and the fixed offset of 10 makes it
        // 55.
        dove->mPosX = FP_FromInteger(x);
        dove->mPosY = FP_FromInteger(y + kDoveYOffset);
    }
}

// Resources 12 and 14 recur in the lists of the rock, meat, bone and grenade entries, with one
// more number specific to the item: 350 here, 2023 for meat, 591 for bones and 6005 for grenades.
// Each entry takes them from its own file.
void Factory_RockSack_4D8040(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<3> sRockList = ResourcesToLoadList_Make<3>({{kAnim, 12}, {kAnim, 14}, {kAnim, 350}});
    if (LoadsResources(loadMode))
    {
        LoadList(FactoryFile::RockThrow, sRockList, loadMode);
        return;
    }
    if (RockSack* sack = mivo_new<RockSack>())
    {
        sack->ctor_49F100(pTlv, Info(tlvInfo));
    }
}

// Level 8 uses the bone file and also asks for the explosion animation; other levels make do with
// the common group. The level test has to stay in step with the one in FallingItemFileOfLevel.
void Factory_FallingItem_4D81B0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadFallingItemGroup(loadMode);
        if (CurrentLevel() == 8)
        {
            LoadAnim(FactoryFile::Explosion, kAnimExplosion, loadMode);
        }
        return;
    }
    if (FallingItem* item = mivo_new<FallingItem>())
    {
        item->ctor_4272C0(pTlv, Info(tlvInfo));
    }
}

// Rope file B serves levels 2, 3, 4, 7 and 11, and file A the rest. Both are asked for resource
// 1000, the same number the lift uses for its rope, so they must agree on it.
void Factory_PullRingRope_4D8320(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::JexHoist, kAnimJexHoist, loadMode);
        LoadAnim(CurrentLevelIn({2, 3, 4, 7, 11}) ? FactoryFile::RopeB : FactoryFile::RopeA, 1000, loadMode);
        LoadAnim(FactoryFile::PullRing, 1014, loadMode);
        return;
    }
    if (PullRingRope* rope = mivo_new<PullRingRope>())
    {
        rope->ctor_49B2D0(pTlv, Info(tlvInfo));
    }
}

void Factory_BackgroundAnimation_4D84F0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (BackgroundAnimation* anim = mivo_new<BackgroundAnimation>())
    {
        anim->ctor_40D270(pTlv, Info(tlvInfo));
    }
}

// The mask is copied to a local before any request, since a blocking load may move the record. A
// mask of 0x3 skips both blown-to-pieces animations, while the bomb list and the explosion list
// are requested in any case.
void Factory_TimedMine_4D87C0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<2> sBombList = ResourcesToLoadList_Make<2>({{kAnim, 1005}, {kAnim, 1011}});
    if (LoadsResources(loadMode))
    {
        const u32 disabled = ReadRecordField<u32>(pTlv, kTimedMineDisabledResources);
        LoadAnim(FactoryFile::JexBlow, kAnimJexBlownToPieces, loadMode, disabled & kDisableJexBlow);
        LoadAnim(FactoryFile::DogBlow, kAnimDogBlownToPieces, loadMode, disabled & kDisableDogBlow);
        LoadList(FactoryFile::BombList, sBombList, loadMode);
        LoadExplosionList(loadMode);
        return;
    }
    if (TimedMine* mine = mivo_new<TimedMine>())
    {
        mine->ctor_410600(pTlv, Info(tlvInfo));
    }
}

// The guard's record carries the mask that decides which optional behaviours have their animations
// loaded. The mask must leave in whatever this guard will do, because nothing else in the entry
// loads animations for it.
void Factory_Grox_4D7BC0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadGroxGroup(ReadRecordField<u16>(pTlv, kGroxDisabledResources), loadMode);
        return;
    }
    if (Grox* grox = mivo_new<Grox>())
    {
        grox->ctor_4B1370(pTlv, Info(tlvInfo));
    }
}

void Factory_Durg_4D8B20(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadDurgGroup(loadMode);
        return;
    }
    if (Durg* durg = mivo_new<Durg>())
    {
        durg->ctor_4C42E0(pTlv, Info(tlvInfo));
    }
}

// The switch record becomes a Lever object. Besides the lever's own art it brings in the hero's
// pulling animation, so the two are available together.
void Factory_Switch_4D8CF0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::Lever, 1009, loadMode);
        LoadAnim(FactoryFile::JexPull, 11, loadMode);
        return;
    }
    if (Lever* lever = mivo_new<Lever>())
    {
        lever->ctor_4D5860(pTlv, Info(tlvInfo));
    }
}

void Factory_Null_4D69E0(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

// Also serves the chant suppressor record, which forwards here. Four of the seven requests can be
// dropped by the record's mask: 0x30, for example, skips the metal pieces and the explosion but
// keeps both blown-to-pieces animations. The orb, spline and sparks are always requested.
void Factory_SecurityOrb_4D8D80(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        const u16 disabled = ReadRecordField<u16>(pTlv, kSecurityOrbDisabledResources);
        LoadAnim(FactoryFile::SecurityOrb, 2006, loadMode);
        LoadAnim(FactoryFile::Spline, kAnimSpline, loadMode);
        LoadAnim(FactoryFile::Sparks, 314, loadMode);
        LoadAnim(FactoryFile::JexBlow, kAnimJexBlownToPieces, loadMode, disabled & kDisableJexBlow);
        LoadAnim(FactoryFile::DogBlow, kAnimDogBlownToPieces, loadMode, disabled & kDisableDogBlow);
        LoadAnim(FactoryFile::Metal, kAnimMetalPieces, loadMode, disabled & kDisableMetal);
        LoadAnim(FactoryFile::Explosion, kAnimExplosion, loadMode, disabled & kDisableExplosion);
        return;
    }
    if (SecurityOrb* orb = mivo_new<SecurityOrb>())
    {
        orb->ctor_466350(pTlv, Info(tlvInfo));
    }
}

void Factory_Null_4D6A00(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_Pulley_4D6A20(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    // The record neither loads nor builds anything.
}

// Sets up the player instead of a map object: the pause menu first and then the hero, each only if
// it does not exist yet. In attract mode the entry does nothing at all, leaving that case to the
// demo spawn point. The record info is unused, so the hero is not tied to this record.
void Factory_JexStart_4D9030(Path_TLV* pTlv, Path*, TlvItemInfoUnion, LoadMode loadMode)
{
    if (LoadsResources(loadMode) || gAttract_5C1BA0)
    {
        return;
    }
    // Read first: building the menu or the hero may compact the heap and move the record.
    const FixedPoint startX = FP_FromInteger(pTlv->mTopLeft.x + kJexStartXOffset);
    const FixedPoint startY = FP_FromInteger(pTlv->mTopLeft.y);
    // The menu pointer is stored only after a successful allocation. If that fails the pointer
    // stays null, and the next start record to be processed tries again.
    if (!pPauseMenu_5C9300)
    {
        if (PauseMenu* menu = mivo_new<PauseMenu>())
        {
            menu->ctor_48FB80();
            pPauseMenu_5C9300 = menu;
        }
    }
    // The hero is built only while the active hero still equals spJex_554D5C. Storing the new hero
    // in sActiveHero_5C1B68 ends that condition, so a later start record leaves the running hero
    // alone and does not move him back here.
    if (sActiveHero_5C1B68 == spJex_554D5C)
    {
        if (Jex* hero = mivo_new<Jex>())
        {
            hero->ctor_44AD10(AnimRec_Mivo(kJexWalkAnimRecord).mFrameTableOffset, kJexCtorArg2, kJexCtorArg3);
            sActiveHero_5C1B68 = hero;
            hero->mPosX = startX;
            hero->mPosY = startY;
        }
    }
}

// Both well record types share one implementation, so a change to the express well entry applies
// here too.
void Factory_WellExpress_4D7E60(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    Factory_ExpressWell_4D7D90(pTlv, pPath, tlvInfo, loadMode);
}

// The mask is signed in the record and cast to u16 before use, so its bits can be tested directly:
// 0x2 skips the dog's animation and keeps the hero's. It is read ahead of the first request for
// the same reason as in the other explosive entries.
void Factory_Mine_4D8890(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<2> sMineList = ResourcesToLoadList_Make<2>({{kAnim, 1036}, {kAnim, 1040}});
    if (LoadsResources(loadMode))
    {
        const u16 disabled = static_cast<u16>(ReadRecordField<s16>(pTlv, kMineDisabledResources));
        LoadAnim(FactoryFile::JexBlow, kAnimJexBlownToPieces, loadMode, disabled & kDisableJexBlow);
        LoadAnim(FactoryFile::DogBlow, kAnimDogBlownToPieces, loadMode, disabled & kDisableDogBlow);
        LoadList(FactoryFile::MineList, sMineList, loadMode);
        LoadExplosionList(loadMode);
        return;
    }
    if (Mine* mine = mivo_new<Mine>())
    {
        mine->ctor_46B120(pTlv, Info(tlvInfo));
    }
}

// Reads its mask from the timed mine's offset, as the two records place the field alike. Its list
// mixes kinds: two animations and, under kPalt, a palette, which must not be requested as an
// animation.
void Factory_UXB_4D8960(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<3> sUxbList =
        ResourcesToLoadList_Make<3>({{kAnim, 1037}, {kAnim, 1011}, {kPalt, 1006}});
    if (LoadsResources(loadMode))
    {
        const u32 disabled = ReadRecordField<u32>(pTlv, kTimedMineDisabledResources);
        LoadAnim(FactoryFile::JexBlow, kAnimJexBlownToPieces, loadMode, disabled & kDisableJexBlow);
        LoadAnim(FactoryFile::DogBlow, kAnimDogBlownToPieces, loadMode, disabled & kDisableDogBlow);
        LoadList(FactoryFile::UxbList, sUxbList, loadMode);
        LoadExplosionList(loadMode);
        return;
    }
    if (UXB* uxb = mivo_new<UXB>())
    {
        uxb->ctor_4DE9A0(pTlv, Info(tlvInfo));
    }
}

// The nine numbers come from a single file in one request. Number 2034 is the same web animation
// that the web line entry loads from a file of its own, so a web line does not depend on this
// creature being present.
void Factory_Spindrel_4D9190(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<9> sSpindrelList = ResourcesToLoadList_Make<9>({
        {kAnim, 600},
        {kAnim, 605},
        {kAnim, 614},
        {kAnim, 604},
        {kAnim, 601},
        {kAnim, 615},
        {kAnim, 610},
        {kAnim, 609},
        {kAnim, 2034},
    });
    if (LoadsResources(loadMode))
    {
        LoadList(FactoryFile::SpindrelList, sSpindrelList, loadMode);
        return;
    }
    if (Spindrel* spindrel = mivo_new<Spindrel>())
    {
        spindrel->ctor_4879B0(pTlv, Info(tlvInfo));
    }
}

// Brings in the hero's stone-touching animation and creates nothing. The construct pass resets the
// record so that it remains live.
void Factory_MovieHandStone_4D9F50(Path_TLV*, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::JexStone, kAnimJexHandStone, loadMode);
        return;
    }
    ResetRecord(tlvInfo);
}

void Factory_BirdPortal_4D9AA0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<3> sPortalList =
        ResourcesToLoadList_Make<3>({{kAnim, 313}, {kAnim, 351}, {kAnim, 353}});
    static ResourcesToLoadList_N<2> sDestroyerPortalList = ResourcesToLoadList_Make<2>({{kAnim, 117}, {kAnim, 121}});
    if (LoadsResources(loadMode))
    {
        // Read before the first request: waiting for a file (mode 2) may compact the heap and move
        // the record.
        const bool destroyerPortal = ReadRecordField<u16>(pTlv, kBirdPortalKind) == kBirdPortalKindDestroyer;
        LoadList(FactoryFile::Portal, sPortalList, loadMode);
        // Only the destroyer kind needs the second list and the spline. Other kinds skip them,
        // which saves memory but means the kind in the record must be right before loading starts.
        if (destroyerPortal)
        {
            LoadList(FactoryFile::DestroyerPortal, sDestroyerPortalList, loadMode);
            LoadAnim(FactoryFile::Spline, kAnimSpline, loadMode);
        }
        return;
    }
    // A portal whose switch is off is not built, and its record is reset, so a later visit tests
    // the switch again. Without the reset, turning the switch on afterwards could come too late
    // for this record.
    if (!SwitchStates_Get_466020(ReadRecordField<u16>(pTlv, kBirdPortalCreateSwitch)))
    {
        ResetRecord(tlvInfo);
        return;
    }
    if (BirdPortal* portal = mivo_new<BirdPortal>())
    {
        portal->ctor_497E00(pTlv, Info(tlvInfo));
    }
}

// The exit makes no object: a bird portal that re-opens in its camera reads it.
void Factory_PortalExit_4D9A80(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
}

// Levels 3, 4, 7 and 11 use the vault file and the others the plain one, with resource 1004
// expected in either. Level 2 is plain here, unlike in the slam door and pull rope entries, which
// group it with these four.
void Factory_TrapDoor_4D9B90(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(CurrentLevelIn({3, 4, 7, 11}) ? FactoryFile::TrapDoorVault : FactoryFile::TrapDoorPlain, 1004, loadMode);
        return;
    }
    if (TrapDoor* trapDoor = mivo_new<TrapDoor>())
    {
        trapDoor->ctor_4DD570(pTlv, &gMap_5C3030, Info(tlvInfo));
    }
}

void Factory_RollingRock_4D9C70(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

// Loads the guard's resources using the mask in the bound's own record, not the mask in the
// guard's. The two should therefore agree, since the guard built by BuildGroxGuardedBy will draw
// on what was loaded here. Its left or right side makes no difference: the right bound forwards to
// this entry.
void Factory_GroxBoundLeft_4D7740(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadGroxGroup(ReadRecordField<u16>(pTlv, kGroxBoundDisabledResources), loadMode);
        return;
    }
    BuildGroxGuardedBy(pPath, pTlv, tlvInfo);
}

void Factory_InvisibleZone_4D6A40(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

// Starts from file A and replaces it with B on levels 3, 4, 7 and 11, or with C on level 8. All
// three are asked for resource 2010, so a new variant needs only another file with that number.
void Factory_FootSwitch_4D9D00(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        FactoryFile file = FactoryFile::FootSwitchA;
        if (CurrentLevelIn({3, 4, 7, 11}))
        {
            file = FactoryFile::FootSwitchB;
        }
        else if (CurrentLevel() == 8)
        {
            file = FactoryFile::FootSwitchC;
        }
        LoadAnim(file, 2010, loadMode);
        return;
    }
    if (FootSwitch* footSwitch = mivo_new<FootSwitch>())
    {
        footSwitch->ctor_4DE090(pTlv, Info(tlvInfo));
    }
}

// Shares the orb's resources, mask and object in full; the record must therefore have the orb's
// layout.
void Factory_ChantSuppressor_WithArms_4D9E10(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo,
                                             LoadMode loadMode)
{
    Factory_SecurityOrb_4D8D80(pTlv, pPath, tlvInfo, loadMode);
}

void Factory_MotionDetector_4D9E40(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (MotionDetector* detector = mivo_new<MotionDetector>())
    {
        detector->ctor_4683B0(pTlv, Info(tlvInfo), nullptr);
    }
}

// The spawner loads the whole guard group ahead of time, using a mask at the same offset as in a
// guard record, so that the guards it makes later find their animations ready.
void Factory_GroxSpawner_4D79F0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadGroxGroup(ReadRecordField<u16>(pTlv, kGroxDisabledResources), loadMode);
        return;
    }
    if (GroxSpawner* spawner = mivo_new<GroxSpawner>())
    {
        spawner->ctor_409740(pTlv, Info(tlvInfo));
    }
}

void Factory_ElectricWall_4DA020(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::ElectricWall, 6000, loadMode);
        return;
    }
    if (ElectricWall* wall = mivo_new<ElectricWall>())
    {
        wall->ctor_421DA0(pTlv, Info(tlvInfo));
    }
}

void Factory_LiftMover_4DA090(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (LiftMover* mover = mivo_new<LiftMover>())
    {
        mover->ctor_40CCD0(pTlv, Info(tlvInfo));
    }
}

void Factory_MeatSack_4D8140(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<3> sMeatList = ResourcesToLoadList_Make<3>({{kAnim, 12}, {kAnim, 14}, {kAnim, 2023}});
    if (LoadsResources(loadMode))
    {
        LoadList(FactoryFile::MeatThrow, sMeatList, loadMode);
        return;
    }
    if (MeatSack* sack = mivo_new<MeatSack>())
    {
        sack->ctor_46A410(pTlv, Info(tlvInfo));
    }
}

// The direction argument says the creature starts at its record, as opposed to being sent in by a
// spawner. The resource list is shared with the spawner entry.
void Factory_Vorn_4D9200(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadList(FactoryFile::VornList, sVornResources, loadMode);
        return;
    }
    if (Vorn* vorn = mivo_new<Vorn>())
    {
        vorn->ctor_4A3C40(pTlv, Info(tlvInfo), VornSpawnDirection::eAtRecord_0);
    }
}

void Factory_Null_4DA130(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_VornLeftBound_4D6A80(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_VornRightBound_4D6AA0(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

// A forwarding entry: which end of the patrol a bound marks has no bearing on finding and building
// the guard.
void Factory_GroxBoundRight_4D79A0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    Factory_GroxBoundLeft_4D7740(pTlv, pPath, tlvInfo, loadMode);
}

void Factory_GroxPersist_4D79D0(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_EnemyStopper_4D6AC0(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_InvisibleSwitch_4D6E40(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (InvisibleSwitch* invisibleSwitch = mivo_new<InvisibleSwitch>())
    {
        invisibleSwitch->ctor_45FA70(pTlv, Info(tlvInfo));
    }
}

// Any non-zero job means scrubbing, so a job value added later would load the scrubbing animation
// unless this test is extended. The work list after it is common to both jobs, as are the five
// palettes and the basic movement animations.
void Factory_Tallek_4D8EC0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<5> sPaletteList = ResourcesToLoadList_Make<5>(
        {{kPalt, 530}, {kPalt, 531}, {kPalt, 532}, {kPalt, 533}, {kPalt, 534}});
    static ResourcesToLoadList_N<2> sWorkList = ResourcesToLoadList_Make<2>({{kAnim, 514}, {kAnim, 517}});
    if (LoadsResources(loadMode))
    {
        // Read before the first request: waiting for a file (mode 2) may compact the heap and move
        // the record.
        const bool scrubs = ReadRecordField<u16>(pTlv, kTallekJob) != 0;
        LoadAnim(FactoryFile::JexBasic1, 55, loadMode);
        LoadAnim(FactoryFile::JexKnockForward, 27, loadMode);
        LoadAnim(FactoryFile::JexKnockBack, 26, loadMode);
        LoadAnim(FactoryFile::JexEdge, 43, loadMode);
        LoadAnim(FactoryFile::Shadow, kAnimShadow, loadMode);
        LoadAnim(FactoryFile::TallekIdle, 512, loadMode);
        LoadList(FactoryFile::TallekPalettes, sPaletteList, loadMode);
        if (scrubs)
        {
            LoadAnim(FactoryFile::TallekScrub, 510, loadMode);
        }
        else
        {
            LoadAnim(FactoryFile::TallekChisel, 511, loadMode);
        }
        LoadList(FactoryFile::TallekWork, sWorkList, loadMode);
        return;
    }
    if (Tallek* tallek = mivo_new<Tallek>())
    {
        tallek->ctor_474F30(pTlv, Info(tlvInfo));
    }
}

// The record only marks an area that shots are tested against; there is nothing to make.
void Factory_ZGroxCover_4D6A60(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
}

void Factory_DoorFlame_4D70D0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::Fire, 304, loadMode);
        LoadAnim(FactoryFile::Glow, 361, loadMode);
        return;
    }
    if (DoorFlame* flame = mivo_new<DoorFlame>())
    {
        flame->ctor_45E460(pTlv, Info(tlvInfo));
    }
}

// Only the hero's blown-to-pieces animation is optional here, through bit 0x1. The bomb, the
// explosion and the metal pieces are requested without looking at the mask.
void Factory_MovingBomb_4D8A50(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        const u16 disabled = static_cast<u16>(ReadRecordField<s16>(pTlv, kMovingBombDisabledResources));
        LoadAnim(FactoryFile::MovingBomb, 3006, loadMode);
        LoadAnim(FactoryFile::Explosion, kAnimExplosion, loadMode);
        LoadAnim(FactoryFile::Metal, kAnimMetalPieces, loadMode);
        LoadAnim(FactoryFile::JexBlow, kAnimJexBlownToPieces, loadMode, disabled & kDisableJexBlow);
        return;
    }
    if (MovingBomb* bomb = mivo_new<MovingBomb>())
    {
        bomb->ctor_46FD40(pTlv, Info(tlvInfo));
    }
}

// The moving bomb's stopper: the bomb finds it in the path as it rolls; there is nothing to make.
void Factory_Null_4D8A30(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
}

void Factory_MainMenuController_4D6DB0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<3> sStartList =
        ResourcesToLoadList_Make<3>({{kAnim, 8002}, {kAnim, 367}, {kPalt, 8003}});
    // Tested before the mode, so while a menu controller exists neither pass does anything: the
    // resources are not requested a second time and no second controller is built.
    if (sMainMenuObjectCounter_BB4400)
    {
        return;
    }
    if (LoadsResources(loadMode))
    {
        LoadList(FactoryFile::StartAnimations, sStartList, loadMode);
        LoadAnim(FactoryFile::JexSpeak2, 132, loadMode);
        // The font the controller's construction loads into font context 1.
        Load(FactoryFile::MenuFont, kFont, kFontMenu, loadMode);
        return;
    }
    if (MainMenuController* menu = mivo_new<MainMenuController>())
    {
        menu->ctor_4CE9A0(pTlv, Info(tlvInfo));
    }
}

void Factory_4D7160(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_Null_4D6AE0(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

// Builds only when the mode is exactly ConstructObject_0. Entries based on LoadsResources instead
// treat every mode other than 1 and 2 as a request to build, so the two tests would part ways if a
// further mode were added.
void Factory_TimerTrigger_4DA0E0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (loadMode != LoadMode::ConstructObject_0)
    {
        return;
    }
    if (TimerTrigger* trigger = mivo_new<TimerTrigger>())
    {
        trigger->ctor_4CDC20(pTlv, Info(tlvInfo));
    }
}

void Factory_SecurityDoor_4DA150(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::SecurityDoor, 6027, loadMode);
        return;
    }
    if (SecurityDoor* door = mivo_new<SecurityDoor>())
    {
        door->ctor_4ABFC0(pTlv, Info(tlvInfo));
    }
}

// Of the mask, only bit 0x2 is consulted, for the dog's animation; the other requests are
// unconditional. The grenade record creates a BoomMachine, and the throwing resources are loaded
// with it so that grenades are ready when it hands them out.
void Factory_GrenadeMachine_4DA1C0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<3> sGrenadeList =
        ResourcesToLoadList_Make<3>({{kAnim, 14}, {kAnim, 12}, {kAnim, 6005}});
    if (LoadsResources(loadMode))
    {
        const u16 disabled = static_cast<u16>(ReadRecordField<s16>(pTlv, kGrenadeMachineDisabledResources));
        LoadList(FactoryFile::GrenadeThrow, sGrenadeList, loadMode);
        LoadAnim(FactoryFile::Explosion, kAnimExplosion, loadMode);
        LoadAnim(FactoryFile::JexBlow, kAnimJexBlownToPieces, loadMode);
        LoadAnim(FactoryFile::Metal, kAnimMetalPieces, loadMode);
        LoadAnim(FactoryFile::DogBlow, kAnimDogBlownToPieces, loadMode, disabled & kDisableDogBlow);
        return;
    }
    if (BoomMachine* machine = mivo_new<BoomMachine>())
    {
        machine->ctor_445B30(pTlv, Info(tlvInfo));
    }
}

void Factory_LCD_4D6CF0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadLcdFont(loadMode);
        return;
    }
    if (LCDScreen* screen = mivo_new<LCDScreen>())
    {
        screen->ctor_460680(pTlv, Info(tlvInfo));
    }
}

// Like the movie stone, but with the spotlight animation as well. Neither makes an object: the
// resources are the whole purpose, and the construct pass just resets the record.
void Factory_HandStone_4D9FA0(Path_TLV*, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::JexStone, kAnimJexHandStone, loadMode);
        LoadAnim(FactoryFile::Spotlight, 316, loadMode);
        return;
    }
    ResetRecord(tlvInfo);
}

// The existence flag keeps the controller to one instance. With no resources to request, the load
// passes and the already-running case can share one early return.
void Factory_CreditsController_4D6D60(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode) || sDoesCreditsControllerExist_5C1B90)
    {
        return;
    }
    if (CreditsController* credits = mivo_new<CreditsController>())
    {
        credits->ctor_418A10(pTlv, Info(tlvInfo));
    }
}

void Factory_Null_4D6910(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_StatusBoard_4DA3C0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadLcdFont(loadMode);
        return;
    }
    if (LCDStatusBoard* board = mivo_new<LCDStatusBoard>())
    {
        board->ctor_47B600(pTlv, Info(tlvInfo));
    }
}

void Factory_WheelSyncer_4DA430(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (WheelSyncer* syncer = mivo_new<WheelSyncer>())
    {
        syncer->ctor_466090(pTlv, Info(tlvInfo));
    }
}

void Factory_MusicTrigger_4D71B0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (MusicTrigger* trigger = mivo_new<MusicTrigger>())
    {
        trigger->ctor_47FE40(pTlv, Info(tlvInfo));
    }
}

void Factory_Light_4D8590(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

// Preloads the complete creature group, because the spawner may produce a creature long after the
// load pass has finished.
void Factory_DurgSpawner_4D8BB0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadDurgGroup(loadMode);
        return;
    }
    if (DurgSpawner* spawner = mivo_new<DurgSpawner>())
    {
        spawner->ctor_4C7FF0(pTlv, Info(tlvInfo));
    }
}

// Needs the LCD font for its digits and, separately, the hero's gas animation, which is loaded
// here so that it is at hand if the countdown runs out.
void Factory_GasCountdown_4DA480(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadLcdFont(loadMode);
        LoadAnim(FactoryFile::JexGas, 118, loadMode);
        return;
    }
    if (GasCountDown* countdown = mivo_new<GasCountDown>())
    {
        countdown->ctor_417010(pTlv, Info(tlvInfo));
    }
}

void Factory_4D6C50(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_GasEmitter_4D8540(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (GasEmitter* emitter = mivo_new<GasEmitter>())
    {
        emitter->ctor_43CAA0(pTlv, Info(tlvInfo));
    }
}

void Factory_ZzzSpawner_4DA500(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (ZzzSpawner* spawner = mivo_new<ZzzSpawner>())
    {
        spawner->ctor_4C4070(pTlv, Info(tlvInfo));
    }
}

// Four pairs of animations, one per group of levels: 5 and 12, 6 and 13, 8 and 14, and a default
// for the rest. Unlike the doors, the numbers differ along with the file, so list and file have to
// be chosen together; pairing one file with another list would ask for numbers it is not meant to
// hold.
void Factory_Bostrel_4DA550(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<2> sBossL5List = ResourcesToLoadList_Make<2>({{kAnim, 802}, {kAnim, 803}});
    static ResourcesToLoadList_N<2> sBossL6List = ResourcesToLoadList_Make<2>({{kAnim, 804}, {kAnim, 805}});
    static ResourcesToLoadList_N<2> sBossL8List = ResourcesToLoadList_Make<2>({{kAnim, 806}, {kAnim, 807}});
    static ResourcesToLoadList_N<2> sBossList = ResourcesToLoadList_Make<2>({{kAnim, 800}, {kAnim, 801}});
    if (LoadsResources(loadMode))
    {
        if (CurrentLevelIn({5, 12}))
        {
            LoadList(FactoryFile::BossL5, sBossL5List, loadMode);
        }
        else if (CurrentLevelIn({6, 13}))
        {
            LoadList(FactoryFile::BossL6, sBossL6List, loadMode);
        }
        else if (CurrentLevelIn({8, 14}))
        {
            LoadList(FactoryFile::BossL8, sBossL8List, loadMode);
        }
        else
        {
            LoadList(FactoryFile::BossDefault, sBossList, loadMode);
        }
        return;
    }
    if (Bostrel* boss = mivo_new<Bostrel>())
    {
        boss->ctor_43F030(pTlv, Info(tlvInfo));
    }
}

void Factory_KillUnsavedTalleks_4DA6E0(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_SoftLanding_4D6950(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_Null_4D6B00(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_Water_4DA730(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::WaterDrop, 368, loadMode);
        LoadAnim(FactoryFile::Splash, 369, loadMode);
        return;
    }
    if (Water* water = mivo_new<Water>())
    {
        water->ctor_4E02C0(pTlv, Info(tlvInfo));
    }
}

void Factory_Null_4DA7C0(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

void Factory_WorkWheel_4D6B20(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::JexWork, 515, loadMode);
        LoadAnim(FactoryFile::WorkWheel, 320, loadMode);
        return;
    }
    if (WorkWheel* wheel = mivo_new<WorkWheel>())
    {
        wheel->ctor_4E35D0(pTlv, Info(tlvInfo));
    }
}

void Factory_Null_4DA850(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode)
{
    NOT_IMPLEMENTED();
}

// Supplies a fixed layer and kind and leaves the rest to Create_Gas_4DA8B0, which also makes sure
// that no second cloud is created while one exists.
void Factory_LaughingGas_4DA870(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    Create_Gas_4DA8B0(kLaughingGasLayer, kLaughingGasKind, pTlv, tlvInfo);
}

// Takes the full flying group, the same one the wings locker loads, with no mask to leave parts
// out.
void Factory_FlyingGrox_4D92E0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadFlyingGroxGroup(loadMode);
        return;
    }
    if (FlyingGrox* grox = mivo_new<FlyingGrox>())
    {
        grox->ctor_4342B0(pTlv, Info(tlvInfo));
    }
}

void Factory_Wurmel_4D8C30(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::Wurmel, 900, loadMode);
        LoadAnim(FactoryFile::WurmelBlow, 580, loadMode);
        return;
    }
    // This camera's crawler is never built; its record stays marked.
    if (gMap_5C3030.currentLevel == kWurmelSkipLevel && gMap_5C3030.currentPath == kWurmelSkipPath &&
        gMap_5C3030.currentCamera == kWurmelSkipCamera)
    {
        return;
    }
    if (Wurmel* wurmel = mivo_new<Wurmel>())
    {
        wurmel->ctor_429DC0(pTlv, Info(tlvInfo));
    }
}

void Factory_Quibbs_4DA950(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::Quibb, 306, loadMode);
        return;
    }
    if (Quibb* quibb = mivo_new<Quibb>())
    {
        quibb->ctor_4C84E0(pTlv, Info(tlvInfo));
    }
}

// Levels 2, 3, 4, 7 and 11 take the vault door, others the plain one. Both files are asked for
// 2020, so the door object need not know which was loaded.
void Factory_SlamDoor_4DA9C0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(CurrentLevelIn({2, 3, 4, 7, 11}) ? FactoryFile::SlamDoorVault : FactoryFile::SlamDoorPlain, 2020, loadMode);
        return;
    }
    if (SlamDoor* door = mivo_new<SlamDoor>())
    {
        door->ctor_4AF700(pTlv, Info(tlvInfo));
    }
}

void Factory_LevelLoader_4D6BB0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (LevelLoader* loader = mivo_new<LevelLoader>())
    {
        loader->ctor_4DD330(pTlv, Info(tlvInfo));
    }
}

// The counterpart of the hero's start record: that one does nothing in attract mode, and this one
// acts only in it. The second condition stops another demo player from being made while one is
// registered.
void Factory_DemoSpawnPoint_4D6990(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (gAttract_5C1BA0 && !sDemoObj_dword_5D1E20)
    {
        // The default constructor builds it and registers it as the one demo player.
        mivo_new<DemoPlayback>();
    }
}

void Factory_Teleporter_4DAA90(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (Teleporter* teleporter = mivo_new<Teleporter>())
    {
        teleporter->ctor_4DC1E0(pTlv, Info(tlvInfo));
    }
}

void Factory_QuibbSpawner_4DAB50(Path_TLV*, Path*, TlvItemInfoUnion, LoadMode loadMode)
{
    // Builds nothing: the record only brings in the critters' resources.
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::Quibb, 306, loadMode);
    }
}

// The drill's record has no mask consulted here, so both blown-to-pieces animations are requested
// for every drill.
void Factory_Drill_4DABC0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::Drill, 6004, loadMode);
        LoadAnim(FactoryFile::JexBlow, kAnimJexBlownToPieces, loadMode);
        LoadAnim(FactoryFile::DogBlow, kAnimDogBlownToPieces, loadMode);
        return;
    }
    if (Drill* drill = mivo_new<Drill>())
    {
        drill->ctor_4200D0(pTlv, Info(tlvInfo));
    }
}

void Factory_ColorfulMeter_4DAC60(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadLcdFont(loadMode);
        return;
    }
    if (ColourfulMeter* meter = mivo_new<ColourfulMeter>())
    {
        meter->ctor_43CE40(pTlv, Info(tlvInfo));
    }
}

// Uses the same file as the flying guard but asks for just resource 450 in its own list, then
// joins the common tail. The list type still applies with a single element.
void Factory_FlyingGroxSpawner_4D9440(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<1> sSpawnerList = ResourcesToLoadList_Make<1>({{kAnim, 450}});
    if (LoadsResources(loadMode))
    {
        LoadList(FactoryFile::FlyingGroxList, sSpawnerList, loadMode);
        LoadFlyingGroxGroupAfterList(loadMode);
        return;
    }
    if (FlyingGroxSpawner* spawner = mivo_new<FlyingGroxSpawner>())
    {
        spawner->ctor_433D50(pTlv, Info(tlvInfo));
    }
}

void Factory_MineCar_4DACD0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::MineCar, 6013, loadMode);
        LoadAnim(FactoryFile::JexCar, 113, loadMode);
        LoadAnim(FactoryFile::Metal, kAnimMetalPieces, loadMode);
        LoadAnim(FactoryFile::Explosion, kAnimExplosion, loadMode);
        LoadAnim(FactoryFile::JexBlow, kAnimJexBlownToPieces, loadMode);
        return;
    }
    if (MineCar* car = mivo_new<MineCar>())
    {
        car->ctor_46BC80(pTlv, Info(tlvInfo), 0, 0, 0);
    }
}

// Needs two files: one for the bag itself and one for the bones thrown from it. The rock and meat
// sacks request only the throwing list.
void Factory_BoneBag_4D80B0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<3> sBoneList = ResourcesToLoadList_Make<3>({{kAnim, 12}, {kAnim, 14}, {kAnim, 591}});
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::BoneBag, 590, loadMode);
        LoadList(FactoryFile::BoneThrow, sBoneList, loadMode);
        return;
    }
    if (BoneBag* bag = mivo_new<BoneBag>())
    {
        bag->ctor_4125C0(pTlv, Info(tlvInfo));
    }
}

// Requests everything a falling item uses, with the same level-dependent file, plus the explosion
// and the dropped rock, since the set produces both falling debris and blasts.
void Factory_ExplosionSet_4DADC0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::DropRock, 357, loadMode);
        LoadAnim(FallingItemFileOfLevel(), 2007, loadMode);
        LoadAnim(FactoryFile::Stick, 358, loadMode);
        LoadAnim(FactoryFile::Shadow, kAnimShadow, loadMode);
        LoadAnim(FactoryFile::Debris, 1105, loadMode);
        LoadAnim(FactoryFile::Explosion, kAnimExplosion, loadMode);
        return;
    }
    // One set for the whole level: each record reconfigures it.
    if (!pExplosionSet_5BBF68)
    {
        if (ExplosionSet* set = mivo_new<ExplosionSet>())
        {
            set->ctor_414CA0();
        }
    }
    // Tested again because the allocation above may have failed. Nothing here stores the new set
    // in the global, so this relies on its constructor having registered itself. When a set exists
    // it is initialised from this record, overriding what an earlier record configured.
    if (pExplosionSet_5BBF68)
    {
        pExplosionSet_5BBF68->Init_4151D0(pTlv);
    }
    // Reset in every construct pass, including when no set could be made, so returning to the
    // camera runs Init_4151D0 again with this record's settings.
    ResetRecord(tlvInfo);
}

void Factory_MultiSwitchController_4D6C00(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        return;
    }
    if (MultiSwitchController* controller = mivo_new<MultiSwitchController>())
    {
        controller->ctor_4D60E0(pTlv, Info(tlvInfo));
    }
}

void Factory_StatusLight_4DA7E0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::StatusLight, 373, loadMode);
        return;
    }
    if (StatusLight* light = mivo_new<StatusLight>())
    {
        light->ctor_4D5250(pTlv, Info(tlvInfo));
    }
}

void Factory_SlapLock_4DAF20(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::SlapLock, 1053, loadMode);
        return;
    }
    if (SlapLock* lock = mivo_new<SlapLock>())
    {
        lock->ctor_43DC80(pTlv, Info(tlvInfo));
    }
}

// Loads the web from its own file, so web lines can be placed in cameras that have no spider
// record.
void Factory_SpindrelWebLine_4D9120(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::Web, 2034, loadMode);
        return;
    }
    if (SpindrelWebLine* web = mivo_new<SpindrelWebLine>())
    {
        web->ctor_4E1FC0(pTlv, Info(tlvInfo));
    }
}

// Like the timer trigger, this acts in mode ConstructObject_0 alone and requests no resources.
void Factory_Alarm_4DAF90(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (loadMode != LoadMode::ConstructObject_0)
    {
        return;
    }
    if (Alarm* alarm = mivo_new<Alarm>())
    {
        alarm->ctor_409300(pTlv, Info(tlvInfo));
    }
}

// Collects what the machine and its product need: the stone-touching animation for the hero, the
// font for the display, the button, and the art for the fart and its explosion. Nothing here is
// optional.
void Factory_BrewMachine_4DA2B0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::JexStone, kAnimJexHandStone, loadMode);
        LoadLcdFont(loadMode);
        LoadAnim(FactoryFile::BrewButton, 6016, loadMode);
        LoadAnim(FactoryFile::EvilFart, 6017, loadMode);
        LoadAnim(FactoryFile::Explosion, kAnimExplosion, loadMode);
        LoadAnim(FactoryFile::JexBlow, kAnimJexBlownToPieces, loadMode);
        return;
    }
    if (BrewMachine* machine = mivo_new<BrewMachine>())
    {
        machine->ctor_413060(pTlv, Info(tlvInfo));
    }
}

void Factory_VornSpawner_4D9270(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadList(FactoryFile::VornList, sVornResources, loadMode);
        return;
    }
    if (VornSpawner* spawner = mivo_new<VornSpawner>())
    {
        spawner->ctor_4AB450(pTlv, Info(tlvInfo));
    }
}

// Creates a CrawlingGrox with its own one-item list, then uses the flying guard's common tail for
// the blow, explosion and debris animations.
void Factory_NakedGrox_4D95A0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    static ResourcesToLoadList_N<1> sCrawlingGroxList = ResourcesToLoadList_Make<1>({{kAnim, 449}});
    if (LoadsResources(loadMode))
    {
        LoadList(FactoryFile::CrawlingGroxList, sCrawlingGroxList, loadMode);
        LoadFlyingGroxGroupAfterList(loadMode);
        return;
    }
    if (CrawlingGrox* grox = mivo_new<CrawlingGrox>())
    {
        grox->ctor_418C70(pTlv, Info(tlvInfo));
    }
}

// The two locker entries build the same class and differ only in what they load. This one brings
// in the walking guard's group under a mask, since the guard leaves it in trousers; the other
// brings in the flying group.
void Factory_GroxGetPants_4D9700(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadGroxGroup(ReadRecordField<u16>(pTlv, kGroxDisabledResources), loadMode);
        LoadAnim(FactoryFile::Locker, 448, loadMode);
        return;
    }
    if (GroxGetPantsAndWings* locker = mivo_new<GroxGetPantsAndWings>())
    {
        locker->ctor_465BF0(pTlv, Info(tlvInfo));
    }
}

// The flying group takes no mask, so unlike the trousers locker this entry does not read the
// record while loading.
void Factory_GroxGetWings_4D9900(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadFlyingGroxGroup(loadMode);
        LoadAnim(FactoryFile::Locker, 448, loadMode);
        return;
    }
    if (GroxGetPantsAndWings* locker = mivo_new<GroxGetPantsAndWings>())
    {
        locker->ctor_465BF0(pTlv, Info(tlvInfo));
    }
}

// Loads the motion detector's beam and flare along with the greeter's own art, and the metal,
// explosion and blown-to-pieces animations for its destruction.
void Factory_Greeter_4DAFE0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::MotionFlare, 6002, loadMode);
        LoadAnim(FactoryFile::MotionBeam, 6001, loadMode);
        LoadAnim(FactoryFile::Greeter, 307, loadMode);
        LoadAnim(FactoryFile::Spline, kAnimSpline, loadMode);
        LoadAnim(FactoryFile::Metal, kAnimMetalPieces, loadMode);
        LoadAnim(FactoryFile::Explosion, kAnimExplosion, loadMode);
        LoadAnim(FactoryFile::JexBlow, kAnimJexBlownToPieces, loadMode);
        return;
    }
    if (Greeter* greeter = mivo_new<Greeter>())
    {
        greeter->ctor_4465B0(pTlv, Info(tlvInfo));
    }
}

void Factory_NakedGroxButton_4DB100(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::CrawlingGroxButton, 1057, loadMode);
        return;
    }
    if (CrawlingGroxButton* button = mivo_new<CrawlingGroxButton>())
    {
        button->ctor_4148F0(pTlv, Info(tlvInfo));
    }
}

// Requests resource 6027 from the security door's file, so the switch and that door share their
// art; changing the file affects both.
void Factory_BostrelSwitch_4DA670(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::SecurityDoor, 6027, loadMode);
        return;
    }
    if (BostrelSwitch* bossSwitch = mivo_new<BostrelSwitch>())
    {
        bossSwitch->ctor_444E60(pTlv, Info(tlvInfo));
    }
}

void Factory_DoorBlocker_4DAAE0(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::DoorBlocker, 374, loadMode);
        return;
    }
    if (DoorBlocker* blocker = mivo_new<DoorBlocker>())
    {
        blocker->ctor_41F0A0(pTlv, Info(tlvInfo));
    }
}

void Factory_TorturedTallek_4D8430(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    // Both passes only while the record's state byte is 0.
    if (pTlv->mTlvState != 0)
    {
        return;
    }
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::TorturedTallek, 518, loadMode);
        LoadAnim(FactoryFile::Tears, 375, loadMode);
        LoadAnim(FactoryFile::ElectricWall, 6000, loadMode);
        return;
    }
    if (TorturedTallek* tallek = mivo_new<TorturedTallek>())
    {
        tallek->ctor_47BC60(pTlv, Info(tlvInfo));
    }
}

void Factory_TrainDoor_4D6E90(Path_TLV* pTlv, Path*, TlvItemInfoUnion tlvInfo, LoadMode loadMode)
{
    if (LoadsResources(loadMode))
    {
        LoadAnim(FactoryFile::TrainDoor, 2013, loadMode);
        return;
    }
    if (TrainDoor* door = mivo_new<TrainDoor>())
    {
        door->ctor_4DD090(pTlv, Info(tlvInfo));
    }
}

void Create_Gas_4DA8B0(Layer layer, s32 kind, Path_TLV* pTlv, TlvItemInfoUnion tlvInfo)
{
    // At most one cloud exists at a time: a non-zero instance count makes the call return without
    // building and without resetting the record. The count is not raised here, so the gas object
    // itself has to maintain it. Layer and kind are parameters, so other callers can use the same
    // guard with their own values.
    if (gGasInstanceCount_5BC214)
    {
        return;
    }
    if (LaughingGas* gas = mivo_new<LaughingGas>())
    {
        gas->ctor_432400(layer, kind, pTlv, Info(tlvInfo));
    }
}

// ---- The table ---------------------------------------------------------------------------------

constexpr TPathFunctionFn kObjectFactoryTable[kFactoryTableSize] = {
    Factory_ContinuePoint_4D6970,
    Factory_PathTransition_4D68A0,
    Factory_Hoist_4D9E90,
    Factory_Edge_4D68C0,
    Factory_DeathDrop_4D6930,
    Factory_Door_4D6F00,
    Factory_Shadow_4D7200,
    Factory_LiftPoint_4D7250,
    Factory_ExpressWell_4D7D90,
    Factory_Dove_4D7E90,
    Factory_RockSack_4D8040,
    Factory_FallingItem_4D81B0,
    Factory_PullRingRope_4D8320,
    Factory_BackgroundAnimation_4D84F0,
    Factory_TimedMine_4D87C0,
    Factory_Grox_4D7BC0,
    Factory_Durg_4D8B20,
    Factory_Switch_4D8CF0,
    Factory_Null_4D69E0,
    Factory_SecurityOrb_4D8D80,
    Factory_Null_4D6A00,
    Factory_Pulley_4D6A20,
    Factory_JexStart_4D9030,
    Factory_WellExpress_4D7E60,
    Factory_Mine_4D8890,
    Factory_UXB_4D8960,
    Factory_Spindrel_4D9190,
    Factory_MovieHandStone_4D9F50,
    Factory_BirdPortal_4D9AA0,
    Factory_PortalExit_4D9A80,
    Factory_TrapDoor_4D9B90,
    Factory_RollingRock_4D9C70,
    Factory_GroxBoundLeft_4D7740,
    Factory_InvisibleZone_4D6A40,
    Factory_FootSwitch_4D9D00,
    Factory_ChantSuppressor_WithArms_4D9E10,
    Factory_MotionDetector_4D9E40,
    Factory_GroxSpawner_4D79F0,
    Factory_ElectricWall_4DA020,
    Factory_LiftMover_4DA090,
    Factory_MeatSack_4D8140,
    Factory_Vorn_4D9200,
    Factory_Null_4DA130,
    Factory_VornLeftBound_4D6A80,
    Factory_VornRightBound_4D6AA0,
    Factory_GroxBoundRight_4D79A0,
    Factory_GroxPersist_4D79D0,
    Factory_EnemyStopper_4D6AC0,
    Factory_InvisibleSwitch_4D6E40,
    Factory_Tallek_4D8EC0,
    Factory_ZGroxCover_4D6A60,
    Factory_DoorFlame_4D70D0,
    Factory_MovingBomb_4D8A50,
    Factory_Null_4D8A30,
    Factory_MainMenuController_4D6DB0,
    Factory_4D7160,
    Factory_Null_4D6AE0,
    Factory_TimerTrigger_4DA0E0,
    Factory_SecurityDoor_4DA150,
    Factory_GrenadeMachine_4DA1C0,
    Factory_LCD_4D6CF0,
    Factory_HandStone_4D9FA0,
    Factory_CreditsController_4D6D60,
    Factory_Null_4D6910,
    Factory_StatusBoard_4DA3C0,
    Factory_WheelSyncer_4DA430,
    Factory_MusicTrigger_4D71B0,
    Factory_Light_4D8590,
    Factory_DurgSpawner_4D8BB0,
    Factory_GasCountdown_4DA480,
    Factory_4D6C50,
    Factory_GasEmitter_4D8540,
    Factory_ZzzSpawner_4DA500,
    Factory_Bostrel_4DA550,
    Factory_KillUnsavedTalleks_4DA6E0,
    Factory_SoftLanding_4D6950,
    Factory_Null_4D6B00,
    Factory_Water_4DA730,
    Factory_Null_4DA7C0,
    Factory_WorkWheel_4D6B20,
    Factory_Null_4DA850,
    Factory_LaughingGas_4DA870,
    Factory_FlyingGrox_4D92E0,
    Factory_Wurmel_4D8C30,
    Factory_Quibbs_4DA950,
    Factory_SlamDoor_4DA9C0,
    Factory_LevelLoader_4D6BB0,
    Factory_DemoSpawnPoint_4D6990,
    Factory_Teleporter_4DAA90,
    Factory_QuibbSpawner_4DAB50,
    Factory_Drill_4DABC0,
    Factory_ColorfulMeter_4DAC60,
    Factory_FlyingGroxSpawner_4D9440,
    Factory_MineCar_4DACD0,
    Factory_BoneBag_4D80B0,
    Factory_ExplosionSet_4DADC0,
    Factory_MultiSwitchController_4D6C00,
    Factory_StatusLight_4DA7E0,
    Factory_SlapLock_4DAF20,
    Factory_SpindrelWebLine_4D9120,
    Factory_Alarm_4DAF90,
    Factory_BrewMachine_4DA2B0,
    Factory_VornSpawner_4D9270,
    Factory_NakedGrox_4D95A0,
    Factory_GroxGetPants_4D9700,
    Factory_GroxGetWings_4D9900,
    Factory_Greeter_4DAFE0,
    Factory_NakedGroxButton_4DB100,
    Factory_BostrelSwitch_4DA670,
    Factory_DoorBlocker_4DAAE0,
    Factory_TorturedTallek_4D8430,
    Factory_TrainDoor_4D6E90,
};

// A function's place in the table is its record type: the lift point stands at index 7 and the
// guard at 15, matching TlvTypes::LiftPoint_7 and TlvTypes::Grox_15. A line added or dropped
// shifts all later types to the wrong function, and this check then stops the build. Two swapped
// lines in the middle would pass unnoticed, so keep the order with care.
static_assert(kObjectFactoryTable[kFactoryEntryCount - 1] == Factory_TrainDoor_4D6E90);
// The table is larger than its list of functions, and C++ fills the remaining slots with null.
// This check confirms that the list ends where expected; code that looks up a type beyond the last
// entry finds null there and must not call it.
static_assert(kObjectFactoryTable[kFactoryEntryCount] == nullptr);
