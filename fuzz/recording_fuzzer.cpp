// The recording file as a playback reads it: the input is written as the file, each game's player
// opens it and reads record after record, driven by the tag it peeks, until the end of the file, as a
// playback told to carry on after object-state differences would.

#include "FuzzSupport.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "AutoPlayer/RecordTypes.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/DynamicArray.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Core/GameLists.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskObjectStates.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/ObjectIds.hpp"
#include "Game/GameLoop.hpp"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace recording_fuzzer {

namespace {

// The live objects the object states are compared with; the players only read them, so they are
// made once. Their values are those the seeds record.
class PlainObject final : public BaseGameObject
{
};

class LivingObject final : public BaseZaduzGameObject
{
};

constexpr u16 kPlainType = 19;
constexpr u16 kLivingType = 1;

void MakeSecondGameObjects()
{
    static_ObjectIds_init_43EC30();
    auto* list = mivo_new<DynamicArrayT<BaseGameObject>>();
    list->ctor_40CA60(4);
    gBaseGameObject_list_BB47C4 = list;

    PlainObject* plain = mivo_new<PlainObject>();
    plain->BaseGameObject_ctor_4DBFA0(1, 0);
    plain->SetType(static_cast<MivoTypes>(kPlainType));

    LivingObject* living = mivo_new<LivingObject>();
    living->ctor_408240(0);
    living->SetType(static_cast<MivoTypes>(kLivingType));
    living->mPosX.fpValue = 0x10000;
    living->mPosY.fpValue = -0x20000;
    living->mLastLineY.fpValue = 0x30000;
    living->mCurrentMotion = 4;
    living->mNextMotion = 5;
    living->mSavedMotion = -1;
    living->mHealth.fpValue = 0x8000;
}

std::vector<Hesk::ObjectState> FirstGameObjects()
{
    Hesk::ObjectState lever;
    lever.mTypeId = 12;
    Hesk::ObjectState loading; // left out of the states
    loading.mTypeId = Hesk::kLoadingFileTypeId;
    Hesk::ObjectState hero;
    hero.mTypeId = 43;
    hero.mLiving = true;
    hero.mPosX = 0x100000;
    hero.mPosY = 0x200000;
    hero.mLastLineY = 0x200000;
    hero.mCurrentMotion = 3;
    hero.mNextMotion = 4;
    hero.mQueuedMotion = 5;
    hero.mHealth = 0x10000;
    return {lever, loading, hero};
}

long Position(BasePlayer& player)
{
    return std::ftell(player.File().GetFile());
}

// One playback of the whole file. The frame number counts the object-state records read, as the
// main loop's frames would.
template <class PlayerT, class ReadOther>
void PlayBack(const std::string& path, std::size_t size, ReadOther readOther)
{
    PlayerT player;
    player.Init(path.c_str());
    sGnFrame_5C1B84 = 0;
    u32 pad = 0;
    for (;;)
    {
        const long at = Position(player);
        if (at < 0 || static_cast<std::size_t>(at) >= size)
        {
            return; // the next tag read would end the playback with "Read U32 failed"
        }
        switch (player.PeekNextType())
        {
            case eInput:
                player.ReadInput(pad++ & 1);
                break;
            case eRng:
                player.ReadRng();
                break;
            case eTicks:
                player.ReadTicks();
                break;
            case eSyncPoint:
                player.ReadSyncPoint();
                break;
            case eEvent:
            {
                u32 event[2] = {};
                player.ReadEvent(event);
                break;
            }
            case eBuffer:
                player.ReadBuffer();
                break;
            default:
                readOther(player);
                break;
        }
        if (Position(player) == at)
        {
            return; // nothing read: the playback would stop at the next tag read
        }
    }
}

// The lowest free descriptor: a handle left open by a playback moves it.
int LowestFreeDescriptor()
{
    const int fd = ::fcntl(STDERR_FILENO, F_DUPFD, 0);
    if (fd >= 0)
    {
        ::close(fd);
    }
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    MakeSecondGameObjects();
    Hesk::SetObjectStateSource(&FirstGameObjects);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Fuzz::WriteScratchFile("run.rec", data, size);
    const int freeBefore = LowestFreeDescriptor();

    // The second game: every object-state record starts with its frame counter tag; any other tag
    // is one no read expects.
    Fuzz::RunOneInput([&] {
        PlayBack<Player>(path, size, [](Player& player) {
            if (player.PeekNextType() == eFrameCounter)
            {
                player.ValidateObjectStates();
                sGnFrame_5C1B84++;
            }
            else
            {
                player.ValidateNextTypeIs(eSyncPoint);
            }
        });
    });

    // The first game: its object states are untagged, so whatever is not a tagged record is read as them.
    Fuzz::RunOneInput([&] {
        PlayBack<Hesk::Player>(path, size, [](Hesk::Player& player) {
            player.ValidateObjectStates();
            sGnFrame_5C1B84++;
        });
    });

    if (LowestFreeDescriptor() != freeBefore)
    {
        std::fprintf(stderr, "a playback left its file open\n");
        __builtin_trap();
    }
    return 0;
}

} // namespace recording_fuzzer
