# The Debian package: `cpack -G DEB` in the build folder makes varlune_VERSION_ARCH.deb from the
# install rules, the shared libraries' packages found by dpkg-shlibdeps and the run-time needs
# named below.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varlune)
set(CPACK_PACKAGE_VENDOR "Les auteurs de Varlune")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four-in-a-row game for two players or against the computer, in French")
set(CPACK_PACKAGE_DESCRIPTION "\
Two players share the mouse or the keyboard and take turns dropping pieces
of their colour on a board of nine columns and seven rows. The first to line
up four pieces, across, up and down or on a diagonal, wins the game. The
scores add up from one game to the next. Alone, one plays blue against the
computer, at three levels, with a hint and moves taken back on request.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Les auteurs de Varlune <varlune@varlune.github.io>")
# Debian's section for games, which keeps them in /usr/games (-DCMAKE_INSTALL_BINDIR=games); a build
# that puts the program elsewhere makes a package of the section misc, as lintian wants.
if(CMAKE_INSTALL_BINDIR STREQUAL "games")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
else()
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
endif()
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not tell: Qt's X11 platform plugin, Qt's French texts (the boxes' "Oui" and
# "Non") and the game's face; Wayland's plugin where the desktop is a Wayland one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-comic-neue")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
include(CPack)
