/*
 * Hands the program's arguments and WinMain to RunWinMain, whose result becomes the exit status.
 */
#include "Launcher.hpp"
#include "Platform/WinMainEntry.hpp"

int main(int argc, char** argv)
{
    return RunWinMain(argc, argv, &WinMain);
}
