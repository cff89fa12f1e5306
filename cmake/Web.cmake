# The browser build: the engine's web platform under the unchanged game, linked into kidsaw.js and
# kidsaw.wasm, beside the page, its loader, manifest, service worker and a copy of the generated assets.
# KIDSAW_ASSET_DIR names the assets the native build generated (the generator runs natively, not here).

# The JSON library is header-only: its Debian headers are used as they are, and nothing else of /usr/include.
set(KIDSAW_WEB_INCLUDE "${CMAKE_BINARY_DIR}/include")
file(MAKE_DIRECTORY "${KIDSAW_WEB_INCLUDE}")
file(CREATE_LINK /usr/include/nlohmann "${KIDSAW_WEB_INCLUDE}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${KIDSAW_WEB_INCLUDE}")

add_subdirectory(src/engine)
add_subdirectory(src/catalogue)
add_subdirectory(src)

set(KIDSAW_WEB_SOURCE "${PROJECT_SOURCE_DIR}/web")
set_target_properties(kidsaw PROPERTIES SUFFIX ".js" LINK_DEPENDS "${KIDSAW_WEB_SOURCE}/pre.js")
target_link_options(kidsaw PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sINVOKE_RUN=1
  -sEXPORTED_FUNCTIONS=[_main,_kidsaw_state,_kidsaw_query,_kidsaw_photo_done,_kidsaw_picked,_malloc,_free]
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString,stringToUTF8,lengthBytesUTF8]
  -lidbfs.js --pre-js "${KIDSAW_WEB_SOURCE}/pre.js")

# The page and its companions, and the assets with their index (sizes of images, the files there are).
set(KIDSAW_WEB_FILES index.html manifest.webmanifest)
foreach(f IN LISTS KIDSAW_WEB_FILES)
  configure_file("${KIDSAW_WEB_SOURCE}/${f}" "${CMAKE_BINARY_DIR}/${f}" COPYONLY)
endforeach()
add_custom_target(web_assets ALL
  COMMAND node "${KIDSAW_WEB_SOURCE}/assets.mjs" "${KIDSAW_ASSET_DIR}" "${CMAKE_BINARY_DIR}"
  COMMENT "Copying the assets and writing their index"
  VERBATIM)
add_dependencies(kidsaw web_assets)

# The service worker, stamped with the build's id and the hashes of the files it keeps by name, once the
# engine is linked (rewritten only when one of them changed).
add_custom_target(web_stamp ALL
  COMMAND node "${KIDSAW_WEB_SOURCE}/stamp.mjs" "${CMAKE_BINARY_DIR}"
  COMMENT "Stamping the service worker with the build's id"
  VERBATIM)
add_dependencies(web_stamp kidsaw)
