// The path skip's file as a level archive keeps it: the input is the payload of the "NxtP" block
// (id 0) of "NXTP0000.SAV", the one file of a level archive, loaded by the skip for a continue
// point of save id 0. A payload that is not one image long or an image the check refuses must
// leave the world as it was; an image it takes goes through the tear-down, the world info, the
// object records and some frames of what came back, as the quicksave_image target does, in the
// same path.
//
// Input: the payload, cut at three images' length.

#include "FuzzSupport.hpp"
#include "QuicksaveFuzzWorld.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Game/GameLoop.hpp"
#include "Menus/CheatController.hpp"
#include "Menus/Quicksave.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/PathSkipFiles.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace path_skip_fuzzer {

namespace {

constexpr const char* kArchiveName = "\\SKIP.LVL;1";
constexpr const char* kArchiveFile = "levels/skip.lvl";
constexpr std::size_t kMaxPayload = 3 * kQuicksaveImageBytes;
constexpr s32 kFrames = 8;

Fuzz::PathWorld::World* sWorld = nullptr;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "path_skip: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce(Fuzz::QuicksaveWorld::ResourceIds());
    std::filesystem::create_directories(Fuzz::ScratchFolder() + "/levels");
    const std::string& folder = Fuzz::ScratchFolder();
    if (PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(folder.c_str(), folder.c_str(), folder.c_str()) != 0)
    {
        Broken("the scratch folder is too long a drive path");
    }
    sbEnable_PCOpen_5CA4B0 = 0;
    // The loading loop pauses the recorder while it waits for the file.
    SetGameAutoPlayer(GetMivoGameAutoPlayer());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<u8> payload(data, data + std::min(size, kMaxPayload));
    const std::vector<u8> archive = Fixtures::WriteLevelArchive({Fixtures::PathSkipFile(0, payload)});
    Fuzz::WriteScratchFile(kArchiveFile, archive.data(), archive.size());
    std::memset(sActiveQuicksaveData_BAF7F8, 0, kQuicksaveImageBytes);

    sWorld->Use(Fuzz::QuicksaveWorld::Describe());
    // In the object list, so that the tear-down of a load spares it as the game's does.
    auto* manager = mivo_new<ResourceManager>();
    manager->ctor_464910();
    pResourceManager_5C1BB0 = manager;
    BaseGameObject* bystander = mivo_new<BaseGameObject>();
    bystander->BaseGameObject_ctor_4DBFA0(1, 0);

    Fuzz::RunOneInput([&] {
        if (sLvlArchive_5BC520.Open_Archive_432E80(kArchiveName) != 1)
        {
            Broken("the archive around the input did not open");
        }
        std::vector<u8> before(sActiveQuicksaveData_BAF7F8, sActiveQuicksaveData_BAF7F8 + kQuicksaveImageBytes);
        CheatController_Cheat_PathSkip_421B30();
        const u8* pending = gMap_5C3030.pendingObjectStates;
        if (!pending)
        {
            // Refused: nothing was torn down and the active image is untouched.
            bool listed = false;
            for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
            {
                listed = listed || gBaseGameObject_list_BB47C4->ItemAt(i) == bystander;
            }
            if (!listed ||
                std::memcmp(before.data(), sActiveQuicksaveData_BAF7F8, kQuicksaveImageBytes) != 0)
            {
                Broken("a refused skip changed the running game");
            }
            return;
        }
        Fuzz::QuicksaveWorld::RestorePendingAndStep(kFrames);
    });
    gMap_5C3030.pendingObjectStates = nullptr;
    gMap_5C3030.changeState = 0;
    bSkipGameObjectUpdates_5C2FA0 = 0;
    manager->Shutdown_465610();
    sLvlArchive_5BC520.Free_433130();
    PSX_CD_CloseFile();
    // Every object goes, the manager and the bystander too when the skip spared them.
    sWorld->Clear();
    pResourceManager_5C1BB0 = nullptr;
    return 0;
}

} // namespace path_skip_fuzzer
