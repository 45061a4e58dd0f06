# The Debian package of what the install rules put in place:
# cpack -G DEB in the build folder writes velliton_<version>-1_<arch>.deb.
# Build with CMAKE_BUILD_TYPE=Release and Debian's hardening flags
# (dpkg-buildflags) for a package that lintian accepts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velliton)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velliton developers")
set(CPACK_PACKAGE_CONTACT "Velliton developers <developers@velliton.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://velliton.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ready-to-paste HTML row of clickable tabs")
set(CPACK_PACKAGE_DESCRIPTION
  "Velliton writes an HTML fragment for a web page: a row of clickable tabs with
their stylesheet, a short script that switches between them and an empty
content area. The look of the selected and of the other tabs is set in a small
window with a live preview, or given on the command line.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The web link and the browser view open through xdg-open (sensible-browser,
# their fallback, is in every Debian system); Qt's own dialogs and buttons
# speak the user's language with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")

include(CPack)
