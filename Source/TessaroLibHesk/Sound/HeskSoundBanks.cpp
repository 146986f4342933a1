/*
 * Loads a bank in two stages: the header is read into a locked block and opened to get a bank id,
 * then the body is read into a temporary block and cut into the sample slots of that id.
 * SND_Load_VABS_477040 hands this loader to the shared engine, with a callback that reloads the
 * hero's resources. If the body finds no room, those resources are given up and memory is
 * reclaimed before a second try.
 */
#include "Sound/HeskSound.hpp"

#include "Core/ByteReader.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Logging/Logging.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Sound/HeskMidiVars.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundBank.hpp"

#include <vector>

// The first game's banks: a header file read whole, and a body of records that each hold their
// sample's 16-bit data inline.

namespace Hesk {

namespace {

constexpr u64 kHeskSectorSize = 2048;
// The records hold no rate of their own, so each sample is created at this one.
constexpr s32 kHeskBodyRate = 44100;

// The block that holds a file's sectors, or 0 when no block of the heap could.
u32 SectorBlockSize(const LvlFileRecord& record)
{
    // Widened before the multiplication: 0x200001 sectors would wrap to 2048 bytes in 32 bits and
    // look like a small file.
    const u64 size = static_cast<u64>(record.mSectorCount) * kHeskSectorSize;
    return size <= ResourceManager::kHeapSize ? static_cast<u32>(size) : 0;
}

void ReloadHeroResources()
{
    if (sActiveHero_507678)
    {
        sActiveHero_507678->Load_Basic_Resources_4228A0();
    }
}

} // namespace

void SND_Load_VABS_477040(SoundBlockInfo* banks, s32 reverb)
{
    SND_Load_VABS_Impl(banks, reverb, &SND_VAB_Load_476CB0, &ReloadHeroResources);
}

s16 SND_VAB_Load_476CB0(SoundBlockInfo* bank, s16 index)
{
    // The list ends with a row that has no header name, so 0 here is also the normal stop.
    if (!bank || !bank->mHeaderFileName)
    {
        return 0;
    }
    const LvlFileRecord* headerRecord = sLvlArchive_4FFD60.Find_File_Record_41BED0(bank->mHeaderFileName);
    if (!headerRecord)
    {
        return 0;
    }
    const u32 headerSize = SectorBlockSize(*headerRecord);
    u8** header = headerSize ? ResourceManager::Allocate_New_Locked_Resource_454F80(
                                   kResourceVabHeader, static_cast<u32>(index), headerSize)
                             : nullptr;
    if (!header)
    {
        LOG_ERROR("No room for the sound bank header " << bank->mHeaderFileName);
        return 0;
    }
    bank->mHeader = *header;
    sLvlArchive_4FFD60.Read_File_41BE40(headerRecord, bank->mHeader);

    const LvlFileRecord* bodyRecord =
        bank->mBodyFileName ? sLvlArchive_4FFD60.Find_File_Record_41BED0(bank->mBodyFileName) : nullptr;
    if (!bodyRecord)
    {
        return 0;
    }
    const u32 bodySize = SectorBlockSize(*bodyRecord);
    // A lambda because the same request is made twice, before and after memory is freed. A size of
    // 0 fails both times.
    const auto allocateBody = [&] {
        return bodySize ? ResourceManager::Alloc_New_Resource_454F20(kResourceVabBody, static_cast<u32>(index), bodySize)
                        : nullptr;
    };
    u8** body = allocateBody();
    if (!body)
    {
        // The flag lets the hero's resources be freed once; if it is already set, only the reclaim
        // below comes before the second try.
        if (!sSnd_ReloadJexResources_9F1DC4)
        {
            sSnd_ReloadJexResources_9F1DC4 = 1;
            if (sActiveHero_507678)
            {
                sActiveHero_507678->Free_Resources_422870();
            }
        }
        ResourceManager::Reclaim_Memory_455660(0);
        body = allocateBody();
        if (!body)
        {
            LOG_ERROR("No room for the sound bank body " << bank->mBodyFileName);
            return 0;
        }
    }
    // The header is locked, so the body's allocation did not move it; the archive's directory may
    // have moved with the compaction, so the body's record is looked up again.
    bodyRecord = sLvlArchive_4FFD60.Find_File_Record_41BED0(bank->mBodyFileName);
    if (!bodyRecord)
    {
        ResourceManager::FreeResource_455550(body);
        return 0;
    }
    sLvlArchive_4FFD60.Read_File_41BE40(bodyRecord, *body);
    bank->mBankId = SsVabOpenHead_4FC620(bank->mHeader, headerSize);
    // No return here: the transfer leaves at once on a negative id, and the body's block still has
    // to be freed.
    if (bank->mBankId < 0)
    {
        LOG_ERROR("The sound bank header " << bank->mHeaderFileName << " is not a bank header; the bank stays closed");
    }
    SsVabTransBody_49D3E0(*body, bodySize, static_cast<s16>(bank->mBankId), bank->mBodyFileName);
    SsVabTransCompleted_4FE060(1);
    ResourceManager::FreeResource_455550(body);
    return 1;
}

void SsVabTransBody_49D3E0(const u8* body, u32 bodySize, s16 bankId, const char* fileName)
{
    if (bankId < 0)
    {
        return;
    }
    // The id indexes both the counts and the slot table, so it must be in range before either is
    // read.
    if (bankId >= kSoundBankCount)
    {
        LOG_ERROR("Sound bank body " << fileName << " is for bank " << bankId << ", past the last bank");
        return;
    }
    IPsxSpuApiVars& vars = GetSpuApiVars();
    SoundApi& api = GetSoundAPI();
    ByteReader reader(body, bodySize);
    const s32 count = vars.sVagCounts()[bankId];
    for (s32 i = 0; i < count; ++i)
    {
        // Music keeps playing through a long load.
        if (i % 8 == 0)
        {
            SsSeqCalledTbyT_4FDC80();
        }
        SoundEntry& entry = vars.sSoundEntryTable16()[bankId][i];
        // Cleared before the record is read, so a bad or empty record leaves no earlier sample in
        // this slot.
        Vab_ClearSampleSlot(entry);

        const std::size_t at = reader.Position();
        const s32 length = reader.S32();
        const s32 flags = reader.S32();
        if (!reader.Ok())
        {
            LOG_ERROR("Sound bank body " << fileName << " ends inside the record of sample " << i << " at byte " << at
                                         << " (" << bodySize << " bytes); the bank's later samples stay silent");
            return;
        }
        // Negative is tested first, as the cast would turn -2 into a huge size. Odd lengths are
        // refused because a frame is two bytes.
        if (length < 0 || length % 2 != 0 || !reader.Has(static_cast<std::size_t>(length)))
        {
            LOG_ERROR("Sound bank body " << fileName << ": sample " << i << " at byte " << at << " has a length of "
                                         << length << " bytes, "
                                         << (length < 0 || length % 2 != 0 ? "not a whole number of 16-bit frames"
                                                                            : "past the end of the body")
                                         << "; the bank's later samples stay silent");
            return;
        }
        const s32 frames = length / 2;
        // Only a length of 0 takes this branch, and the reader then already stands at the next
        // record.
        if (frames <= 0)
        {
            continue;
        }
        // The sign of flags is its top bit.
        Vab_MarkTonesOfSample(bankId, i, flags < 0);
        if (api.mNew(&entry, frames, kHeskBodyRate, 16, 0) != 0)
        {
            // The data must still be passed over, or it would be read as the next record's length
            // and flags: a record at byte 0 with 100 bytes of data puts the next one at 108.
            reader.Skip(static_cast<std::size_t>(length));
            continue;
        }
        std::vector<u8> samples(static_cast<std::size_t>(length));
        reader.Bytes(samples.data(), samples.size());
        api.mLoad(&entry, samples.data(), frames);
    }
}

} // namespace Hesk
