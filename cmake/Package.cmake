# The app package, generated into ${BRIMVALE_PACKAGE_DIR}: the static files of assets/, plus the built-in pictures
# and the configuration that brimvale-content builds from content/. The content-network mirror of the same
# content goes to ${BRIMVALE_MIRROR_DIR}. brimvale-content rebuilds only the pictures whose source changed.

set(BRIMVALE_PACKAGE_DIR ${PROJECT_BINARY_DIR}/assets)
set(BRIMVALE_MIRROR_DIR ${PROJECT_BINARY_DIR}/mirror)

function(brimvale_add_package)
  set(pkg ${BRIMVALE_PACKAGE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/pictures/*.png)
  file(GLOB skeleton_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/skeletons/*.json)
  file(GLOB_RECURSE static_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)

  # The UI atlases: icons of the Adwaita theme rendered with rsvg-convert and shapes drawn in code (content/ui_atlas).
  find_program(BRIMVALE_RSVG rsvg-convert)
  if(NOT BRIMVALE_RSVG)
    message(FATAL_ERROR "rsvg-convert (librsvg2-bin) is needed for the UI atlases; run scripts/deps.sh")
  endif()
  file(GLOB atlas_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/ui_atlas/*.json)
  # The UI font (fonts-quicksand, OFL-1.1) travels in the package with its licence; DejaVu and Droid, its
  # fallbacks, are read from the system's font folders.
  set(font_copies)
  foreach(f Quicksand-Medium.ttf Quicksand-Bold.ttf)
    if(EXISTS /usr/share/fonts/truetype/quicksand/${f})
      list(APPEND font_copies COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/quicksand/${f}
           ${pkg}/resources/Fonts/${f})
    else()
      message(WARNING "fonts-quicksand is missing: the app falls back to DejaVu Sans")
    endif()
  endforeach()
  if(EXISTS /usr/share/doc/fonts-quicksand/copyright)
    list(APPEND font_copies COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-quicksand/copyright
         ${pkg}/resources/Fonts/Quicksand-LICENSE.txt)
  endif()

  set(stamp ${PROJECT_BINARY_DIR}/package.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg}/resources ${pkg}/files
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${pkg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg}/resources/Fonts
    ${font_copies}
    COMMAND brimvale-ui-atlas --source ${PROJECT_SOURCE_DIR}/content/ui_atlas --icons /usr/share/icons/Adwaita
            --rsvg ${BRIMVALE_RSVG} --out ${pkg}/resources/UI/Atlas
    COMMAND brimvale-room --source ${PROJECT_SOURCE_DIR}/content/room/room1.json --out ${pkg}/resources
    COMMAND brimvale-content package --content ${PROJECT_SOURCE_DIR}/content --out ${pkg}
            --mirror ${BRIMVALE_MIRROR_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS brimvale-content brimvale-ui-atlas brimvale-room ${PROJECT_SOURCE_DIR}/content/room/room1.json ${atlas_sources} ${sources} ${skeleton_sources} ${static_files} ${PROJECT_SOURCE_DIR}/content/pictures/pictures.tsv
            ${PROJECT_SOURCE_DIR}/content/pictures/picture_prints.tsv
            ${PROJECT_SOURCE_DIR}/content/config/document.json ${PROJECT_SOURCE_DIR}/content/language/language.json
            ${PROJECT_SOURCE_DIR}/content/network_images.json ${PROJECT_SOURCE_DIR}/content/events/events.json
    COMMENT "Building the app package and the content-network mirror" VERBATIM)
  add_custom_target(brimvale_package ALL DEPENDS ${stamp})
endfunction()
