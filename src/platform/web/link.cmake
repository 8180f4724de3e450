# Link options of the browser build (included by the top-level CMakeLists.txt under EMSCRIPTEN).
# The output is pocket-acres.js + pocket-acres.wasm beside our own index.html, so the folder
# works from any static web server.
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
# The page itself, copied whenever it changes (not only when the game relinks).
set(PA_WEB_PAGE ${CMAKE_BINARY_DIR}/index.html)
add_custom_command(OUTPUT ${PA_WEB_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${PA_WEB_DIR}/index.html ${PA_WEB_PAGE}
  DEPENDS ${PA_WEB_DIR}/index.html
  COMMENT "Copying the page beside pocket-acres.js")
add_custom_target(pa_web_page ALL DEPENDS ${PA_WEB_PAGE})
add_dependencies(pocket-acres pa_web_page)
