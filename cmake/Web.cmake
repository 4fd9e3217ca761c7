# The browser build's libraries: SDL2, SDL2_image (PNG through its own stb_image), SDL2_ttf with
# FreeType and Box2D, built by tools/web.sh from Debian's source packages into
# LIFTSHINE_WEB_PREFIX; Dear ImGui compiled here from its Debian source folder
# (LIFTSHINE_IMGUI_DIR); nlohmann-json and CLI11 are header-only and come from the machine's Debian
# packages. The targets carry the desktop's names so the modules' CMake files stay the same.
# Nothing here exists on the web: librsvg (the art is baked to PNG at build time), libcurl (the
# browser's fetch serves remote values) and threads.
set(LIFTSHINE_WEB_PREFIX "" CACHE PATH "Where tools/web.sh installed the web libraries")
set(LIFTSHINE_IMGUI_DIR "" CACHE PATH "The unpacked Dear ImGui source package")
set(LIFTSHINE_WEB_STAGE "" CACHE PATH "The staged assets and fonts packed into the page's data file")
foreach(v LIFTSHINE_WEB_PREFIX LIFTSHINE_IMGUI_DIR LIFTSHINE_WEB_STAGE)
  if(NOT IS_DIRECTORY "${${v}}")
    message(FATAL_ERROR "${v} is not a folder ('${${v}}'); build the web version with tools/web.sh")
  endif()
endforeach()

set(web_lib ${LIFTSHINE_WEB_PREFIX}/lib)
set(web_inc ${LIFTSHINE_WEB_PREFIX}/include)
# Header-only Debian packages, reached through a folder that holds only them (never the whole
# /usr/include, whose C library headers are not the browser's).
set(web_headers ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(h nlohmann CLI)
  if(NOT EXISTS /usr/include/${h})
    message(FATAL_ERROR "/usr/include/${h} is missing; tools/setup-deps.sh installs it")
  endif()
  file(CREATE_LINK /usr/include/${h} ${web_headers}/${h} SYMBOLIC)
endforeach()

function(web_imported name)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(W_LIBS)
    set_property(TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES ${W_LIBS})
  endif()
  if(W_INCLUDES)
    set_property(TARGET ${name} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${W_INCLUDES})
  endif()
  if(W_OPTIONS)
    set_property(TARGET ${name} PROPERTY INTERFACE_LINK_OPTIONS ${W_OPTIONS})
  endif()
endfunction()

web_imported(SDL2::SDL2 LIBS ${web_lib}/libSDL2.a INCLUDES ${web_inc} ${web_inc}/SDL2)
web_imported(PkgConfig::SDL2_IMAGE LIBS ${web_lib}/libSDL2_image.a)
web_imported(PkgConfig::SDL2_TTF LIBS ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a)
web_imported(box2d::box2d LIBS ${web_lib}/libbox2d.a INCLUDES ${web_inc})
web_imported(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
web_imported(CLI11::CLI11 INCLUDES ${web_headers})
web_imported(Threads::Threads)

set(imgui_sources imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp)
list(TRANSFORM imgui_sources PREPEND ${LIFTSHINE_IMGUI_DIR}/)
add_library(web_imgui STATIC ${imgui_sources})
target_include_directories(web_imgui SYSTEM PUBLIC ${LIFTSHINE_IMGUI_DIR})
add_library(PkgConfig::IMGUI ALIAS web_imgui)

set(LIFTSHINE_SVG_LIBS "")
set(LIFTSHINE_FETCH_LIBS "")

# The game's code throws and catches (JSON and scene errors): exceptions on, for every target.
# Coroutines hand over to each other with tail calls (symmetric transfer), a WebAssembly feature
# every current browser has.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
# Its libc++ keeps the coroutine types in std::experimental (engine/core/coroutine.hpp), which its
# clang accepts with a deprecation note.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
