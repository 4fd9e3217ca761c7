# The browser page's program: liftshine.js + liftshine.wasm + liftshine.data (the staged content
# and fonts, docs/web.md). Included by src/app/CMakeLists.txt in the emscripten build.
add_executable(liftshine main_web.cpp)
target_link_libraries(liftshine PRIVATE app)
set(stage ${LIFTSHINE_WEB_STAGE})
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/js-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(liftshine PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','lengthBytesUTF8','stringToUTF8']"
  # SDL's audio device resumes the page's audio context on the first tap through these (read
  # from a file: a '$' on the command line would meet the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/js-library-funcs.json
  -lidbfs.js
  # The content at /assets and the two fonts where the font cache looks for them.
  # (SHELL: keeps CMake from folding the second --preload-file into the first.)
  "SHELL:--preload-file ${stage}/assets@/assets"
  "SHELL:--preload-file ${stage}/fonts@/usr/share/fonts/truetype/dejavu")
set_property(TARGET liftshine APPEND PROPERTY LINK_DEPENDS ${stage}/stamp)
