# Shared compile settings and small helpers for the project's targets.

add_library(liftshine_options INTERFACE)
target_compile_options(liftshine_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
  -Wnull-dereference -Wdouble-promotion -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 misfires on coroutine frames and std::function internals, and once optimising, on
  # std::string concatenations inlined into test code (-Wrestrict on char_traits' memcpy).
  target_compile_options(liftshine_options INTERFACE -Wno-maybe-uninitialized -Wno-null-dereference
    -Wno-restrict)
endif()
if(EMSCRIPTEN)
  # The browser toolchain's clang also flags float-to-double promotions in plain arithmetic
  # (sound synthesis does much of it on purpose); the desktop's GCC keeps the check.
  target_compile_options(liftshine_options INTERFACE -Wno-double-promotion)
endif()
if(LIFTSHINE_WERROR)
  target_compile_options(liftshine_options INTERFACE -Werror)
endif()
if(LIFTSHINE_SANITIZE)
  target_compile_options(liftshine_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(liftshine_options INTERFACE -fsanitize=address,undefined)
endif()

# The standard and JSON headers that most files include, parsed once per target when
# LIFTSHINE_PCH is on (the test build): they are most of what a file's compile reads.
set(LIFTSHINE_PCH_HEADERS <algorithm> <filesystem> <functional> <map> <memory> <optional> <string>
  <vector> <nlohmann/json.hpp>)

# The first target of a kind (the modules, or the test programs, which differ in -fPIC) compiles
# the headers; the others of that kind reuse its precompiled file.
# Sharing needs the same predefined macros everywhere: every file is compiled with -pthread (what
# SDL2 and GoogleTest ask for anyway), and the shared modules define no `<name>_EXPORTS`.
if(LIFTSHINE_PCH)
  target_compile_options(liftshine_options INTERFACE -pthread)
endif()
function(liftshine_use_pch name owner_property)
  if(LIFTSHINE_SHARED_MODULES)
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  endif()
  get_property(owner GLOBAL PROPERTY ${owner_property})
  if(owner)
    target_precompile_headers(${name} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${name} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY ${owner_property} ${name})
  endif()
endfunction()

# liftshine_module(NAME [DEPS libs...]) — a library from every .cpp in this folder: static, or shared
# with LIFTSHINE_SHARED_MODULES (the test build, so two dozen test programs do not each carry a
# copy of the whole sanitized game). A file named `*_web.cpp` is built only for the browser and a
# file named `*_desktop.cpp` only for the desktop: the one place where the two builds differ in
# what they compile (docs/web.md).
if(LIFTSHINE_SHARED_MODULES)
  set(LIFTSHINE_MODULE_KIND SHARED)
else()
  set(LIFTSHINE_MODULE_KIND STATIC)
endif()
# Drops from the list `var` the sources of the other platform (see liftshine_module).
macro(liftshine_platform_sources var)
  if(EMSCRIPTEN)
    list(FILTER ${var} EXCLUDE REGEX ".*_desktop\\.cpp$")
  else()
    list(FILTER ${var} EXCLUDE REGEX ".*_web\\.cpp$")
  endif()
endmacro()

function(liftshine_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  liftshine_platform_sources(srcs)
  if(srcs)
    add_library(${name} ${LIFTSHINE_MODULE_KIND} ${srcs})
    if(LIFTSHINE_PCH)
      liftshine_use_pch(${name} LIFTSHINE_MODULE_PCH ${LIFTSHINE_PCH_HEADERS})
    elseif(EMSCRIPTEN)
      # The browser build compiles everything from scratch on CI's two cores: the headers most
      # files read (nlohmann-json above all) are parsed once per module, not once per file.
      target_precompile_headers(${name} PRIVATE <functional> <map> <memory> <string> <vector>
        <nlohmann/json.hpp>)
    endif()
    set_property(GLOBAL APPEND PROPERTY LIFTSHINE_MODULES ${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC liftshine_options ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE liftshine_options ${M_DEPS})
  endif()
endfunction()

# liftshine_test(NAME [DEPS libs...]) — one GoogleTest executable from every .cpp in this folder.
function(liftshine_test name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  if(LIFTSHINE_UNITY_TESTS)
    # Test files share most of their headers (GoogleTest, the engine, the game): compiled eight to
    # a translation unit they cost about a third of the CPU time.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  if(LIFTSHINE_PCH)
    liftshine_use_pch(${name} LIFTSHINE_TEST_PCH ${LIFTSHINE_PCH_HEADERS} <gtest/gtest.h>)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LIFTSHINE_ASSETS=${PROJECT_SOURCE_DIR}/assets;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
endfunction()
