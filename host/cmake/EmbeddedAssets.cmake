# Packs the built interface (dist/) into the executable: every file Brotli-compressed into a generated
# source. The file list is re-read at build time, so a changed dist/ rebuilds the table.
set(TESSARY_DIST_DIR "${CMAKE_CURRENT_SOURCE_DIR}/../dist" CACHE PATH "Built interface packed into the executable")
get_filename_component(TESSARY_DIST_DIR "${TESSARY_DIST_DIR}" ABSOLUTE)
if(NOT EXISTS "${TESSARY_DIST_DIR}/index.html")
  message(FATAL_ERROR "${TESSARY_DIST_DIR}/index.html is missing: build the interface first "
                      "(npm --prefix ui run build, or ./scripts/build.sh)")
endif()
file(GLOB_RECURSE TESSARY_DIST_FILES CONFIGURE_DEPENDS "${TESSARY_DIST_DIR}/*")

add_executable(asset_packer tools/asset_packer.cpp)
target_link_libraries(asset_packer PRIVATE PkgConfig::BROTLI)

set(TESSARY_ASSETS_SOURCE "${CMAKE_CURRENT_BINARY_DIR}/generated/embedded_assets.cpp")
add_custom_command(
  OUTPUT "${TESSARY_ASSETS_SOURCE}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated"
  COMMAND asset_packer "${TESSARY_ASSETS_SOURCE}" "${TESSARY_DIST_DIR}" ${TESSARY_DIST_FILES}
  DEPENDS asset_packer ${TESSARY_DIST_FILES}
  COMMENT "Packing the built interface into the asset store"
  VERBATIM)

add_library(tessary_assets STATIC "${TESSARY_ASSETS_SOURCE}")
target_include_directories(tessary_assets PRIVATE core)
