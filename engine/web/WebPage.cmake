# The page of the browser build, in ${PROJECT_BINARY_DIR}/web: markerplay.html
# and .css, the compiled markerplay.js and .wasm, markerplay.data (the content
# folder and the UI font, packed), the manifest, its icons and the service
# worker, with a gzip twin of each text and binary file the server may send
# compressed. The linker writes into web-linked/; PublishPage.cmake gives the
# large files their hashed names in web/.
set(MARKERPLAY_WEB_DIR ${PROJECT_BINARY_DIR}/web)
set(MARKERPLAY_WEB_LINKED ${PROJECT_BINARY_DIR}/web-linked)
find_file(MARKERPLAY_WEB_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(MARKERPLAY_WEB_STATIC
  ${PROJECT_SOURCE_DIR}/engine/web/markerplay.html ${PROJECT_SOURCE_DIR}/engine/web/markerplay.css
  ${PROJECT_SOURCE_DIR}/engine/web/markerplay.webmanifest ${PROJECT_SOURCE_DIR}/engine/web/sw.js
  ${PROJECT_SOURCE_DIR}/content/sprites/app/icon-192.png ${PROJECT_SOURCE_DIR}/content/sprites/app/icon-512.png)

add_executable(markerplay ${PROJECT_SOURCE_DIR}/app/Main/web_main.cpp)
target_link_libraries(markerplay PRIVATE app_components)
markerplay_warnings(markerplay)
set_target_properties(markerplay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MARKERPLAY_WEB_LINKED} SUFFIX ".js")
target_link_options(markerplay PRIVATE
  -Os
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=1
  -lGL
  -sEXPORTED_FUNCTIONS=_main,_markerplay_drive,_markerplay_drive_frame,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${MARKERPLAY_WEB_FONT}@/fonts/DejaVuSans.ttf")
# The detection worker's module: the video detector and its library alone,
# loaded by the page into a Web Worker when the camera first gives a frame.
add_executable(markerplay-detector ${PROJECT_SOURCE_DIR}/engine/web/DetectorWorkerMain.cpp)
target_link_libraries(markerplay-detector PRIVATE engine_ar)
markerplay_warnings(markerplay-detector)
set_target_properties(markerplay-detector PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MARKERPLAY_WEB_LINKED} SUFFIX ".js")
target_link_options(markerplay-detector PRIVATE
  -O3
  -sENVIRONMENT=worker
  -sALLOW_MEMORY_GROWTH=1
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/engine/web/detector-worker.js")
set_property(TARGET markerplay-detector APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/engine/web/detector-worker.js)

file(GLOB_RECURSE MARKERPLAY_WEB_CONTENT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET markerplay APPEND PROPERTY LINK_DEPENDS ${MARKERPLAY_WEB_CONTENT})
add_custom_command(OUTPUT ${MARKERPLAY_WEB_DIR}/markerplay.html
  COMMAND ${CMAKE_COMMAND} -DLINKED=${MARKERPLAY_WEB_LINKED} -DOUT=${MARKERPLAY_WEB_DIR}
          "-DSTATIC=${MARKERPLAY_WEB_STATIC}" -P ${PROJECT_SOURCE_DIR}/engine/web/PublishPage.cmake
  DEPENDS markerplay markerplay-detector ${MARKERPLAY_WEB_STATIC} ${PROJECT_SOURCE_DIR}/engine/web/PublishPage.cmake
  VERBATIM)
add_custom_target(markerplay_page ALL DEPENDS ${MARKERPLAY_WEB_DIR}/markerplay.html)
