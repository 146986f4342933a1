#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;
struct SoundBlockInfo;
enum class CameraPos : s16;

// A sound-effect table entry.
enum class SoundEffect : u8
{
};

// One row of a sequence table.
struct OpenSeqHandle
{
    const char* mSeqName;
    s32 mHashId;    // resource id of the loaded sequence, computed from the name
    u8 mBankIndex;  // the level's bank that supplies the programs
    s8 mVolume;
    s16 mOpenHandle; // -1 while not open
    u8* mSeqData;    // null while not loaded
};

// The second game's sequence table: 144 rows and an end row. The rows' file names come with the
// game data and the sound layer; until then every row is empty.
inline constexpr s32 kMivoSeqTableRows = 144;
extern OpenSeqHandle sMivoSeqTable[kMivoSeqTableRows + 1];

// The game sound layer. Not built yet: stopping and shutting down do nothing and the sequence
// table never exists. Start-up starts the sound processor (device, master volumes, clock).
void SND_Init_4CA1F0();
void SND_Shutdown_4CA280();
void SND_Init_Ambiance_4CB480();
void SND_Reset_Ambiance_4CB4B0();
void SND_StopAll_4CB060();
bool SND_Seq_Table_Valid_4CAFE0();

// The sequencer's tick: at most one per 30 ms on the live clock, it advances the playing
// sequences 0..23 and then every voice's envelope.
void SsSeqCalledTbyT_4FDC80();

// Starts the ambience that a path record's kind has for a camera in that direction. No ambience
// exists until the sound engine is built, so nothing starts.
void Start_Sounds_for_TLV_4CB530(CameraPos pos, Path_TLV* pTlv);

// Keys off voices 23 down to 0; the argument is not used.
void SsUtAllKeyOff_4FDFE0(s32 mode);
// The level-sound operations of the game sound layer, not built yet: a note starts no voice and
// no bank or sequence is loaded.
// Returns the mask of the voices started; always 0 while no voice can start.
u32 SND_4CA5D0(s32 vab, s32 program, s32 note, s16 volume, s16 pitchMin, s16 pitchMax);
void SND_Stop_Channels_Mask_4CA810(u32 mask);
void SND_Reset_4C9FB0();
void SND_Load_VABS_4CA350(SoundBlockInfo* banks, s32 reverb);
void SND_Load_Seqs_4CAED0(OpenSeqHandle* table, const char* archiveName);
// Plays a sound effect at a fixed pitch; nothing sounds yet, so it returns 0 (no voice).
s32 SFX_Play_46FBA0(SoundEffect id, s16 volume, s32 pitch, FixedPoint scale);

// Test seams: the callers of the tick and of the note are checked through observers called on
// every call. Null (the engine's state) removes an observer.
using SoundTickObserver = void (*)();
using SoundNoteObserver = void (*)(s32 vab, s32 program, s32 note, s16 volume, s16 pitchMin, s16 pitchMax);
void Sound_SetTickObserverForTests(SoundTickObserver observer);
void Sound_SetNoteObserverForTests(SoundNoteObserver observer);
