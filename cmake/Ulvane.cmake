# Shared build rules: one CMake library per source folder, one test program per test folder.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(ULVANE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers
    -Wno-gnu-zero-variadic-macro-arguments)
if(ULVANE_WERROR)
  list(APPEND ULVANE_WARNINGS -Werror)
endif()

# The precompiled header is named as a driver option, whose path ccache takes relative to the
# tree, not behind -Xclang as CMake would, which ccache would hash with this clone's path.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include-pch <PCH_FILE>)

# Debug information names the tree relative to its root, so that ccache, which then hashes the
# working folder the same way, gives a second clone the objects of the first.
add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)

if(ULVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer cannot share a process with AddressSanitizer; the tsan preset builds only the
# platform test programs that start threads (see docs/performance.md for how to run them).
if(ULVANE_TSAN)
  if(ULVANE_SANITIZE)
    message(FATAL_ERROR "ULVANE_TSAN and ULVANE_SANITIZE exclude each other")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# ulvane_library(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Builds every .cpp of the current folder (not below it) into a static library named ulvane_<name>.
function(ulvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target ulvane_${name})
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${ULVANE_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    target_precompile_headers(${target} REUSE_FROM ulvane_pch)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  add_library(ulvane::${name} ALIAS ${target})
endfunction()

# ulvane_test(<name> [PROCESSORS <n>] DEPS <targets>...)
# One GoogleTest program of every .cpp in the current folder; each test is a CTest case.
# PROCESSORS is how many of `ctest -j`'s slots each case takes (default 1): cases that run
# several drawing programs at once say so, so that a parallel run does not starve them.
function(ulvane_test name)
  cmake_parse_arguments(ARG "" "PROCESSORS" "DEPS" ${ARGN})
  if(NOT ARG_PROCESSORS)
    set(ARG_PROCESSORS 1)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target test_${name})
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${ULVANE_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} ulvane_test_support GTest::gmock)
  target_precompile_headers(${target} REUSE_FROM ulvane_pch)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ULVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}" PROCESSORS ${ARG_PROCESSORS})
endfunction()
