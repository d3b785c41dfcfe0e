# jansson and libpng for the device: built for each ABI the app ships and installed under
# PB_ANDROID_DEPS/<abi> (proj.android/build-android-deps.sh does it from their source trees).
# zlib comes with the NDK. Gives the same targets as the Linux build: PkgConfig::JANSSON and
# PNG::PNG.
set(PB_ANDROID_DEPS "" CACHE PATH "Folder with jansson and libpng installed per ABI (<dir>/<abi>)")
if(NOT PB_ANDROID_DEPS)
  message(FATAL_ERROR "PB_ANDROID_DEPS is not set: build jansson and libpng for the device with "
                      "proj.android/build-android-deps.sh and pass its folder (see README.md)")
endif()
set(pb_deps_prefix ${PB_ANDROID_DEPS}/${ANDROID_ABI})
if(NOT EXISTS ${pb_deps_prefix})
  message(FATAL_ERROR "no device libraries for ${ANDROID_ABI} in ${pb_deps_prefix}")
endif()
# The NDK's toolchain looks for packages only under its find roots.
list(APPEND CMAKE_FIND_ROOT_PATH ${pb_deps_prefix})
list(APPEND CMAKE_PREFIX_PATH ${pb_deps_prefix})

find_package(jansson CONFIG REQUIRED)
add_library(PkgConfig::JANSSON INTERFACE IMPORTED)
target_link_libraries(PkgConfig::JANSSON INTERFACE jansson::jansson)
find_package(PNG REQUIRED)
