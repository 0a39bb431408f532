# The browser build, made with emscripten (scripts/web/build drives it): the same engine and
# game, the web platform side in game/web, against libraries built for WebAssembly in
# FROSTA_WEB_PREFIX (scripts/web/build-libs). No threads: the network runs through the
# browser's fetch and screen captures are encoded between frames, so the site needs no
# special server headers.
set(FROSTA_WEB_PREFIX "" CACHE PATH "Where scripts/web/build-libs installed the web libraries")
set(FROSTA_WEB_ASSETS "" CACHE PATH "The asset pack, as the native build generated it")
foreach(required FROSTA_WEB_PREFIX FROSTA_WEB_ASSETS)
  if(NOT IS_DIRECTORY "${${required}}")
    message(FATAL_ERROR "${required} must name a folder (got '${${required}}')")
  endif()
endforeach()

# Every library by its full path: emscripten maps some -l names to its own ports.
add_library(frosta_web_libs INTERFACE)
target_include_directories(frosta_web_libs SYSTEM INTERFACE ${FROSTA_WEB_PREFIX}/include
                                                            ${FROSTA_WEB_PREFIX}/include/SDL2)
foreach(lib SDL2_image SDL2_mixer SDL2_ttf freetype png16 jpeg z SDL2 jansson pugixml sqlite3)
  target_link_libraries(frosta_web_libs INTERFACE ${FROSTA_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
# libcurl's transfers and URL parsing stay on the desktop; the browser fetches instead. PNGs
# decode through SDL_image, as on a desktop built without FROSTA_FAST_PNG.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/net/(CurlTransfer|UrlPolicy)\\.cpp$")
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/render/(Rgba)?PngDecode\\.cpp$")
# Where a desktop part has a browser counterpart in a web/ folder beside it, the latter.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/platform/GlDriverPin\\.cpp$")
add_library(frostaville_engine STATIC ${ENGINE_SOURCES})
target_include_directories(frostaville_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(frostaville_engine PRIVATE ${FROSTA_WARNINGS})
target_link_libraries(frostaville_engine PUBLIC frosta_web_libs)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX "/game/(desktop|web|bridge/jni)/")
add_library(frostaville_game STATIC ${GAME_SOURCES})
target_compile_options(frostaville_game PRIVATE ${FROSTA_WARNINGS})
target_link_libraries(frostaville_game PUBLIC frostaville_engine)
set(FROSTA_BUILD_TESTS OFF)
include(cmake/GameSettings.cmake)

# The desktop runner's scripts, trace and simulated platform side serve the page's test mode.
file(GLOB RUNNER_SOURCES CONFIGURE_DEPENDS game/desktop/*.cpp)
list(FILTER RUNNER_SOURCES EXCLUDE REGEX "/game/desktop/(main|Runner|StopSignals)\\.cpp$")
add_library(frostaville_runner STATIC ${RUNNER_SOURCES})
target_compile_options(frostaville_runner PRIVATE ${FROSTA_WARNINGS})
target_link_libraries(frostaville_runner PUBLIC frostaville_game)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS game/web/*.cpp)
add_executable(frostaville_web ${WEB_SOURCES})
set_target_properties(frostaville_web PROPERTIES OUTPUT_NAME index SUFFIX .js
                                                 RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/program)
# EM_ASM's JavaScript names its arguments $0, $1...
target_compile_options(frostaville_web PRIVATE ${FROSTA_WARNINGS} -Wno-dollar-in-identifier-extension)
target_link_libraries(frostaville_web PRIVATE frostaville_runner)
target_link_options(frostaville_web PRIVATE
  -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -lidbfs.js -sINVOKE_RUN=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','UTF8ToString','addRunDependency','removeRunDependency']"
  --preload-file ${FROSTA_WEB_ASSETS}@/assets)
# SDL2 from source needs these at the final link (emscripten's own SDL port adds them); a
# plain flag string keeps the '$' of their names as it is.
set_property(TARGET frostaville_web APPEND_STRING PROPERTY LINK_FLAGS
  " -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\\$autoResumeAudioContext,\\$dynCall]")
set_property(TARGET frostaville_web APPEND PROPERTY LINK_DEPENDS ${FROSTA_WEB_ASSETS})
