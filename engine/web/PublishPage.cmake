# Writes the page's folder from the linked client (cmake -P, run by
# WebPage.cmake): the large files under names that carry a hash of their
# content (markerplay.HASH.js, .wasm, .data, and the detection worker's
# markerplay-detector.HASH.js and .wasm), which the server lets browsers
# keep for a year, and the page and the service worker rewritten to name
# them. A new build therefore changes the names, never the bytes behind a
# kept name. Every file the server may send compressed gets a gzip twin.
#   -DLINKED=DIR  where the linker wrote markerplay.js, .wasm, .data and markerplay-detector.js, .wasm
#   -DOUT=DIR     the page's folder
#   -DSTATIC=a;b  the files copied as they are (page, style, manifest, worker, icons)

# Sixteen hexadecimal digits of the content's SHA-256.
function(content_hash file out)
  file(SHA256 ${file} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  set(${out} ${hash} PARENT_SCOPE)
endfunction()

# Replaces `from` by `to` in `text`, failing the build when `from` is absent:
# a loader that names its files differently must not leave the page
# pointing at names that are no longer there.
function(rename_reference text_var from to what)
  string(FIND "${${text_var}}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} no longer names ${from}; the hashed names cannot be put in")
  endif()
  string(REPLACE "${from}" "${to}" replaced "${${text_var}}")
  set(${text_var} "${replaced}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${OUT})
file(GLOB stale ${OUT}/markerplay.*.js ${OUT}/markerplay.*.wasm ${OUT}/markerplay.*.data ${OUT}/markerplay.*.gz
     ${OUT}/markerplay.js ${OUT}/markerplay.wasm ${OUT}/markerplay.data ${OUT}/markerplay-detector.*)
if(stale)
  file(REMOVE ${stale})
endif()
file(COPY ${STATIC} DESTINATION ${OUT})

content_hash(${LINKED}/markerplay.wasm wasm_hash)
content_hash(${LINKED}/markerplay.data data_hash)
set(wasm markerplay.${wasm_hash}.wasm)
set(data markerplay.${data_hash}.data)
file(COPY_FILE ${LINKED}/markerplay.wasm ${OUT}/${wasm})
file(COPY_FILE ${LINKED}/markerplay.data ${OUT}/${data})

content_hash(${LINKED}/markerplay-detector.wasm detector_wasm_hash)
set(detector_wasm markerplay-detector.${detector_wasm_hash}.wasm)
file(COPY_FILE ${LINKED}/markerplay-detector.wasm ${OUT}/${detector_wasm})
file(READ ${LINKED}/markerplay-detector.js detector)
rename_reference(detector "markerplay-detector.wasm" ${detector_wasm} "markerplay-detector.js")
file(WRITE ${OUT}/markerplay-detector.js.tmp "${detector}")
content_hash(${OUT}/markerplay-detector.js.tmp detector_hash)
set(detector_js markerplay-detector.${detector_hash}.js)
file(RENAME ${OUT}/markerplay-detector.js.tmp ${OUT}/${detector_js})

file(READ ${LINKED}/markerplay.js script)
rename_reference(script "markerplay-detector.js" ${detector_js} "markerplay.js")
rename_reference(script "markerplay.wasm" ${wasm} "markerplay.js")
rename_reference(script "markerplay.data" ${data} "markerplay.js")
file(WRITE ${OUT}/markerplay.js.tmp "${script}")
content_hash(${OUT}/markerplay.js.tmp script_hash)
set(js markerplay.${script_hash}.js)
file(RENAME ${OUT}/markerplay.js.tmp ${OUT}/${js})

file(READ ${OUT}/markerplay.html page)
rename_reference(page "\"markerplay.js\"" "\"${js}\"" "markerplay.html")
file(WRITE ${OUT}/markerplay.html "${page}")

file(READ ${OUT}/sw.js worker)
rename_reference(worker "'markerplay.js'" "'${js}'" "sw.js")
rename_reference(worker "'markerplay.wasm'" "'${wasm}'" "sw.js")
rename_reference(worker "'markerplay.data'" "'${data}'" "sw.js")
rename_reference(worker "'markerplay-detector.js'" "'${detector_js}'" "sw.js")
rename_reference(worker "'markerplay-detector.wasm'" "'${detector_wasm}'" "sw.js")
file(WRITE ${OUT}/sw.js "${worker}")

execute_process(
  COMMAND gzip -9 -k -f -n ${js} ${wasm} ${data} ${detector_js} ${detector_wasm} markerplay.html markerplay.css markerplay.webmanifest sw.js
  WORKING_DIRECTORY ${OUT}
  COMMAND_ERROR_IS_FATAL ANY)
