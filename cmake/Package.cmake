# The app package, generated into ${BRIMVALE_PACKAGE_DIR}: the static files of assets/, plus the built-in pictures
# and the configuration that brimvale-content builds from content/. The content-network mirror of the same
# content goes to ${BRIMVALE_MIRROR_DIR}. brimvale-content rebuilds only the pictures whose source changed.

set(BRIMVALE_PACKAGE_DIR ${PROJECT_BINARY_DIR}/assets)
set(BRIMVALE_MIRROR_DIR ${PROJECT_BINARY_DIR}/mirror)

function(brimvale_add_package)
  set(pkg ${BRIMVALE_PACKAGE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/pictures/*.png)
  file(GLOB_RECURSE static_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)

  set(stamp ${PROJECT_BINARY_DIR}/package.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg}/resources ${pkg}/files
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${pkg}
    COMMAND brimvale-content package --content ${PROJECT_SOURCE_DIR}/content --out ${pkg}
            --mirror ${BRIMVALE_MIRROR_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS brimvale-content ${sources} ${static_files} ${PROJECT_SOURCE_DIR}/content/pictures/pictures.tsv
            ${PROJECT_SOURCE_DIR}/content/config/document.json ${PROJECT_SOURCE_DIR}/content/language/language.json
    COMMENT "Building the app package and the content-network mirror" VERBATIM)
  add_custom_target(brimvale_package ALL DEPENDS ${stamp})
endfunction()
