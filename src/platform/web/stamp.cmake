# Stamps a built web folder with its build: run after pocket-acres.js and .wasm are linked and
# the icons painted.
#   cmake -DPA_WEB_SRC=src/platform/web -DPA_WEB_OUT=build-web -P stamp.cmake
# The build's name is a digest of everything the page serves, so any change makes a new one;
# index.html carries it, and sw.js (the service worker) names its cache after it and lists
# every file with its own digest.
foreach(v PA_WEB_SRC PA_WEB_OUT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "stamp.cmake needs -D${v}=...")
  endif()
endforeach()

# Path in the folder, content type. The page itself is kept as "./", the address it is opened at.
set(files
  "./|text/html"
  "pocket-acres.js|text/javascript"
  "pocket-acres.wasm|application/wasm"
  "manifest.webmanifest|application/manifest+json"
  "icons/icon-192.png|image/png"
  "icons/icon-512.png|image/png"
  "icons/icon-maskable-512.png|image/png"
  "icons/apple-touch-icon.png|image/png")

configure_file(${PA_WEB_SRC}/manifest.webmanifest ${PA_WEB_OUT}/manifest.webmanifest COPYONLY)

set(sums "")
foreach(f ${PA_WEB_SRC}/index.html ${PA_WEB_SRC}/sw.js ${PA_WEB_OUT}/pocket-acres.js
          ${PA_WEB_OUT}/pocket-acres.wasm ${PA_WEB_OUT}/manifest.webmanifest ${PA_WEB_OUT}/icons/icon-192.png
          ${PA_WEB_OUT}/icons/icon-512.png ${PA_WEB_OUT}/icons/icon-maskable-512.png
          ${PA_WEB_OUT}/icons/apple-touch-icon.png)
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "stamp.cmake: ${f} is missing")
  endif()
  file(SHA256 ${f} s)
  string(APPEND sums ${s})
endforeach()
string(SHA256 PA_BUILD "${sums}")
string(SUBSTRING ${PA_BUILD} 0 16 PA_BUILD)

configure_file(${PA_WEB_SRC}/index.html ${PA_WEB_OUT}/index.html @ONLY)

set(PA_FILES "[\n")
foreach(entry ${files})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 1 type)
  if(path STREQUAL "./")
    file(SHA256 ${PA_WEB_OUT}/index.html s)
  else()
    file(SHA256 ${PA_WEB_OUT}/${path} s)
  endif()
  string(APPEND PA_FILES "  { path: '${path}', type: '${type}', sha256: '${s}' },\n")
endforeach()
string(APPEND PA_FILES "]")
configure_file(${PA_WEB_SRC}/sw.js ${PA_WEB_OUT}/sw.js @ONLY)
message(STATUS "web build ${PA_BUILD}")
