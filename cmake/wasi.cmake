# Builds the core for WebAssembly (wasm32-wasi) with clang 19 and Debian's
# WASI C library and libc++ (clang-19 lld-19 llvm-19 wasi-libc
# libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32;
# llvm-19 for its archiver).
#
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasi.cmake
#
# Only the pure libraries and the page's entry are built (no command line, no
# threads, no platform layer). WASI's libc++abi cannot unwind: everything is
# compiled with -fno-exceptions, and a failed allocation traps, which the page
# reports. The processor's vector instructions are WebAssembly SIMD (simd128).
set(CMAKE_SYSTEM_NAME WASI)
# Platform/WASI.cmake beside this file.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_SYSTEM_VERSION 1)

set(triple wasm32-wasi)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_AR llvm-ar-19)
set(CMAKE_RANLIB llvm-ranlib-19)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})

set(CMAKE_C_FLAGS_INIT "-msimd128")
set(CMAKE_CXX_FLAGS_INIT "-msimd128 -fno-exceptions")

# The C library and libc++ for wasm32-wasi sit in the system's directories;
# nothing of the build machine's own may be found.
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
