# ThreadSanitizer build of the sound back end: one small test executable from the sound sources,
# the few sources they stand on and the sound tests, so the check stays quick on a small machine.
# The rest of the tree is not built in this configuration.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The ThreadSanitizer build needs clang (configure with CXX=clang++-14)")
endif()
add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
add_link_options(-fsanitize=thread)

set(src ${PROJECT_SOURCE_DIR}/Source)
file(GLOB sound_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/TessaroLibMivo/Sound/*.cpp)
# The game sound layer and the movie player stand on the resource heap, the level archive and the
# objects: their tests run in the main test build only.
list(FILTER sound_tests EXCLUDE REGEX ".*/(GameSound[^/]*|Movie)Tests\\.cpp$")
add_executable(vantir_sound_tsan_tests
  ${src}/TessaroLibMivo/Sound/AudioRingBuffer.cpp
  ${src}/TessaroLibMivo/Sound/SDLSoundSystem.cpp
  ${src}/TessaroLibMivo/Sound/SDLSoundBuffer.cpp
  ${src}/TessaroLibMivo/Sound/Reverb.cpp
  ${src}/TessaroLibMivo/Sound/ReverbDelayLine.cpp
  ${src}/TessaroLibMivo/Sound/SoundApi.cpp
  ${src}/TessaroLibMivo/Sound/SoundTick.cpp
  ${src}/TessaroLibMivo/Sound/SoundBank.cpp
  ${src}/TessaroLibMivo/Sound/MidiVoices.cpp
  ${src}/TessaroLibMivo/Sound/Sequencer.cpp
  ${src}/TessaroLibMivo/Sound/PsxSpuApiVars.cpp
  ${src}/TessaroLibMivo/IO/FileIO.cpp
  ${src}/TessaroLibMivo/Core/MivoMemory.cpp
  ${src}/TessaroLibCommon/Platform/DirectoryListing.cpp
  ${src}/TessaroLibCommon/Platform/FileSystem.cpp
  ${src}/TessaroLibCommon/Sdl/SdlFileStream.cpp
  ${src}/TessaroLibMivo/Input/SoundSettings.cpp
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
