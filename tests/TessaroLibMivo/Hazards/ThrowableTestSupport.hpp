#pragma once

// What the tests of the four throwables share: a target that remembers what struck it, the
// volumes a sound effect was played at, the noise an item raised, the newest item of a class, an
// item's record as it writes it, and the checks that a reader refuses the records the game never
// writes and takes every state at both sizes, and the level files a throwable's path loads for it.

#include "Core/GameLists.hpp"
#include "Core/MivoTypes.hpp"
#include "Events/Events.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "Map/Path.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

namespace ThrowableTesting {

// The level's files loaded as a throwable's path finds them when its art is not in memory: the
// item's own files and stand-ins of the hero's picking-up and throwing files (12 and 14), which
// its path's factory entry loads with them. The world's path is made a path of that kind by its
// overlay word for as long as this lives.
class ThrowablePathFiles
{
public:
    ThrowablePathFiles(std::vector<Fixtures::ArchiveFile> files, u16 overlayWord)
        : mLoader(WithHeroFiles(std::move(files))),
          mOverlay(Path_Get_Level_Record(LevelIds::eMenu_0)->blyRecords[1].overlayWord),
          mSavedOverlay(mOverlay)
    {
        mOverlay = overlayWord;
    }
    ~ThrowablePathFiles()
    {
        mOverlay = mSavedOverlay;
    }

    ThrowablePathFiles(const ThrowablePathFiles&) = delete;
    ThrowablePathFiles& operator=(const ThrowablePathFiles&) = delete;

    bool ok() const
    {
        return mLoader.ok;
    }

private:
    static std::vector<Fixtures::ArchiveFile> WithHeroFiles(std::vector<Fixtures::ArchiveFile> files)
    {
        const auto heroFile = [](u32 id) {
            return Fixtures::WriteResourceChain({{ResourceManager::Resource_Anim, id, std::vector<u8>(32, 7), 0, 0}});
        };
        files.push_back({"JEXPICK.BAN", heroFile(12)});
        files.push_back({"JEXTHROW.BAN", heroFile(14)});
        return files;
    }

    Fixtures::LevelFileLoader mLoader;
    u16& mOverlay;
    u16 mSavedOverlay;
};

// A throwable target that remembers what struck it last and how often it was struck.
struct StruckTarget : LivingWorld::Living
{
    void vOnThrowableHit(BaseGameObject* from) override
    {
        mFrom = from;
        ++mHits;
    }
    BaseGameObject* mFrom = nullptr;
    s32 mHits = 0;
};

// The volumes of the sound effect's plays so far.
inline std::vector<s16> VolumesOf(const Fixtures::SoundCalls& sounds, s32 effect)
{
    std::vector<s16> volumes;
    for (const auto& d : sounds.Definitions())
    {
        if (d.def - sSfxEntries_55C2A0 == effect)
        {
            volumes.push_back(d.left);
        }
    }
    return volumes;
}

// Whether the item raised the creatures' noise events in the update just run, as they read them in
// the next, and nobody spoke.
inline bool MadeNoise(const BaseGameObject* item)
{
    Events_Reset_Active_422DA0();
    return Event_Get_422C00(kEventNoise) == item && Event_Get_422C00(kEventSuspiciousNoise) == item &&
           Event_Get_422C00(kEventSpeaking) == nullptr;
}

// The item of the class listed last, or null.
template <class T>
T* Newest(MivoTypes type)
{
    const std::vector<T*> items = Fixtures::ObjectsOfType<T>(type);
    return items.empty() ? nullptr : items.back();
}

// The item's record, written over bytes of 0xAB.
template <class T>
std::vector<u8> Saved(T* item)
{
    std::vector<u8> out(T::kSaveStateSize, 0xAB);
    EXPECT_EQ(item->vGetSaveState(out.data()), T::kSaveStateSize);
    return out;
}

// Every state from 0 to lastState at both sizes is read, the whole record taken, into an item of
// that state on the plane of its size; the last state's record names line type 255, the highest.
// write(fields) makes the record; the item read back is destroyed.
template <class T, class Fields, class Write, class Read>
void ExpectEveryStateAndSizeTaken(MivoTypes type, s16 lastState, Write write, Read read)
{
    for (s16 state = 0; state <= lastState; ++state)
    {
        for (const std::int32_t scale : {0x8000, 0x10000})
        {
            SCOPED_TRACE(testing::Message() << "state " << state << ", scale " << scale);
            Fields fields;
            fields.state = state;
            fields.spriteScale = scale;
            fields.lineType = static_cast<s16>(state == lastState ? 255 : -1);
            const std::vector<std::uint8_t> record = write(fields);
            EXPECT_EQ(read(record.data(), record.size()), T::kSaveStateSize);
            T* back = Newest<T>(type);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(static_cast<s16>(back->mState), state);
            EXPECT_EQ(back->mScale, scale == 0x10000 ? 1 : 0);
            gBaseGameObject_list_BB47C4->Remove_Item_40CB60(back);
            delete back;
        }
    }
}

// The records of the class that the game never writes are refused, nothing built: one cut a byte
// short, a state outside 0 to lastState, a sprite scale other than half or full, a line type that
// no line has. write(fields) makes the record, read(bytes, length) reads it; whose is the record's
// name in the fatal error. Then every state and both sizes the game writes are taken.
template <class T, class Fields, class Write, class Read>
void ExpectUnwrittenRecordsRefused(MivoTypes type, const char* whose, s16 lastState, Write write, Read read)
{
    auto with = [&write](auto change) {
        Fields fields;
        change(fields);
        return write(fields);
    };
    const std::size_t size = static_cast<std::size_t>(T::kSaveStateSize);
    const std::string pastLast = std::to_string(lastState + 1);
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", with([](auto&) {}), size - 1, {"length", std::to_string(size - 1) + " bytes"}},
            {"state -1", with([](auto& f) { f.state = -1; }), size, {"state (offset 44)", "is -1"}},
            {"the state past the last", with([lastState](auto& f) { f.state = static_cast<s16>(lastState + 1); }),
             size, {"state (offset 44)", "is " + pastLast}},
            {"a quarter size", with([](auto& f) { f.spriteScale = 0x4000; }), size,
             {"sprite scale (offset 24)", "0x4000"}},
            {"a size just off full", with([](auto& f) { f.spriteScale = 0x10001; }), size,
             {"sprite scale (offset 24)", "0x10001"}},
            {"no size", with([](auto& f) { f.spriteScale = 0; }), size, {"sprite scale (offset 24)", "0x0"}},
            {"line type -2", with([](auto& f) { f.lineType = -2; }), size, {"line type (offset 40)", "is -2"}},
            {"line type 256", with([](auto& f) { f.lineType = 256; }), size, {"line type (offset 40)", "is 256"}},
        },
        std::string(whose) + " save record", read, [type] { return Fixtures::ObjectsOfType<T>(type).empty(); });

    ExpectEveryStateAndSizeTaken<T, Fields>(type, lastState, write, read);
}

} // namespace ThrowableTesting
