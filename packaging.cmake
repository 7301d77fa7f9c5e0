# Installing like a Debian tool: the program, its manual page, the examples
# and the documents under the prefix; `cpack -G DEB` makes a .deb of them with
# its Debian dependencies found by dpkg-shlibdeps.
include(GNUInstallDirs)

install(TARGETS kelvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages are installed compressed, as Debian has them.
find_program(GZIP gzip REQUIRED)
set(KELVANE_MANUAL_PAGE_GZ ${CMAKE_CURRENT_BINARY_DIR}/kelvane.1.gz)
add_custom_command(OUTPUT ${KELVANE_MANUAL_PAGE_GZ}
  COMMAND ${GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/docs/kelvane.1 > ${KELVANE_MANUAL_PAGE_GZ}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/docs/kelvane.1
  COMMENT "Compressing the manual page")
add_custom_target(kelvane_manual_page ALL DEPENDS ${KELVANE_MANUAL_PAGE_GZ})
install(FILES ${KELVANE_MANUAL_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# The fonts drawn into the binary come with their licences.
install(FILES src/console/fonts/README.md RENAME fonts.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES src/console/fonts/OFL-1.1-terminus.txt src/console/fonts/5x8-public-domain.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VENDOR "kelvane")
set(CPACK_PACKAGE_CONTACT "kelvane developers <dev@kelvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven viewer for NEC-2 antenna model output")
set(CPACK_PACKAGE_DESCRIPTION
  "Shows the radiation pattern of a NEC-2 output file as a polar plot and the
antenna's wires coloured by their current, with the pattern drawn over them,
on an emulated PC console: in a desktop window (SDL2), or in the terminal
with braille, sixel or kitty graphics.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The terminal opens ncursesw, the window SDL (and Xlib), and a PNG's
# writing libpng (and zlib), at run time, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncursesw6, libtinfo6, libpng16-16, zlib1g")
if(KELVANE_WINDOW)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-2.0-0, libx11-6")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "nec2c")
set(CPACK_STRIP_FILES ON)
include(CPack)
