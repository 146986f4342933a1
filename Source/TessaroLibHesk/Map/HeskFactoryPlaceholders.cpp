/*
 * Answers factories that ask for a class with no implementation yet, by logging a warning and
 * creating nothing. Factory_Placeholder looks the name up in a table that also remembers, for each
 * class, the logging round in which it last warned, so repeated requests do not flood the log. A
 * name outside the table is logged as an error and passed to the fatal error handler.
 */
#include "Map/HeskFactoryPlaceholders.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"

#include <cstring>
#include <string>

namespace Hesk {

namespace {

// One row for each class. The rows are not const because the lookup writes the round of the last
// warning back into them.
struct PlaceholderClass
{
    // Compared in full and by case, so it must match the factory's string exactly, including the
    // namespace prefix.
    const char* name;
    const char* builtBy; // the work item that builds the class
    // Starts at 0, so the first request in any round other than 0 produces a warning.
    unsigned warnedInRound;
};

// Every class a factory would make that is not built yet. Building one removes its row and turns
// its factory's placeholder call into the allocation and constructor call.
PlaceholderClass sPlaceholderClasses[] = {
    // Controllers and the hero's companions
    {"Hesk::Dove", "C81", 0},
    {"Hesk::BirdPortal", "C81", 0},
    {"Hesk::PauseMenu", "C82", 0},
    {"Hesk::Menu", "C83", 0},
    // World objects, hazards and effects
    {"Hesk::Door", "C86-C99", 0},
    {"Hesk::Well", "C86-C99", 0},
    {"Hesk::RockSack", "C86-C99", 0},
    {"Hesk::ZBall", "C86-C99", 0},
    {"Hesk::FallingItem", "C86-C99", 0},
    {"Hesk::PullRingRope", "C86-C99", 0},
    {"Hesk::BackgroundAnimation", "C86-C99", 0},
    {"Hesk::Honey", "C86-C99", 0},
    {"Hesk::TimedMine", "C86-C99", 0},
    {"Hesk::Lever", "C86-C99", 0},
    {"Hesk::BellHammer", "C86-C99", 0},
    {"Hesk::SecurityOrb", "C86-C99", 0},
    {"Hesk::BeeSwarmHole", "C86-C99", 0},
    {"Hesk::HoneySack", "C86-C99", 0},
    {"Hesk::BeeNest", "C86-C99", 0},
    {"Hesk::Mine", "C86-C99", 0},
    {"Hesk::UXB", "C86-C99", 0},
    {"Hesk::Bat", "C86-C99", 0},
    {"Hesk::RollingBall", "C86-C99", 0},
    {"Hesk::RollingBallStopper", "C86-C99", 0},
    {"Hesk::FootSwitch", "C86-C99", 0},
    {"Hesk::SecurityClaw", "C86-C99", 0},
    {"Hesk::MotionDetector", "C86-C99", 0},
    {"Hesk::ElectricWall", "C86-C99", 0},
    {"Hesk::ChimeLock", "C86-C99", 0},
    {"Hesk::MeatSack", "C86-C99", 0},
    {"Hesk::FlintLockFire", "C86-C99", 0},
    {"Hesk::InvisibleSwitch", "C86-C99", 0},
    {"Hesk::DoorFlame", "C86-C99", 0},
    {"Hesk::OneShotSwitchIdSetter", "C86-C99", 0},
    {"Hesk::MovingBomb", "C86-C99", 0},
    {"Hesk::MeatSaw", "C86-C99", 0},
    {"Hesk::HintFly", "C86-C99", 0},
    {"Hesk::TimerTrigger", "C86-C99", 0},
    {"Hesk::SecurityDoor", "C86-C99", 0},
    {"Hesk::BoomMachine", "C86-C99", 0},
    {"Hesk::LCDScreen", "C86-C99", 0},
    {"Hesk::LCDStatusBoard", "C86-C99", 0},
    {"Hesk::SwitchStateBooleanLogic", "C86-C99", 0},
    {"Hesk::MusicTrigger", "C86-C99", 0},
    {"Hesk::LightEffect", "C86-C99", 0},
    {"Hesk::DoorLight", "C86-C99", 0},
    {"Hesk::GasCountDown", "C86-C99", 0},
    {"Hesk::GasEmitter", "C86-C99", 0},
    {"Hesk::ZzzSpawner", "C86-C99", 0},
    {"Hesk::HoistRocksEffect", "C86-C99", 0},
    // Creatures
    {"Hesk::Yarb", "C100", 0},
    {"Hesk::Tallek", "C102-C103", 0},
    {"Hesk::SlingTallek", "C102-C103", 0},
    {"Hesk::Grox", "C104", 0},
    {"Hesk::GroxSpawner", "C106", 0},
    {"Hesk::Durg", "C107", 0},
    {"Hesk::DurgSpawner", "C96", 0},
    {"Hesk::Vorn", "C108", 0},
    {"Hesk::Spindrel", "C110", 0},
    {"Hesk::BackgroundBostrel", "C92", 0},
};

} // namespace

// The name must be a valid string, since it goes straight to strcmp. The caller gets no object and
// no result, so it must not go on as if one had been made.
void Factory_Placeholder(const char* className)
{
    for (PlaceholderClass& entry : sPlaceholderClasses)
    {
        if (std::strcmp(entry.name, className) == 0)
        {
            // In round 1 the first request for a door finds 0, logs and stores 1; later ones find
            // 1 and stay silent. Once the round becomes 2, the next request logs again.
            if (entry.warnedInRound != ::Logging::gNotImplementedRound)
            {
                entry.warnedInRound = ::Logging::gNotImplementedRound;
                LOG_WARNING("Not implemented: " << className);
            }
            // Returns whether or not a warning was logged, because a repeated request is still a
            // known class and must not reach the fatal path below.
            return;
        }
    }
    // Kept in a named string so that the pointer given to the fatal handler stays valid during the
    // call.
    const std::string text = std::string("Factory_Placeholder: ") + className + " is not a placeholder class";
    LOG_ERROR(text);
    Sys_FatalError(text.c_str());
}

} // namespace Hesk
