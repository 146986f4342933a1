#include "Menus/Quicksave.hpp"

#include "Logging/Logging.hpp"

s16 sQuickSave_saved_switchResetters_count_BB234C = 0;

void Quicksave_RestoreSwitchResetterStates_4C9A30()
{
}

void Quicksave_RestoreObjectStates(const u8* /*objectStates*/)
{
}

void Quicksave_4C90D0()
{
    NOT_IMPLEMENTED();
}
