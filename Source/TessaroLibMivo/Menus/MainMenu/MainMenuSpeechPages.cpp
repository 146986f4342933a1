// The choice of speaker and the five speech pages: each voice command makes the hero or a creature
// say its word. A creature's page swaps the hero's animation files for the creature's one and back.
#include "Menus/MainMenu/MainMenuController.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/Particle.hpp"
#include "Game/GameLoop.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/LoadingIcon.hpp"
#include "Math/Math.hpp"
#include "Menus/MainMenu/MainMenuTexts.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <iterator>

namespace {

using C = MainMenuController;

constexpr u32 kAnim = ResourceManager::Resource_Anim;
// Camera 0 with button -1 is what a page returns when it asks for no change of camera.
constexpr MainMenuNextCam kStay = {0, -1};

constexpr s16 kFrontPageCamera = 1;
constexpr s16 kSpeakerChoiceCamera = 2;
// The speaker choice adds its selected button, 0 to 4, to this number, so the speech pages stand
// at cameras 14 to 18 in the order of the buttons.
constexpr s16 kFirstSpeechCamera = 14;
constexpr s16 kSpeakerChoices = 5;

constexpr s16 kSpeechKeyChant = 1;
// Lies just past the voice keys 0 to 7, so no voice command can be mistaken for the back key.
constexpr s16 kSpeechKeyBack = 8;
constexpr s16 kRowJexIdle = 1;
constexpr s16 kNoRow = -1;
constexpr u16 kChantSequence = 10;

constexpr const char* kJexSpeakFile = "JEXSPEAK.BAN";
constexpr const char* kJexSpeak2File = "JEXSPEK2.BAN";
constexpr s32 kJexSpeakResource = 130;
constexpr s32 kJexSpeak2Resource = 132;

// The chant sparkles: every 8 frames, somewhere around the hero's head.
constexpr s32 kAnimChantSparkle = 702;
constexpr u32 kSparkleEveryFrames = 8;
// With the spread added, a sparkle's x falls between 144 and 224 from the camera offset.
constexpr s32 kSparkleCentreX = 184;
constexpr s16 kSparkleSpreadX = 40;
constexpr s16 kSparkleAboveMin = 30;
constexpr s16 kSparkleAboveMax = 90;
// 68.8361
constexpr s32 kSparkleOffsetYRaw = 0x44D60C;
constexpr u8 kSparkleBlendMode = 1;
constexpr s16 kSparkleLayer = 39;

// The voice commands in the order they are read; a command's index is its speech key.
constexpr u32 kVoiceCommands[8] = {
    InputCommands::eVoxcall1, InputCommands::eVoxcall4, InputCommands::eVoxcall3, InputCommands::eVoxcall2,
    InputCommands::eVoxcall6, InputCommands::eVoxcall7, InputCommands::eVoxcall5, InputCommands::eVoxcall8,
};

// What a speaker answers: a speaker-table row by speech key (-1: no answer), the chant's row, and
// the row and speaker-choice button with which the page is left.
struct SpeakerAnswers
{
    // Must stay in the order of kVoiceCommands, because Answer uses one index for both arrays.
    s16 voiceRows[8];
    s16 chantRow;
    s16 backRow;
    s16 backButton;
};

// The rows follow the table order of the commands, not their numbers: eVoxcall4 stands second in
// kVoiceCommands and so gets row 14, while eVoxcall2 stands fourth and gets row 5. Of the five
// speakers only this one has a chant row.
constexpr SpeakerAnswers kJexAnswers = {{3, 14, 7, 5, 15, 17, 8, 16}, 12, 6, 0};
// Row 22 serves twice, for eVoxcall8 and for leaving the page. The creatures below share their
// back row with a voice command in the same way.
constexpr SpeakerAnswers kGroxAnswers = {{26, 20, 19, 21, 24, 23, 25, 22}, kNoRow, 22, 1};
constexpr SpeakerAnswers kBostrelAnswers = {{35, 33, 31, 32, 36, 34, 29, 30}, kNoRow, 30, 2};
// Just eVoxcall1 (row 39) and eVoxcall2 (row 40) are answered; the other six commands leave the
// current animation running.
constexpr SpeakerAnswers kVornAnswers = {{39, kNoRow, kNoRow, 40, kNoRow, kNoRow, kNoRow, kNoRow}, kNoRow, 39, 3};
constexpr SpeakerAnswers kSpindrelAnswers = {{44, 47, 46, 45, 48, kNoRow, 43, kNoRow}, kNoRow, 43, 4};

// Turns one command into a speaker-table row and the page's next camera. HandleSpeechPage passes a
// single command constant, never a mask of several, which is why the comparisons here use equality
// and not a bit test.
MainMenuNextCam Answer(C& menu, const SpeakerAnswers& answers, u32 command)
{
    if (command == InputCommands::eBack)
    {
        // The farewell row starts in the same call that asks for the camera change. For Grox this
        // sets row 22 and returns camera 2 with button 1, so the choice page comes back with his
        // button selected.
        menu.Set_Anim_4D05E0(answers.backRow, 0);
        return {kSpeakerChoiceCamera, answers.backButton};
    }
    s16 row = command == InputCommands::eChant ? answers.chantRow : kNoRow;
    for (std::size_t key = 0; key < std::size(kVoiceCommands); ++key)
    {
        if (command == kVoiceCommands[key])
        {
            row = answers.voiceRows[key];
        }
    }
    // Without this test a command that has no answer would pass -1 on as a table row.
    if (row != kNoRow)
    {
        menu.Set_Anim_4D05E0(row, 0);
    }
    return kStay;
}

// A creature's page: its file, the slot and resource that hold its animations, the animation the
// speaker takes first and its idle row.
struct CreaturePage
{
    const char* file;
    C::Slot slot;
    // The id under which TakeSlot looks up the animations once the file is loaded, so it has to
    // match the file named in the same entry.
    s32 resourceId;
    s32 animId;
    s16 idleRow;
};

constexpr CreaturePage kGroxPage = {"GRXSPEAK.BAN", C::kSlotGroxSpeak, 140, 570, 18};
constexpr CreaturePage kBostrelPage = {"BSTSPEAK.BAN", C::kSlotBostrelSpeak, 150, 548, 27};
constexpr CreaturePage kVornPage = {"VRNSPEAK.BAN", C::kSlotVornSpeak, 170, 558, 37};
constexpr CreaturePage kSpindrelPage = {"SPDSPEAK.BAN", C::kSlotSpindrelSpeak, 160, 563, 41};

// A slot takes its resource with a reference only while it is empty, so that each slot holds one
// reference that its release gives back.
void TakeSlot(C& menu, s32 slot, s32 resourceId)
{
    if (!menu.mResources[slot])
    {
        // The lookup finds loaded resources, so the file has to be loaded first. If it yields null
        // the slot stays empty and a later call tries again.
        menu.mResources[slot] = ResourceManager::GetLoadedResource_49C2A0(kAnim, static_cast<u32>(resourceId), 1, 0);
    }
}

// Runs the loading loop for files that are still queued, so that the caller can then release or
// look up their resources. Does nothing when there is no resource manager.
void FinishPendingLoads()
{
    if (pResourceManager_5C1BB0)
    {
        pResourceManager_5C1BB0->LoadingLoop_465590(0);
    }
}

// Clears the animate bit while the speaker's frames are being taken away, so that the animation
// does not step through released data. HandleSpeechPage sets the bit again on each update of a
// speech page.
void StopAnimating(C& menu)
{
    if (menu.mSpeakerReady)
    {
        menu.mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit2_Animate);
    }
}

// The order matters: the hero's files go first to make room, the creature's file is loaded before
// its slot looks the resource up, and the slot is filled before the speaker's animation is pointed
// at it. The idle row comes last, once the new animation is in place.
void LoadCreature(C& menu, const CreaturePage& page)
{
    menu.FreeJexSpeakResources();
    ResourceManager::LoadResourceFile_49C170(page.file, nullptr);
    TakeSlot(menu, page.slot, page.resourceId);
    menu.SetSpeakerAnimation(page.animId, page.slot);
    menu.Set_Anim_4D05E0(page.idleRow, 0);
}

// Mirrors LoadCreature: the creature's reference is given back before the hero's files are loaded,
// and the idle row is set only after the hero's slots are filled again.
void UnloadCreature(C& menu, const CreaturePage& page)
{
    menu.FreeSpeakResource(page.slot);
    menu.LoadJexSpeakResources();
    menu.Set_Anim_4D05E0(kRowJexIdle, 0);
}

void EmitChantSparkle(C& menu)
{
    const FlatAnimRecord record = AnimRec_Mivo(kAnimChantSparkle);
    // Takes the reference for the first sparkle; later ones find the slot filled and share it.
    TakeSlot(menu, C::kSlotSparkle, record.mResourceId);

    // Both random numbers are drawn before the checks below, so the random sequence advances
    // equally whether or not a sparkle can be made.
    const s16 spreadX = Math_RandomRange_496AB0(-kSparkleSpreadX, kSparkleSpreadX);
    const s16 above = Math_RandomRange_496AB0(kSparkleAboveMin, kSparkleAboveMax);
    u8** resource = menu.mResources[C::kSlotSparkle];
    if (!resource || !pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
    // The camera offset turns the screen position into a map position; without it the sparkle
    // would appear at the map's origin instead of in the menu's view.
    const FixedPoint x = camera.x + FP_FromInteger(kSparkleCentreX + spreadX);
    // The random 30 to 90 plus 68.8 puts the sparkle between about 98.8 and 158.8 below the camera
    // offset.
    const FixedPoint y = camera.y + FP_FromInteger(above) + FP_FromRaw(kSparkleOffsetYRaw);

    Particle* sparkle = mivo_new<Particle>();
    if (!sparkle)
    {
        return;
    }
    sparkle->ctor_4CC4C0(x, y, record.mFrameTableOffset, record.mMaxW, record.mMaxH, resource);
    sparkle->mAnimation.mBlendMode = kSparkleBlendMode;
    sparkle->mAnimation.mRenderLayer = kSparkleLayer;
}

// ---- Text lines ------------------------------------------------------------------------------

constexpr MainMenuTextAlign kLeft = MainMenuTextAlign::Left;
constexpr MainMenuTextAlign kRight = MainMenuTextAlign::Right;
constexpr MainMenuTextAlign kCentre = MainMenuTextAlign::Centre;
constexpr float kEscScale = 0.75f;

constexpr MainMenuText kJexSpeakTexts[] = {
    {184, 25, "\x13", kCentre, 0.0f, 0},      {153, 212, "esc", kCentre, kEscScale, 0},
    {75, 57, "\x18", kRight, 0.0f, 0},        {240, 57, "\x19", kLeft, 0.0f, 0},
    {55, 85, "\x0B", kRight, 0.0f, 0},        {52, 112, "\x0C", kRight, 0.0f, 0},
    {55, 151, "\x0D", kRight, 0.0f, 0},       {64, 177, "\x0E", kRight, 0.0f, 0},
    {307, 85, "\x0F", kLeft, 0.0f, 0},        {314, 115, "\x10", kLeft, 0.0f, 0},
    {319, 145, "\x11", kLeft, 0.0f, 0},       {306, 175, "\x12", kLeft, 0.0f, 0},
};

constexpr MainMenuText kGroxSpeakTexts[] = {
    {153, 212, "esc", kCentre, kEscScale, 0}, {75, 55, "\x18", kRight, 0.0f, 0},
    {240, 57, "\x19", kLeft, 0.0f, 0},        {55, 82, "\x0B", kRight, 0.0f, 0},
    {51, 105, "\x0C", kRight, 0.0f, 0},       {51, 144, "\x0D", kRight, 0.0f, 0},
    {51, 171, "\x0E", kRight, 0.0f, 0},       {317, 84, "\x0F", kLeft, 0.0f, 0},
    {317, 108, "\x10", kLeft, 0.0f, 0},       {317, 131, "\x11", kLeft, 0.0f, 0},
    {317, 173, "\x12", kLeft, 0.0f, 0},
};

constexpr MainMenuText kBostrelSpeakTexts[] = {
    {153, 212, "esc", kCentre, kEscScale, 0}, {75, 55, "\x18", kRight, 0.0f, 0},
    {240, 57, "\x19", kLeft, 0.0f, 0},        {55, 80, "\x0B", kRight, 0.0f, 0},
    {42, 107, "\x0C", kRight, 0.0f, 0},       {43, 137, "\x0D", kRight, 0.0f, 0},
    {53, 177, "\x0E", kRight, 0.0f, 0},       {317, 85, "\x0F", kLeft, 0.0f, 0},
    {325, 117, "\x10", kLeft, 0.0f, 0},       {321, 147, "\x11", kLeft, 0.0f, 0},
    {313, 178, "\x12", kLeft, 0.0f, 0},
};

// Shorter than the other tables, as kVornAnswers has rows for two of the eight voice commands.
constexpr MainMenuText kVornSpeakTexts[] = {
    {153, 215, "esc", kCentre, kEscScale, 0},
    {75, 55, "\x18", kRight, 0.0f, 0},
    {60, 86, "\x0B", kRight, 0.0f, 0},
    {60, 133, "\x0C", kRight, 0.0f, 0},
};

constexpr MainMenuText kSpindrelSpeakTexts[] = {
    {153, 212, "esc", kCentre, kEscScale, 0}, {75, 55, "\x18", kRight, 0.0f, 0},
    {240, 57, "\x19", kLeft, 0.0f, 0},        {62, 85, "\x0B", kRight, 0.0f, 0},
    {57, 117, "\x0C", kRight, 0.0f, 0},       {57, 148, "\x0D", kRight, 0.0f, 0},
    {66, 175, "\x0E", kRight, 0.0f, 0},       {308, 85, "\x0F", kLeft, 0.0f, 0},
    {317, 115, "\x10", kLeft, 0.0f, 0},
};

// The array length is deduced from the table, so a line added to or taken from a table needs no
// count changed elsewhere.
template <std::size_t N>
void DrawLines(C& menu, PrimHeader** ppOt, const MainMenuText (&lines)[N])
{
    menu.DrawMenuTexts(ppOt, lines, static_cast<s32>(N), 1);
}

} // namespace

// ---- The speaker choice ----------------------------------------------------------------------

MainMenuNextCam MainMenuController::Voxcall_Update_4D1FC0(u32 pressed)
{
    // Clears the back key that the last speech page left behind. If it stayed at 8,
    // HandleSpeechPage would return at once on the next speech page and that page would never read
    // input.
    mListSelectionOrSpeechKey = 0;
    if (pressed & InputCommands::eBack)
    {
        return {kFrontPageCamera, 0};
    }
    // The range check also covers a selection of -1, which means that no button is selected, and
    // keeps the sum below inside the five speech cameras.
    if ((pressed & InputCommands::eConfirm) && mSelectedButton >= 0 && mSelectedButton < kSpeakerChoices)
    {
        // Button 0 gives camera 14 and button 4 gives camera 18.
        return {static_cast<s16>(kFirstSpeechCamera + mSelectedButton), -1};
    }
    return kStay;
}

void MainMenuController::Voxcall_Render_4D24F0(PrimHeader** ppOt)
{
    DrawLines(*this, ppOt, kMainMenuSpeakerChoiceTexts);
}

// ---- Speech input ----------------------------------------------------------------------------

MainMenuNextCam MainMenuController::HandleSpeechPage(u32 pressed, const SpeechCommandHandler& handler)
{
    if (mSpeakerReady)
    {
        // Set on every update because loading or freeing a speaker's files clears the animate bit.
        mAnimation.mAnimFlags |= AnimationBase::eBit3_Render | AnimationBase::eBit2_Animate;
    }
    // Back was chosen: the page waits for its change.
    if (mListSelectionOrSpeechKey == kSpeechKeyBack)
    {
        return kStay;
    }
    // Tested before the pressed commands: while the chant is held, neither a voice command nor
    // back is read, even on a creature's page where the chant has no row.
    if (Input_IsChanting_45F260())
    {
        mListSelectionOrSpeechKey = kSpeechKeyChant;
        return handler(InputCommands::eChant);
    }
    for (std::size_t key = 0; key < std::size(kVoiceCommands); ++key)
    {
        // The first match in table order wins, so pressing eVoxcall1 and eVoxcall4 together gives
        // key 0 and only eVoxcall1's answer.
        if (pressed & kVoiceCommands[key])
        {
            mListSelectionOrSpeechKey = static_cast<s16>(key);
            return handler(kVoiceCommands[key]);
        }
    }
    if (pressed & InputCommands::eBack)
    {
        mListSelectionOrSpeechKey = kSpeechKeyBack;
        // Deselects the button; the one to select on the choice page travels in the handler's
        // return value instead.
        mSelectedButton = -1;
        return handler(InputCommands::eBack);
    }
    return kStay;
}

MainMenuNextCam MainMenuController::JexSpeak_OnCommand(u32 command)
{
    if (command == InputCommands::eBack)
    {
        // Stops the chant music here, because after back this page reads no further input and
        // could not stop it later.
        SND_SEQ_Stop_4CAE60(kChantSequence);
    }
    return Answer(*this, kJexAnswers, command);
}

MainMenuNextCam MainMenuController::GroxSpeak_OnCommand(u32 command)
{
    return Answer(*this, kGroxAnswers, command);
}

MainMenuNextCam MainMenuController::BostrelSpeak_OnCommand(u32 command)
{
    return Answer(*this, kBostrelAnswers, command);
}

MainMenuNextCam MainMenuController::VornSpeak_OnCommand(u32 command)
{
    return Answer(*this, kVornAnswers, command);
}

MainMenuNextCam MainMenuController::SpindrelSpeak_OnCommand(u32 command)
{
    return Answer(*this, kSpindrelAnswers, command);
}

// ---- The five pages --------------------------------------------------------------------------

MainMenuNextCam MainMenuController::JexSpeak_Update_4D2D20(u32 pressed)
{
    // While the chant music plays the hero chants on and the page reads nothing.
    if (mListSelectionOrSpeechKey != kSpeechKeyBack && (mStateWord & kMenuChantSoundOn))
    {
        // The frame counter is shared by the game, so the first sparkle comes 0 to 7 updates after
        // the chant starts and the next ones 8 frames apart.
        if (mListSelectionOrSpeechKey == kSpeechKeyChant && sGnFrame_5C1B84 % kSparkleEveryFrames == 0)
        {
            EmitChantSparkle(*this);
        }
        return kStay;
    }
    // Also reached with the chant music on once back was chosen, so that the shared step can hold
    // the page until the camera changes.
    return HandleSpeechPage(pressed, [this](u32 command) { return JexSpeak_OnCommand(command); });
}

void MainMenuController::JexSpeak_Render_4D2060(PrimHeader** ppOt)
{
    DrawLines(*this, ppOt, kJexSpeakTexts);
}

MainMenuNextCam MainMenuController::GroxSpeak_Update_4D3280(u32 pressed)
{
    return HandleSpeechPage(pressed, [this](u32 command) { return GroxSpeak_OnCommand(command); });
}

void MainMenuController::GroxSpeak_Render_4D2370(PrimHeader** ppOt)
{
    DrawLines(*this, ppOt, kGroxSpeakTexts);
}

// Called on entering the page; GroxSpeak_Unload must follow on leaving, as it gives back the
// creature's reference and restores the hero's files. The other three creatures' pairs work alike.
void MainMenuController::GroxSpeak_Load_4D3090()
{
    LoadCreature(*this, kGroxPage);
}

void MainMenuController::GroxSpeak_Unload_4D3170()
{
    UnloadCreature(*this, kGroxPage);
}

MainMenuNextCam MainMenuController::BostrelSpeak_Update_4D3670(u32 pressed)
{
    return HandleSpeechPage(pressed, [this](u32 command) { return BostrelSpeak_OnCommand(command); });
}

void MainMenuController::BostrelSpeak_Render_4D23C0(PrimHeader** ppOt)
{
    DrawLines(*this, ppOt, kBostrelSpeakTexts);
}

void MainMenuController::BostrelSpeak_Load_4D3480()
{
    LoadCreature(*this, kBostrelPage);
}

void MainMenuController::BostrelSpeak_Unload_4D3560()
{
    UnloadCreature(*this, kBostrelPage);
}

MainMenuNextCam MainMenuController::VornSpeak_Update_4D3A60(u32 pressed)
{
    return HandleSpeechPage(pressed, [this](u32 command) { return VornSpeak_OnCommand(command); });
}

void MainMenuController::VornSpeak_Render_4D2410(PrimHeader** ppOt)
{
    DrawLines(*this, ppOt, kVornSpeakTexts);
}

void MainMenuController::VornSpeak_Load_4D3870()
{
    LoadCreature(*this, kVornPage);
}

void MainMenuController::VornSpeak_Unload_4D3950()
{
    UnloadCreature(*this, kVornPage);
}

MainMenuNextCam MainMenuController::SpindrelSpeak_Update_4D3D60(u32 pressed)
{
    return HandleSpeechPage(pressed, [this](u32 command) { return SpindrelSpeak_OnCommand(command); });
}

void MainMenuController::SpindrelSpeak_Render_4D2460(PrimHeader** ppOt)
{
    DrawLines(*this, ppOt, kSpindrelSpeakTexts);
}

void MainMenuController::SpindrelSpeak_Load_4D3B70()
{
    LoadCreature(*this, kSpindrelPage);
}

void MainMenuController::SpindrelSpeak_Unload_4D3C50()
{
    UnloadCreature(*this, kSpindrelPage);
}

// ---- Resource swapping -----------------------------------------------------------------------

void MainMenuController::FreeJexSpeakResources()
{
    // A queued talking file would fill slot 0 after it was emptied.
    if (!mResources[kSlotJexSpeak] || !mResources[kSlotJexSpeak2])
    {
        FinishPendingLoads();
    }
    // Both references go before the memory is reclaimed below, since memory still referenced
    // cannot be given back.
    ReleaseSlot(kSlotJexSpeak);
    ReleaseSlot(kSlotJexSpeak2);
    StopAnimating(*this);
    ResourceManager::Reclaim_Memory_49C470(0);
    // The callers load a file next and wait for it, so the icon is put up beforehand.
    Game_ShowLoadingIcon_482D80();
}

void MainMenuController::LoadJexSpeakResources()
{
    ResourceManager::Reclaim_Memory_49C470(0);
    ResourceManager::LoadResourceFile_49C170(kJexSpeak2File, nullptr);
    TakeSlot(*this, kSlotJexSpeak2, kJexSpeak2Resource);
    ResourceManager::Reclaim_Memory_49C470(0);
    // Asks with 0 where TakeSlot asks with 1, so this check takes no reference. If the resource is
    // still loaded, both the icon and the file read are skipped.
    if (!ResourceManager::GetLoadedResource_49C2A0(kAnim, kJexSpeakResource, 0, 0))
    {
        Game_ShowLoadingIcon_482D80();
        ResourceManager::LoadResourceFile_49C170(kJexSpeakFile, nullptr);
    }
    // Runs on both paths, since a resource that was already loaded still needs this slot's own
    // reference.
    TakeSlot(*this, kSlotJexSpeak, kJexSpeakResource);
}

void MainMenuController::FreeSpeakResource(s32 slot)
{
    // An empty slot may mean that its file is still queued; finishing the queue first keeps the
    // resource from arriving after the release.
    if (!mResources[slot])
    {
        FinishPendingLoads();
    }
    ReleaseSlot(slot);
    StopAnimating(*this);
}
