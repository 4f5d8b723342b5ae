# Debian package of the program: `cpack --config <build>/CPackConfig.cmake` after a build.
include(GNUInstallDirs)

# Debian wants the licence as share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION ${CMAKE_INSTALL_DOCDIR}
    RENAME copyright)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "numbase")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The numbase developers")
set(CPACK_PACKAGE_CONTACT "The numbase developers <numbase@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert decimal whole numbers to another base step by step")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop program with a Ukrainian interface that converts a whole number\n"
    "written in decimal into its notation in another base by successive division,\n"
    "and shows every division step beside the result. numbase-sheet writes task\n"
    "sheets for a class from the command line: a PDF with an answer key, and the\n"
    "same tasks for Moodle (GIFT, Moodle XML) and spreadsheets (CSV).")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/numbase/numbase")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "math")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies come from dpkg-shlibdeps on the installed binary; the fonts and Qt's
# translation (loaded when present) are loaded at run time by name, so nothing links to them
# and they have to be listed here.
# Liberation Sans lacks most superscript digits (⁰, ⁴ to ⁹) of the explanation's check by
# powers; fontconfig finds them in DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
