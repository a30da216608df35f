# Where the program and its documents install, and the packages made of
# them: a Debian package of a native build, a zip of a Windows build.
#
#   cmake --install build          # the program, its manual page, README and licence
#   cpack --config build/CPackConfig.cmake -B build/packages
#
# The page (a WebAssembly build, cmake/wasi.cmake) is built apart; given its
# build folder as COINCIDENCE_PAGE_BUILD, its folder and its single file go
# in too: share/coincidence/page/ and share/coincidence/coincidence.html, or
# page/ and coincidence.html at the top of the Windows zip.

set(COINCIDENCE_MAINTAINER "The coincidence developers <coincidence@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

if(WIN32)
  # Everything at the top of the zip, beside the program.
  install(TARGETS coincidence RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
else()
  install(TARGETS coincidence RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(COINCIDENCE_PAGE_BUILD "" CACHE PATH "Build folder of the page (cmake/wasi.cmake) to install and package")
if(COINCIDENCE_PAGE_BUILD)
  get_filename_component(page_build ${COINCIDENCE_PAGE_BUILD} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
  if(NOT EXISTS ${page_build}/page/coincidence.wasm OR NOT EXISTS ${page_build}/coincidence.html)
    message(FATAL_ERROR "COINCIDENCE_PAGE_BUILD: no built page in ${page_build} "
                        "(cmake -S . -B ${COINCIDENCE_PAGE_BUILD} -DCMAKE_TOOLCHAIN_FILE=cmake/wasi.cmake first)")
  endif()
  if(WIN32)
    set(page_destination .)
  else()
    set(page_destination ${CMAKE_INSTALL_DATADIR}/coincidence)
  endif()
  install(FILES ${page_build}/page/index.html ${page_build}/page/style.css ${page_build}/page/app.js
                ${page_build}/page/engine.js ${page_build}/page/words.js ${page_build}/page/worker.js
                ${page_build}/page/coincidence.wasm
          DESTINATION ${page_destination}/page)
  install(FILES ${page_build}/coincidence.html DESTINATION ${page_destination})
endif()

set(CPACK_PACKAGE_NAME coincidence)
set(CPACK_PACKAGE_VENDOR "The coincidence developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "key length of a Vigenere cipher by the index of coincidence")
# Line by line as it shows in the package's description.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "coincidence reads a ciphertext and, for every candidate period, splits it"
  "into interleaved columns and prints the index of coincidence of each column"
  "and their average: the key length of a Vigenere-family cipher stands out."
  "It can also name the key length and recover the key (Vigenere, Beaufort or"
  "variant Beaufort).")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME coincidence-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${COINCIDENCE_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The C++ runtime is linked in, so the C library is what the program needs
  # (dpkg-shlibdeps, from dpkg-dev, finds the version).
  find_program(COINCIDENCE_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(COINCIDENCE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
  endif()
endif()

include(CPack)
