# The Debian package: `cpack -G DEB` in the build folder makes
# tavrix-mri_<version>_<arch>.deb with the program, its two tools, the report
# templates, the desktop entry with its icon and the manual pages.

include(GNUInstallDirs)

set(PKG_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PKG_OUT ${CMAKE_BINARY_DIR}/packaging)
set(PKG_SHARE ${CMAKE_INSTALL_DATADIR}/tavrix-mri)

install(TARGETS tavrix-mri tavrix-sql tavrix-report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The scanner's worklist, where DCMTK was there to build it: the program, its
# service unit (not enabled: the IT person chooses the one machine that
# answers the scanners) and an example of its settings.
set(PKG_PAGES tavrix-mri tavrix-sql tavrix-report)
if(TARGET tavrix-worklist)
  install(TARGETS tavrix-worklist RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PKG_DIR}/tavrix-worklist.service DESTINATION lib/systemd/system)
  install(FILES ${PKG_DIR}/worklist.conf DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrix-mri RENAME worklist.conf.example)
  list(APPEND PKG_PAGES tavrix-worklist)
endif()

# The templates as the build puts them beside the program, without the fonts:
# the package depends on the fonts' own package instead of carrying copies.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Report/ DESTINATION ${PKG_SHARE}/Report
        PATTERN ProgramFolder EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Report/ProgramFolder/ DESTINATION ${PKG_SHARE})

install(FILES ${PKG_DIR}/tavrix-mri.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon: drawn once as SVG, rendered to the usual sizes when the package is built.
find_program(RSVG_CONVERT rsvg-convert)
find_program(GZIP_PROGRAM gzip)
set(PKG_GENERATED)
if(RSVG_CONVERT)
  foreach(size 16 24 32 48 64 128 256)
    set(png ${PKG_OUT}/icons/${size}x${size}/tavrix-mri.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PKG_OUT}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PKG_DIR}/tavrix-mri.svg
      DEPENDS ${PKG_DIR}/tavrix-mri.svg VERBATIM)
    list(APPEND PKG_GENERATED ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(STATUS "rsvg-convert not found: the package gets only the scalable icon")
endif()
install(FILES ${PKG_DIR}/tavrix-mri.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the changelog carry the version, and Debian wants them
# compressed without a time stamp (gzip -n).
foreach(page ${PKG_PAGES})
  configure_file(${PKG_DIR}/man/${page}.1 ${PKG_OUT}/man/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${PKG_OUT}/man/${page}.1.gz
    COMMAND ${GZIP_PROGRAM} -9nf -k ${PKG_OUT}/man/${page}.1
    DEPENDS ${PKG_OUT}/man/${page}.1 VERBATIM)
  list(APPEND PKG_GENERATED ${PKG_OUT}/man/${page}.1.gz)
  install(FILES ${PKG_OUT}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${PKG_DIR}/changelog ${PKG_OUT}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${PKG_OUT}/doc/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nf -k ${PKG_OUT}/doc/changelog
  DEPENDS ${PKG_OUT}/doc/changelog VERBATIM)
list(APPEND PKG_GENERATED ${PKG_OUT}/doc/changelog.gz)
install(FILES ${PKG_DIR}/copyright ${PKG_OUT}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrix-mri)
# What an IT person sets the program up from, and the clerks' guide with its pictures.
install(FILES ${CMAKE_SOURCE_DIR}/docs/deploy.md ${CMAKE_SOURCE_DIR}/docs/user-guide.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrix-mri)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/images/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrix-mri/images
        FILES_MATCHING PATTERN "*.png")
add_custom_target(tavrix_package_files ALL DEPENDS ${PKG_GENERATED})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrix-mri)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavrix")
set(CPACK_PACKAGE_CONTACT "Tavrix MRI developers <tavrix-mri@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workstation of a hospital's MRI department")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tavrix MRI charges MRI examinations, readers' fees, supplies and medicines to\n"
  "in-patients and out-patients, takes paid cash receipts, enters, verifies and\n"
  "prints the radiologist's results, cancels charge slips and prints the\n"
  "department's census, statistics, audit and ledger reports. It ships its own\n"
  "embedded server and creates a demo hospital on the first start.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The package itself is checked with the tests (content, dependencies, lintian,
# the unpacked program finding its templates).
add_test(NAME package_content COMMAND ${CMAKE_SOURCE_DIR}/tools/check-package/check-package.sh ${CMAKE_BINARY_DIR})
set_tests_properties(package_content PROPERTIES TIMEOUT 600 ENVIRONMENT "CPACK=${CMAKE_CPACK_COMMAND}")
