#pragma once

#include "Core/Types.hpp"

#include <span>

// The level-archive files from which the object factory requests its resources: one entry per
// request, and per level variant where the level chooses the file.
enum class FactoryFile : u16
{
    // The hero's own animations.
    JexHoist,         // Anim 42
    JexDoor,          // Anim 45
    JexLift,          // Anim 53
    JexWell,          // Anim 47
    JexPull,          // Anim 11
    JexStone,         // Anim 21
    JexBasic1,        // Anim 55
    JexKnockForward,  // Anim 27
    JexKnockBack,     // Anim 26
    JexEdge,          // Anim 43
    JexSpeak2,        // Anim 132
    JexGas,           // Anim 118
    JexWork,          // Anim 515
    JexCar,           // Anim 113
    JexBlow,          // Anim 25
    // Doors (Anim 2012), by level.
    DoorPlain,
    DoorD1,
    DoorD2,
    DoorD3,
    DoorD4,
    DoorD5,
    DoorD6,
    // Ropes (Anim 1000) and lift bundles ({Anim 1001, 1032}), by level.
    RopeA,
    RopeB,
    LiftL1,
    LiftL2,
    LiftL3,
    LiftL4,
    LiftL5,
    LiftL6,
    LiftL7,
    LiftL8,
    // Trap doors (Anim 1004), foot switches (Anim 2010), slam doors (Anim 2020), falling items
    // (Anim 2007), by level.
    TrapDoorPlain,
    TrapDoorVault,
    FootSwitchA,
    FootSwitchB,
    FootSwitchC,
    SlamDoorPlain,
    SlamDoorVault,
    FallingRock,
    FallingBone,
    // Boss lists, by level.
    BossDefault, // {Anim 800, 801}
    BossL5,      // {Anim 802, 803}
    BossL6,      // {Anim 804, 805}
    BossL8,      // {Anim 806, 807}
    // Shared effects and debris.
    DropRock,       // Anim 357
    Stick,          // Anim 358
    Shadow,         // Anim 2035
    Debris,         // Anim 1105
    Explosion,      // Anim 301
    ExplosionList,  // {Anim 13, 1105, 300}
    DogBlow,        // Anim 576
    Metal,          // Anim 365
    Spline,         // Anim 355
    Sparks,         // Anim 314
    SmallExplosion, // Anim 372
    BigFlash,       // Anim 319
    Vapor,          // Anim 305
    Grenade,        // Anim 6005
    Spotlight,      // Anim 316
    LcdFont,        // Font 2
    // Throwables and their sacks.
    RockThrow,  // {Anim 12, 14, 350}
    MeatThrow,  // {Anim 12, 14, 2023}
    BoneThrow,  // {Anim 12, 14, 591}
    GrenadeThrow, // {Anim 14, 12, 6005}
    BoneBag,    // Anim 590
    // Bombs and hazards.
    BombList,       // {Anim 1005, 1011}
    MineList,       // {Anim 1036, 1040}
    UxbList,        // {Anim 1037, Anim 1011, Palt 1006}
    MovingBomb,     // Anim 3006
    SecurityOrb,    // Anim 2006
    ElectricWall,   // Anim 6000
    MotionFlare,    // Anim 6002
    MotionBeam,     // Anim 6001
    Greeter,        // Anim 307
    Drill,          // Anim 6004
    // Guards.
    GroxLever,         // Anim 419
    GroxLift,          // Anim 420
    GroxSleep,         // Anim 413
    GroxEdge,          // Anim 415
    GroxSmash,         // Anim 416
    GroxBeat,          // Anim 426
    GroxKnockForward,  // Anim 418
    GroxExtraList,     // the guard extra list
    GroxList,          // the guard list
    GroxBlow,          // Anim 423
    FlyingGroxList,    // the flying-guard list
    CrawlingGroxList,  // {Anim 449}
    CrawlingGroxButton, // Anim 1057
    Locker,            // Anim 448
    // Beasts and critters.
    DurgList,          // {Anim 570, 571, 572, 574}
    DurgKnockForward,  // Anim 573
    SpindrelList,      // {Anim 600, 605, 614, 604, 601, 615, 610, 609, 2034}
    Web,               // Anim 2034
    VornList,          // the territorial-beast list
    Wurmel,            // Anim 900
    WurmelBlow,        // Anim 580
    Quibb,             // Anim 306
    // Workers.
    TallekIdle,     // Anim 512
    TallekPalettes, // {Palt 530, 531, 532, 533, 534}
    TallekScrub,    // Anim 510
    TallekChisel,   // Anim 511
    TallekWork,     // {Anim 514, 517}
    TorturedTallek, // Anim 518
    Tears,          // Anim 375
    // Mechanisms.
    PullRing,     // Anim 1014
    Lever,        // Anim 1009
    WellLeaf,     // Anim 341
    SecurityDoor, // Anim 6027
    StatusLight,  // Anim 373
    SlapLock,     // Anim 1053
    WorkWheel,    // Anim 320
    MineCar,      // Anim 6013
    BrewButton,   // Anim 6016
    EvilFart,     // Anim 6017
    DoorBlocker,  // Anim 374
    TrainDoor,    // Anim 2013
    // Effects, portals and menus.
    Portal,          // {Anim 313, 351, 353}
    DestroyerPortal, // {Anim 117, 121}
    Fire,            // Anim 304
    Glow,            // Anim 361
    WaterDrop,       // Anim 368
    Splash,          // Anim 369
    StartAnimations, // {Anim 8002, Anim 367, Palt 8003}
    MenuFont,        // Font 1

    Count,
};

struct FactoryFileRow
{
    FactoryFile file;
    const char* name;
};

// The archive file name of an entry of the table.
const char* FactoryFileName(FactoryFile file);
// Every row, in the order of FactoryFile.
std::span<const FactoryFileRow> FactoryFiles();

// The rope file (Anim 1000) and the lift bundle ({Anim 1001, 1032}) of a level's lifts.
struct LiftFactoryFiles
{
    FactoryFile rope;
    FactoryFile lift;
};
LiftFactoryFiles LiftFilesOfLevel(s16 level);
