/*
 * Binds a table of sequence rows to loaded resources, opens a row as a numbered sequence when it
 * is first played, and loads and frees the bank lists that supply the programs. The state lives in
 * the game's IMidiVars: the current table, the current bank list, the resident bank, and sSeq_Ids,
 * which leads from an open number back to its row while mOpenHandle leads from the row to the
 * number. SND_Init_4CA1F0 has to run before a row is played, because it marks the numbers as
 * unused. Sequences are closed before their data is freed.
 */
#include "Sound/Sound.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Resources/ResourceHeader.hpp"
#include "Resources/SequenceNameHash.hpp"
#include "Sound/MidiVars.hpp"
#include "Sound/MidiVoices.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundBank.hpp"
#include "Sound/Sequencer.hpp"

#include <algorithm>

namespace {

constexpr s32 kMasterVolume = 100;
constexpr s16 kSeqVolumeMin = 10;
constexpr s16 kSeqVolumeMax = 127;

// Starting a row never goes below 10, even when 0 is asked for: 0 gives 10, 64 stays 64 and 200
// gives 127.
s16 ClampSeqVolume(s32 volume)
{
    return static_cast<s16>(std::clamp<s32>(volume, kSeqVolumeMin, kSeqVolumeMax));
}

// The row of the current table, or null for a row outside it.
OpenSeqHandle* TableRow(s32 row)
{
    IMidiVars& vars = GetMidiVars();
    OpenSeqHandle* table = vars.sSeqDataTable();
    if (!table || row < 0 || row >= vars.SeqTableSize())
    {
        return nullptr;
    }
    return &table[row];
}

bool RowOpen(const OpenSeqHandle& row)
{
    return row.mOpenHandle >= 0 && row.mOpenHandle < kOpenSequenceCount;
}

// Opens a row that is not open: records it under the number the player gave, or leaves it closed
// when the player refuses the data. False when it cannot be opened.
bool OpenRow(s32 rowIndex, OpenSeqHandle& row)
{
    IMidiVars& vars = GetMidiVars();
    // At the limit, closing the sequences that have finished may free a number; when all of them
    // still play, the row is refused.
    if (vars.sSeqsPlaying_count_word() >= kOpenSequenceCount)
    {
        SND_Seq_Stop_4CA8E0();
        if (vars.sSeqsPlaying_count_word() >= kOpenSequenceCount)
        {
            return false;
        }
    }
    // The lookup supplies the length that bounds the player's reads. It must describe the very
    // bytes the row points at, so a resource that is gone or now lies elsewhere is refused.
    u8** handle = vars.GetLoadedResource(kResourceSeq, static_cast<u32>(row.mHashId), 0, 0);
    u32 size = 0;
    if (handle && *handle == row.mSeqData)
    {
        size = ResourceHeaderOf(handle)->mSize - sizeof(ResourceHeader);
    }
    else
    {
        LOG_ERROR("Sequence row " << rowIndex << " has no resource of its own");
        return false;
    }
    const s16 number = SsSeqOpen_4FD6D0(row.mSeqData, static_cast<s16>(Sound_BankIdOfListEntry(row.mBankIndex)), size);
    // A number that sSeq_Ids cannot hold is closed at once, so no sequence stays open without a
    // row that knows it.
    if (number < 0 || number >= kOpenSequenceCount)
    {
        if (number >= 0)
        {
            SsSeqClose_4FD8D0(number);
        }
        return false;
    }
    // Row to number, number to row and the count change together; the two close-all functions rely
    // on them agreeing.
    row.mOpenHandle = number;
    vars.sSeq_Ids()[number] = static_cast<s16>(rowIndex);
    vars.sSeqsPlaying_count_word()++;
    return true;
}

// A non-zero SsIsEos_4FDA80 is taken throughout as "still playing", the reverse of what the name
// suggests.
bool RowPlaying(const OpenSeqHandle& row)
{
    return RowOpen(row) && row.mSeqData && SsIsEos_4FDA80(row.mOpenHandle, 0) != 0;
}

} // namespace

// The bank id of the current bank list's entry, or -1 when the index passes the list's end.
s32 Sound_BankIdOfListEntry(s32 index)
{
    SoundBlockInfo* list = GetMidiVars().sLastLoadedSoundBlockInfo();
    if (!list || index < 0)
    {
        return -1;
    }
    // The list stores no length and ends at the first entry without a body file name, so each
    // entry up to the index is tested before the id is read. With three banks, index 2 gives the
    // third id and index 3 gives -1.
    for (s32 i = 0; i <= index; ++i)
    {
        if (!list[i].mBodyFileName)
        {
            return -1;
        }
    }
    return list[index].mBankId;
}

void SND_Init_4CA1F0()
{
    SSInit_4FC230();
    static u8 sTable[1];
    SsSetTableSize_4FE0B0(sTable, 16, 1);
    SsUtSetReverbDepth_4FE380(0, 0);
    SsUtSetReverbType_4FE360(4);
    SsUtReverbOn_4FE340();
    SsSetTickMode_4FDC20(4096);
    VSyncCallback_4F8C40(&SND_CallBack_4020A4);
    SpuInitHot_4FC320();
    SsSetMVol_4FC360(kMasterVolume, kMasterVolume);
    IMidiVars& vars = GetMidiVars();
    // Row 0 is a valid row, so an unused number is marked with -1 and not 0.
    std::fill_n(vars.sSeq_Ids(), kOpenSequenceCount, static_cast<s16>(-1));
    vars.sSeqsPlaying_count_word() = 0;
}

void SND_Shutdown_4CA280()
{
    SND_Reset_4C9FB0();
    IMidiVars& vars = GetMidiVars();
    // SND_Reset_4C9FB0 leaves the resident bank loaded, so it is released here. The id of -1 makes
    // a later SND_Load_VABS_Impl load it again.
    SoundBlockInfo& resident = vars.sResidentVh_Vb();
    if (resident.mBankId >= 0)
    {
        if (resident.mHeader)
        {
            vars.FreeResource_Impl(resident.mHeader);
        }
        resident.mHeader = nullptr;
        SsVabClose_4FC5B0(resident.mBankId);
        resident.mBankId = -1;
    }
    SsSetMVol_4FC360(0, 0);
    SsUtReverbOff_4FE350();
    SsUtSetReverbDepth_4FE380(0, 0);
    SsEnd_4FC350();
    SsStopAllVoices();
    SsVabCloseAll();
    if (GetSoundAPI().mSsQuit)
    {
        GetSoundAPI().mSsQuit();
    }
}

// Empties the sound layer but keeps it running; the resident bank and the table pointer stay.
// Stopping comes first because an open sequence reads the data that the second call frees.
void SND_Reset_4C9FB0()
{
    SND_Stop_All_Seqs_4CA850();
    SND_Free_All_Seqs_4C9F40();
    SND_Free_All_VABS_4C9EB0();
    SsSetMVol_4FC360(kMasterVolume, kMasterVolume);
}

void SND_Free_All_VABS_4C9EB0()
{
    IMidiVars& vars = GetMidiVars();
    SoundBlockInfo* list = vars.sLastLoadedSoundBlockInfo();
    for (SoundBlockInfo* bank = list; bank && bank->mBodyFileName; ++bank)
    {
        if (bank->mHeader)
        {
            vars.FreeResource_Impl(bank->mHeader);
        }
        bank->mHeader = nullptr;
        if (bank->mBankId >= 0)
        {
            SsVabClose_4FC5B0(bank->mBankId);
        }
        bank->mBankId = -1;
    }
    // With the list forgotten, the same list handed in again is loaded in full instead of being
    // taken as present.
    vars.sLastLoadedSoundBlockInfo() = nullptr;
}

void SND_Load_VABS_Impl(SoundBlockInfo* banks, s32 reverb, SoundBankLoader loadBank, SoundHeroReload reloadHero)
{
    IMidiVars& vars = GetMidiVars();
    vars.sSnd_ReloadJexResources() = 0;
    // Lists are compared by address, not by content.
    if (banks == vars.sLastLoadedSoundBlockInfo())
    {
        return;
    }
    SsUtReverbOff_4FE350();
    SsUtSetReverbDepth_4FE380(0, 0);
    SpuClearReverbWorkArea_4FA690(4);
    SoundBlockInfo& resident = vars.sResidentVh_Vb();
    if (resident.mBankId < 0)
    {
        loadBank(&resident, kResidentBankIndex);
    }
    vars.sLastLoadedSoundBlockInfo() = banks;
    if (banks)
    {
        for (s16 index = 0; loadBank(&banks[index], index); ++index)
        {
        }
    }
    if (vars.sSnd_ReloadJexResources())
    {
        // The hero's resources wait until the list is done, since a further bank could need their
        // room again.
        vars.Reclaim_Memory(0);
        reloadHero();
    }
    SsUtSetReverbDepth_4FE380(static_cast<s16>(reverb), static_cast<s16>(reverb));
    SsUtReverbOn_4FE340();
}

void SND_Load_Seqs_4CAED0(OpenSeqHandle* table, const char* archiveName)
{
    SND_Load_Seqs_Impl(table, archiveName);
}

void SND_Load_Seqs_Impl(OpenSeqHandle* table, const char* archiveName)
{
    if (!table || !archiveName)
    {
        return;
    }
    IMidiVars& vars = GetMidiVars();
    vars.sSeqDataTable() = table;
    const s32 rows = vars.SeqTableSize();
    // The flag is cleared inside, so the body runs at most once per call. Later loads keep the ids
    // already computed; a row without a name gets id 0.
    while (vars.sNeedToHashSeqNames())
    {
        for (s32 i = 0; i < rows; ++i)
        {
            table[i].mSeqData = nullptr;
            table[i].mOpenHandle = -1;
            table[i].mHashId = table[i].mSeqName ? SequenceNameHash(table[i].mSeqName) : 0;
        }
        vars.sNeedToHashSeqNames() = 0;
    }
    vars.Reclaim_Memory(0);
    vars.LoadResourceFile(archiveName, nullptr);
    for (s32 i = 0; i < rows; ++i)
    {
        // A sequence the archive lacks leaves null data, which makes both play functions return 0
        // for that row.
        u8** handle = vars.GetLoadedResource(kResourceSeq, static_cast<u32>(table[i].mHashId), 1, 1);
        table[i].mSeqData = handle ? *handle : nullptr;
    }
}

void SND_Free_All_Seqs_4C9F40()
{
    IMidiVars& vars = GetMidiVars();
    OpenSeqHandle* table = vars.sSeqDataTable();
    if (!table)
    {
        return;
    }
    for (s32 i = 0; i < vars.SeqTableSize(); ++i)
    {
        // Null data marks a row as already released, so a second call frees nothing twice.
        if (table[i].mSeqData)
        {
            u8** handle = vars.GetLoadedResource(kResourceSeq, static_cast<u32>(table[i].mHashId), 0, 0);
            if (handle)
            {
                vars.FreeResource(handle);
            }
            table[i].mSeqData = nullptr;
        }
    }
}

// Plays a row at the volume stored in the table. restart matters only while the row is playing: 0
// leaves it running and returns 0, another value stops it and starts it again. A finished row that
// is still open plays again under its old number.
s16 SND_SEQ_PlaySeq_4CA960(u16 rowIndex, s16 repeats, s16 restart)
{
    if (SoundPlaySeqObserver observer = Sound_PlaySeqObserver())
    {
        observer(rowIndex, repeats, restart);
    }
    OpenSeqHandle* row = TableRow(rowIndex);
    if (!row || !row->mSeqData)
    {
        return 0;
    }
    if (!RowOpen(*row))
    {
        if (!OpenRow(rowIndex, *row))
        {
            return 0;
        }
    }
    else if (SsIsEos_4FDA80(row->mOpenHandle, 0))
    {
        if (!restart)
        {
            return 0;
        }
        SsSeqStop_4FD9C0(row->mOpenHandle);
    }
    const s16 volume = ClampSeqVolume(row->mVolume);
    SsSeqSetVol_4FDAC0(row->mOpenHandle, volume, volume);
    SsSeqPlay_4FD900(static_cast<u16>(row->mOpenHandle), 1, repeats);
    return 1;
}

// Unlike SND_SEQ_PlaySeq_4CA960, takes the volumes from the caller and restarts a playing row
// without asking.
s16 SND_SEQ_Play_4CAB10(u16 rowIndex, s16 repeats, s16 left, s16 right)
{
    if (SoundSequenceObserver observer = Sound_SequenceObserver())
    {
        observer(rowIndex, repeats, left, right);
    }
    OpenSeqHandle* row = TableRow(rowIndex);
    if (!row || !row->mSeqData)
    {
        return 0;
    }
    if (!RowOpen(*row))
    {
        if (!OpenRow(rowIndex, *row))
        {
            return 0;
        }
    }
    else if (SsIsEos_4FDA80(row->mOpenHandle, 0))
    {
        SsSeqStop_4FD9C0(row->mOpenHandle);
    }
    SsSeqSetVol_4FDAC0(row->mOpenHandle, ClampSeqVolume(left), ClampSeqVolume(right));
    SsSeqPlay_4FD900(static_cast<u16>(row->mOpenHandle), 1, repeats);
    return 1;
}

// The row stays open and keeps its number, so it can play again without a new open.
void SND_SEQ_Stop_4CAE60(u16 rowIndex)
{
    OpenSeqHandle* row = TableRow(rowIndex);
    if (row && RowPlaying(*row))
    {
        SsSeqStop_4FD9C0(row->mOpenHandle);
    }
}

// The volumes pass through without ClampSeqVolume, so a playing row can be set below the floor of
// 10 used at its start.
void SND_SEQ_SetVol_4CAD20(s32 rowIndex, s16 left, s16 right)
{
    OpenSeqHandle* row = TableRow(rowIndex);
    if (row && RowPlaying(*row))
    {
        SsSeqSetVol_4FDAC0(row->mOpenHandle, left, right);
    }
}

s16 SND_SsIsEos_DeInlined_4CACD0(u16 rowIndex)
{
    OpenSeqHandle* row = TableRow(rowIndex);
    return row && RowPlaying(*row) ? 1 : 0;
}

bool SND_Seq_Table_Valid_4CAFE0()
{
    return GetMidiVars().sSeqDataTable() != nullptr;
}

void SND_Stop_All_Seqs_4CA850()
{
    IMidiVars& vars = GetMidiVars();
    // The count can be cleared up front because the loop closes every recorded number.
    vars.sSeqsPlaying_count_word() = 0;
    s16* ids = vars.sSeq_Ids();
    for (s16 number = 0; number < kOpenSequenceCount; ++number)
    {
        if (ids[number] < 0)
        {
            continue;
        }
        if (SsIsEos_4FDA80(number, 0))
        {
            SsSeqStop_4FD9C0(number);
        }
        SsSeqClose_4FD8D0(number);
        // The number is given back even when its row lies outside the current table.
        if (OpenSeqHandle* row = TableRow(ids[number]))
        {
            row->mOpenHandle = -1;
        }
        ids[number] = -1;
    }
}

// Closes only sequences that no longer play, and leaves the playing ones alone. OpenRow calls it
// when the numbers run out: with two finished sequences, the count drops by two.
void SND_Seq_Stop_4CA8E0()
{
    IMidiVars& vars = GetMidiVars();
    s16* ids = vars.sSeq_Ids();
    for (s16 number = 0; number < kOpenSequenceCount; ++number)
    {
        if (ids[number] < 0 || SsIsEos_4FDA80(number, 0))
        {
            continue;
        }
        SsSeqClose_4FD8D0(number);
        if (OpenSeqHandle* row = TableRow(ids[number]))
        {
            row->mOpenHandle = -1;
        }
        ids[number] = -1;
        vars.sSeqsPlaying_count_word()--;
    }
}
