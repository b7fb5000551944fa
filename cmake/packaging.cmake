# `cpack -G DEB` in the build folder: a Debian package of what `cmake --install` installs, with
# the libraries it needs found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME tallywick)
set(CPACK_PACKAGE_VENDOR "Tallywick")
set(CPACK_PACKAGE_CONTACT "Tallywick maintainers <maintainers@tallywick.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workbench for small programs in a formula language")
set(CPACK_PACKAGE_DESCRIPTION "You write a program in the editor; after every keystroke \
Tallywick calculates it again and shows its value, the text it prints, its variables and the \
lines it plots in a graph that you can drag, stretch and turn. A batch mode prints the same as \
text or JSON.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tallywick.example.org/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window asks for faces that these stand in for, with the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
# Installing and packaging take the build as it stands, as `cmake --install` does, and never
# start a build of their own (which the package test would run in the middle of the tests).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
