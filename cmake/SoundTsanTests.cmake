# ThreadSanitizer build of the sound back end: one small test executable from the sound sources,
# the few sources they stand on and the sound tests, so the check stays quick on a small machine.
# The rest of the tree is not built in this configuration.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The ThreadSanitizer build needs clang (configure with CXX=clang++-14)")
endif()
add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
add_link_options(-fsanitize=thread)

set(src ${PROJECT_SOURCE_DIR}/Source)
file(GLOB sound_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/TessaroLibCommon/Sound/*.cpp)
# The music clock is main-thread code standing on record and playback: it is tested in the main build.
list(FILTER sound_tests EXCLUDE REGEX "/MusicTimeTests\\.cpp$")
# The shared engine's sound tests run with the second game's sound-processor variables installed.
# (The games' own sound layers stand on their resource heaps, level archives and objects: their
# tests run in the main test build only.)
add_executable(vantir_sound_tsan_tests
  ${src}/TessaroLibCommon/Sound/AudioRingBuffer.cpp
  ${src}/TessaroLibCommon/Sound/SDLSoundSystem.cpp
  ${src}/TessaroLibCommon/Sound/SDLSoundBuffer.cpp
  ${src}/TessaroLibCommon/Sound/Reverb.cpp
  ${src}/TessaroLibCommon/Sound/ReverbDelayLine.cpp
  ${src}/TessaroLibCommon/Sound/SoundApi.cpp
  ${src}/TessaroLibCommon/Sound/SoundTick.cpp
  ${src}/TessaroLibCommon/Sound/SoundBank.cpp
  ${src}/TessaroLibCommon/Sound/MidiVoices.cpp
  ${src}/TessaroLibCommon/Sound/Sequencer.cpp
  ${src}/TessaroLibCommon/Sound/SeqParseGuard.cpp
  ${src}/TessaroLibCommon/Sound/PsxSpuApiVars.cpp
  ${src}/TessaroLibMivo/Sound/MivoPsxSpuApiVars.cpp
  ${src}/TessaroLibCommon/IO/FileIO.cpp
  ${src}/TessaroLibCommon/Platform/DirectoryListing.cpp
  ${src}/TessaroLibCommon/Platform/FileSystem.cpp
  ${src}/TessaroLibCommon/Sdl/SdlFileStream.cpp
  ${src}/TessaroLibCommon/Input/SoundSettings.cpp
  ${src}/TessaroLibCommon/Sdl/SdlAudio.cpp
  ${src}/TessaroLibCommon/Sdl/SdlClock.cpp
  ${src}/TessaroLibCommon/Sdl/SdlMessageBox.cpp
  ${src}/TessaroLibCommon/Sdl/SdlSystem.cpp
  ${src}/TessaroLibCommon/Sys/SysTicks.cpp
  ${src}/TessaroLibCommon/Sys/SysWindowHandle.cpp
  ${src}/TessaroLibCommon/Errors/Errors.cpp
  ${src}/TessaroLibCommon/Logging/AutoLog.cpp
  ${src}/TessaroLibCommon/Logging/Logging.cpp
  ${src}/TessaroLibCommon/Logging/EasyLoggingLibrary.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/Common/LogCapture.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/Common/SoundBank.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/Common/SoundCalls.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/Common/TempDir.cpp
  ${sound_tests}
)
set_source_files_properties(${src}/TessaroLibCommon/Logging/EasyLoggingLibrary.cpp PROPERTIES COMPILE_OPTIONS -w)
target_include_directories(vantir_sound_tsan_tests PRIVATE
  ${src}/TessaroLibMivo ${src}/TessaroLibCommon ${src} ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(vantir_sound_tsan_tests PRIVATE SDL2::SDL2 GTest::gtest GTest::gtest_main Threads::Threads)
