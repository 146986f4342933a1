/*
 * Fills the second game's sequence table, supplies the shared sound engine with its stop-all and
 * restart routines, and loads its sound banks from the level archive. The table and the handlers
 * are set up by static objects, without a call from the game. Bank loading goes through the shared
 * loader, which is given the single-bank routine here and a routine that reloads the hero. The two
 * are linked: when a bank body does not fit, the hero's basic resources are given up to make room,
 * and a shared flag records it.
 */
#include "Sound/GameSound.hpp"

#include "Core/GameLists.hpp"
#include "Errors/Errors.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/BackgroundMusic.hpp"
#include "Sound/MivoMidiVars.hpp"
#include "Sound/MivoPsxSpuApiVars.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/Sequencer.hpp"
#include "Sound/SoundBank.hpp"

#include <algorithm>

// ---- Names that come with the game's data (synthetic stand-ins) ------------------------------
const char* const kMivoSeqTableNames[kMivoSeqTableRows] = {
    "S000.SEQ", "S001.SEQ", "S002.SEQ", "S003.SEQ", "S004.SEQ", "S005.SEQ", "S006.SEQ", "S007.SEQ", "S008.SEQ",
    "S009.SEQ", "S010.SEQ", "S011.SEQ", "S012.SEQ", "S013.SEQ", "S014.SEQ", "S015.SEQ", "S016.SEQ", "S017.SEQ",
    "S018.SEQ", "S019.SEQ", "S020.SEQ", "S021.SEQ", "S022.SEQ", "S023.SEQ", "S024.SEQ", "S025.SEQ", "S026.SEQ",
    "S027.SEQ", "S028.SEQ", "S029.SEQ", "S030.SEQ", "S031.SEQ", "S032.SEQ", "S033.SEQ", "S034.SEQ", "S035.SEQ",
    "S036.SEQ", "S037.SEQ", "S038.SEQ", "S039.SEQ", "S040.SEQ", "S041.SEQ", "S042.SEQ", "S043.SEQ", "S044.SEQ",
    "S045.SEQ", "S046.SEQ", "S047.SEQ", "S048.SEQ", "S049.SEQ", "S050.SEQ", "S051.SEQ", "S052.SEQ", "S053.SEQ",
    "S054.SEQ", "S055.SEQ", "S056.SEQ", "S057.SEQ", "S058.SEQ", "S059.SEQ", "S060.SEQ", "S061.SEQ", "S062.SEQ",
    "S063.SEQ", "S064.SEQ", "S065.SEQ", "S066.SEQ", "S067.SEQ", "S068.SEQ", "S069.SEQ", "S070.SEQ", "S071.SEQ",
    "S072.SEQ", "S073.SEQ", "S074.SEQ", "S075.SEQ", "S076.SEQ", "S077.SEQ", "S078.SEQ", "S079.SEQ", "S080.SEQ",
    "S081.SEQ", "S082.SEQ", "S083.SEQ", "S084.SEQ", "S085.SEQ", "S086.SEQ", "S087.SEQ", "S088.SEQ", "S089.SEQ",
    "S090.SEQ", "S091.SEQ", "S092.SEQ", "S093.SEQ", "S094.SEQ", "S095.SEQ", "S096.SEQ", "S097.SEQ", "S098.SEQ",
    "S099.SEQ", "S100.SEQ", "S101.SEQ", "S102.SEQ", "S103.SEQ", "S104.SEQ", "S105.SEQ", "S106.SEQ", "S107.SEQ",
    "S108.SEQ", "S109.SEQ", "S110.SEQ", "S111.SEQ", "S112.SEQ", "S113.SEQ", "S114.SEQ", "S115.SEQ", "S116.SEQ",
    "S117.SEQ", "S118.SEQ", "S119.SEQ", "S120.SEQ", "S121.SEQ", "S122.SEQ", "S123.SEQ", "S124.SEQ", "S125.SEQ",
    "S126.SEQ", "S127.SEQ", "S128.SEQ", "S129.SEQ", "S130.SEQ", "S131.SEQ", "S132.SEQ", "S133.SEQ", "S134.SEQ",
    "S135.SEQ", "S136.SEQ", "S137.SEQ", "S138.SEQ", "S139.SEQ", "S140.SEQ", "S141.SEQ", "S142.SEQ", "S142.SEQ",
};
// -----------------------------------------------------------------------------------------------

namespace {

// Picks a volume by row range. Rows 0 to 8 and 9 to 20 come from the two arrays, rows 21 to 32 get
// 60 except row 25 with 35, and later rows get 100 except 106 and 132. Row 12, for example, reads
// kObjectSequences[3], which is 55. The row must not be negative, as the first test would let it
// index before the array.
constexpr s8 RowVolume(s32 row)
{
    constexpr s8 kAmbienceLoops[9] = {60, 60, 60, 60, 90, 40, 90, 60, 80};
    constexpr s8 kObjectSequences[12] = {40, 80, 80, 55, 45, 127, 127, 40, 40, 100, 127, 127}; // rows 9..20
    if (row < 9)
    {
        return kAmbienceLoops[row];
    }
    if (row <= 20)
    {
        return kObjectSequences[row - 9];
    }
    if (row <= 26)
    {
        return row == 25 ? 35 : 60;
    }
    if (row <= 32)
    {
        return 60;
    }
    if (row == 106)
    {
        return 127;
    }
    return row == 132 ? 115 : 100;
}

struct SeqTableBuilder
{
    SeqTableBuilder(OpenSeqHandle* table)
    {
        for (s32 row = 0; row < kMivoSeqTableRows; ++row)
        {
            table[row] = OpenSeqHandle{kMivoSeqTableNames[row], 0, 0, RowVolume(row), -1, nullptr};
        }
        // This is the extra element past the 144 named rows; its null name tells it apart from
        // them.
        table[kMivoSeqTableRows] = OpenSeqHandle{nullptr, 0, 0, 0, 0, nullptr};
    }
};

// Music control goes off first, then the loop, the ambience and the sequences stop, and live
// objects silence what they started themselves. Releasing all voices comes last, so that it also
// catches notes begun during the earlier steps. The loop's row number stays recorded, which is
// what lets MivoRestart bring it back.
void MivoStopAll()
{
    MusicController::EnableMusic_47FE10(0);
    BackgroundMusic::Stop_4CB000();
    SND_Reset_Ambiance_4CB4B0();
    SND_Stop_All_Seqs_4CA850();
    if (gBaseGameObject_list_BB47C4)
    {
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* object = gBaseGameObject_list_BB47C4->ItemAt(i);
            // A null entry ends the whole walk, so objects listed after it are not told to stop.
            if (!object)
            {
                break;
            }
            if (!object->mFlags.Get(BaseGameObject::kDead))
            {
                object->vStopAudio();
            }
        }
    }
    SsUtAllKeyOff_4FDFE0(0);
}

// The hero's basic resources again, after a bank took their room.
void MivoReloadHero()
{
    // This is the same test that guards the freeing in SND_VAB_Load_4C9FE0, so a hero that was
    // passed over there is passed over here too.
    if (sActiveHero_5C1B68 && sActiveHero_5C1B68 != spJex_554D5C)
    {
        sActiveHero_5C1B68->Load_Basic_Resources_44D460();
    }
}

// Counterpart of MivoStopAll. The loop comes back only if a row is still recorded; with -1 there,
// Play_4CB030 does nothing.
void MivoRestart()
{
    MusicController::EnableMusic_47FE10(1);
    BackgroundMusic::Play_4CB030();
    Start_Sounds_For_Objects_In_Near_Cameras_4CBB60();
}

// The size of an archive file as the loader reads it, and the size of block that holds the read.
struct ArchiveFileSize
{
    u32 size;
    u32 block;
};

ArchiveFileSize FileSizes(const LvlFileRecord& record)
{
    // The product is taken in 64 bits so that a huge sector count cannot wrap before the limit
    // below is tested. With sbEnable_PCOpen_5CA4B0 set, a 5000-byte file in 3 sectors gives size
    // 5000 and block 6144; without it both are 6144.
    const u64 sectors = static_cast<u64>(record.mSectorCount) * 2048;
    const u64 size = sbEnable_PCOpen_5CA4B0 ? record.mFileSize : sectors;
    // The read always fills whole sectors, so the block holds them even when the size is the
    // byte length.
    const u64 block = std::max(size, sectors);
    // The size is never larger than the block, so this one test covers both narrowing casts.
    if (block > 0xFFFFFFF0u)
    {
        Sys_FatalError("Sound bank file is larger than the resource heap can hold");
    }
    return ArchiveFileSize{static_cast<u32>(size), static_cast<u32>(block)};
}

// Tests and tools that link the second game's sound layer have it installed before main.
[[maybe_unused]] const bool sLayerInstalledBeforeMain = (Mivo_InstallSoundLayer(), true);

} // namespace

OpenSeqHandle sMivoSeqTable[kMivoSeqTableRows + 1] = {};
namespace {
// The constructor does the work; the object itself holds nothing. Static initialisers in other
// source files cannot count on the table being filled yet, since their order relative to this one
// is not fixed.
const SeqTableBuilder sMivoSeqTableBuilder(sMivoSeqTable);
}

void Mivo_InstallSoundLayer()
{
    Mivo_InstallMidiVars();
    Mivo_InstallSpuApiVars();
    Sound_SetLayerHandlers(&MivoStopAll, &MivoRestart);
}

void SND_Load_VABS_4CA350(SoundBlockInfo* banks, s32 reverb)
{
    SND_Load_VABS_Impl(banks, reverb, &SND_VAB_Load_4C9FE0, &MivoReloadHero);
}

// Returns 1 once the bank is handed to the sound library, and 0 when a name, an archive record or
// memory is lacking. The header block is kept, because bank->mHeader points straight into it; the
// body is needed only until its transfer ends.
s16 SND_VAB_Load_4C9FE0(SoundBlockInfo* bank, s16 resourceId)
{
    if (!bank || !bank->mHeaderFileName)
    {
        return 0;
    }
    IMidiVars& vars = GetMidiVars();
    LvlFileRecord* headerRecord = sLvlArchive_5BC520.Find_File_Record_433160(bank->mHeaderFileName);
    if (!headerRecord)
    {
        return 0;
    }
    const ArchiveFileSize headerSize = FileSizes(*headerRecord);
    u8** header = vars.Allocate_New_Locked_Resource(kResourceVabHeader, static_cast<u32>(resourceId), headerSize.block);
    if (!header)
    {
        return 0;
    }
    bank->mHeader = *header;
    sLvlArchive_5BC520.Read_File_4330A0(headerRecord, bank->mHeader);
    vars.LoadingLoop(0);

    if (!bank->mBodyFileName)
    {
        return 0;
    }
    LvlFileRecord* bodyRecord = sLvlArchive_5BC520.Find_File_Record_433160(bank->mBodyFileName);
    if (!bodyRecord)
    {
        return 0;
    }
    const ArchiveFileSize bodySize = FileSizes(*bodyRecord);
    u8** body = vars.Alloc_New_Resource(kResourceVabBody, static_cast<u32>(resourceId), bodySize.block);
    if (!body)
    {
        // The flag lets the hero's resources be freed once, however many banks run short while it
        // is set. Memory is reclaimed in either case, and the allocation is then tried one more
        // time.
        if (!vars.sSnd_ReloadJexResources())
        {
            vars.sSnd_ReloadJexResources() = 1;
            if (sActiveHero_5C1B68 && sActiveHero_5C1B68 != spJex_554D5C)
            {
                sActiveHero_5C1B68->Free_Resources_44D420();
            }
        }
        vars.Reclaim_Memory(0);
        body = vars.Alloc_New_Resource(kResourceVabBody, static_cast<u32>(resourceId), bodySize.block);
        if (!body)
        {
            LOG_ERROR("No room for the sound bank body " << bank->mBodyFileName);
            return 0;
        }
    }
    // The header is locked, so the body's allocation did not move it.
    sLvlArchive_5BC520.Read_File_4330A0(bodyRecord, *body);
    // The library is given the file sizes, not the possibly larger block sizes. The header has to
    // be opened first, as it yields the bank id that the body transfer needs.
    bank->mBankId = SsVabOpenHead_4FC620(bank->mHeader, headerSize.size);
    SsVabTransBody_4FC840(*body, bodySize.size, static_cast<s16>(bank->mBankId));
    // The transfer reads from the body block, so its completion has to come before the block is
    // freed.
    SsVabTransCompleted_4FE060(1);
    vars.FreeResource(body);
    return 1;
}

