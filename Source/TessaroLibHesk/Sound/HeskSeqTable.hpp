#pragma once

#include "Core/Types.hpp"
#include "Sound/Sound.hpp"

#include <array>

namespace Hesk {

// One row of the first game's sequence table: the shared engine's row.
using OpenSeqHandleMivo = ::OpenSeqHandle;

// The first game's sequence table, installed at every level load; the row index is the SeqId.
// Rows 26..31 are the ambience sequences, 41..163 the music pieces.
inline constexpr s32 kHeskSeqTableRows = 164;
extern std::array<OpenSeqHandleMivo, kHeskSeqTableRows> sHeskSeqTable;

// ---- Names that come with the game's data ----------------------------------------------------
// The sequence file names and the always-loaded bank's files are the game data's own, which this
// project does not have. These synthetic ones match what the test and sample folders store: each
// row's name hashes (SequenceNameHash) to its own resource id. A real game folder needs the real
// names put here.
extern const char* const kHeskSeqTableNames[kHeskSeqTableRows];
inline constexpr const char* kHeskResidentBankHeaderName = "HRESSNDS.VH";
inline constexpr const char* kHeskResidentBankBodyName = "HRESSNDS.VB";
// ---------------------------------------------------------------------------------------------

} // namespace Hesk
