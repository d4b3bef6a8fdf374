# Every library comes from Debian; scripts/packages.txt lists the packages that provide them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Freetype REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
# ISA-L inflates PNG image data several times faster than zlib (the line art's alpha-only decode).
pkg_check_modules(ISAL REQUIRED IMPORTED_TARGET libisal)

if(BRIMVALE_TESTS)
  find_package(GTest REQUIRED)
  find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
  # Debian ships cpp-httplib compiled: the header declares, the library defines.
  find_library(HTTPLIB_LIBRARY cpp-httplib REQUIRED)
endif()
if(BRIMVALE_BENCH)
  find_package(benchmark REQUIRED)
  pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
  find_package(OpenCV REQUIRED COMPONENTS core imgproc)
endif()

# What every library of ours may use.
add_library(brimvale_deps INTERFACE)
target_link_libraries(brimvale_deps INTERFACE
  Threads::Threads nlohmann_json::nlohmann_json ZLIB::ZLIB PNG::PNG JPEG::JPEG Freetype::Freetype
  CURL::libcurl OpenSSL::Crypto PkgConfig::LIBZIP PkgConfig::SDL2 PkgConfig::VORBISFILE PkgConfig::ISAL)
