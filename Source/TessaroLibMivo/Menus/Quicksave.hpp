#pragma once

#include "Core/Types.hpp"

struct PathData;

#include <cstddef>
#include <string>

// The one save image the game keeps in memory: writing it from the running game, checking an image
// before anything is torn down for it, and loading it back. A ".sav" file is the image byte for
// byte, so an image is outside input: one that the check refuses is not loaded, and the game goes
// on as it was.

inline constexpr std::size_t kQuicksaveImageBytes = 8192;
inline constexpr std::size_t kQuicksaveHeaderBytes = 512;
inline constexpr std::size_t kQuicksaveWorldInfoBytes = 64;

// Offsets inside the image.
inline constexpr std::size_t kQuicksaveTitleOffset = 32;
inline constexpr std::size_t kQuicksavePlayTimeOffset = 50;
inline constexpr std::size_t kQuicksaveObjectCountOffset = 0x200;
inline constexpr std::size_t kQuicksaveWorldInfoOffset = 0x204;
inline constexpr std::size_t kQuicksaveRestartWorldInfoOffset = 0x244;
inline constexpr std::size_t kQuicksaveRestartJexStateOffset = 0x284;
inline constexpr std::size_t kQuicksaveRestartSwitchStatesOffset = 0x35C;
inline constexpr std::size_t kQuicksaveSwitchStatesOffset = 0x45C;
inline constexpr std::size_t kQuicksaveObjectStatesOffset = 0x55C;
// The object records, their four-byte end and the path-record bytes behind them.
inline constexpr std::size_t kQuicksaveObjectStatesBytes = kQuicksaveImageBytes - kQuicksaveObjectStatesOffset;

// Offsets inside a world-info block.
inline constexpr std::size_t kWorldInfoFrameOffset = 0x00;
inline constexpr std::size_t kWorldInfoLevelOffset = 0x04;
inline constexpr std::size_t kWorldInfoPathOffset = 0x06;
inline constexpr std::size_t kWorldInfoCameraOffset = 0x08;
// The save id of the last continue point: the world-info writer leaves it alone.
inline constexpr std::size_t kWorldInfoSaveFileIdOffset = 0x0A;
inline constexpr std::size_t kWorldInfoControlledXOffset = 0x0C;
inline constexpr std::size_t kWorldInfoControlledYOffset = 0x0E;
inline constexpr std::size_t kWorldInfoControlledScaleOffset = 0x10;
inline constexpr std::size_t kWorldInfoRescuedOffset = 0x12;
inline constexpr std::size_t kWorldInfoKilledOffset = 0x14;
inline constexpr std::size_t kWorldInfoTalleksInAreaOffset = 0x16;
// The zone table is stored with its last element first.
inline constexpr std::size_t kWorldInfoLastHolletStateOffset = 0x17;
inline constexpr std::size_t kWorldInfoHolletStatesOffset = 0x18;
inline constexpr std::size_t kWorldInfoHolletNumberOffset = 0x2C;
inline constexpr std::size_t kWorldInfoMeterBarsOffset = 0x2D;
inline constexpr std::size_t kWorldInfoAltHeaderOffset = 0x2E;
inline constexpr std::size_t kWorldInfoMeterCountDownOffset = 0x30;
inline constexpr std::size_t kWorldInfoVisitedOssiworksOffset = 0x32;
inline constexpr std::size_t kWorldInfoVisitedBarracksOffset = 0x34;
inline constexpr std::size_t kWorldInfoVisitedParceloEnderOffset = 0x36;
inline constexpr std::size_t kWorldInfoGasTimerOffset = 0x38;
inline constexpr std::size_t kWorldInfoBulletProofOffset = 0x3C;

// Switch-resetter records whose bytes the restart path keeps across the reload of the level.
inline constexpr std::size_t kSwitchResetterPairs = 8;

// The active save image: zero at start-up, and only ever overwritten.
extern u8 sActiveQuicksaveData_BAF7F8[kQuicksaveImageBytes];
// The header templates; nothing fills them.
extern u8 sSaveHeader1_BB17F8[kQuicksaveHeaderBytes];
extern u8 sSaveHeader2_BB19F8[kQuicksaveHeaderBytes];

// Pairs of {flag byte, state byte} of switch-resetter records, and how many are held (0: none
// pending).
extern u8 sSwitchReset_Saved_States_BB233C[2 * kSwitchResetterPairs];
extern u16 sQuickSave_saved_switchResetters_count_BB234C;

// The title's conversion: each of count ASCII characters becomes two bytes at pOut.
void Quicksave_Write_SJIS_Title(const char* pText, u8* pOut, s32 count);
// "%03d:%02d" of the hours and minutes played, into a buffer of at least kPlayTimeTextBytes.
inline constexpr std::size_t kPlayTimeTextBytes = 12;
void MEMCARD_Generate_Timestamp_String_4A21F0(char* pOut);
// The play time's twelve header bytes at pOut.
void MEMCARD_Write_Timestamp_SJISC_String_4A2290(u8* pOut);

// Fills the 64 bytes of a world-info block from the running game, except the save id at 0x0A and
// the last two bytes.
void Quicksave_SaveWorldInfo_4C9310(u8* pWorldInfo);
// Puts a world-info block back into the globals and marks the active hero restored from a save.
void Quicksave_ReadWorldInfo_4C9490(const u8* pWorldInfo);

// Writes the two bytes of every saved path record of the current level's paths into pOut while they
// fit in room; returns the bytes the whole walk needs.
std::size_t Quicksave_SaveBlyData_4C9660(u8* pOut, std::size_t room);

// Writes the running game into the image while the hero lives. The image is built in a scratch
// copy and taken only when the records, their end and the path-record bytes all fit; otherwise an
// error names the bytes needed and the image stays as it was.
void Quicksave_SaveToMemory_4C91A0(u8* pImage);
// Shows the loading icon and saves the whole game into the active image.
void Quicksave_4C90D0();

// Why a world-info block names no place the game can enter: a level of the level tables, a path
// (from 1) of it with its data, and a camera from 1 to 99 that the path's camera-name table names.
// The table is the one the map holds for the current level, and for another level the one of the
// path bundle its archive held at start-up; without either only the number is checked. Gives the
// offset of the faulty field in the block; empty when the place is known.
std::string Quicksave_WorldInfoPlaceFault(const u8* pWorldInfo, std::size_t* pFaultOffset = nullptr);
// Why a path bundle (the chain of resource blocks a level archive's bundle file holds, ending in
// "End!") does not name the camera (its 8-character name, as the map formats it) in the camera-name
// table of its "Path" block of that id, one name per cell of the path's grid; empty when it does,
// and when the chain breaks off before that block is found (nothing can be said then).
std::string Quicksave_BundleCameraFault(const u8* pBundle, std::size_t size, u32 path, const PathData& grid,
                                        const char* cameraName);
// Why the fields of a hero's record (type 69, 216 bytes) that his reader takes for granted are out
// of range (its motions, render layer and frame, the frame only below -1: its upper bound is in
// the motion's file, which the reader checks once the level is loaded), with the field's offset in
// the record; empty when they are in range.
std::string Quicksave_HeroRecordFault(const u8* pRecord, std::size_t* pField = nullptr);
// The one check an image gets before anything is torn down for it, from whichever door it comes:
// exactly one image long; its world info names a place the game can enter; every object record has
// a reader and lies inside the image, and the records' end is there; the fields of the hero's
// record that his reader bounds (motions, frame, layer) are in range. A refusal is logged as an
// error "<origin>: the save image is not loaded: <why>", with the offset and the type id.
bool Quicksave_CheckImage(const u8* pImage, std::size_t size, const char* origin);
inline bool Quicksave_CheckImage(const u8* pImage, const char* origin)
{
    return Quicksave_CheckImage(pImage, kQuicksaveImageBytes, origin);
}
// The one reader: the bytes of an image from outside go into pImage only when the check takes them;
// otherwise pImage stays as it was.
bool Quicksave_TakeImage(const u8* pBytes, std::size_t size, const char* origin, u8* pImage);
// An image a level archive keeps as a file holding one "NxtP" block (id 0): a demo's, or the path
// skip's. Read through Quicksave_TakeImage; a file the archive does not hold or without the block is
// refused in the same words.
bool Quicksave_ReadArchiveImage(const char* fileName, u8* pImage);
// Checks the image, then tears the running game down and asks for the camera change that rebuilds
// it from the image, which must live until that change. False, with nothing changed, when the check
// refuses the image.
bool Quicksave_LoadFromMemory_4C95A0(const u8* pImage, const char* origin);
// Shows the loading icon and loads the active image; false when the check refused it.
bool Quicksave_LoadActive_4C9170();

// Run by the camera change after a load: rebuilds the objects of the records that start at
// pObjectStates (the object area of a save image, kQuicksaveObjectStatesBytes long) and puts back
// the path records' bytes behind them. A record no reader takes is fatal: the world is half
// restored by then.
void Quicksave_RestoreObjectStates(const u8* pObjectStates);

// The bytes of the current level's switch-resetter records, kept before a forced reload of the
// level and put back by the camera change after it.
void Quicksave_SaveSwitchResetterStates_4C9870();
void Quicksave_RestoreSwitchResetterStates_4C9A30();
