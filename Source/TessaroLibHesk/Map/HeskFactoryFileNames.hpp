/*
 * Names archive files and the resources taken from them as compile-time constants. The lists of
 * type and id pairs come first; SingleFile and BundleFile then wrap one pair, or a view of a list,
 * in a FactoryFile record, and kFactoryFiles gathers the addresses of those records. Lettered
 * variants of a role share one list or one id and differ in the name alone, so the record chosen
 * decides which variant is loaded. A new file needs both its own record and an entry in
 * kFactoryFiles, because the compiler does not tie the two together.
 */
#pragma once

#include "Core/Types.hpp"
#include "Resources/ResourceLists.hpp"

#include <span>

// The level-archive files that the object factories request, each with what the factories take
// from it. The factories and the test fixture writer both read this table, so the files written and
// the files asked for cannot drift apart.

namespace Hesk {

// Aliases the shared constant instead of repeating its number, so the two cannot come to differ.
inline constexpr u32 kFactoryAnim = ::kResourceTypeAnim; // "Anim"
// The four letters are packed with the first in the lowest byte: 0x50 is P, 0x61 is a, 0x6C is l
// and 0x74 is t. Stored on a little-endian machine, the number therefore reads in memory in
// spelling order.
inline constexpr u32 kFactoryPalt = 0x746C6150; // "Palt"
// Packed in the same way: from the lowest byte up, 0x46, 0x6F, 0x6E and 0x74 spell the tag.
inline constexpr u32 kFactoryFont = 0x746E6F46; // "Font"

// ---- The bundles: what each bundle file holds, in the order of its resource list ----------------

inline constexpr ResourcePair kDoorBundle[] = {{kFactoryAnim, 2012}, {kFactoryAnim, 2019}, {kFactoryAnim, 2018}};
// Anim 53 is also the whole content of kFileJexLift, so the same type and id can be met through
// two different files.
inline constexpr ResourcePair kLiftBundle[] = {{kFactoryAnim, 53}, {kFactoryAnim, 1001}, {kFactoryAnim, 1032}};
// Differs from kMeatThrowBundle in the last entry alone: 350 here, 2023 there.
inline constexpr ResourcePair kRockThrowBundle[] = {{kFactoryAnim, 12}, {kFactoryAnim, 14}, {kFactoryAnim, 350}};
inline constexpr ResourcePair kMeatThrowBundle[] = {{kFactoryAnim, 12}, {kFactoryAnim, 14}, {kFactoryAnim, 2023}};
// Here 14 comes before 12, the reverse of the two lists above. The order is that of the file's own
// resource list, so it must not be rearranged to match them.
inline constexpr ResourcePair kGrenadeThrowBundle[] = {{kFactoryAnim, 14}, {kFactoryAnim, 12}, {kFactoryAnim, 6005}};
// Anim 1011 appears again in kUxbBundle, so an id does not belong to one bundle alone.
inline constexpr ResourcePair kTimedMineBundle[] = {{kFactoryAnim, 1005}, {kFactoryAnim, 1011}};
inline constexpr ResourcePair kMineBundle[] = {{kFactoryAnim, 1036}, {kFactoryAnim, 1040}};
// A list may mix types, so code that walks one has to take the type from each pair and not assume
// Anim. The palette in this list is 1006, while kFileUxbPalette holds Palt 1037, the number of
// this list's first animation.
inline constexpr ResourcePair kUxbBundle[] = {{kFactoryAnim, 1037}, {kFactoryAnim, 1011}, {kFactoryPalt, 1006}};
// Anim 1105 can also be had by itself from kFileDebris. Anim 301 is not in this list and comes
// from kFileSecondExplosion.
inline constexpr ResourcePair kExplosionBundle[] = {{kFactoryAnim, 13}, {kFactoryAnim, 1105}, {kFactoryAnim, 300}};
// The guard's two bundles are the lists both games share (kGroxExtraResourcePairs, kGroxResourcePairs).
inline constexpr ResourcePair kDurgBundle[] = {{kFactoryAnim, 570}, {kFactoryAnim, 571}, {kFactoryAnim, 572},
                                               {kFactoryAnim, 574}};
// The ids do not rise through the list: 614 stands before 604 and 615 before 610.
inline constexpr ResourcePair kSpindrelBundle[] = {{kFactoryAnim, 600}, {kFactoryAnim, 605}, {kFactoryAnim, 614},
                                                   {kFactoryAnim, 604}, {kFactoryAnim, 609}, {kFactoryAnim, 601},
                                                   {kFactoryAnim, 615}, {kFactoryAnim, 610}, {kFactoryAnim, 2034}};
// Twelve entries between 700 and 713, out of numeric order and without 707 or 712, so a counted
// range could not stand in for the list.
inline constexpr ResourcePair kVornBundle[] = {{kFactoryAnim, 700}, {kFactoryAnim, 706}, {kFactoryAnim, 708},
                                               {kFactoryAnim, 710}, {kFactoryAnim, 705}, {kFactoryAnim, 709},
                                               {kFactoryAnim, 704}, {kFactoryAnim, 711}, {kFactoryAnim, 701},
                                               {kFactoryAnim, 702}, {kFactoryAnim, 703}, {kFactoryAnim, 713}};
inline constexpr ResourcePair kTallekWorkBundle[] = {{kFactoryAnim, 514}, {kFactoryAnim, 510}, {kFactoryAnim, 517}};
// The three entries of kTallekWorkBundle in the same order, with 516 put in front. The lists are
// written out separately, so a change to the common part has to be made in both.
inline constexpr ResourcePair kTallekLotusBundle[] = {{kFactoryAnim, 516}, {kFactoryAnim, 514}, {kFactoryAnim, 510},
                                                      {kFactoryAnim, 517}};
// One animation followed by four palettes with the consecutive ids 825 to 828.
inline constexpr ResourcePair kBackgroundBostrelBundle[] = {{kFactoryAnim, 800}, {kFactoryPalt, 825},
                                                            {kFactoryPalt, 826}, {kFactoryPalt, 827},
                                                            {kFactoryPalt, 828}};
// Both entries also exist as single files: 61 in kFileWasps and 16 in kFileJexStung.
inline constexpr ResourcePair kSwarmHoleBundle[] = {{kFactoryAnim, 61}, {kFactoryAnim, 16}};
inline constexpr ResourcePair kBirdPortalBundle[] = {{kFactoryAnim, 313}, {kFactoryAnim, 351}, {kFactoryAnim, 353}};
inline constexpr ResourcePair kDestroyerPortalBundle[] = {{kFactoryAnim, 117}, {kFactoryAnim, 121}};
// The ids on either side of 216 are not in this bundle: 215 is in kFileYarbKnockBack and 217 in
// kFileYarbBlow, and each has to be requested as a file of its own.
inline constexpr ResourcePair kYarbStartBundle[] = {{kFactoryAnim, 200}, {kFactoryAnim, 230}, {kFactoryAnim, 216}};
inline constexpr ResourcePair kMenuBundle[] = {{kFactoryAnim, 132}, {kFactoryAnim, 8002}, {kFactoryAnim, 367},
                                               {kFactoryPalt, 8003}};

// ---- The files ------------------------------------------------------------------------------------

// One file of a level archive: a single file holds one resource, a bundle the resources of its list.
struct FactoryFile
{
    // Points at a string literal in the records below, so it needs no freeing. Those names keep to
    // at most eight characters, a dot and three more, as in ROCKTHRW.BND. The extension follows
    // the content: BND for a bundle, BAN for an animation, PAL for a palette and FNT for the font.
    const char* mName;
    ResourcePair mSingle;                  // a single file's resource; {0, 0} for a bundle
    // A view that copies nothing, so the list must outlive the record; the arrays above do, having
    // static storage. Whether it is empty is what tells a single file from a bundle.
    std::span<const ResourcePair> mBundle; // a bundle's resources in list order; empty for a single
};

// Takes the type before the id, the same order as in the lists above. Both helpers are constexpr,
// so the records are built at compile time and are ready before any start-up code runs.
constexpr FactoryFile SingleFile(const char* name, u32 type, u32 id)
{
    // The empty braces leave the view with no entries, which marks the record as a single file.
    return FactoryFile{name, {type, id}, {}};
}

// An array passed here turns into a view that carries its length: kDoorBundle gives 3 entries and
// kVornBundle 12. An entry added to a list thus reaches every record built on it with no count to
// update. The list must not be empty, or the record would look like a single file with the pair
// {0, 0}.
constexpr FactoryFile BundleFile(const char* name, std::span<const ResourcePair> bundle)
{
    return FactoryFile{name, {0, 0}, bundle};
}

// Left to the game's files: the names below are of our own making, one per role and lettered
// variant (a letter names one file wherever its role is used); the real data's names would replace
// them here and nowhere else. What each file holds is as the factories need it.

// Bundles, with their level variants.
inline constexpr FactoryFile kFileDoorA = BundleFile("DOORA.BND", kDoorBundle);
// The four door records view the same three pairs, so a resource id cannot tell which variant was
// loaded; the file name can.
inline constexpr FactoryFile kFileDoorB = BundleFile("DOORB.BND", kDoorBundle);
inline constexpr FactoryFile kFileDoorC = BundleFile("DOORC.BND", kDoorBundle);
inline constexpr FactoryFile kFileDoorD = BundleFile("DOORD.BND", kDoorBundle);
inline constexpr FactoryFile kFileLiftA = BundleFile("LIFTA.BND", kLiftBundle);
// The five lift files likewise share one list, so an entry added to kLiftBundle is expected of all
// of them.
inline constexpr FactoryFile kFileLiftB = BundleFile("LIFTB.BND", kLiftBundle);
inline constexpr FactoryFile kFileLiftC = BundleFile("LIFTC.BND", kLiftBundle);
inline constexpr FactoryFile kFileLiftD = BundleFile("LIFTD.BND", kLiftBundle);
inline constexpr FactoryFile kFileLiftE = BundleFile("LIFTE.BND", kLiftBundle);
inline constexpr FactoryFile kFileRockThrow = BundleFile("ROCKTHRW.BND", kRockThrowBundle);
inline constexpr FactoryFile kFileMeatThrow = BundleFile("MEATTHRW.BND", kMeatThrowBundle);
inline constexpr FactoryFile kFileGrenadeThrow = BundleFile("GRENTHRW.BND", kGrenadeThrowBundle);
inline constexpr FactoryFile kFileTimedMine = BundleFile("TIMEMINE.BND", kTimedMineBundle);
inline constexpr FactoryFile kFileMine = BundleFile("LANDMINE.BND", kMineBundle);
inline constexpr FactoryFile kFileUxb = BundleFile("DUDBOMB.BND", kUxbBundle);
inline constexpr FactoryFile kFileExplosion = BundleFile("BLAST.BND", kExplosionBundle);
// This list and the next come from the shared resource header, so editing them there also affects
// the other game that uses them.
inline constexpr FactoryFile kFileGroxExtra = BundleFile("GXEXTRA.BND", ::kGroxExtraResourcePairs);
// The name differs from that of kFileGroxPalette, GXMAIN.PAL, in the extension alone, so names
// have to be compared whole.
inline constexpr FactoryFile kFileGrox = BundleFile("GXMAIN.BND", ::kGroxResourcePairs);
// The list goes from 572 to 574; 573 is in kFileDurgKnockForward and must be requested separately.
inline constexpr FactoryFile kFileDurg = BundleFile("DGMAIN.BND", kDurgBundle);
inline constexpr FactoryFile kFileSpindrel = BundleFile("WEBSPIN.BND", kSpindrelBundle);
inline constexpr FactoryFile kFileVorn = BundleFile("TERRBST.BND", kVornBundle);
// Anim 511 is not part of this bundle; kFileTallekChisel supplies it.
inline constexpr FactoryFile kFileTallekWork = BundleFile("QLWORK.BND", kTallekWorkBundle);
inline constexpr FactoryFile kFileTallekLotus = BundleFile("QLLOTUS.BND", kTallekLotusBundle);
inline constexpr FactoryFile kFileBackgroundBostrel = BundleFile("BGEXEC.BND", kBackgroundBostrelBundle);
inline constexpr FactoryFile kFileSwarmHole = BundleFile("SWRMHOLE.BND", kSwarmHoleBundle);
inline constexpr FactoryFile kFileBirdPortal = BundleFile("BIRDPORT.BND", kBirdPortalBundle);
inline constexpr FactoryFile kFileDestroyerPortal = BundleFile("DESTPORT.BND", kDestroyerPortalBundle);
inline constexpr FactoryFile kFileYarbStart = BundleFile("YBSTART.BND", kYarbStartBundle);
inline constexpr FactoryFile kFileMenu = BundleFile("FRONTEND.BND", kMenuBundle);

// The hero.
inline constexpr FactoryFile kFileJexHoist = SingleFile("JXHOIST.BAN", kFactoryAnim, 42);
inline constexpr FactoryFile kFileJexDoor = SingleFile("JXDOOR.BAN", kFactoryAnim, 45);
inline constexpr FactoryFile kFileJexWell = SingleFile("JXWELL.BAN", kFactoryAnim, 47);
inline constexpr FactoryFile kFileJexZBall = SingleFile("JXBALLHT.BAN", kFactoryAnim, 28);
inline constexpr FactoryFile kFileJexPull = SingleFile("JXPULL.BAN", kFactoryAnim, 11);
inline constexpr FactoryFile kFileJexBlow = SingleFile("JXBLOW.BAN", kFactoryAnim, 25);
// Has the id of kFileJexBlow, 25, under the other type. A resource is identified by type and id
// together, and a lookup by id alone would confuse the two.
inline constexpr FactoryFile kFileJexBlowPalette = SingleFile("JXBLOW.PAL", kFactoryPalt, 25);
inline constexpr FactoryFile kFileJexBasic1 = SingleFile("JXBASIC1.BAN", kFactoryAnim, 55);
// Despite the similar name this is not a variant of kFileJexBasic1: the ids are 10 and 55, so one
// file cannot replace the other.
inline constexpr FactoryFile kFileJexBasic = SingleFile("JXBASIC.BAN", kFactoryAnim, 10);
inline constexpr FactoryFile kFileJexLift = SingleFile("JXLIFT.BAN", kFactoryAnim, 53);
// The same pair, Anim 16, is the second entry of kSwarmHoleBundle.
inline constexpr FactoryFile kFileJexStung = SingleFile("JXSTUNG.BAN", kFactoryAnim, 16);
inline constexpr FactoryFile kFileJexChant = SingleFile("JXCHANT.BAN", kFactoryAnim, 48);
inline constexpr FactoryFile kFileJexKnockForward = SingleFile("JXKNFWD.BAN", kFactoryAnim, 27);
inline constexpr FactoryFile kFileJexKnockBack = SingleFile("JXKNBACK.BAN", kFactoryAnim, 26);
inline constexpr FactoryFile kFileJexEdge = SingleFile("JXEDGE.BAN", kFactoryAnim, 43);
inline constexpr FactoryFile kFileJexHandStone = SingleFile("JXSTONE.BAN", kFactoryAnim, 21);
inline constexpr FactoryFile kFileJexGassed = SingleFile("JXGASSED.BAN", kFactoryAnim, 118);
inline constexpr FactoryFile kFileJexYarbEdge = SingleFile("JYEDGE.BAN", kFactoryAnim, 108);
inline constexpr FactoryFile kFileJexYarbKnockBack = SingleFile("JYKNBACK.BAN", kFactoryAnim, 106);

// The mount.
inline constexpr FactoryFile kFileYarbBlow = SingleFile("YBBLOW.BAN", kFactoryAnim, 217);
inline constexpr FactoryFile kFileYarbHoney = SingleFile("YBHONEY.BAN", kFactoryAnim, 203);
inline constexpr FactoryFile kFileYarbStung = SingleFile("YBSTUNG.BAN", kFactoryAnim, 204);
inline constexpr FactoryFile kFileYarbKnockBack = SingleFile("YBKNBACK.BAN", kFactoryAnim, 215);

// The armed guard.
inline constexpr FactoryFile kFileGroxLever = SingleFile("GXLEVER.BAN", kFactoryAnim, 419);
inline constexpr FactoryFile kFileGroxLift = SingleFile("GXLIFT.BAN", kFactoryAnim, 420);
inline constexpr FactoryFile kFileGroxSleep = SingleFile("GXSLEEP.BAN", kFactoryAnim, 413);
inline constexpr FactoryFile kFileGroxEdge = SingleFile("GXEDGE.BAN", kFactoryAnim, 415);
inline constexpr FactoryFile kFileGroxSmash = SingleFile("GXSMASH.BAN", kFactoryAnim, 416);
inline constexpr FactoryFile kFileGroxBeat = SingleFile("GXBEAT.BAN", kFactoryAnim, 426);
inline constexpr FactoryFile kFileGroxKnockForward = SingleFile("GXKNFWD.BAN", kFactoryAnim, 418);
inline constexpr FactoryFile kFileGroxBlow = SingleFile("GXBLOW.BAN", kFactoryAnim, 423);
inline constexpr FactoryFile kFileGroxPalette = SingleFile("GXMAIN.PAL", kFactoryPalt, 412);

// The guard dog and the worker.
inline constexpr FactoryFile kFileDurgKnockForward = SingleFile("DGKNFWD.BAN", kFactoryAnim, 573);
inline constexpr FactoryFile kFileDurgBlow = SingleFile("DGBLOW.BAN", kFactoryAnim, 576);
// Another palette that shares its animation's id, here 576; the type tells them apart.
inline constexpr FactoryFile kFileDurgBlowPalette = SingleFile("DGBLOW.PAL", kFactoryPalt, 576);
inline constexpr FactoryFile kFileTallekChisel = SingleFile("QLCHISEL.BAN", kFactoryAnim, 511);

// Effects and debris.
inline constexpr FactoryFile kFileShadow = SingleFile("SHADOWS.BAN", kFactoryAnim, 2035);
inline constexpr FactoryFile kFileSpline = SingleFile("ENERGYLN.BAN", kFactoryAnim, 355);
inline constexpr FactoryFile kFileMetalDebris = SingleFile("METALBIT.BAN", kFactoryAnim, 365);
inline constexpr FactoryFile kFileSecondExplosion = SingleFile("BLAST2.BAN", kFactoryAnim, 301);
// The same pair as the second entry of kExplosionBundle, for use without the rest of that bundle.
inline constexpr FactoryFile kFileDebris = SingleFile("RUBBLE.BAN", kFactoryAnim, 1105);
inline constexpr FactoryFile kFileFire = SingleFile("FLAMES.BAN", kFactoryAnim, 304);
inline constexpr FactoryFile kFileGlow = SingleFile("GLOWING.BAN", kFactoryAnim, 361);
inline constexpr FactoryFile kFileSpotlight = SingleFile("SPOTLGHT.BAN", kFactoryAnim, 316);

// Mechanisms, with their level variants.
inline constexpr FactoryFile kFileRopeA = SingleFile("ROPEA.BAN", kFactoryAnim, 1000);
// All the rope files hold Anim 1000. The letters go from A to C to D, so they are labels and not a
// sequence from which a name could be computed.
inline constexpr FactoryFile kFileRopeC = SingleFile("ROPEC.BAN", kFactoryAnim, 1000);
inline constexpr FactoryFile kFileRopeD = SingleFile("ROPED.BAN", kFactoryAnim, 1000);
inline constexpr FactoryFile kFilePullRingA = SingleFile("PULLRNGA.BAN", kFactoryAnim, 1014);
// As with the ropes, one id, 1014, serves both variants, and the code that uses the resource need
// not know which file it came from.
inline constexpr FactoryFile kFilePullRingD = SingleFile("PULLRNGD.BAN", kFactoryAnim, 1014);
inline constexpr FactoryFile kFileLeverA = SingleFile("LEVERA.BAN", kFactoryAnim, 1009);
inline constexpr FactoryFile kFileLeverB = SingleFile("LEVERB.BAN", kFactoryAnim, 1009);
inline constexpr FactoryFile kFileLeverD = SingleFile("LEVERD.BAN", kFactoryAnim, 1009);
inline constexpr FactoryFile kFileTrapDoorA = SingleFile("TRAPDRA.BAN", kFactoryAnim, 1004);
inline constexpr FactoryFile kFileTrapDoorC = SingleFile("TRAPDRC.BAN", kFactoryAnim, 1004);
inline constexpr FactoryFile kFileTrapDoorD = SingleFile("TRAPDRD.BAN", kFactoryAnim, 1004);
// Shares Anim 357 with kFileHoistRocks although the names do not end in variant letters. The id
// cannot say which of the two is meant, so the choice has to be made by file.
inline constexpr FactoryFile kFileHoistSparks = SingleFile("DROPSPRK.BAN", kFactoryAnim, 357);
inline constexpr FactoryFile kFileHoistRocks = SingleFile("DROPROCK.BAN", kFactoryAnim, 357);
inline constexpr FactoryFile kFileFallingBarrel = SingleFile("FALLBARL.BAN", kFactoryAnim, 2007);
// Barrel and rock share Anim 2007, whereas the stick has 358 and the meat 6014. Changing between
// the first two changes the file alone; changing to either of the others changes the id as well.
inline constexpr FactoryFile kFileFallingRock = SingleFile("FALLROCK.BAN", kFactoryAnim, 2007);
inline constexpr FactoryFile kFileFallingStick = SingleFile("FALLSTIK.BAN", kFactoryAnim, 358);
inline constexpr FactoryFile kFileFallingMeat = SingleFile("FALLMEAT.BAN", kFactoryAnim, 6014);
inline constexpr FactoryFile kFileZBall = SingleFile("SWINGBAL.BAN", kFactoryAnim, 2001);
inline constexpr FactoryFile kFileWellLeaves = SingleFile("LEAVES.BAN", kFactoryAnim, 341);
inline constexpr FactoryFile kFileHoney = SingleFile("HONEY.BAN", kFactoryAnim, 337);
// The same pair as the first entry of kSwarmHoleBundle.
inline constexpr FactoryFile kFileWasps = SingleFile("WASPS.BAN", kFactoryAnim, 61);
inline constexpr FactoryFile kFileSecurityOrb = SingleFile("SECORB.BAN", kFactoryAnim, 2006);
// Has an id of its own, 2008 against 2006 for kFileSecurityOrb, so the two are different resources
// and not variants.
inline constexpr FactoryFile kFileSecurityClawOrb = SingleFile("CLAWORB.BAN", kFactoryAnim, 2008);
inline constexpr FactoryFile kFileRollingBall = SingleFile("ROLLBALL.BAN", kFactoryAnim, 2002);
inline constexpr FactoryFile kFileRollingBallStopper = SingleFile("BALLSTOP.BAN", kFactoryAnim, 2003);
inline constexpr FactoryFile kFileFootSwitch = SingleFile("FOOTSWCH.BAN", kFactoryAnim, 2010);
inline constexpr FactoryFile kFileBat = SingleFile("BAT.BAN", kFactoryAnim, 63);
inline constexpr FactoryFile kFileMovingBomb = SingleFile("MOVEBOMB.BAN", kFactoryAnim, 3006);
inline constexpr FactoryFile kFileMeatSaw = SingleFile("MEATSAW.BAN", kFactoryAnim, 6003);
inline constexpr FactoryFile kFileSecurityDoor = SingleFile("SECDOOR.BAN", kFactoryAnim, 6027);

// Palettes of levels 5 and 6.
inline constexpr FactoryFile kFileSackPalette = SingleFile("SACK.PAL", kFactoryPalt, 1002);
// The number matches Anim 350 in kRockThrowBundle, but that bundle holds no palette, so this file
// is a separate request.
inline constexpr FactoryFile kFileRockPalette = SingleFile("ROCK.PAL", kFactoryPalt, 350);
// Numbered after Anim 1005, the first entry of kTimedMineBundle; the next two palettes follow
// their bundles' first animations, 1036 and 1037, in the same way.
inline constexpr FactoryFile kFileTimedMinePalette = SingleFile("TIMEMINE.PAL", kFactoryPalt, 1005);
inline constexpr FactoryFile kFileMinePalette = SingleFile("LANDMINE.PAL", kFactoryPalt, 1036);
inline constexpr FactoryFile kFileUxbPalette = SingleFile("DUDBOMB.PAL", kFactoryPalt, 1037);

// Lights.
inline constexpr FactoryFile kFileLightStar = SingleFile("STARLITE.BAN", kFactoryAnim, 1039);
inline constexpr FactoryFile kFileLightGoldGlow = SingleFile("GOLDGLOW.BAN", kFactoryAnim, 6011);
// Each glow has its own id, 6011, 6010 and 6028 in the order listed, so the file and the id have
// to be chosen together.
inline constexpr FactoryFile kFileLightGreenGlow = SingleFile("GRENGLOW.BAN", kFactoryAnim, 6010);
inline constexpr FactoryFile kFileLightFlintGlow = SingleFile("FLNTGLOW.BAN", kFactoryAnim, 6028);
inline constexpr FactoryFile kFileHubLight = SingleFile("HUBLIGHT.BAN", kFactoryAnim, 6031);
// Unlike a lettered variant, the red light differs from kFileHubLight in id as well as in name:
// 6032 against 6031.
inline constexpr FactoryFile kFileHubRedLight = SingleFile("HUBRED.BAN", kFactoryAnim, 6032);

// The message screens' font.
inline constexpr FactoryFile kFileMessageFont = SingleFile("MSGFONT.FNT", kFactoryFont, 2);

// Every file above, for those that lay out an archive holding them all.
inline constexpr const FactoryFile* kFactoryFiles[] = {
    &kFileDoorA, &kFileDoorB, &kFileDoorC, &kFileDoorD, &kFileLiftA, &kFileLiftB, &kFileLiftC, &kFileLiftD,
    &kFileLiftE, &kFileRockThrow, &kFileMeatThrow, &kFileGrenadeThrow, &kFileTimedMine, &kFileMine, &kFileUxb,
    &kFileExplosion, &kFileGroxExtra, &kFileGrox, &kFileDurg, &kFileSpindrel, &kFileVorn, &kFileTallekWork,
    &kFileTallekLotus, &kFileBackgroundBostrel, &kFileSwarmHole, &kFileBirdPortal, &kFileDestroyerPortal,
    &kFileYarbStart, &kFileMenu,

    &kFileJexHoist, &kFileJexDoor, &kFileJexWell, &kFileJexZBall, &kFileJexPull, &kFileJexBlow,
    &kFileJexBlowPalette, &kFileJexBasic1, &kFileJexBasic, &kFileJexLift, &kFileJexStung, &kFileJexChant,
    &kFileJexKnockForward, &kFileJexKnockBack, &kFileJexEdge, &kFileJexHandStone, &kFileJexGassed,
    &kFileJexYarbEdge, &kFileJexYarbKnockBack,

    &kFileYarbBlow, &kFileYarbHoney, &kFileYarbStung, &kFileYarbKnockBack,

    &kFileGroxLever, &kFileGroxLift, &kFileGroxSleep, &kFileGroxEdge, &kFileGroxSmash, &kFileGroxBeat,
    &kFileGroxKnockForward, &kFileGroxBlow, &kFileGroxPalette,

    &kFileDurgKnockForward, &kFileDurgBlow, &kFileDurgBlowPalette, &kFileTallekChisel,

    &kFileShadow, &kFileSpline, &kFileMetalDebris, &kFileSecondExplosion, &kFileDebris, &kFileFire, &kFileGlow,
    &kFileSpotlight,

    &kFileRopeA, &kFileRopeC, &kFileRopeD, &kFilePullRingA, &kFilePullRingD, &kFileLeverA, &kFileLeverB,
    &kFileLeverD, &kFileTrapDoorA, &kFileTrapDoorC, &kFileTrapDoorD, &kFileHoistSparks, &kFileHoistRocks,
    &kFileFallingBarrel, &kFileFallingRock, &kFileFallingStick, &kFileFallingMeat, &kFileZBall, &kFileWellLeaves,
    &kFileHoney, &kFileWasps, &kFileSecurityOrb, &kFileSecurityClawOrb, &kFileRollingBall,
    &kFileRollingBallStopper, &kFileFootSwitch, &kFileBat, &kFileMovingBomb, &kFileMeatSaw, &kFileSecurityDoor,

    &kFileSackPalette, &kFileRockPalette, &kFileTimedMinePalette, &kFileMinePalette, &kFileUxbPalette,

    &kFileLightStar, &kFileLightGoldGlow, &kFileLightGreenGlow, &kFileLightFlintGlow, &kFileHubLight,
    &kFileHubRedLight,

    &kFileMessageFont,
};

} // namespace Hesk
