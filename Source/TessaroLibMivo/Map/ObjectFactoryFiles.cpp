/*
 * Maps each FactoryFile value to the name of its archive file and picks the rope and lift files
 * for a level. The names sit in one constant array indexed by the enum value, and a compile-time
 * check keeps the two in step, so a lookup needs no search. LiftFilesOfLevel returns enum values
 * rather than names; FactoryFileName turns those into file names.
 */
#include "Map/ObjectFactoryFiles.hpp"

#include <cstddef>

namespace {

using F = FactoryFile;

// A row's position must equal the value of its enumerator. A new file therefore needs its row at
// the same place here as its enumerator has in FactoryFile, not just at the end.
constexpr FactoryFileRow kFactoryFiles[] = {
    {F::JexHoist, "JEXHOIST.BAN"},
    {F::JexDoor, "JEXDOOR.BAN"},
    {F::JexLift, "JEXLIFT.BAN"},
    {F::JexWell, "JEXWELL.BAN"},
    {F::JexPull, "JEXPULL.BAN"},
    {F::JexStone, "JEXSTONE.BAN"},
    {F::JexBasic1, "JEXBSIC1.BAN"},
    {F::JexKnockForward, "JEXKNFD.BAN"},
    {F::JexKnockBack, "JEXKNBK.BAN"},
    {F::JexEdge, "JEXEDGE.BAN"},
    {F::JexSpeak2, "JEXSPEK2.BAN"},
    {F::JexGas, "JEXGAS.BAN"},
    {F::JexWork, "JEXWORK.BAN"},
    {F::JexCar, "JEXCAR.BAN"},
    {F::JexBlow, "JEXBLOW.BAN"},

    // Names of our own choosing (the data set's names for these are not known): the level's door
    // art, the lift bundles and the foot-switch plates.
    {F::DoorPlain, "DOOR.BAN"},
    {F::DoorD1, "DOOR1.BAN"},
    {F::DoorD2, "DOOR2.BAN"},
    {F::DoorD3, "DOOR3.BAN"},
    {F::DoorD4, "DOOR4.BAN"},
    {F::DoorD5, "DOOR5.BAN"},
    {F::DoorD6, "DOOR6.BAN"},
    {F::RopeA, "ROPES.BAN"},
    {F::RopeB, "CINDROPE.BAN"},
    {F::LiftL1, "LIFT1.BND"},
    {F::LiftL2, "LIFT2.BND"},
    {F::LiftL3, "LIFT3.BND"},
    {F::LiftL4, "LIFT4.BND"},
    {F::LiftL5, "LIFT5.BND"},
    {F::LiftL6, "LIFT6.BND"},
    {F::LiftL7, "LIFT7.BND"},
    {F::LiftL8, "LIFT8.BND"},
    {F::TrapDoorPlain, "TRAPDOOR.BAN"},
    {F::TrapDoorVault, "VLTSTRAP.BAN"},
    {F::FootSwitchA, "TRIGGER.BAN"},
    {F::FootSwitchB, "VLTTRIG.BAN"},
    {F::FootSwitchC, "BONETRIG.BAN"},
    {F::SlamDoorPlain, "SLAM.BAN"},
    {F::SlamDoorVault, "SLAMVLTS.BAN"},
    {F::FallingRock, "FALLROCK.BAN"},
    {F::FallingBone, "FALLBONZ.BAN"},

    {F::BossDefault, "BOSTREL.BND"},
    {F::BossL5, "URVETH.BND"},
    {F::BossL6, "TOVRIK.BND"},
    {F::BossL8, "MORSK.BND"},

    {F::DropRock, "DRPROCK.BAN"},
    {F::Stick, "STICK.BAN"},
    {F::Shadow, "SHADOW.BAN"},
    {F::Debris, "DEBRIS00.BAN"},
    {F::Explosion, "EXPLO2.BAN"},
    {F::ExplosionList, "EXPLODE.BND"},
    {F::DogBlow, "DOGBLOW.BAN"},
    {F::Metal, "METAL.BAN"},
    {F::Spline, "SPLINE.BAN"},
    {F::Sparks, "SPARKS.BAN"},
    {F::SmallExplosion, "SMEXP.BAN"},
    {F::BigFlash, "BIGFLASH.BAN"},
    {F::Vapor, "VAPOR.BAN"},
    {F::Grenade, "GRENADE.BAN"},
    {F::Spotlight, "SPOTLITE.BAN"},
    {F::LcdFont, "LCDFONT.FNT"},

    {F::RockThrow, "RTHROW.BND"},
    {F::MeatThrow, "MTHROW.BND"},
    {F::BoneThrow, "BTHROW.BND"},
    {F::GrenadeThrow, "GTHROW.BND"},
    {F::BoneBag, "BONEBAG.BAN"},

    {F::BombList, "BOMB.BND"},
    {F::MineList, "MINE.BND"},
    {F::UxbList, "UXB.BND"},
    {F::MovingBomb, "MOVEBOMB.BAN"},
    {F::SecurityOrb, "MAIMORB.BAN"},
    {F::ElectricWall, "ELECWALL.BAN"},
    {F::MotionFlare, "MFLARE.BAN"},
    {F::MotionBeam, "MOTION.BAN"},
    {F::Greeter, "GREETER.BAN"},
    {F::Drill, "DRILL.BAN"},

    {F::GroxLever, "GRXLEVER.BAN"},
    {F::GroxLift, "GRXLIFT.BAN"},
    {F::GroxSleep, "GRXSLEEP.BAN"},
    {F::GroxEdge, "GRXEDGE.BAN"},
    {F::GroxSmash, "GRXSMASH.BAN"},
    {F::GroxBeat, "GRXBEAT.BAN"},
    {F::GroxKnockForward, "GRXKNFD.BAN"},
    {F::GroxExtraList, "GROXZ.BND"},
    {F::GroxList, "GROX.BND"},
    {F::GroxBlow, "GRXBLOW.BAN"},
    {F::FlyingGroxList, "FLYGROX.BND"},
    {F::CrawlingGroxList, "CRAWLGRX.BND"},
    {F::CrawlingGroxButton, "CGRXBUTN.BAN"},
    {F::Locker, "LOCKER.BAN"},

    {F::DurgList, "DURG.BND"},
    {F::DurgKnockForward, "DOGKNFD.BAN"},
    {F::SpindrelList, "SPINDREL.BND"},
    {F::Web, "WEB.BAN"},
    {F::VornList, "VORN.BND"},
    {F::Wurmel, "WURMEL.BAN"},
    {F::WurmelBlow, "WURMBLOW.BAN"},
    {F::Quibb, "QUIBB.BAN"},

    {F::TallekIdle, "QELIDLE.BAN"},
    {F::TallekPalettes, "QELPAL.BND"},
    {F::TallekScrub, "QELSCRUB.BAN"},
    {F::TallekChisel, "QELCHSL.BAN"},
    {F::TallekWork, "QELWORK.BND"},
    // Names of our own choosing: the tortured worker and its tears.
    {F::TorturedTallek, "QELTORTR.BAN"},
    {F::Tears, "TEARS.BAN"},

    {F::PullRing, "PULLRING.BAN"},
    {F::Lever, "SWITCH1.BAN"},
    {F::WellLeaf, "WELLLEAF.BAN"},
    // Names of our own choosing: the security door (and the boss switch that shares its art), the
    // status light, the slap lock, the brew machine's button and the door blocker.
    {F::SecurityDoor, "SECDOOR.BAN"},
    {F::StatusLight, "STATUSLT.BAN"},
    {F::SlapLock, "SLAPLOCK.BAN"},
    {F::WorkWheel, "WORKWHEL.BAN"},
    {F::MineCar, "BAYROLL.BAN"},
    {F::BrewButton, "BREWBUTN.BAN"},
    {F::EvilFart, "EVILFART.BAN"},
    {F::DoorBlocker, "DOORBLOK.BAN"},
    {F::TrainDoor, "TRAINDOR.BAN"},

    {F::Portal, "PORTAL.BND"},
    {F::DestroyerPortal, "VRTLPORT.BND"},
    {F::Fire, "FIRE.BAN"},
    {F::Glow, "GLOW1.BAN"},
    {F::WaterDrop, "WDROP.BAN"},
    {F::Splash, "SPLASH.BAN"},
    {F::StartAnimations, "STARTANM.BND"},
    // A name of our own choosing: no data names the file of the main menu's font.
    {F::MenuFont, "MENUFONT.FNT"},
};

// Runs at compile time only to feed the assertion below. Both tests are needed: the loop finds
// rows that are swapped or shifted, the size test finds rows missing at the end.
constexpr bool RowsInEnumOrder()
{
    for (std::size_t i = 0; i < std::size(kFactoryFiles); ++i)
    {
        // If the JexLift row were left out, position 2 would hold JexWell, whose value is 3, and
        // the check would fail there.
        if (static_cast<std::size_t>(kFactoryFiles[i].file) != i)
        {
            return false;
        }
    }
    // Without the MenuFont row every remaining row would still match its position; only this
    // comparison with Count would notice.
    return std::size(kFactoryFiles) == static_cast<std::size_t>(FactoryFile::Count);
}
static_assert(RowsInEnumOrder(), "one row per FactoryFile, in enum order");

} // namespace

// The result is a string literal, so the caller must not free it, and it stays valid for the whole
// run.
const char* FactoryFileName(FactoryFile file)
{
    const auto index = static_cast<std::size_t>(file);
    // Count equals the number of rows, so it and any larger value give null instead of reading
    // past the array. The enum is unsigned, which leaves no negative case to test.
    return index < std::size(kFactoryFiles) ? kFactoryFiles[index].name : nullptr;
}

// The span views the constant array itself; nothing is copied and it never goes stale.
std::span<const FactoryFileRow> FactoryFiles()
{
    return kFactoryFiles;
}

// The digit in a LiftL name is not the level number: level 4 takes LiftL3 and level 3 takes
// LiftL8. Rope and lift are chosen together, so a level added here must name both.
LiftFactoryFiles LiftFilesOfLevel(s16 level)
{
    // Levels 2, 3, 4, 7 and 11 use RopeB; every other value uses RopeA.
    switch (level)
    {
        case 2:
            return {FactoryFile::RopeB, FactoryFile::LiftL2};
        case 4:
        case 7:
            return {FactoryFile::RopeB, FactoryFile::LiftL3};
        // Level 12 shares this pair with level 5, so both end up with ROPES.BAN and LIFT4.BND.
        case 5:
        case 12:
            return {FactoryFile::RopeA, FactoryFile::LiftL4};
        case 6:
        case 13:
            return {FactoryFile::RopeA, FactoryFile::LiftL5};
        case 8:
        case 14:
            return {FactoryFile::RopeA, FactoryFile::LiftL6};
        case 9:
        case 10:
            return {FactoryFile::RopeA, FactoryFile::LiftL7};
        case 3:
        case 11:
            return {FactoryFile::RopeB, FactoryFile::LiftL8};
        // Levels 0 and 1 land here, as does any number without a case, negative ones included, so
        // the caller always gets a usable pair.
        default:
            return {FactoryFile::RopeA, FactoryFile::LiftL1};
    }
}
