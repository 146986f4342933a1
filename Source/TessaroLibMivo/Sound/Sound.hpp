#pragma once

#include "Core/Types.hpp"

struct Path_TLV;
enum class CameraPos : s16;

// The game sound layer. Not built yet: no sound plays, so starting, stopping and shutting down
// do nothing and the sequence table never exists.
void SND_Init_4CA1F0();
void SND_Shutdown_4CA280();
void SND_Init_Ambiance_4CB480();
void SND_Reset_Ambiance_4CB4B0();
void SND_StopAll_4CB060();
bool SND_Seq_Table_Valid_4CAFE0();

// The sequencer's tick. No sequences exist yet, so it returns at once.
void SsSeqCalledTbyT_4FDC80();
// How often the tick has been called since start-up, for tests of its callers.
u64 SsSeqCalledTbyT_CallCount();

// Starts the ambience that a path record's kind has for a camera in that direction. No ambience
// exists until the sound engine is built, so nothing starts.
void Start_Sounds_for_TLV_4CB530(CameraPos pos, Path_TLV* pTlv);
