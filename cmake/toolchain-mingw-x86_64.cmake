# Cross-compiles the Windows program with MinGW-w64 (x86_64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SCRZELK_MINGW_PREFIX x86_64-w64-mingw32)

find_program(CMAKE_CXX_COMPILER ${SCRZELK_MINGW_PREFIX}-g++-posix NAMES ${SCRZELK_MINGW_PREFIX}-g++)
find_program(CMAKE_RC_COMPILER ${SCRZELK_MINGW_PREFIX}-windres)
if(NOT CMAKE_CXX_COMPILER)
  message(FATAL_ERROR "${SCRZELK_MINGW_PREFIX}-g++ not found: run scripts/install-deps.sh windows")
endif()
if(NOT CMAKE_RC_COMPILER)
  message(FATAL_ERROR "${SCRZELK_MINGW_PREFIX}-windres not found: run scripts/install-deps.sh windows")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${SCRZELK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
