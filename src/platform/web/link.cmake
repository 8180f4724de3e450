# Link options of the browser build (included by the top-level CMakeLists.txt under EMSCRIPTEN).
# The output is pocket-acres.js + pocket-acres.wasm beside our own index.html, its manifest,
# icons and service worker, so the folder works from any static web server.
set(PA_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
target_link_options(pocket-acres PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  # The save folder lives on IndexedDB.
  -lidbfs.js
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
  # The page's script runs first in the output, so it sees the module's FS and heap directly.
  --pre-js ${PA_WEB_DIR}/page.js)
set_property(TARGET pocket-acres APPEND PROPERTY LINK_DEPENDS ${PA_WEB_DIR}/page.js)
set_target_properties(pocket-acres PROPERTIES SUFFIX ".js")
# The icons, painted by the game's own art code: the same tool as the desktop's, built for node
# and run by it (not through emscripten's emulator line, whose flags newer node refuses).
find_program(PA_NODE NAMES node nodejs REQUIRED)
add_executable(pa-icons ${CMAKE_SOURCE_DIR}/src/app/icon_main.cpp)
target_compile_options(pa-icons PRIVATE ${PA_WARNINGS})
target_link_libraries(pa-icons PRIVATE pa_art pa_engine)
target_link_options(pa-icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  # The wasm inside the script: node has a fetch this emscripten would try to load it with.
  -sSINGLE_FILE=1)
set_target_properties(pa-icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(PA_WEB_ICONS ${CMAKE_BINARY_DIR}/icons/icon-192.png ${CMAKE_BINARY_DIR}/icons/icon-512.png
    ${CMAKE_BINARY_DIR}/icons/icon-maskable-512.png ${CMAKE_BINARY_DIR}/icons/apple-touch-icon.png)
add_custom_command(OUTPUT ${PA_WEB_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
  COMMAND ${PA_NODE} $<TARGET_FILE:pa-icons> ${CMAKE_BINARY_DIR}/icons
  DEPENDS pa-icons
  COMMENT "Painting the icons")
add_custom_target(pa_web_icons DEPENDS ${PA_WEB_ICONS})
add_dependencies(pocket-acres pa_web_icons)
# Once linked, the folder is stamped with its build: index.html, the manifest and the service
# worker are written beside the script (stamp.cmake). A change to any of them relinks, so
# building the pocket-acres target always leaves a whole, stamped folder.
set_property(TARGET pocket-acres APPEND PROPERTY LINK_DEPENDS
  ${PA_WEB_DIR}/index.html ${PA_WEB_DIR}/sw.js ${PA_WEB_DIR}/manifest.webmanifest ${PA_WEB_DIR}/stamp.cmake
  ${PA_WEB_ICONS})
add_custom_command(TARGET pocket-acres POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DPA_WEB_SRC=${PA_WEB_DIR} -DPA_WEB_OUT=${CMAKE_BINARY_DIR} -P ${PA_WEB_DIR}/stamp.cmake
  COMMENT "Stamping the page, the manifest and the service worker with the build")
