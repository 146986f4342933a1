#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Sound/Sound.hpp"

struct Path_TLV;
struct SoundBlockInfo;
enum class CameraPos : s16;

// The second game's sound layer over the shared sound engine: its sound-effect and sequence
// tables, its bank loading, its stop-all and restart, and the ambience of the neighbouring cameras.

// An entry of the sound-effect table (0..121).
enum class SoundEffect : u8
{
};
inline constexpr s32 kSoundEffectCount = 122;

// A word of the armed guards' speech table (0..20).
enum class GroxSpeak : s8
{
};
inline constexpr s32 kGroxSpeakCount = 21;

extern const SfxDefinition sSfxEntries_55C2A0[kSoundEffectCount];
// The guards' speech words (program 25; words 15 to 20 are empty), also said by others.
extern const SfxDefinition sGroxVoxcallEntries_560868[kGroxSpeakCount];

// The second game's sequence table: 144 rows and an empty end row.
inline constexpr s32 kMivoSeqTableRows = 144;
extern OpenSeqHandle sMivoSeqTable[kMivoSeqTableRows + 1];

// ---- Names that come with the game's data ---------------------------------------------------
// The sequence file names and the resident bank's files are the game data's own, which this
// project does not have. These synthetic ones match what the test and sample folders store: each
// row's name hashes to its own resource id, except rows 142 and 143, which share one file. A real
// game folder needs the real names put here.
extern const char* const kMivoSeqTableNames[kMivoSeqTableRows];
inline constexpr const char* kResidentBankHeaderName = "RESSNDS.VH";
inline constexpr const char* kResidentBankBodyName = "RESSNDS.VB";
// The bank ids the synthetic headers carry: every level's bank 0, the resident bank 1.
inline constexpr s32 kLevelBankId = 0;
inline constexpr s32 kResidentBankId = 1;
// ---------------------------------------------------------------------------------------------

// Installs the second game's variables, stop-all and restart into the shared sound engine. The
// second game's start-up calls it before it starts sound; it has also run before main.
void Mivo_InstallSoundLayer();

void SND_Load_VABS_4CA350(SoundBlockInfo* banks, s32 reverb);
s16 SND_VAB_Load_4C9FE0(SoundBlockInfo* bank, s16 resourceId);
s32 SFX_Play_46FA90(SoundEffect id, s16 volume, FixedPoint scale);
s32 SFX_Play_46FBA0(SoundEffect id, s16 volume, s32 pitch, FixedPoint scale);
s32 SFX_Play_46FB10(SoundEffect id, s32 left, s32 right, FixedPoint scale);
s32 SFX_Play_46FC20(SoundEffect id, s16 volume, CameraPos direction, FixedPoint scale);
class BaseAnimatedWithPhysicsGameObject;
s32 Grox_Voxcall_SFX_4C04F0(GroxSpeak word, s16 volume, s16 pitch, BaseAnimatedWithPhysicsGameObject* object);
s16 Calc_Grox_Sound_Direction_4C01B0(BaseAnimatedWithPhysicsGameObject* object, s16 volume, const SfxDefinition* def,
                                     s16* left, s16* right);

// Creature ambience of the neighbouring cameras.
void SND_Init_Ambiance_4CB480();
void SND_Reset_Ambiance_4CB4B0();
void Start_Sounds_for_TLV_4CB530(CameraPos pos, Path_TLV* pTlv);
void Start_Grox_sounds_4CB980(CameraPos pos, s8 slot);
void Stop_grox_sounds_4CBA70(CameraPos pos, s8 slot);
void Start_Sounds_For_Objects_In_Near_Cameras_4CBB60();
