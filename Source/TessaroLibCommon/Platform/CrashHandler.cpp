#include "Platform/CrashHandler.hpp"

#include "Build/BuildInfo.hpp"
#include "Platform/StartupError.hpp"
#include "Logging/Logging.hpp"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <iostream>
#include <typeinfo>
#include <unistd.h>

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Long enough to read the crash box; a handler stuck on a lock ends the process after it.
constexpr unsigned kCrashBoxTimeoutSeconds = 120;

// Only the first crash of the process is reported; any other thread crashing meanwhile just dies.
std::atomic<bool> sCrashing{false};

// A stack overflow leaves no stack for the handler; it runs on its own.
alignas(16) char sAlternateStack[512 * 1024];

const char* SignalName(int sig)
{
    switch (sig)
    {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        default:
            return "signal";
    }
}

void WriteText(int fd, const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0)
    {
        const ssize_t written = ::write(fd, text, left);
        if (written <= 0)
        {
            return;
        }
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void FlushOutput()
{
    Logging::FlushAll();
    std::cout.flush();
    std::fflush(stdout);
}

[[noreturn]] void RaiseDefault(int sig)
{
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    // The signal is blocked while its handler runs: it is delivered, with the default action,
    // when the handler returns. Reaching this line means it was not, so end the process anyway.
    std::_Exit(128 + sig);
}

void SignalHandler(int sig, siginfo_t* info, void* /*context*/)
{
    if (!sCrashing.exchange(true))
    {
        char cause[128];
        std::snprintf(cause, sizeof(cause), "Signal %d (%s), code %d", sig, SignalName(sig), info ? info->si_code : 0);
        WriteCrashDump(cause, info ? info->si_addr : nullptr, info != nullptr);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    // Returning delivers the raised signal (or re-runs the faulting instruction) with the default action.
}

std::string Demangle(const char* name)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = (status == 0 && demangled) ? demangled : name;
    std::free(demangled);
    return result;
}

[[noreturn]] void TerminateHandler()
{
    if (!sCrashing.exchange(true))
    {
        std::string cause = "std::terminate called without an active exception";
        if (std::exception_ptr current = std::current_exception())
        {
            const std::type_info* type = abi::__cxa_current_exception_type();
            const std::string typeName = type ? Demangle(type->name()) : "unknown type";
            try
            {
                std::rethrow_exception(current);
            }
            catch (const std::exception& e)
            {
                cause = "Unhandled exception " + typeName + ": " + e.what();
            }
            catch (...)
            {
                cause = "Unhandled exception " + typeName;
            }
        }
        WriteCrashDump(cause.c_str(), nullptr, false);
    }
    RaiseDefault(SIGABRT);
}

} // namespace

std::string CrashDumpName(int pid)
{
    char name[512];
    std::snprintf(name, sizeof(name), "core_pid_%d_build_%d.dmp", pid, kBuildNumber);
    return name;
}

void WriteCrashDump(const char* cause, const void* faultingAddress, bool hasAddress)
{
    char name[512];
    std::snprintf(name, sizeof(name), "core_pid_%d_build_%d.dmp", static_cast<int>(::getpid()), kBuildNumber);

    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return;
    }

    char line[1024];
    std::snprintf(line, sizeof(line), "V.A.N.T.I.R. crash report\nBuild: %d\nProcess: %d\n", kBuildNumber,
                  static_cast<int>(::getpid()));
    WriteText(fd, line);
    WriteText(fd, "Cause: ");
    WriteText(fd, cause ? cause : "unknown");
    WriteText(fd, "\n");
    if (hasAddress)
    {
        std::snprintf(line, sizeof(line), "Faulting address: %p\n", faultingAddress);
    }
    else
    {
        std::snprintf(line, sizeof(line), "Faulting address: none\n");
    }
    WriteText(fd, line);
    WriteText(fd, "Backtrace:\n");
    void* frames[128];
    const int count = ::backtrace(frames, 128);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);

    char message[1024];
    std::snprintf(message, sizeof(message), "V.A.N.T.I.R. has crashed, dump written to %s in the game folder", name);
    // The report is on disk. What follows (log, box) is not safe inside a signal handler and can
    // hang when the crash hit the allocator or the logger, so the text goes out raw first and a
    // timer makes sure the process still ends.
    WriteText(STDERR_FILENO, message);
    WriteText(STDERR_FILENO, "\n");
    ::alarm(kCrashBoxTimeoutSeconds);
    FlushOutput();
    ShowStartupError(message);
    FlushOutput();
}

void InstallCrashHandler()
{
    // The first backtrace loads the unwinder, which allocates; do that now rather than mid-crash.
    void* warmUp[4];
    ::backtrace(warmUp, 4);

    stack_t alternate{};
    alternate.ss_sp = sAlternateStack;
    alternate.ss_size = sizeof(sAlternateStack);
    alternate.ss_flags = 0;
    ::sigaltstack(&alternate, nullptr);

    struct sigaction action{};
    action.sa_sigaction = SignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int sig : kCrashSignals)
    {
        ::sigaction(sig, &action, nullptr);
    }

    std::set_terminate(TerminateHandler);
}
