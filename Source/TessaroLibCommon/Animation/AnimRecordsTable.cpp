#include "Animation/AnimResources.hpp"

#include <array>
#include <cstddef>

namespace {

constexpr AnimRecordEntry kNoEntry = {nullptr, 0, 0, 0, 0, 0};

constexpr AnimRecord Unknown(s32 id)
{
    return AnimRecord{id, kNoEntry, kNoEntry};
}

constexpr s32 kAnimJexWalk = 375;
constexpr s32 kAnimDovePecking = 753;
constexpr s32 kAnimSmoke = 698;
constexpr s32 kAnimBloodDrops = 516;
constexpr s32 kAnimSpotlight = 517;

// The first game's trap-door files: where each picture's table lies, and the largest frame.
constexpr s32 kTrapDoorOpenTable = 16;
constexpr s32 kTrapDoorClosedTable = 48;
constexpr s32 kTrapDoorOpeningTable = 80;
constexpr s32 kTrapDoorClosingTable = 112;
constexpr u16 kTrapDoorWidth = 64;
constexpr u16 kTrapDoorHeight = 16;

// Lookups scan from the first row, so the order is part of the table.
constexpr AnimRecord kAnimRecords[] = {
    {static_cast<s32>(AnimId::None), kNoEntry, kNoEntry},
    {static_cast<s32>(AnimId::Jex_Blow_1), {"JEXBLOW.BAN", 7732, 50, 25, 25, 0}, {"JEXBLOW.BAN", 7208, 50, 25, 25, 0}},
    {static_cast<s32>(AnimId::Jex_Blow_Pal_4), {"JEXBLOW.BAN", 7732, 50, 25, 25, 1}, kNoEntry},
    {static_cast<s32>(AnimId::Dust_Particle_692), {"DUST.BAN", 4488, 61, 44, 303, 0}, kNoEntry},
    {static_cast<s32>(AnimId::Loading_Icon_694), {"LOADING.BAN", 900, 50, 38, 8010, 0}, {"LOADING.BAN", 652, 50, 38, 8010, 0}},
    {static_cast<s32>(AnimId::Vapor_695), {"VAPOR.BAN", 5264, 61, 44, 305, 0}, kNoEntry},
    // The destroyer form: its three animations share one file; the form and its turning back name
    // the file's second resource, and are played from the first one's block.
    {static_cast<s32>(AnimId::Vortaal_Transform_518), {"VRTLPORT.BND", 82676, 123, 79, 121, 0}, kNoEntry},
    {static_cast<s32>(AnimId::Vortaal_Form_519), {"VRTLPORT.BND", 82712, 123, 79, 117, 0}, kNoEntry},
    {static_cast<s32>(AnimId::Vortaal_TransformBack_520), {"VRTLPORT.BND", 82824, 123, 79, 117, 0}, kNoEntry},
    // The bird portal's flying doves.
    {static_cast<s32>(AnimId::Dove_Flying_754), {"DOVBASIC.BAN", 5516, 41, 20, 60, 0}, kNoEntry},
    // The iris fade's spotlight.
    {kAnimSpotlight, {"SPOTLITE.BAN", 1536, 57, 32, 316, 0}, kNoEntry},
    // The mine car: its body ridden, parked and rolling right and left, its wheels at rest and
    // rolling, and one table it never sets itself.
    {249, {"BAYROLL.BAN", 20836, 130, 62, 6013, 0}, kNoEntry},
    {250, {"BAYROLL.BAN", 20812, 130, 62, 6013, 0}, kNoEntry},
    {251, {"BAYROLL.BAN", 20872, 130, 62, 6013, 0}, kNoEntry},
    {252, {"BAYROLL.BAN", 20900, 130, 62, 6013, 0}, kNoEntry},
    {253, {"BAYROLL.BAN", 20824, 130, 62, 6013, 0}, kNoEntry},
    {254, {"BAYROLL.BAN", 20848, 130, 62, 6013, 0}, kNoEntry},
    {255, {"BAYROLL.BAN", 20788, 130, 62, 6013, 0}, kNoEntry},
    // The electric wall's crackle, which the tortured worker's rig shows as its zap.
    {755, {"ELECWALL.BAN", 15384, 50, 80, 6000, 0}, kNoEntry},
    // The spark burst's flash.
    {889, {"OMMFLARE.BAN", 1672, 39, 21, 312, 0}, kNoEntry},
    // The bolts, thin and thick, from one file.
    {887, {"SPLINE.BAN", 276, 14, 9, 355, 0}, kNoEntry},
    {888, {"SPLINE.BAN", 288, 14, 9, 355, 0}, kNoEntry},
    // The security orb.
    {819, {"MAIMORB.BAN", 2228, 53, 28, 2006, 0}, kNoEntry},

    // ---- Values of our own choosing: the games' own files hold the real ones. -------------------
    // Every id the rows above and below do not hold, ascending. An unknown row has both entries
    // empty. The hero's
    // motions' rows carry the file and resource id of the slot each motion plays from (slot 0 under
    // the name the hero loads it by) and his largest frame, with frame-table offsets of our own
    // except the standing one; his blood drops carry their resource id with a file name, frame
    // table and size of our own. The doves' pecking carries the file, size and resource id that the
    // doves' data name, with a frame-table offset of our own; the smoke puff carries its file and
    // resource id with a frame table and size of our own; so do the bird portal's terminators,
    // sparkle and flash, the possessable fart, the greeter (whose file, resource id and size are
    // known), and the destroy flare, the guards' muzzle flashes and the orb sparkle. The main menu's
    // rows carry the file and resource id of the menu slot each plays from, with sizes and frame
    // tables of our own except the buttons' glow, whose frame table is known. The lift's platform,
    // wheel and pulley rows carry their sizes and resource ids, with bundle names and frame tables
    // of our own. The trap doors' rows carry their files, size and resource id with frame tables of
    // our own; so do the lever's and the pull ring's. The doors' art rows (the closed picture and
    // the open-and-close animation of each door file) carry their resource id, with the file names
    // the factory loads them from, a size and frame tables of our own, distinct across the files;
    // the train door's carry their file, size and resource id with frame tables of our own; so do
    // the work wheel's. The foot switches' idle and pressed rows carry their resource id, with the
    // file names the factory loads them from, a size and frame tables of our own, distinct across
    // the files. The drill's four rows carry their file, size and resource id with frame tables of
    // our own; the door blocker's two and the tortured worker's four (its own three and its tears)
    // carry the resource ids and file names the factory loads them from, with sizes and frame
    // tables of our own; so do the slap lock's three. Putting the real rows in replaces this block.
    // The gibs' pieces other than the hero's head and the second colouring's head: the file, resource
    // id (and for the second colouring palette 1) the burst's type names, a size of our own and
    // frame tables of our own, distinct within each file.
    {2, {"JEXBLOW.BAN", 7796, 50, 25, 25, 0}, kNoEntry},
    {3, {"JEXBLOW.BAN", 7860, 50, 25, 25, 0}, kNoEntry},
    {5, {"JEXBLOW.BAN", 7924, 50, 25, 25, 1}, kNoEntry},
    {6, {"JEXBLOW.BAN", 7988, 50, 25, 25, 1}, kNoEntry},
    {7, {"BOSTREL.BND", 16, 50, 25, 801, 0}, kNoEntry},
    {8, {"BOSTREL.BND", 80, 50, 25, 801, 0}, kNoEntry},
    {9, {"BOSTREL.BND", 144, 50, 25, 801, 0}, kNoEntry},
    {10, {"URVETH.BND", 16, 50, 25, 803, 0}, kNoEntry},
    {11, {"URVETH.BND", 80, 50, 25, 803, 0}, kNoEntry},
    {12, {"URVETH.BND", 144, 50, 25, 803, 0}, kNoEntry},
    {13, {"TOVRIK.BND", 16, 50, 25, 805, 0}, kNoEntry},
    {14, {"TOVRIK.BND", 80, 50, 25, 805, 0}, kNoEntry},
    {15, {"TOVRIK.BND", 144, 50, 25, 805, 0}, kNoEntry},
    {16, {"MORSK.BND", 16, 50, 25, 807, 0}, kNoEntry},
    {17, {"MORSK.BND", 80, 50, 25, 807, 0}, kNoEntry},
    {18, {"MORSK.BND", 144, 50, 25, 807, 0}, kNoEntry},
    {19, {"WURMBLOW.BAN", 16, 50, 25, 580, 0}, kNoEntry},
    {20, {"WURMBLOW.BAN", 80, 50, 25, 580, 0}, kNoEntry},
    Unknown(21), Unknown(22), Unknown(23), Unknown(24),
    {25, {"METAL.BAN", 16, 50, 25, 365, 0}, kNoEntry},
    Unknown(26),
    {27, {"GRXBLOW.BAN", 16, 50, 25, 423, 0}, kNoEntry},
    {28, {"GRXBLOW.BAN", 80, 50, 25, 423, 0}, kNoEntry},
    {29, {"GRXBLOW.BAN", 144, 50, 25, 423, 0}, kNoEntry},
    {30, {"DOGBLOW.BAN", 16, 50, 25, 576, 0}, kNoEntry},
    {31, {"DOGBLOW.BAN", 80, 50, 25, 576, 0}, kNoEntry},
    Unknown(32),
    {33, {"JEXBSIC.BAN", 16, 135, 80, 10, 0}, kNoEntry},
    {34, {"JEXBSIC.BAN", 272, 135, 80, 10, 0}, kNoEntry},
    {35, {"JEXBSIC.BAN", 528, 135, 80, 10, 0}, kNoEntry},
    {36, {"JEXSMASH.BAN", 16, 135, 80, 19, 0}, kNoEntry},
    {37, {"JEXGAS.BAN", 16, 135, 80, 118, 0}, kNoEntry},
    {38, {"JEXKNOKZ.BAN", 16, 135, 80, 28, 0}, kNoEntry},
    {39, {"JEXKNOKZ.BAN", 272, 135, 80, 28, 0}, kNoEntry},
    {40, {"JEXDOOR.BAN", 16, 135, 80, 45, 0}, kNoEntry},
    {41, {"JEXDOOR.BAN", 272, 135, 80, 45, 0}, kNoEntry},
    {42, {"JEXEDGE.BAN", 16, 135, 80, 43, 0}, kNoEntry},
    {43, {"JEXEDGE.BAN", 272, 135, 80, 43, 0}, kNoEntry},
    {44, {"JEXEDGE.BAN", 528, 135, 80, 43, 0}, kNoEntry},
    {45, {"JEXSTONE.BAN", 16, 135, 80, 21, 0}, kNoEntry},
    {46, {"JEXSTONE.BAN", 272, 135, 80, 21, 0}, kNoEntry},
    {47, {"JEXSTONE.BAN", 528, 135, 80, 21, 0}, kNoEntry},
    {48, {"JEXHOIST.BAN", 16, 135, 80, 42, 0}, kNoEntry},
    {49, {"JEXHOIST.BAN", 272, 135, 80, 42, 0}, kNoEntry},
    {50, {"JEXHOIST.BAN", 528, 135, 80, 42, 0}, kNoEntry},
    {51, {"JEXHOIST.BAN", 784, 135, 80, 42, 0}, kNoEntry},
    {52, {"JEXHOIST.BAN", 1040, 135, 80, 42, 0}, kNoEntry},
    {53, {"JEXBSIC.BAN", 784, 135, 80, 10, 0}, kNoEntry},
    {54, {"JEXBSIC.BAN", 1040, 135, 80, 10, 0}, kNoEntry},
    {55, {"JEXBSIC.BAN", 1296, 135, 80, 10, 0}, kNoEntry},
    {56, {"JEXPICK.BAN", 16, 135, 80, 12, 0}, kNoEntry},
    {57, {"JEXKNBK.BAN", 16, 135, 80, 26, 0}, kNoEntry},
    {58, {"JEXKNFD.BAN", 17240, 135, 80, 27, 0}, kNoEntry},
    {59, {"JEXLIFT.BAN", 16, 135, 80, 53, 0}, kNoEntry},
    {60, {"JEXLIFT.BAN", 272, 135, 80, 53, 0}, kNoEntry},
    Unknown(61),
    {62, {"JEXLIFT.BAN", 528, 135, 80, 53, 0}, kNoEntry},
    {63, {"JEXLIFT.BAN", 784, 135, 80, 53, 0}, kNoEntry},
    {64, {"JEXLIFT.BAN", 1040, 135, 80, 53, 0}, kNoEntry},
    {65, {"JEXCAR.BAN", 16, 135, 80, 113, 0}, kNoEntry},
    {66, {"JEXCAR.BAN", 272, 135, 80, 113, 0}, kNoEntry},
    {67, {"JEXKNBK.BAN", 272, 135, 80, 26, 0}, kNoEntry},
    {68, {"JEXTHROW.BAN", 16, 135, 80, 14, 0}, kNoEntry},
    {69, {"JEXTHROW.BAN", 272, 135, 80, 14, 0}, kNoEntry},
    {70, {"JEXTHROW.BAN", 528, 135, 80, 14, 0}, kNoEntry},
    {71, {"JEXTHROW.BAN", 784, 135, 80, 14, 0}, kNoEntry},
    {72, {"JEXTHROW.BAN", 1040, 135, 80, 14, 0}, kNoEntry},
    {73, {"JEXBSIC.BAN", 1552, 135, 80, 10, 0}, kNoEntry},
    {74, {"JEXBSIC.BAN", 1808, 135, 80, 10, 0}, kNoEntry},
    {75, {"JEXBSIC.BAN", 2064, 135, 80, 10, 0}, kNoEntry},
    {76, {"JEXBSIC.BAN", 2320, 135, 80, 10, 0}, kNoEntry},
    {77, {"JEXMORPH.BAN", 16, 135, 80, 117, 0}, kNoEntry},
    {78, {"JEXMORPH.BAN", 272, 135, 80, 117, 0}, kNoEntry},
    {79, {"JEXBOMB.BAN", 16, 135, 80, 13, 0}, kNoEntry},
    {80, {"JEXBSIC.BAN", 2576, 135, 80, 10, 0}, kNoEntry},
    {81, {"JEXBSIC.BAN", 2832, 135, 80, 10, 0}, kNoEntry},
    {82, {"JEXBSIC1.BAN", 16, 135, 80, 55, 0}, kNoEntry},
    {83, {"JEXBSIC.BAN", 3088, 135, 80, 10, 0}, kNoEntry},
    {84, {"JEXBSIC.BAN", 3344, 135, 80, 10, 0}, kNoEntry},
    {85, {"JEXBSIC.BAN", 3600, 135, 80, 10, 0}, kNoEntry},
    {86, {"JEXBSIC.BAN", 3856, 135, 80, 10, 0}, kNoEntry},
    {87, {"JEXBSIC.BAN", 4112, 135, 80, 10, 0}, kNoEntry},
    {88, {"JEXBSIC.BAN", 4368, 135, 80, 10, 0}, kNoEntry},
    {89, {"JEXEDGE.BAN", 784, 135, 80, 43, 0}, kNoEntry},
    {90, {"JEXEDGE.BAN", 1040, 135, 80, 43, 0}, kNoEntry},
    {91, {"JEXEDGE.BAN", 1296, 135, 80, 43, 0}, kNoEntry},
    {92, {"JEXWELL.BAN", 16, 135, 80, 47, 0}, kNoEntry},
    {93, {"JEXWELL.BAN", 272, 135, 80, 47, 0}, kNoEntry},
    {94, {"JEXWELL.BAN", 528, 135, 80, 47, 0}, kNoEntry},
    Unknown(95), Unknown(96), Unknown(97),
    // ---- the crawler's 19 animations: "WURMEL.BAN" and its resource 900, with a 50 x 25
    // size and frame tables of our own 128 bytes apart (room for 30 frames), in animation order as
    // the fixture writer lays them out.
    {98, {"WURMEL.BAN", 16, 50, 25, 900, 0}, kNoEntry},
    {99, {"WURMEL.BAN", 144, 50, 25, 900, 0}, kNoEntry},
    {100, {"WURMEL.BAN", 272, 50, 25, 900, 0}, kNoEntry},
    {101, {"WURMEL.BAN", 400, 50, 25, 900, 0}, kNoEntry},
    {102, {"WURMEL.BAN", 528, 50, 25, 900, 0}, kNoEntry},
    {103, {"WURMEL.BAN", 656, 50, 25, 900, 0}, kNoEntry},
    {104, {"WURMEL.BAN", 784, 50, 25, 900, 0}, kNoEntry},
    {105, {"WURMEL.BAN", 912, 50, 25, 900, 0}, kNoEntry},
    {106, {"WURMEL.BAN", 1040, 50, 25, 900, 0}, kNoEntry},
    {107, {"WURMEL.BAN", 1168, 50, 25, 900, 0}, kNoEntry},
    {108, {"WURMEL.BAN", 1296, 50, 25, 900, 0}, kNoEntry},
    {109, {"WURMEL.BAN", 1424, 50, 25, 900, 0}, kNoEntry},
    {110, {"WURMEL.BAN", 1552, 50, 25, 900, 0}, kNoEntry},
    {111, {"WURMEL.BAN", 1680, 50, 25, 900, 0}, kNoEntry},
    {112, {"WURMEL.BAN", 1808, 50, 25, 900, 0}, kNoEntry},
    {113, {"WURMEL.BAN", 1936, 50, 25, 900, 0}, kNoEntry},
    {114, {"WURMEL.BAN", 2064, 50, 25, 900, 0}, kNoEntry},
    {115, {"WURMEL.BAN", 2192, 50, 25, 900, 0}, kNoEntry},
    {116, {"WURMEL.BAN", 2320, 50, 25, 900, 0}, kNoEntry},
    // ---- End of the crawler's animations ----
    // The flying guard: every motion plays from its own file's resource 450; frame tables 128 bytes
    // apart (room for 30 frames), every frame at most 60 x 60, as the fixture writer lays them out.
    {117, {"FLYGROX.BND", 16, 60, 60, 450, 0}, kNoEntry},
    {118, {"FLYGROX.BND", 144, 60, 60, 450, 0}, kNoEntry},
    {119, {"FLYGROX.BND", 272, 60, 60, 450, 0}, kNoEntry},
    {120, {"FLYGROX.BND", 400, 60, 60, 450, 0}, kNoEntry},
    {121, {"FLYGROX.BND", 528, 60, 60, 450, 0}, kNoEntry},
    {122, {"FLYGROX.BND", 656, 60, 60, 450, 0}, kNoEntry},
    {123, {"FLYGROX.BND", 784, 60, 60, 450, 0}, kNoEntry},
    {124, {"FLYGROX.BND", 912, 60, 60, 450, 0}, kNoEntry},
    {125, {"FLYGROX.BND", 1040, 60, 60, 450, 0}, kNoEntry},
    {126, {"FLYGROX.BND", 1168, 60, 60, 450, 0}, kNoEntry},
    {127, {"FLYGROX.BND", 1296, 60, 60, 450, 0}, kNoEntry},
    {128, {"FLYGROX.BND", 1424, 60, 60, 450, 0}, kNoEntry},
    {129, {"FLYGROX.BND", 1552, 60, 60, 450, 0}, kNoEntry},
    {130, {"FLYGROX.BND", 1680, 60, 60, 450, 0}, kNoEntry},
    {131, {"FLYGROX.BND", 1808, 60, 60, 450, 0}, kNoEntry},
    {132, {"FLYGROX.BND", 1936, 60, 60, 450, 0}, kNoEntry},
    {133, {"FLYGROX.BND", 2064, 60, 60, 450, 0}, kNoEntry},
    {134, {"FLYGROX.BND", 2192, 60, 60, 450, 0}, kNoEntry},
    {135, {"FLYGROX.BND", 2320, 60, 60, 450, 0}, kNoEntry},
    {136, {"FLYGROX.BND", 2448, 60, 60, 450, 0}, kNoEntry},
    {137, {"FLYGROX.BND", 2576, 60, 60, 450, 0}, kNoEntry},
    {138, {"FLYGROX.BND", 2704, 60, 60, 450, 0}, kNoEntry},
    {139, {"FLYGROX.BND", 2832, 60, 60, 450, 0}, kNoEntry},
    {140, {"FLYGROX.BND", 2960, 60, 60, 450, 0}, kNoEntry},
    {141, {"FLYGROX.BND", 3088, 60, 60, 450, 0}, kNoEntry},
    {142, {"FLYGROX.BND", 3216, 60, 60, 450, 0}, kNoEntry},
    // The boss, its four kinds: every motion plays from the idle's resource in the idle's size;
    // the shake and the hit by bullets share one frame table.
    {143, {"URVETH.BND", 400, 157, 76, 802, 0}, kNoEntry},
    {144, {"URVETH.BND", 16, 157, 76, 802, 0}, kNoEntry},
    {145, {"URVETH.BND", 528, 157, 76, 802, 0}, kNoEntry},
    {146, {"URVETH.BND", 1168, 157, 76, 802, 0}, kNoEntry},
    {147, {"URVETH.BND", 1680, 157, 76, 802, 0}, kNoEntry},
    {148, {"URVETH.BND", 1296, 157, 76, 802, 0}, kNoEntry},
    {149, {"URVETH.BND", 1296, 157, 76, 802, 0}, kNoEntry},
    {150, {"URVETH.BND", 1424, 157, 76, 802, 0}, kNoEntry},
    {151, {"URVETH.BND", 1552, 157, 76, 802, 0}, kNoEntry},
    {152, {"URVETH.BND", 2960, 157, 76, 802, 0}, kNoEntry},
    {153, {"URVETH.BND", 2576, 157, 76, 802, 0}, kNoEntry},
    {154, {"URVETH.BND", 2832, 157, 76, 802, 0}, kNoEntry},
    {155, {"URVETH.BND", 272, 157, 76, 802, 0}, kNoEntry},
    {156, {"URVETH.BND", 656, 157, 76, 802, 0}, kNoEntry},
    {157, {"URVETH.BND", 784, 157, 76, 802, 0}, kNoEntry},
    {158, {"URVETH.BND", 912, 157, 76, 802, 0}, kNoEntry},
    {159, {"URVETH.BND", 1040, 157, 76, 802, 0}, kNoEntry},
    {160, {"URVETH.BND", 1808, 157, 76, 802, 0}, kNoEntry},
    {161, {"URVETH.BND", 1936, 157, 76, 802, 0}, kNoEntry},
    {162, {"URVETH.BND", 2064, 157, 76, 802, 0}, kNoEntry},
    {163, {"URVETH.BND", 2192, 157, 76, 802, 0}, kNoEntry},
    {164, {"URVETH.BND", 2320, 157, 76, 802, 0}, kNoEntry},
    {165, {"URVETH.BND", 2448, 157, 76, 802, 0}, kNoEntry},
    {166, {"URVETH.BND", 3088, 157, 76, 802, 0}, kNoEntry},
    {167, {"URVETH.BND", 144, 157, 76, 802, 0}, kNoEntry},
    {168, {"TOVRIK.BND", 400, 145, 72, 804, 0}, kNoEntry},
    {169, {"TOVRIK.BND", 16, 145, 72, 804, 0}, kNoEntry},
    {170, {"TOVRIK.BND", 528, 145, 72, 804, 0}, kNoEntry},
    {171, {"TOVRIK.BND", 1168, 145, 72, 804, 0}, kNoEntry},
    {172, {"TOVRIK.BND", 1680, 145, 72, 804, 0}, kNoEntry},
    {173, {"TOVRIK.BND", 1296, 145, 72, 804, 0}, kNoEntry},
    {174, {"TOVRIK.BND", 1296, 145, 72, 804, 0}, kNoEntry},
    {175, {"TOVRIK.BND", 1424, 145, 72, 804, 0}, kNoEntry},
    {176, {"TOVRIK.BND", 1552, 145, 72, 804, 0}, kNoEntry},
    {177, {"TOVRIK.BND", 2960, 145, 72, 804, 0}, kNoEntry},
    {178, {"TOVRIK.BND", 2576, 145, 72, 804, 0}, kNoEntry},
    {179, {"TOVRIK.BND", 2832, 145, 72, 804, 0}, kNoEntry},
    {180, {"TOVRIK.BND", 272, 145, 72, 804, 0}, kNoEntry},
    {181, {"TOVRIK.BND", 656, 145, 72, 804, 0}, kNoEntry},
    {182, {"TOVRIK.BND", 784, 145, 72, 804, 0}, kNoEntry},
    {183, {"TOVRIK.BND", 912, 145, 72, 804, 0}, kNoEntry},
    {184, {"TOVRIK.BND", 1040, 145, 72, 804, 0}, kNoEntry},
    {185, {"TOVRIK.BND", 1808, 145, 72, 804, 0}, kNoEntry},
    {186, {"TOVRIK.BND", 1936, 145, 72, 804, 0}, kNoEntry},
    {187, {"TOVRIK.BND", 2064, 145, 72, 804, 0}, kNoEntry},
    {188, {"TOVRIK.BND", 2192, 145, 72, 804, 0}, kNoEntry},
    {189, {"TOVRIK.BND", 2320, 145, 72, 804, 0}, kNoEntry},
    {190, {"TOVRIK.BND", 2448, 145, 72, 804, 0}, kNoEntry},
    {191, {"TOVRIK.BND", 3088, 145, 72, 804, 0}, kNoEntry},
    {192, {"TOVRIK.BND", 144, 145, 72, 804, 0}, kNoEntry},
    {193, {"BOSTREL.BND", 400, 163, 79, 800, 0}, kNoEntry},
    {194, {"BOSTREL.BND", 16, 163, 79, 800, 0}, kNoEntry},
    {195, {"BOSTREL.BND", 528, 163, 79, 800, 0}, kNoEntry},
    {196, {"BOSTREL.BND", 1168, 163, 79, 800, 0}, kNoEntry},
    {197, {"BOSTREL.BND", 1680, 163, 79, 800, 0}, kNoEntry},
    {198, {"BOSTREL.BND", 1296, 163, 79, 800, 0}, kNoEntry},
    {199, {"BOSTREL.BND", 1296, 163, 79, 800, 0}, kNoEntry},
    {200, {"BOSTREL.BND", 1424, 163, 79, 800, 0}, kNoEntry},
    {201, {"BOSTREL.BND", 1552, 163, 79, 800, 0}, kNoEntry},
    {202, {"BOSTREL.BND", 2960, 163, 79, 800, 0}, kNoEntry},
    {203, {"BOSTREL.BND", 2576, 163, 79, 800, 0}, kNoEntry},
    {204, {"BOSTREL.BND", 2832, 163, 79, 800, 0}, kNoEntry},
    {205, {"BOSTREL.BND", 272, 163, 79, 800, 0}, kNoEntry},
    {206, {"BOSTREL.BND", 656, 163, 79, 800, 0}, kNoEntry},
    {207, {"BOSTREL.BND", 784, 163, 79, 800, 0}, kNoEntry},
    {208, {"BOSTREL.BND", 912, 163, 79, 800, 0}, kNoEntry},
    {209, {"BOSTREL.BND", 1040, 163, 79, 800, 0}, kNoEntry},
    {210, {"BOSTREL.BND", 1808, 163, 79, 800, 0}, kNoEntry},
    {211, {"BOSTREL.BND", 1936, 163, 79, 800, 0}, kNoEntry},
    {212, {"BOSTREL.BND", 2064, 163, 79, 800, 0}, kNoEntry},
    {213, {"BOSTREL.BND", 2192, 163, 79, 800, 0}, kNoEntry},
    {214, {"BOSTREL.BND", 2320, 163, 79, 800, 0}, kNoEntry},
    {215, {"BOSTREL.BND", 2448, 163, 79, 800, 0}, kNoEntry},
    {216, {"BOSTREL.BND", 3088, 163, 79, 800, 0}, kNoEntry},
    {217, {"BOSTREL.BND", 144, 163, 79, 800, 0}, kNoEntry},
    {218, {"MORSK.BND", 400, 145, 72, 806, 0}, kNoEntry},
    {219, {"MORSK.BND", 16, 145, 72, 806, 0}, kNoEntry},
    {220, {"MORSK.BND", 528, 145, 72, 806, 0}, kNoEntry},
    {221, {"MORSK.BND", 1168, 145, 72, 806, 0}, kNoEntry},
    {222, {"MORSK.BND", 1680, 145, 72, 806, 0}, kNoEntry},
    {223, {"MORSK.BND", 1296, 145, 72, 806, 0}, kNoEntry},
    {224, {"MORSK.BND", 1296, 145, 72, 806, 0}, kNoEntry},
    {225, {"MORSK.BND", 1424, 145, 72, 806, 0}, kNoEntry},
    {226, {"MORSK.BND", 1552, 145, 72, 806, 0}, kNoEntry},
    {227, {"MORSK.BND", 2960, 145, 72, 806, 0}, kNoEntry},
    {228, {"MORSK.BND", 2576, 145, 72, 806, 0}, kNoEntry},
    {229, {"MORSK.BND", 2832, 145, 72, 806, 0}, kNoEntry},
    {230, {"MORSK.BND", 272, 145, 72, 806, 0}, kNoEntry},
    {231, {"MORSK.BND", 656, 145, 72, 806, 0}, kNoEntry},
    {232, {"MORSK.BND", 784, 145, 72, 806, 0}, kNoEntry},
    {233, {"MORSK.BND", 912, 145, 72, 806, 0}, kNoEntry},
    {234, {"MORSK.BND", 1040, 145, 72, 806, 0}, kNoEntry},
    {235, {"MORSK.BND", 1808, 145, 72, 806, 0}, kNoEntry},
    {236, {"MORSK.BND", 1936, 145, 72, 806, 0}, kNoEntry},
    {237, {"MORSK.BND", 2064, 145, 72, 806, 0}, kNoEntry},
    {238, {"MORSK.BND", 2192, 145, 72, 806, 0}, kNoEntry},
    {239, {"MORSK.BND", 2320, 145, 72, 806, 0}, kNoEntry},
    {240, {"MORSK.BND", 2448, 145, 72, 806, 0}, kNoEntry},
    {241, {"MORSK.BND", 3088, 145, 72, 806, 0}, kNoEntry},
    {242, {"MORSK.BND", 144, 145, 72, 806, 0}, kNoEntry},
    // The greeter: chasing, falling, knocked back, rolling, speaking and turning.
    {243, {"GREETER.BAN", 16, 65, 60, 307, 0}, kNoEntry},
    {244, {"GREETER.BAN", 272, 65, 60, 307, 0}, kNoEntry},
    {245, {"GREETER.BAN", 528, 65, 60, 307, 0}, kNoEntry},
    {246, {"GREETER.BAN", 784, 65, 60, 307, 0}, kNoEntry},
    {247, {"GREETER.BAN", 1040, 65, 60, 307, 0}, kNoEntry},
    {248, {"GREETER.BAN", 1296, 65, 60, 307, 0}, kNoEntry},
    {256, {"JEXOMM.BAN", 16, 135, 80, 48, 0}, kNoEntry},
    {257, {"JEXOMM.BAN", 272, 135, 80, 48, 0}, kNoEntry},
    // The worker's own animations: file and resource of its slot, sizes and tables of our own.
    {258, {"QELCHSL.BAN", 16, 135, 80, 511, 0}, kNoEntry},
    {259, {"JEXBSIC.BAN", 4624, 135, 80, 10, 0}, kNoEntry},
    {260, {"QELWORK.BND", 16, 135, 80, 514, 0}, kNoEntry},
    {261, {"JEXBSIC.BAN", 4880, 135, 80, 10, 0}, kNoEntry},
    {262, {"JEXBSIC.BAN", 5136, 135, 80, 10, 0}, kNoEntry},
    {263, {"QELWORK.BND", 272, 135, 80, 514, 0}, kNoEntry},
    {264, {"QELWORK.BND", 528, 135, 80, 514, 0}, kNoEntry},
    {265, {"JEXFALL.BAN", 16, 135, 80, 20, 0}, kNoEntry},
    {266, {"JEXKNBK.BAN", 528, 135, 80, 26, 0}, kNoEntry},
    {267, {"QELIDLE.BAN", 16, 135, 80, 512, 0}, kNoEntry},
    {268, {"JEXBSIC.BAN", 5392, 135, 80, 10, 0}, kNoEntry},
    {269, {"JEXBSIC.BAN", 5648, 135, 80, 10, 0}, kNoEntry},
    {270, {"JEXBSIC.BAN", 5904, 135, 80, 10, 0}, kNoEntry},
    {271, {"JEXBSIC1.BAN", 58888, 135, 80, 55, 0}, kNoEntry},
    {272, {"JEXKNFD.BAN", 17180, 135, 80, 27, 0}, kNoEntry},
    {273, {"JEXKNBK.BAN", 784, 135, 80, 26, 0}, kNoEntry},
    {274, {"JEXPULL.BAN", 16, 135, 80, 11, 0}, kNoEntry},
    {275, {"JEXBSIC.BAN", 6160, 135, 80, 10, 0}, kNoEntry},
    {276, {"JEXBSIC.BAN", 6416, 135, 80, 10, 0}, kNoEntry},
    {277, {"JEXBSIC.BAN", 6672, 135, 80, 10, 0}, kNoEntry},
    {279, {"JEXBSIC.BAN", 6928, 135, 80, 10, 0}, kNoEntry},
    {280, {"JEXBSIC.BAN", 7184, 135, 80, 10, 0}, kNoEntry},
    {281, {"QELSCRUB.BAN", 16, 135, 80, 510, 0}, kNoEntry},
    {282, {"JEXBSIC.BAN", 7440, 135, 80, 10, 0}, kNoEntry},
    {283, {"JEXBSIC.BAN", 7696, 135, 80, 10, 0}, kNoEntry},
    Unknown(284), Unknown(285), Unknown(286), Unknown(287), Unknown(288), Unknown(289), Unknown(290), Unknown(291),
    Unknown(292), Unknown(293), Unknown(294), Unknown(295), Unknown(296), Unknown(297), Unknown(298), Unknown(299),
    Unknown(300), Unknown(302), Unknown(303), Unknown(304), Unknown(305), Unknown(306), Unknown(307), Unknown(308),
    Unknown(309), Unknown(310), Unknown(311), Unknown(312), Unknown(313), Unknown(314), Unknown(315), Unknown(316),
    Unknown(317), Unknown(318), Unknown(319), Unknown(320), Unknown(321), Unknown(322), Unknown(323), Unknown(324),
    Unknown(325), Unknown(326), Unknown(327), Unknown(328), Unknown(329), Unknown(330), Unknown(331), Unknown(332),
    Unknown(333), Unknown(334), Unknown(335), Unknown(336), Unknown(337), Unknown(338), Unknown(339), Unknown(340),
    Unknown(341), Unknown(342), Unknown(343), Unknown(344), Unknown(345),
    {346, {"JEXBSIC.BAN", 7952, 135, 80, 10, 0}, kNoEntry},
    {348, {"JEXBSIC.BAN", 8208, 135, 80, 10, 0}, kNoEntry},
    {349, {"JEXBSIC.BAN", 8464, 135, 80, 10, 0}, kNoEntry},
    {350, {"JEXBSIC1.BAN", 272, 135, 80, 55, 0}, kNoEntry},
    {351, {"JEXBSIC1.BAN", 528, 135, 80, 55, 0}, kNoEntry},
    {352, {"JEXBSIC1.BAN", 784, 135, 80, 55, 0}, kNoEntry},
    {353, {"JEXBSIC1.BAN", 1040, 135, 80, 55, 0}, kNoEntry},
    {354, {"JEXBSIC1.BAN", 1296, 135, 80, 55, 0}, kNoEntry},
    {355, {"JEXBSIC1.BAN", 1552, 135, 80, 55, 0}, kNoEntry},
    {356, {"JEXBSIC1.BAN", 1808, 135, 80, 55, 0}, kNoEntry},
    {357, {"JEXBSIC1.BAN", 2064, 135, 80, 55, 0}, kNoEntry},
    Unknown(358),
    {359, {"QELCHSL.BAN", 272, 135, 80, 511, 0}, kNoEntry},
    {360, {"QELCHSL.BAN", 528, 135, 80, 511, 0}, kNoEntry},
    {361, {"JEXBSIC.BAN", 8720, 135, 80, 10, 0}, kNoEntry},
    {362, {"JEXBSIC.BAN", 8976, 135, 80, 10, 0}, kNoEntry},
    {363, {"JEXBSIC.BAN", 9232, 135, 80, 10, 0}, kNoEntry},
    {364, {"JEXBSIC.BAN", 9488, 135, 80, 10, 0}, kNoEntry},
    {365, {"JEXBSIC.BAN", 9744, 135, 80, 10, 0}, kNoEntry},
    {366, {"JEXBSIC.BAN", 10000, 135, 80, 10, 0}, kNoEntry},
    {367, {"JEXBSIC.BAN", 10256, 135, 80, 10, 0}, kNoEntry},
    {368, {"JEXBSIC.BAN", 10512, 135, 80, 10, 0}, kNoEntry},
    {369, {"JEXBSIC.BAN", 10768, 135, 80, 10, 0}, kNoEntry},
    {370, {"JEXBSIC.BAN", 11024, 135, 80, 10, 0}, kNoEntry},
    {371, {"JEXBSIC.BAN", 11280, 135, 80, 10, 0}, kNoEntry},
    {372, {"JEXBSIC.BAN", 11536, 135, 80, 10, 0}, kNoEntry},
    {373, {"JEXEDGE.BAN", 1552, 135, 80, 43, 0}, kNoEntry},
    {374, {"QELWORK.BND", 16, 135, 80, 517, 0}, kNoEntry},
    // The hero's walk, whose frame table the hero start passes.
    {kAnimJexWalk, {"JEXBSIC1.BAN", 43760, 135, 80, 55, 0}, kNoEntry},
    {376, {"JEXWORK.BAN", 16, 135, 80, 515, 0}, kNoEntry},
    {377, {"JEXWORK.BAN", 272, 135, 80, 515, 0}, kNoEntry},
    {378, {"JEXWORK.BAN", 528, 135, 80, 515, 0}, kNoEntry},
    // ---- the web spinner's 38 animations: "SPINDREL.BND" and the block of the slot each
    // motion plays from, with an 80 x 40 size and frame tables of our own, packed in each block in
    // motion order as the fixture writer lays them out.
    {379, {"SPINDREL.BND", 16, 80, 40, 609, 0}, kNoEntry},
    Unknown(380),
    Unknown(381),
    Unknown(382),
    {383, {"SPINDREL.BND", 136, 80, 40, 604, 0}, kNoEntry},
    {384, {"SPINDREL.BND", 40, 80, 40, 604, 0}, kNoEntry},
    {385, {"SPINDREL.BND", 200, 80, 40, 604, 0}, kNoEntry},
    {386, {"SPINDREL.BND", 72, 80, 40, 604, 0}, kNoEntry},
    {387, {"SPINDREL.BND", 176, 80, 40, 604, 0}, kNoEntry},
    {388, {"SPINDREL.BND", 96, 80, 40, 604, 0}, kNoEntry},
    {389, {"SPINDREL.BND", 16, 80, 40, 601, 0}, kNoEntry},
    {390, {"SPINDREL.BND", 16, 80, 40, 615, 0}, kNoEntry},
    {391, {"SPINDREL.BND", 16, 80, 40, 600, 0}, kNoEntry},
    {392, {"SPINDREL.BND", 48, 80, 40, 600, 0}, kNoEntry},
    {393, {"SPINDREL.BND", 460, 80, 40, 600, 0}, kNoEntry},
    {394, {"SPINDREL.BND", 484, 80, 40, 600, 0}, kNoEntry},
    {395, {"SPINDREL.BND", 432, 80, 40, 600, 0}, kNoEntry},
    {396, {"SPINDREL.BND", 68, 80, 40, 600, 0}, kNoEntry},
    {397, {"SPINDREL.BND", 16, 80, 40, 614, 0}, kNoEntry},
    {398, {"SPINDREL.BND", 132, 80, 40, 600, 0}, kNoEntry},
    {399, {"SPINDREL.BND", 236, 80, 40, 600, 0}, kNoEntry},
    {400, {"SPINDREL.BND", 40, 80, 40, 605, 0}, kNoEntry},
    {401, {"SPINDREL.BND", 16, 80, 40, 610, 0}, kNoEntry},
    {402, {"SPINDREL.BND", 112, 80, 40, 605, 0}, kNoEntry},
    {403, {"SPINDREL.BND", 192, 80, 40, 605, 0}, kNoEntry},
    {404, {"SPINDREL.BND", 16, 80, 40, 605, 0}, kNoEntry},
    {405, {"SPINDREL.BND", 196, 80, 40, 600, 0}, kNoEntry},
    {406, {"SPINDREL.BND", 300, 80, 40, 600, 0}, kNoEntry},
    {407, {"SPINDREL.BND", 328, 80, 40, 600, 0}, kNoEntry},
    {408, {"SPINDREL.BND", 348, 80, 40, 600, 0}, kNoEntry},
    {409, {"SPINDREL.BND", 368, 80, 40, 600, 0}, kNoEntry},
    {410, {"SPINDREL.BND", 388, 80, 40, 600, 0}, kNoEntry},
    {411, {"SPINDREL.BND", 408, 80, 40, 600, 0}, kNoEntry},
    {412, {"SPINDREL.BND", 508, 80, 40, 600, 0}, kNoEntry},
    {413, {"SPINDREL.BND", 548, 80, 40, 600, 0}, kNoEntry},
    {414, {"SPINDREL.BND", 600, 80, 40, 600, 0}, kNoEntry},
    {415, {"SPINDREL.BND", 624, 80, 40, 600, 0}, kNoEntry},
    {416, {"SPINDREL.BND", 648, 80, 40, 600, 0}, kNoEntry},
    {417, {"SPINDREL.BND", 16, 80, 40, 604, 0}, kNoEntry},
    {418, {"SPINDREL.BND", 72, 80, 40, 605, 0}, kNoEntry},
    {419, {"SPINDREL.BND", 160, 80, 40, 605, 0}, kNoEntry},
    // ---- End of the web spinner's animations ----
    // ---- the territorial beast's 32 animations: "VORN.BND" and the block of the slot
    // each motion plays from, with a 90 x 50 size and frame tables of our own, packed in each block
    // in motion order as the fixture writer lays them out.
    {420, {"VORN.BND", 16, 90, 50, 711, 0}, kNoEntry},
    {421, {"VORN.BND", 16, 90, 50, 706, 0}, kNoEntry},
    {422, {"VORN.BND", 16, 90, 50, 708, 0}, kNoEntry},
    {423, {"VORN.BND", 40, 90, 50, 701, 0}, kNoEntry},
    {424, {"VORN.BND", 16, 90, 50, 701, 0}, kNoEntry},
    {425, {"VORN.BND", 16, 90, 50, 700, 0}, kNoEntry},
    {426, {"VORN.BND", 336, 90, 50, 700, 0}, kNoEntry},
    {427, {"VORN.BND", 16, 90, 50, 703, 0}, kNoEntry},
    {428, {"VORN.BND", 312, 90, 50, 700, 0}, kNoEntry},
    {429, {"VORN.BND", 376, 90, 50, 700, 0}, kNoEntry},
    {430, {"VORN.BND", 556, 90, 50, 700, 0}, kNoEntry},
    {431, {"VORN.BND", 16, 90, 50, 709, 0}, kNoEntry},
    {432, {"VORN.BND", 144, 90, 50, 700, 0}, kNoEntry},
    {433, {"VORN.BND", 264, 90, 50, 700, 0}, kNoEntry},
    {434, {"VORN.BND", 16, 90, 50, 705, 0}, kNoEntry},
    {435, {"VORN.BND", 64, 90, 50, 705, 0}, kNoEntry},
    {436, {"VORN.BND", 208, 90, 50, 700, 0}, kNoEntry},
    {437, {"VORN.BND", 400, 90, 50, 700, 0}, kNoEntry},
    {438, {"VORN.BND", 424, 90, 50, 700, 0}, kNoEntry},
    {439, {"VORN.BND", 444, 90, 50, 700, 0}, kNoEntry},
    {440, {"VORN.BND", 464, 90, 50, 700, 0}, kNoEntry},
    {441, {"VORN.BND", 484, 90, 50, 700, 0}, kNoEntry},
    {442, {"VORN.BND", 508, 90, 50, 700, 0}, kNoEntry},
    {443, {"VORN.BND", 532, 90, 50, 700, 0}, kNoEntry},
    {444, {"VORN.BND", 588, 90, 50, 700, 0}, kNoEntry},
    {445, {"VORN.BND", 16, 90, 50, 710, 0}, kNoEntry},
    {446, {"VORN.BND", 48, 90, 50, 711, 0}, kNoEntry},
    {447, {"VORN.BND", 16, 90, 50, 702, 0}, kNoEntry},
    {448, {"VORN.BND", 16, 90, 50, 713, 0}, kNoEntry},
    Unknown(449), Unknown(450), Unknown(451),
    {452, {"VORN.BND", 48, 90, 50, 700, 0}, kNoEntry},
    {453, {"VORN.BND", 104, 90, 50, 704, 0}, kNoEntry},
    {454, {"VORN.BND", 16, 90, 50, 704, 0}, kNoEntry},
    // ---- End of the territorial beast's animations ----
    // The crawling guard: every motion plays from its own file's resource 449; frame tables 128 bytes
    // apart (room for 30 frames), every frame at most 60 x 40, as the fixture writer lays them out.
    {455, {"CRAWLGRX.BND", 16, 60, 40, 449, 0}, kNoEntry},
    {456, {"CRAWLGRX.BND", 144, 60, 40, 449, 0}, kNoEntry},
    {457, {"CRAWLGRX.BND", 272, 60, 40, 449, 0}, kNoEntry},
    {458, {"CRAWLGRX.BND", 400, 60, 40, 449, 0}, kNoEntry},
    {459, {"CRAWLGRX.BND", 528, 60, 40, 449, 0}, kNoEntry},
    {460, {"CRAWLGRX.BND", 656, 60, 40, 449, 0}, kNoEntry},
    {461, {"CRAWLGRX.BND", 784, 60, 40, 449, 0}, kNoEntry},
    {462, {"CRAWLGRX.BND", 912, 60, 40, 449, 0}, kNoEntry},
    {463, {"CRAWLGRX.BND", 1040, 60, 40, 449, 0}, kNoEntry},
    {464, {"CRAWLGRX.BND", 1168, 60, 40, 449, 0}, kNoEntry},
    {465, {"CRAWLGRX.BND", 1296, 60, 40, 449, 0}, kNoEntry},
    {466, {"CRAWLGRX.BND", 1424, 60, 40, 449, 0}, kNoEntry},
    {467, {"CRAWLGRX.BND", 1552, 60, 40, 449, 0}, kNoEntry},
    {468, {"CRAWLGRX.BND", 1680, 60, 40, 449, 0}, kNoEntry},
    {469, {"CRAWLGRX.BND", 1808, 60, 40, 449, 0}, kNoEntry},
    {470, {"CRAWLGRX.BND", 1936, 60, 40, 449, 0}, kNoEntry},
    {471, {"CRAWLGRX.BND", 2064, 60, 40, 449, 0}, kNoEntry},
    {472, {"CRAWLGRX.BND", 2192, 60, 40, 449, 0}, kNoEntry},
    // The armed guard: file and resource id of the slot each motion plays from; frame tables 128
    // bytes apart in each file (room for 30 frames), every frame at most 60 x 60, as the fixture
    // writer lays them out.
    {473, {"GRXBEAT.BAN", 16, 60, 60, 426, 0}, kNoEntry},
    {474, {"GRXEDGE.BAN", 16, 60, 60, 415, 0}, kNoEntry},
    {475, {"GRXSMASH.BAN", 16, 60, 60, 416, 0}, kNoEntry},
    {476, {"GRXKNFD.BAN", 16, 60, 60, 418, 0}, kNoEntry},
    {477, {"GRXEDGE.BAN", 272, 60, 60, 415, 0}, kNoEntry},
    {478, {"GRXEDGE.BAN", 144, 60, 60, 415, 0}, kNoEntry},
    {479, {"GROX.BND", 144, 60, 60, 414, 0}, kNoEntry},
    {480, {"GROX.BND", 16, 60, 60, 412, 0}, kNoEntry},
    {481, {"GROX.BND", 1552, 60, 60, 412, 0}, kNoEntry},
    {482, {"GROX.BND", 16, 60, 60, 414, 0}, kNoEntry},
    {483, {"GRXLEVER.BAN", 16, 60, 60, 419, 0}, kNoEntry},
    {484, {"GRXLIFT.BAN", 272, 60, 60, 420, 0}, kNoEntry},
    {485, {"GRXLIFT.BAN", 400, 60, 60, 420, 0}, kNoEntry},
    {486, {"GRXLIFT.BAN", 528, 60, 60, 420, 0}, kNoEntry},
    {487, {"GRXLIFT.BAN", 16, 60, 60, 420, 0}, kNoEntry},
    {488, {"GRXLIFT.BAN", 144, 60, 60, 420, 0}, kNoEntry},
    {489, {"GROX.BND", 272, 60, 60, 414, 0}, kNoEntry},
    {490, {"GROX.BND", 1424, 60, 60, 412, 0}, kNoEntry},
    {491, {"GROX.BND", 528, 60, 60, 412, 0}, kNoEntry},
    {492, {"GROX.BND", 400, 60, 60, 412, 0}, kNoEntry},
    {493, {"GROX.BND", 912, 60, 60, 412, 0}, kNoEntry},
    {494, {"GROX.BND", 1040, 60, 60, 412, 0}, kNoEntry},
    {495, {"GROX.BND", 784, 60, 60, 412, 0}, kNoEntry},
    {496, {"GROX.BND", 2192, 60, 60, 412, 0}, kNoEntry},
    {497, {"GROXZ.BND", 16, 60, 60, 417, 0}, kNoEntry},
    {498, {"GROXZ.BND", 144, 60, 60, 417, 0}, kNoEntry},
    {499, {"GROX.BND", 1680, 60, 60, 412, 0}, kNoEntry},
    {500, {"GRXSLEEP.BAN", 16, 60, 60, 413, 0}, kNoEntry},
    {501, {"GROX.BND", 2320, 60, 60, 412, 0}, kNoEntry},
    {502, {"GROX.BND", 2448, 60, 60, 412, 0}, kNoEntry},
    {503, {"GROX.BND", 2576, 60, 60, 412, 0}, kNoEntry},
    {504, {"GROX.BND", 2704, 60, 60, 412, 0}, kNoEntry},
    {505, {"GROX.BND", 656, 60, 60, 412, 0}, kNoEntry},
    {506, {"GROX.BND", 272, 60, 60, 412, 0}, kNoEntry},
    {507, {"GROX.BND", 144, 60, 60, 412, 0}, kNoEntry},
    {508, {"GROX.BND", 1168, 60, 60, 412, 0}, kNoEntry},
    {509, {"GROX.BND", 1296, 60, 60, 412, 0}, kNoEntry},
    {510, {"GROX.BND", 1808, 60, 60, 412, 0}, kNoEntry},
    {511, {"GROX.BND", 1936, 60, 60, 412, 0}, kNoEntry},
    {512, {"GROX.BND", 2064, 60, 60, 412, 0}, kNoEntry},
    {513, {"GRXSLEEP.BAN", 144, 60, 60, 413, 0}, kNoEntry},
    // The crawling guard button, up and pressed: its file and resource id, a size and frame tables
    // of our own.
    {514, {"CGRXBUTN.BAN", 16, 24, 8, 1057, 0}, kNoEntry},
    {515, {"CGRXBUTN.BAN", 64, 24, 8, 1057, 0}, kNoEntry},
    // The blood drops: file, size and resource id known, with a frame table of our own.
    {kAnimBloodDrops, {"BLOODROP.BAN", 16, 11, 7, 366, 0}, kNoEntry},
    // The pause menu's faces: the normal one's file, size and resource id and the other two's files
    // and resource ids are known; the frame tables and the other two's sizes are of our own.
    {521, {"EMONORM.BAN", 16, 54, 47, 203, 0}, kNoEntry},
    {522, {"EMOANGRY.BAN", 16, 54, 47, 202, 0}, kNoEntry},
    {523, {"EMOHAP.BAN", 16, 54, 47, 201, 0}, kNoEntry},
    // The main menu: the glows over its buttons and its remapping page's keys, the hero's door,
    // walk-in and speeches, and the four creatures' speeches; the chant sparkle is further down.
    {524, {"HIGHLITE.BAN", 16, 64, 16, 8002, 0}, kNoEntry},
    {525, {"HIGHLITE.BAN", 13912, 96, 16, 8002, 0}, kNoEntry},
    Unknown(526), Unknown(527),
    {528, {"STDOOR.BAN", 16, 80, 112, 8001, 0}, kNoEntry},
    {529, {"JEXINTRO.BAN", 16, 64, 104, 131, 0}, kNoEntry},
    Unknown(530), Unknown(531), Unknown(532), Unknown(533),
    {534, {"JEXSPEK2.BAN", 16, 64, 104, 132, 0}, kNoEntry},
    {535, {"JEXSPEK2.BAN", 144, 64, 104, 132, 0}, kNoEntry},
    {536, {"JEXSPEK2.BAN", 272, 64, 104, 132, 0}, kNoEntry},
    {537, {"JEXSPEK2.BAN", 400, 64, 104, 132, 0}, kNoEntry},
    {538, {"JEXSPEAK.BAN", 16, 64, 104, 130, 0}, kNoEntry},
    {539, {"JEXSPEAK.BAN", 144, 64, 104, 130, 0}, kNoEntry},
    {540, {"JEXSPEAK.BAN", 272, 64, 104, 130, 0}, kNoEntry},
    {541, {"JEXSPEAK.BAN", 400, 64, 104, 130, 0}, kNoEntry},
    {542, {"JEXSPEAK.BAN", 528, 64, 104, 130, 0}, kNoEntry},
    {543, {"JEXSPEAK.BAN", 656, 64, 104, 130, 0}, kNoEntry},
    {544, {"JEXSPEAK.BAN", 784, 64, 104, 130, 0}, kNoEntry},
    {545, {"JEXSPEAK.BAN", 912, 64, 104, 130, 0}, kNoEntry},
    {546, {"JEXSPEAK.BAN", 1040, 64, 104, 130, 0}, kNoEntry},
    {547, {"JEXSPEAK.BAN", 1168, 64, 104, 130, 0}, kNoEntry},
    {548, {"BSTSPEAK.BAN", 16, 80, 112, 150, 0}, kNoEntry},
    {549, {"BSTSPEAK.BAN", 144, 80, 112, 150, 0}, kNoEntry},
    {550, {"BSTSPEAK.BAN", 272, 80, 112, 150, 0}, kNoEntry},
    {551, {"BSTSPEAK.BAN", 400, 80, 112, 150, 0}, kNoEntry},
    {552, {"BSTSPEAK.BAN", 528, 80, 112, 150, 0}, kNoEntry},
    {553, {"BSTSPEAK.BAN", 656, 80, 112, 150, 0}, kNoEntry},
    {554, {"BSTSPEAK.BAN", 784, 80, 112, 150, 0}, kNoEntry},
    {555, {"BSTSPEAK.BAN", 912, 80, 112, 150, 0}, kNoEntry},
    {556, {"BSTSPEAK.BAN", 1040, 80, 112, 150, 0}, kNoEntry},
    {557, {"BSTSPEAK.BAN", 1168, 80, 112, 150, 0}, kNoEntry},
    {558, {"VRNSPEAK.BAN", 16, 96, 80, 170, 0}, kNoEntry},
    {559, {"VRNSPEAK.BAN", 144, 96, 80, 170, 0}, kNoEntry},
    {560, {"VRNSPEAK.BAN", 272, 96, 80, 170, 0}, kNoEntry},
    {561, {"VRNSPEAK.BAN", 400, 96, 80, 170, 0}, kNoEntry},
    {562, {"SPDSPEAK.BAN", 16, 88, 72, 160, 0}, kNoEntry},
    {563, {"SPDSPEAK.BAN", 144, 88, 72, 160, 0}, kNoEntry},
    {564, {"SPDSPEAK.BAN", 272, 88, 72, 160, 0}, kNoEntry},
    {565, {"SPDSPEAK.BAN", 400, 88, 72, 160, 0}, kNoEntry},
    {566, {"SPDSPEAK.BAN", 528, 88, 72, 160, 0}, kNoEntry},
    {567, {"SPDSPEAK.BAN", 656, 88, 72, 160, 0}, kNoEntry},
    {568, {"SPDSPEAK.BAN", 784, 88, 72, 160, 0}, kNoEntry},
    {569, {"SPDSPEAK.BAN", 912, 88, 72, 160, 0}, kNoEntry},
    {570, {"GRXSPEAK.BAN", 16, 72, 104, 140, 0}, kNoEntry},
    {571, {"GRXSPEAK.BAN", 144, 72, 104, 140, 0}, kNoEntry},
    {572, {"GRXSPEAK.BAN", 272, 72, 104, 140, 0}, kNoEntry},
    {573, {"GRXSPEAK.BAN", 400, 72, 104, 140, 0}, kNoEntry},
    {574, {"GRXSPEAK.BAN", 528, 72, 104, 140, 0}, kNoEntry},
    {575, {"GRXSPEAK.BAN", 656, 72, 104, 140, 0}, kNoEntry},
    {576, {"GRXSPEAK.BAN", 784, 72, 104, 140, 0}, kNoEntry},
    {577, {"GRXSPEAK.BAN", 912, 72, 104, 140, 0}, kNoEntry},
    {578, {"GRXSPEAK.BAN", 1040, 72, 104, 140, 0}, kNoEntry},
    // ---- the guard dog's 24 animations: their files, blocks and 121 x 57 size, with
    // frame tables of our own.
    {579, {"DURG.BND", 224, 121, 57, 570, 0}, kNoEntry},
    {580, {"DURG.BND", 516, 121, 57, 570, 0}, kNoEntry},
    {581, {"DURG.BND", 16, 121, 57, 571, 0}, kNoEntry},
    {583, {"DOGKNFD.BAN", 16, 121, 57, 573, 0}, kNoEntry},
    {584, {"DURG.BND", 172, 121, 57, 572, 0}, kNoEntry},
    {585, {"DURG.BND", 200, 121, 57, 570, 0}, kNoEntry},
    {586, {"DURG.BND", 16, 121, 57, 570, 0}, kNoEntry},
    {587, {"DURG.BND", 56, 121, 57, 574, 0}, kNoEntry},
    Unknown(588),
    {589, {"DURG.BND", 64, 121, 57, 572, 0}, kNoEntry},
    {590, {"DURG.BND", 16, 121, 57, 572, 0}, kNoEntry},
    {591, {"DURG.BND", 128, 121, 57, 570, 0}, kNoEntry},
    {592, {"DURG.BND", 264, 121, 57, 570, 0}, kNoEntry},
    {593, {"DURG.BND", 312, 121, 57, 570, 0}, kNoEntry},
    {594, {"DURG.BND", 16, 121, 57, 574, 0}, kNoEntry},
    {595, {"DURG.BND", 64, 121, 57, 571, 0}, kNoEntry},
    {596, {"DURG.BND", 96, 121, 57, 571, 0}, kNoEntry},
    {597, {"DURG.BND", 128, 121, 57, 571, 0}, kNoEntry},
    {598, {"DURG.BND", 168, 121, 57, 570, 0}, kNoEntry},
    {599, {"DURG.BND", 420, 121, 57, 570, 0}, kNoEntry},
    {600, {"DURG.BND", 444, 121, 57, 570, 0}, kNoEntry},
    {601, {"DURG.BND", 468, 121, 57, 570, 0}, kNoEntry},
    {602, {"DURG.BND", 492, 121, 57, 570, 0}, kNoEntry},
    {603, {"DURG.BND", 548, 121, 57, 570, 0}, kNoEntry},
    {604, {"DURG.BND", 48, 121, 57, 570, 0}, kNoEntry},
    // ---- End of the guard dog's animations ----
    // ---- the small critter bursting, moving and pausing: its file, size and resource
    // id, with frame tables of our own.
    {605, {"QUIBB.BAN", 16, 46, 15, 306, 0}, kNoEntry},
    {606, {"QUIBB.BAN", 216, 46, 15, 306, 0}, kNoEntry},
    {607, {"QUIBB.BAN", 416, 46, 15, 306, 0}, kNoEntry},
    // ---- End of the small critter's animations ----
    Unknown(608), Unknown(609), Unknown(610), Unknown(611), Unknown(612), Unknown(613),
    // The shadow under the hero and the creatures: its file and resource id, with a size and frame
    // table of our own.
    {614, {"SHADOW.BAN", 16, 32, 8, 2035, 0}, kNoEntry},
    Unknown(615), Unknown(616), Unknown(617), Unknown(618), Unknown(619), Unknown(620), Unknown(621),
    Unknown(622), Unknown(623), Unknown(624), Unknown(625), Unknown(626), Unknown(627), Unknown(628), Unknown(629),
    Unknown(630), Unknown(631), Unknown(632), Unknown(633), Unknown(634), Unknown(635), Unknown(636), Unknown(637),
    Unknown(638), Unknown(639), Unknown(640), Unknown(641), Unknown(642), Unknown(643), Unknown(644), Unknown(645),
    Unknown(646), Unknown(647), Unknown(648), Unknown(649), Unknown(650), Unknown(651), Unknown(652), Unknown(653),
    Unknown(654), Unknown(655), Unknown(656),
    // The bird portal: its terminators, its sparkle and its closing flash.
    {static_cast<s32>(AnimId::BirdPortal_TerminatorGrow_657), {"PORTAL.BND", 16, 64, 32, 313, 0}, kNoEntry},
    {static_cast<s32>(AnimId::BirdPortal_Sparkle_658), {"PORTAL.BND", 16, 16, 16, 351, 0}, kNoEntry},
    {static_cast<s32>(AnimId::BirdPortal_Flash_659), {"PORTAL.BND", 16, 48, 48, 353, 0}, kNoEntry},
    {660, {"PULLRING.BAN", 16, 35, 22, 1014, 0}, kNoEntry},
    {661, {"PULLRING.BAN", 48, 35, 22, 1014, 0}, kNoEntry},
    {662, {"PULLRING.BAN", 80, 35, 22, 1014, 0}, kNoEntry},
    Unknown(663),
    // The bone in flight.
    {664, {"BTHROW.BND", 456, 15, 9, 591, 0}, kNoEntry},
    // The bone bag hanging, hit while the hero is in the middle of a running jump, and hit.
    {665, {"BONEBAG.BAN", 8748, 64, 60, 590, 0}, kNoEntry},
    {666, {"BONEBAG.BAN", 8708, 64, 60, 590, 0}, kNoEntry},
    {667, {"BONEBAG.BAN", 8788, 64, 60, 590, 0}, kNoEntry},
    {668, {"DRILL.BAN", 16, 65, 33, 6004, 0}, kNoEntry},
    {669, {"DRILL.BAN", 48, 65, 33, 6004, 0}, kNoEntry},
    {670, {"DRILL.BAN", 80, 65, 33, 6004, 0}, kNoEntry},
    {671, {"DRILL.BAN", 112, 65, 33, 6004, 0}, kNoEntry},
    // The bullet shell: its file and resource id, with a frame table and size of our own.
    {672, {"SHELL.BAN", 16, 6, 4, 360, 0}, kNoEntry},
    Unknown(673), Unknown(674), Unknown(675), Unknown(676), Unknown(677),
    Unknown(678), Unknown(679), Unknown(680),
    // The death bird's glow (file, size and resource id known, a frame table of our own) and the
    // destroy flare of the same resource, whose frame table is known, with a size of our own.
    {681, {"DEADFLR.BAN", 16, 122, 43, 349, 0}, kNoEntry},
    {682, {"DEADFLR.BAN", 9912, 48, 44, 349, 0}, kNoEntry},
    // The hoist's falling pebbles: their file and resource id, sizes and frame tables of our own.
    {683, {"DRPROCK.BAN", 16, 6, 5, 357, 0}, kNoEntry},
    {684, {"DRPROCK.BAN", 64, 5, 4, 357, 0}, kNoEntry},
    {685, {"DRPROCK.BAN", 112, 4, 4, 357, 0}, kNoEntry},
    Unknown(686), Unknown(687), Unknown(688), Unknown(689), Unknown(690), Unknown(691), Unknown(693),
    {696, {"BIGFLASH.BAN", 16, 48, 32, 319, 0}, kNoEntry},
    {697, {"OMMFLARE.BAN", 16, 24, 24, 312, 0}, kNoEntry},
    {kAnimSmoke, {"SQBSMK.BAN", 2788, 32, 20, 354, 0}, kNoEntry},
    // The bursts' rocks and sticks: the files the bursts name, under the resource ids the factory's
    // resource passes load them by (the bombs', falling items' and explosion set's), with sizes and
    // frame tables of our own.
    {699, {"DEBRIS00.BAN", 16, 16, 16, 1105, 0}, kNoEntry},
    {700, {"STICK.BAN", 16, 24, 12, 358, 0}, kNoEntry},
    // The land mine's light: its file and resource id, a size and frame table of our own.
    {701, {"MINE.BND", 16, 12, 10, 1040, 0}, kNoEntry},
    {702, {"STARTANM.BND", 16, 12, 12, 367, 0}, kNoEntry},
    {703, {"GROXZ.BND", 16, 32, 24, 344, 0}, kNoEntry},
    // The water's splash sprite and drop, and the door flame and its glow: their files and resource
    // ids, sizes and frame tables of our own.
    {704, {"SPLASH.BAN", 16, 16, 8, 369, 0}, kNoEntry},
    {static_cast<s32>(AnimId::BirdPortal_TerminatorShrink_705), {"PORTAL.BND", 112, 64, 32, 313, 0}, kNoEntry},
    {static_cast<s32>(AnimId::BirdPortal_TerminatorIdle_706), {"PORTAL.BND", 64, 64, 32, 313, 0}, kNoEntry},
    {707, {"WDROP.BAN", 16, 4, 6, 368, 0}, kNoEntry},
    // The brew machine: the file and resource id its factory entry loads, a size and frame table of
    // our own.
    {708, {"BREWBUTN.BAN", 16, 34, 40, 6016, 0}, kNoEntry},
    // The locker of trousers and wings, closed and opening: the file and resource id its factory
    // entries load, sizes and frame tables of our own.
    {709, {"LOCKER.BAN", 16, 40, 64, 448, 0}, kNoEntry},
    {710, {"LOCKER.BAN", 48, 40, 64, 448, 0}, kNoEntry},
    {711, {"LIFT1.BND", 16, 136, 31, 1032, 0}, kNoEntry},
    {712, {"LIFT1.BND", 16, 47, 24, 1001, 0}, kNoEntry},
    {713, {"LIFT1.BND", 64, 47, 24, 1001, 0}, kNoEntry},
    {714, {"LIFT2.BND", 64, 135, 17, 1032, 0}, kNoEntry},
    {715, {"LIFT2.BND", 128, 69, 34, 1001, 0}, kNoEntry},
    {716, {"LIFT2.BND", 192, 69, 34, 1001, 0}, kNoEntry},
    {717, {"DOOR3.BAN", 16, 48, 64, 2012, 0}, kNoEntry},
    {718, {"DOOR3.BAN", 48, 48, 64, 2012, 0}, kNoEntry},
    {719, {"DOOR2.BAN", 80, 48, 64, 2012, 0}, kNoEntry},
    {720, {"DOOR2.BAN", 112, 48, 64, 2012, 0}, kNoEntry},
    {721, {"DOOR4.BAN", 144, 48, 64, 2012, 0}, kNoEntry},
    {722, {"DOOR4.BAN", 176, 48, 64, 2012, 0}, kNoEntry},
    {723, {"DOOR5.BAN", 208, 48, 64, 2012, 0}, kNoEntry},
    {724, {"DOOR5.BAN", 240, 48, 64, 2012, 0}, kNoEntry},
    {725, {"DOOR1.BAN", 272, 48, 64, 2012, 0}, kNoEntry},
    {726, {"DOOR1.BAN", 304, 48, 64, 2012, 0}, kNoEntry},
    {727, {"FIRE.BAN", 16, 24, 32, 304, 0}, kNoEntry},
    {728, {"GLOW1.BAN", 16, 48, 40, 361, 0}, kNoEntry},
    {729, {"DOORBLOK.BAN", 16, 24, 72, 374, 0}, kNoEntry},
    {730, {"DOORBLOK.BAN", 48, 24, 72, 374, 0}, kNoEntry},
    {731, {"DOOR.BAN", 336, 48, 64, 2012, 0}, kNoEntry},
    {732, {"DOOR.BAN", 368, 48, 64, 2012, 0}, kNoEntry},
    {733, {"DOOR6.BAN", 400, 48, 64, 2012, 0}, kNoEntry},
    {734, {"DOOR6.BAN", 432, 48, 64, 2012, 0}, kNoEntry},
    {735, {"TRAINDOR.BAN", 16, 44, 56, 2013, 0}, kNoEntry},
    {736, {"TRAINDOR.BAN", 48, 44, 56, 2013, 0}, kNoEntry},
    Unknown(737), Unknown(738),
    Unknown(739), Unknown(740), Unknown(741), Unknown(742), Unknown(743), Unknown(744), Unknown(745), Unknown(746),
    Unknown(747), Unknown(748), Unknown(749), Unknown(750), Unknown(751), Unknown(752),
    // The dove flock pecking on the ground; in both games from the doves' resource 60.
    {kAnimDovePecking, {"DOVBASIC.BAN", 5580, 41, 20, 60, 0}, {"DOVBASIC.BAN", 5580, 41, 20, 60, 0}},
    // The large blast: its file, size and resource id, a frame table of our own.
    {756, {"EXPLO2.BAN", 16, 202, 91, 301, 0}, kNoEntry},
    // The bomb blast: its file and resource id, a size and frame table of our own.
    {757, {"EXPLODE.BND", 16, 80, 40, 300, 0}, kNoEntry},
    // The falling item's bones and rocks, resting and falling: their files and the resource id the
    // factory loads them by, a size and frame tables of our own (the bones' apart from the rocks').
    {759, {"FALLBONZ.BAN", 80, 36, 30, 2007, 0}, kNoEntry},
    {760, {"FALLBONZ.BAN", 112, 36, 30, 2007, 0}, kNoEntry},
    {761, {"FALLROCK.BAN", 16, 36, 30, 2007, 0}, kNoEntry},
    {762, {"FALLROCK.BAN", 48, 36, 30, 2007, 0}, kNoEntry},
    Unknown(763), Unknown(764), Unknown(765), Unknown(766),
    // The possessable fart.
    {static_cast<s32>(AnimId::EvilFart_767), {"EVILFART.BAN", 16, 48, 40, 6017, 0}, kNoEntry},
    {768, {"BONETRIG.BAN", 16, 32, 8, 2010, 0}, kNoEntry},
    {769, {"BONETRIG.BAN", 48, 32, 8, 2010, 0}, kNoEntry},
    {770, {"TRIGGER.BAN", 80, 32, 8, 2010, 0}, kNoEntry},
    {771, {"TRIGGER.BAN", 112, 32, 8, 2010, 0}, kNoEntry},
    Unknown(772),
    {773, {"VLTTRIG.BAN", 144, 32, 8, 2010, 0}, kNoEntry},
    {774, {"VLTTRIG.BAN", 176, 32, 8, 2010, 0}, kNoEntry},
    // The grenade in flight.
    {775, {"GTHROW.BND", 1252, 17, 11, 6005, 0}, kNoEntry},
    // The grenade machine unlit and lit, its nozzle idle and dropping: their file, with a resource
    // id, sizes and frame tables of our own.
    {776, {"GMACHINE.BND", 16, 44, 60, 6008, 0}, kNoEntry},
    {777, {"GMACHINE.BND", 48, 44, 60, 6008, 0}, kNoEntry},
    {778, {"GMACHINE.BND", 80, 24, 20, 6008, 0}, kNoEntry},
    {779, {"GMACHINE.BND", 112, 24, 20, 6008, 0}, kNoEntry},
    Unknown(780), Unknown(781), Unknown(782), Unknown(783), Unknown(784), Unknown(785), Unknown(786),
    // The rope: file, size and resource id known, with a frame table of our own.
    {787, {"ROPES.BAN", 16, 9, 16, 1000, 0}, kNoEntry},
    // The meat in flight.
    {788, {"MTHROW.BND", 488, 17, 9, 2023, 0}, kNoEntry},
    // The meat sack hanging and hit.
    {789, {"MEATSACK.BAN", 15848, 93, 86, 4002, 0}, kNoEntry},
    {790, {"MEATSACK.BAN", 15888, 93, 86, 4002, 0}, kNoEntry},
    Unknown(791), Unknown(792), Unknown(793),
    // The land mine's body: its file and resource id, a size and frame table of our own.
    {794, {"MINE.BND", 16, 32, 12, 1036, 0}, kNoEntry},
    // The motion detector's flare and beam.
    {795, {"MFLARE.BAN", 1736, 55, 22, 6002, 0}, kNoEntry},
    {796, {"MOTION.BAN", 23280, 37, 60, 6001, 0}, kNoEntry},
    // The moving bomb rolling: its file and resource id, a size and frame table of our own.
    {797, {"MOVEBOMB.BAN", 16, 32, 28, 3006, 0}, kNoEntry},
    // The web strand's segment: its file and resource id, a size and frame table of our own.
    {798, {"WEB.BAN", 16, 6, 15, 2034, 0}, kNoEntry},
    Unknown(799), Unknown(800), Unknown(801), Unknown(802),
    Unknown(803), Unknown(804),
    // The rock in flight.
    {805, {"RTHROW.BND", 488, 17, 9, 350, 0}, kNoEntry},
    // The rock sack hanging, hit, and hit while the hero is in the middle of a running jump.
    {806, {"ROCKBAG.BAN", 29748, 71, 60, 1002, 0}, kNoEntry},
    {807, {"ROCKBAG.BAN", 29772, 71, 60, 1002, 0}, kNoEntry},
    {808, {"ROCKBAG.BAN", 29700, 71, 60, 1002, 0}, kNoEntry},
    // The first game's ropes: their files and resource id, a size and frame table of our own.
    {809, kNoEntry, {"ROPEA.BAN", 16, 4, 15, 1000, 0}},
    {810, kNoEntry, {"ROPED.BAN", 16, 4, 15, 1000, 0}},
    Unknown(811), Unknown(812), Unknown(813), Unknown(814), Unknown(815), Unknown(816),
    // The speaking panels' idle and speaking: their file and resource id, a size and frame tables of our own.
    {817, {"SECDOOR.BAN", 16, 40, 32, 6027, 0}, kNoEntry},
    {818, {"SECDOOR.BAN", 48, 40, 32, 6027, 0}, kNoEntry},
    // The slam doors, plain and of the vaults: closed, opening and closing.
    {820, {"SLAM.BAN", 2688, 29, 68, 2020, 0}, kNoEntry},
    {821, {"SLAM.BAN", 2672, 29, 68, 2020, 0}, kNoEntry},
    {822, {"SLAM.BAN", 2640, 29, 68, 2020, 0}, kNoEntry},
    {823, {"SLAMVLTS.BAN", 2384, 32, 68, 2020, 0}, kNoEntry},
    {824, {"SLAMVLTS.BAN", 2368, 32, 68, 2020, 0}, kNoEntry},
    {825, {"SLAMVLTS.BAN", 2396, 32, 68, 2020, 0}, kNoEntry},
    // The slap lock idle, breaking and shaking: their file and resource id, a size and frame tables
    // of our own.
    {826, {"SLAPLOCK.BAN", 16, 38, 36, 1053, 0}, kNoEntry},
    {827, {"SLAPLOCK.BAN", 48, 38, 36, 1053, 0}, kNoEntry},
    {828, {"SLAPLOCK.BAN", 80, 38, 36, 1053, 0}, kNoEntry},
    // A spark of the orb's zap: its file and resource id, a size and frame table of our own.
    {829, {"SPARKS.BAN", 16, 8, 8, 314, 0}, kNoEntry},
    Unknown(830),
    // The status light's "on" and "off": their file and resource id, a size and frame tables of our own.
    {831, {"STATUSLT.BAN", 16, 14, 12, 373, 0}, kNoEntry},
    {832, {"STATUSLT.BAN", 48, 14, 12, 373, 0}, kNoEntry},
    Unknown(833), Unknown(834), Unknown(835), Unknown(836), Unknown(837),
    {838, {"SWITCH1.BAN", 16, 66, 40, 1009, 0}, kNoEntry},
    {839, {"SWITCH1.BAN", 64, 66, 40, 1009, 0}, kNoEntry},
    {840, {"SWITCH1.BAN", 112, 66, 40, 1009, 0}, kNoEntry},
    {841, {"SWITCH1.BAN", 160, 66, 40, 1009, 0}, kNoEntry},
    {842, {"SWITCH1.BAN", 208, 66, 40, 1009, 0}, kNoEntry},
    Unknown(843), Unknown(844), Unknown(845), Unknown(846), Unknown(847), Unknown(848), Unknown(849), Unknown(850),
    Unknown(851), Unknown(852),
    // The timed mine's body ticking and idle: their file and resource id, a size and frame tables of
    // our own.
    {853, {"BOMB.BND", 48, 24, 16, 1005, 0}, kNoEntry},
    {854, {"BOMB.BND", 16, 24, 16, 1005, 0}, kNoEntry},
    {855, {"QELTORTR.BAN", 16, 72, 56, 518, 0}, kNoEntry},
    {856, {"QELTORTR.BAN", 96, 72, 56, 518, 0}, kNoEntry},
    {857, {"QELTORTR.BAN", 128, 72, 56, 518, 0}, kNoEntry},
    {858, {"TEARS.BAN", 16, 16, 16, 375, 0}, kNoEntry},
    {859, {"TRAPDOOR.BAN", 16, 72, 41, 1004, 0}, kNoEntry},
    {860, {"TRAPDOOR.BAN", 48, 72, 41, 1004, 0}, kNoEntry},
    {861, {"TRAPDOOR.BAN", 80, 72, 41, 1004, 0}, kNoEntry},
    {862, {"TRAPDOOR.BAN", 112, 72, 41, 1004, 0}, kNoEntry},
    {863, {"VLTSTRAP.BAN", 144, 72, 41, 1004, 0}, kNoEntry},
    {864, {"VLTSTRAP.BAN", 176, 72, 41, 1004, 0}, kNoEntry},
    {865, {"VLTSTRAP.BAN", 208, 72, 41, 1004, 0}, kNoEntry},
    {866, {"VLTSTRAP.BAN", 240, 72, 41, 1004, 0}, kNoEntry},
    // The first game's trap doors, open, closed, opening and closing: of levels 1, 12 and 13, of
    // most levels, and of levels 8 to 11 and 15. Their resource id is the engine's; the file names
    // (the factories' table), frame tables and sizes are of our own, the same in all three files,
    // since a level may load one file and play another's rows.
    {867, kNoEntry, {"TRAPDRA.BAN", kTrapDoorOpenTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    {868, kNoEntry, {"TRAPDRA.BAN", kTrapDoorClosedTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    {869, kNoEntry, {"TRAPDRA.BAN", kTrapDoorOpeningTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    {870, kNoEntry, {"TRAPDRA.BAN", kTrapDoorClosingTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    {871, kNoEntry, {"TRAPDRD.BAN", kTrapDoorOpenTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    {872, kNoEntry, {"TRAPDRD.BAN", kTrapDoorClosedTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    {873, kNoEntry, {"TRAPDRD.BAN", kTrapDoorOpeningTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    {874, kNoEntry, {"TRAPDRD.BAN", kTrapDoorClosingTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    {875, kNoEntry, {"TRAPDRC.BAN", kTrapDoorOpenTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    {876, kNoEntry, {"TRAPDRC.BAN", kTrapDoorClosedTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    {877, kNoEntry, {"TRAPDRC.BAN", kTrapDoorOpeningTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    {878, kNoEntry, {"TRAPDRC.BAN", kTrapDoorClosingTable, kTrapDoorWidth, kTrapDoorHeight, 1004, 0}},
    // The unexploded bomb's body armed, defused and being defused, and the bombs' light flashing and
    // resting, which the timed mine shares: their files and resource ids, sizes and frame tables of our own.
    {879, {"UXB.BND", 16, 32, 16, 1037, 0}, kNoEntry},
    {880, {"UXB.BND", 48, 32, 16, 1037, 0}, kNoEntry},
    {881, {"UXB.BND", 80, 32, 16, 1037, 0}, kNoEntry},
    {882, {"BOMB.BND", 16, 16, 12, 1011, 0}, kNoEntry},
    {883, {"BOMB.BND", 48, 16, 12, 1011, 0}, kNoEntry},
    // The well's leaf: its file and resource id, a size and frame table of our own.
    {884, {"WELLLEAF.BAN", 16, 8, 6, 341, 0}, kNoEntry},
    // The work wheel, idle and turning.
    {885, {"WORKWHEL.BAN", 16, 49, 24, 320, 0}, kNoEntry},
    {886, {"WORKWHEL.BAN", 48, 49, 24, 320, 0}, kNoEntry},
    Unknown(890),
    Unknown(891), Unknown(892), Unknown(893), Unknown(894), Unknown(895), Unknown(896), Unknown(897), Unknown(898),
    Unknown(899),
    // The first game's lifts by level: platforms (900 to 904) in resource 1032, wheels (905 to 909)
    // and pulleys (910 to 914) in 1001 of the level's lift bundle; their resource ids, with bundle
    // names, sizes and frame tables of our own.
    {900, kNoEntry, {"LIFTD.BND", 16, 60, 10, 1032, 0}},
    {901, kNoEntry, {"LIFTA.BND", 16, 60, 10, 1032, 0}},
    {902, kNoEntry, {"LIFTC.BND", 16, 60, 10, 1032, 0}},
    {903, kNoEntry, {"LIFTE.BND", 16, 60, 10, 1032, 0}},
    {904, kNoEntry, {"LIFTB.BND", 16, 60, 10, 1032, 0}},
    {905, kNoEntry, {"LIFTA.BND", 16, 16, 16, 1001, 0}},
    {906, kNoEntry, {"LIFTB.BND", 16, 16, 16, 1001, 0}},
    {907, kNoEntry, {"LIFTD.BND", 16, 16, 16, 1001, 0}},
    {908, kNoEntry, {"LIFTC.BND", 16, 16, 16, 1001, 0}},
    {909, kNoEntry, {"LIFTE.BND", 16, 16, 16, 1001, 0}},
    {910, kNoEntry, {"LIFTA.BND", 48, 16, 16, 1001, 0}},
    {911, kNoEntry, {"LIFTB.BND", 48, 16, 16, 1001, 0}},
    {912, kNoEntry, {"LIFTD.BND", 48, 16, 16, 1001, 0}},
    {913, kNoEntry, {"LIFTC.BND", 48, 16, 16, 1001, 0}},
    {914, kNoEntry, {"LIFTE.BND", 48, 16, 16, 1001, 0}},
    Unknown(915),
    // ---- End of the values of our own choosing. ------------------------------------------------

    // The second game's sized check ends at this row, so it never logs. It stays behind every row
    // the second game's objects use, so that their frame tables are still matched by their rows.
    {static_cast<s32>(AnimId::Small_Explosion_758), {"SMEXP.BAN", 14108, 99, 46, 372, 0}, kNoEntry},
};

// ---- The first game's hero: values of our own choosing; the game's own files hold the real ones. --
// The entries of the first game's column for every animation his 165 motions play, laid over the
// rows of the table above by id (whose first-game entries are empty) when the table is built. Each
// names the resource of the slot its motions play from and a file that holds it (the hero's own
// files, or the level's files of his other slots), his largest frame, and a frame table of our own:
// per resource from 16 on, 256 bytes apart, but the standing animation's at 55888, where the
// hero's creators start it, in both resources that play it (55, and 27 for the get-up after a
// knock forward). Putting in the real entries replaces this block alone.
constexpr u16 kJexFrameWidth = 135;
constexpr u16 kJexFrameHeight = 80;

struct FirstGameEntry
{
    s32 mId;
    AnimRecordEntry mHesk;
};

constexpr FirstGameEntry kHeskJexEntries[] = {
{33, {"JEXBSIC.BAN", 16, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {36, {"JEXNOYRB.BND", 16, kJexFrameWidth, kJexFrameHeight, 19, 0}},
    {37, {"JXGASSED.BAN", 16, kJexFrameWidth, kJexFrameHeight, 118, 0}},
    {38, {"JXBALLHT.BAN", 16, kJexFrameWidth, kJexFrameHeight, 28, 0}},
    {39, {"JXBALLHT.BAN", 272, kJexFrameWidth, kJexFrameHeight, 28, 0}},
    {40, {"JXDOOR.BAN", 16, kJexFrameWidth, kJexFrameHeight, 45, 0}},
    {41, {"JXDOOR.BAN", 272, kJexFrameWidth, kJexFrameHeight, 45, 0}},
    {42, {"JEXEDGE.BAN", 16, kJexFrameWidth, kJexFrameHeight, 43, 0}},
    {43, {"JEXEDGE.BAN", 272, kJexFrameWidth, kJexFrameHeight, 43, 0}},
    {44, {"JEXEDGE.BAN", 528, kJexFrameWidth, kJexFrameHeight, 43, 0}},
    {45, {"JXSTONE.BAN", 16, kJexFrameWidth, kJexFrameHeight, 21, 0}},
    {46, {"JXSTONE.BAN", 272, kJexFrameWidth, kJexFrameHeight, 21, 0}},
    {47, {"JXSTONE.BAN", 528, kJexFrameWidth, kJexFrameHeight, 21, 0}},
    {48, {"JXHOIST.BAN", 16, kJexFrameWidth, kJexFrameHeight, 42, 0}},
    {49, {"JXHOIST.BAN", 272, kJexFrameWidth, kJexFrameHeight, 42, 0}},
    {50, {"JXHOIST.BAN", 528, kJexFrameWidth, kJexFrameHeight, 42, 0}},
    {51, {"JXHOIST.BAN", 784, kJexFrameWidth, kJexFrameHeight, 42, 0}},
    {52, {"JXHOIST.BAN", 1040, kJexFrameWidth, kJexFrameHeight, 42, 0}},
    {53, {"JEXBSIC.BAN", 272, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {54, {"JEXBSIC.BAN", 528, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {55, {"JEXBSIC.BAN", 784, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {56, {"ROCKTHRW.BND", 16, kJexFrameWidth, kJexFrameHeight, 12, 0}},
    {57, {"JEXKNBK.BAN", 16, kJexFrameWidth, kJexFrameHeight, 26, 0}},
    {58, {"JEXKNFD.BAN", 16, kJexFrameWidth, kJexFrameHeight, 27, 0}},
    {59, {"JXLIFT.BAN", 16, kJexFrameWidth, kJexFrameHeight, 53, 0}},
    {61, {"JXLIFT.BAN", 272, kJexFrameWidth, kJexFrameHeight, 53, 0}},
    {62, {"JXLIFT.BAN", 528, kJexFrameWidth, kJexFrameHeight, 53, 0}},
    {63, {"JXLIFT.BAN", 784, kJexFrameWidth, kJexFrameHeight, 53, 0}},
    {67, {"JEXKNBK.BAN", 272, kJexFrameWidth, kJexFrameHeight, 26, 0}},
    {68, {"ROCKTHRW.BND", 16, kJexFrameWidth, kJexFrameHeight, 14, 0}},
    {69, {"ROCKTHRW.BND", 272, kJexFrameWidth, kJexFrameHeight, 14, 0}},
    {70, {"ROCKTHRW.BND", 528, kJexFrameWidth, kJexFrameHeight, 14, 0}},
    {71, {"ROCKTHRW.BND", 784, kJexFrameWidth, kJexFrameHeight, 14, 0}},
    {72, {"ROCKTHRW.BND", 1040, kJexFrameWidth, kJexFrameHeight, 14, 0}},
    {73, {"JEXBSIC.BAN", 1040, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {74, {"JEXBSIC.BAN", 1296, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {75, {"JEXBSIC.BAN", 1552, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {76, {"JEXBSIC.BAN", 1808, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {79, {"BLAST.BND", 16, kJexFrameWidth, kJexFrameHeight, 13, 0}},
    {82, {"JEXBSIC.BAN", 2064, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {84, {"JEXBSIC.BAN", 2320, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {85, {"JEXBSIC.BAN", 2576, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {86, {"JEXBSIC.BAN", 2832, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {87, {"JEXBSIC.BAN", 3088, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {88, {"JEXBSIC.BAN", 3344, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {89, {"JEXEDGE.BAN", 784, kJexFrameWidth, kJexFrameHeight, 43, 0}},
    {90, {"JEXEDGE.BAN", 1040, kJexFrameWidth, kJexFrameHeight, 43, 0}},
    {91, {"JEXEDGE.BAN", 1296, kJexFrameWidth, kJexFrameHeight, 43, 0}},
    {92, {"JXWELL.BAN", 16, kJexFrameWidth, kJexFrameHeight, 47, 0}},
    {93, {"JXWELL.BAN", 272, kJexFrameWidth, kJexFrameHeight, 47, 0}},
    {94, {"JXWELL.BAN", 528, kJexFrameWidth, kJexFrameHeight, 47, 0}},
    {256, {"JEXOMM.BAN", 16, kJexFrameWidth, kJexFrameHeight, 48, 0}},
    {257, {"JEXOMM.BAN", 272, kJexFrameWidth, kJexFrameHeight, 48, 0}},
    {259, {"JEXBSIC.BAN", 3600, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {261, {"JEXBSIC.BAN", 3856, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {262, {"JEXBSIC.BAN", 4112, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {265, {"JEXNOYRB.BND", 16, kJexFrameWidth, kJexFrameHeight, 20, 0}},
    {266, {"JEXKNBK.BAN", 528, kJexFrameWidth, kJexFrameHeight, 26, 0}},
    {268, {"JEXBSIC.BAN", 4368, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {269, {"JEXBSIC.BAN", 4624, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {270, {"JEXBSIC.BAN", 4880, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {271, {"JEXBSIC1.BAN", 55888, kJexFrameWidth, kJexFrameHeight, 55, 0}},
    {272, {"JEXKNFD.BAN", 272, kJexFrameWidth, kJexFrameHeight, 27, 0}},
    {273, {"JEXKNBK.BAN", 784, kJexFrameWidth, kJexFrameHeight, 26, 0}},
    {274, {"JXPULL.BAN", 16, kJexFrameWidth, kJexFrameHeight, 11, 0}},
    {275, {"JEXBSIC.BAN", 5136, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {276, {"JEXBSIC.BAN", 5392, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {277, {"JEXBSIC.BAN", 5648, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {279, {"JEXBSIC.BAN", 5904, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {280, {"JEXBSIC.BAN", 6160, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {282, {"JEXBSIC.BAN", 6416, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {296, {"JXSTUNG.BAN", 16, kJexFrameWidth, kJexFrameHeight, 16, 0}},
    {300, {"JEXBSIC.BAN", 6672, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {302, {"JEXBSIC.BAN", 6928, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {303, {"JEXBSIC.BAN", 7184, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {304, {"JEXBSIC.BAN", 7440, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {305, {"JNYMOUNT.BND", 16, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {306, {"JNYMOUNT.BND", 272, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {307, {"JNYMOUNT.BND", 528, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {308, {"JNYMOUNT.BND", 784, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {309, {"JNYMOUNT.BND", 1040, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {310, {"JNYMOUNT.BND", 1296, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {311, {"JNYMOUNT.BND", 1552, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {312, {"JNYMOUNT.BND", 1808, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {313, {"JNYMOUNT.BND", 2064, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {314, {"JNYMOUNT.BND", 2320, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {315, {"JNYMOUNT.BND", 2576, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {316, {"JNYMOUNT.BND", 2832, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {317, {"JNYMOUNT.BND", 3088, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {318, {"JNYMOUNT.BND", 3344, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {319, {"JNYMOUNT.BND", 3600, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {320, {"JNYMOUNT.BND", 3856, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {321, {"JNYMOUNT.BND", 4112, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {322, {"JNYMOUNT.BND", 4368, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {323, {"JNYMOUNT.BND", 4624, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {324, {"JNYMOUNT.BND", 4880, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {325, {"JNYMOUNT.BND", 5136, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {326, {"JNYMOUNT.BND", 5392, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {327, {"JNYMOUNT.BND", 5648, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {328, {"JNYMOUNT.BND", 5904, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {329, {"JNYMOUNT.BND", 6160, kJexFrameWidth, kJexFrameHeight, 100, 0}},
    {330, {"JEXWYRB.BND", 16, kJexFrameWidth, kJexFrameHeight, 110, 0}},
    {331, {"JNYMOUNT.BND", 16, kJexFrameWidth, kJexFrameHeight, 112, 0}},
    {332, {"JNYDSMNT.BND", 16, kJexFrameWidth, kJexFrameHeight, 113, 0}},
    {333, {"JNYPRMNT.BAN", 16, kJexFrameWidth, kJexFrameHeight, 115, 0}},
    {334, {"JYEDGE.BAN", 16, kJexFrameWidth, kJexFrameHeight, 108, 0}},
    {335, {"JYEDGE.BAN", 272, kJexFrameWidth, kJexFrameHeight, 108, 0}},
    {336, {"JYEDGE.BAN", 528, kJexFrameWidth, kJexFrameHeight, 108, 0}},
    {337, {"JYEDGE.BAN", 784, kJexFrameWidth, kJexFrameHeight, 108, 0}},
    {338, {"JYKNBACK.BAN", 16, kJexFrameWidth, kJexFrameHeight, 106, 0}},
    {339, {"JXIDLE.BND", 16, kJexFrameWidth, kJexFrameHeight, 32, 0}},
    {340, {"JXIDLE.BND", 16, kJexFrameWidth, kJexFrameHeight, 33, 0}},
    {341, {"JXIDLE.BND", 16, kJexFrameWidth, kJexFrameHeight, 31, 0}},
    {342, {"JEXMORPH.BAN", 16, kJexFrameWidth, kJexFrameHeight, 117, 0}},
    {343, {"JEXMORPH.BAN", 272, kJexFrameWidth, kJexFrameHeight, 117, 0}},
    {344, {"JEXEDGE.BAN", 1552, kJexFrameWidth, kJexFrameHeight, 43, 0}},
    {345, {"JEXEDGE.BAN", 1808, kJexFrameWidth, kJexFrameHeight, 43, 0}},
    {346, {"JEXBSIC.BAN", 7696, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {348, {"JEXBSIC.BAN", 7952, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {349, {"JEXBSIC.BAN", 8208, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {350, {"JEXBSIC1.BAN", 16, kJexFrameWidth, kJexFrameHeight, 55, 0}},
    {351, {"JEXBSIC1.BAN", 272, kJexFrameWidth, kJexFrameHeight, 55, 0}},
    {352, {"JEXBSIC1.BAN", 528, kJexFrameWidth, kJexFrameHeight, 55, 0}},
    {353, {"JEXBSIC1.BAN", 784, kJexFrameWidth, kJexFrameHeight, 55, 0}},
    {354, {"JEXBSIC1.BAN", 1040, kJexFrameWidth, kJexFrameHeight, 55, 0}},
    {355, {"JEXBSIC1.BAN", 1296, kJexFrameWidth, kJexFrameHeight, 55, 0}},
    {356, {"JEXBSIC1.BAN", 1552, kJexFrameWidth, kJexFrameHeight, 55, 0}},
    {358, {"JXLIFT.BAN", 1040, kJexFrameWidth, kJexFrameHeight, 53, 0}},
    {361, {"JEXBSIC.BAN", 8464, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {362, {"JEXBSIC.BAN", 8720, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {363, {"JEXBSIC.BAN", 8976, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {364, {"JEXBSIC.BAN", 9232, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {365, {"JEXBSIC.BAN", 9488, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {366, {"JEXBSIC.BAN", 9744, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {367, {"JEXBSIC.BAN", 10000, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {368, {"JEXBSIC.BAN", 10256, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {369, {"JEXBSIC.BAN", 10512, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {370, {"JEXBSIC.BAN", 10768, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {371, {"JEXBSIC.BAN", 11024, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {372, {"JEXBSIC.BAN", 11280, kJexFrameWidth, kJexFrameHeight, 10, 0}},
    {373, {"JEXEDGE.BAN", 2064, kJexFrameWidth, kJexFrameHeight, 43, 0}},
    {375, {"JEXBSIC1.BAN", 1808, kJexFrameWidth, kJexFrameHeight, 55, 0}},
};
// ---- End of the first game's hero. -----------------------------------------------------------------

template <std::size_t N, std::size_t M>
constexpr std::array<AnimRecord, N> WithFirstGameEntries(const AnimRecord (&records)[N],
                                                         const FirstGameEntry (&entries)[M])
{
    std::array<AnimRecord, N> table{};
    for (std::size_t i = 0; i < N; ++i)
    {
        table[i] = records[i];
        for (const FirstGameEntry& entry : entries)
        {
            if (entry.mId == records[i].mId)
            {
                table[i].mHesk = entry.mHesk;
            }
        }
    }
    return table;
}

// Every entry lands on one row whose first-game entry is empty, so that it replaces nothing.
template <std::size_t N, std::size_t M>
constexpr bool EachEntryFillsOneEmptyRow(const AnimRecord (&records)[N], const FirstGameEntry (&entries)[M])
{
    for (const FirstGameEntry& entry : entries)
    {
        s32 rows = 0;
        for (const AnimRecord& record : records)
        {
            if (record.mId == entry.mId)
            {
                if (record.mHesk.mBanName || record.mHesk.mFrameTableOffset || record.mHesk.mResourceId)
                {
                    return false;
                }
                ++rows;
            }
        }
        if (rows != 1)
        {
            return false;
        }
    }
    return true;
}

static_assert(EachEntryFillsOneEmptyRow(kAnimRecords, kHeskJexEntries));

constexpr std::array<AnimRecord, std::size(kAnimRecords)> kAnimRecordsOfBothGames =
    WithFirstGameEntries(kAnimRecords, kHeskJexEntries);

constexpr BgAnimRecordEntry kNoBgEntry = {nullptr, 0, 0, 0};

// The first game's rows join when the first game needs them.
constexpr BgAnimRecord kBgAnimRecords[] = {
    {static_cast<s32>(BgAnimId::None), kNoBgEntry, kNoBgEntry},

    // ---- Values of our own choosing: the games' own files hold the real ones. -------------------
    // The sample's first level's start camera carries the first two; the fixture writer reads them here.
    {static_cast<s32>(BgAnimId::Menu_Decoration_1201), {"VBP01C04.CAM", 16, 32, 24}, kNoBgEntry},
    {static_cast<s32>(BgAnimId::Menu_Decoration_1202), {"VBP01C04.CAM", 16, 40, 30}, kNoBgEntry},
    {1204, kNoBgEntry, kNoBgEntry},
    {1206, kNoBgEntry, kNoBgEntry},
    {1207, kNoBgEntry, kNoBgEntry},
    // ---- End of the values of our own choosing. ------------------------------------------------
};

constexpr PalRecord kPalRecords[] = {
    {1, {"QELPAL.BND", 533}, {nullptr, 0}},
};

// Ids 0 to 915 less four, each once.
constexpr s32 kHighestAnimId = 915;

template <typename Record, std::size_t N>
constexpr bool IdsUniqueAndInRange(const Record (&records)[N], s32 lowest, s32 highest)
{
    std::array<bool, 8192> seen{};
    if (highest - lowest >= static_cast<s32>(seen.size()))
    {
        return false;
    }
    for (const Record& record : records)
    {
        if (record.mId < lowest || record.mId > highest || seen[record.mId - lowest])
        {
            return false;
        }
        seen[record.mId - lowest] = true;
    }
    return true;
}

static_assert(std::size(kAnimRecords) == 912);
static_assert(IdsUniqueAndInRange(kAnimRecords, 0, kHighestAnimId));
static_assert(IdsUniqueAndInRange(kBgAnimRecords, 0, 7999));
static_assert(IdsUniqueAndInRange(kPalRecords, 0, 7999));

} // namespace

std::span<const AnimRecord> AnimRecordTable()
{
    return kAnimRecordsOfBothGames;
}

std::span<const BgAnimRecord> BgAnimRecordTable()
{
    return kBgAnimRecords;
}

std::span<const PalRecord> PalRecordTable()
{
    return kPalRecords;
}
