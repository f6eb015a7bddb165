# Cross build for the handheld: 32-bit ARM, hard-float ABI, with Debian's cross compilers
# (crossbuild-essential-armhf) and the armhf libraries that scripts/install-deps provides.
#   cmake --preset armhf     (or: -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(triplet arm-linux-gnueabihf)
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
# Debian's multiarch layout: the armhf libraries live in /usr/lib/arm-linux-gnueabihf (headers that
# differ per architecture in /usr/include/arm-linux-gnueabihf), the cross package's own in
# /usr/arm-linux-gnueabihf. The library architecture makes every search look in the multiarch
# folders of each root below.
set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})
# GCC notes on every std::vector of a 64-bit-aligned type that its ARM parameter passing changed in
# GCC 7.1: nothing here links code built before that.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)

# The packages that cannot be installed beside the desktop's (the SDL 1.2 and VTE dev packages) are
# unpacked into this folder by scripts/install-deps; their .pc files point into it.
set(ZORVANE_ARMHF_STAGING "/opt/zorvane-armhf" CACHE PATH
    "Folder of the armhf dev packages unpacked beside the installed ones")

# Libraries, headers and packages come from the armhf folders only; programs (pkg-config, bash,
# the build's tools) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${ZORVANE_ARMHF_STAGING} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The plain lib/ folders under "/" hold the desktop's libraries: only the multiarch ones count.
set(CMAKE_SYSTEM_IGNORE_PATH /usr/lib /usr/lib64 /lib /lib64)

# pkg-config reads only the armhf .pc folders: the multiarch one, the staging folder's and the
# architecture-independent one. PKG_CONFIG_PATH would add the desktop's.
set(ENV{PKG_CONFIG_LIBDIR}
    "${ZORVANE_ARMHF_STAGING}/usr/lib/${triplet}/pkgconfig:/usr/lib/${triplet}/pkgconfig:/usr/${triplet}/lib/pkgconfig:/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
unset(ENV{PKG_CONFIG_SYSROOT_DIR})

# The test programs run under qemu's user-mode emulator. Its library prefix stays unset: the
# multiarch loader and libc in /usr/lib/arm-linux-gnueabihf are found as on the device, while a
# prefix of /usr/arm-linux-gnueabihf would mix that folder's loader with the multiarch libc.
find_program(ZORVANE_QEMU_ARM qemu-arm)
if(ZORVANE_QEMU_ARM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZORVANE_QEMU_ARM})
endif()
