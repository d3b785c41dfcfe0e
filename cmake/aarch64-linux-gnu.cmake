# Cross build for arm64 Linux (glibc) with Debian's aarch64-linux-gnu compilers and the
# multiarch :arm64 libraries; programs (tests, test discovery, the runner) run under
# qemu-aarch64-static. scripts/deps.sh installs all of it; scripts/arm64.sh uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The :arm64 packages put their libraries under /usr/lib/aarch64-linux-gnu, which CMake's
# searches find through the library architecture. No find root: rooting the searches at
# /usr/aarch64-linux-gnu hides those libraries (libpng is then not found).
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# No -L prefix for the emulator: the loader under /usr/aarch64-linux-gnu does not match the
# multiarch libc, and a program with threads then spins forever. The multiarch loader that
# the binaries name is found by qemu at its own path.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
