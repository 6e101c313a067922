# `cpack -G DEB` in the build folder: panelvue_<version>_amd64.deb, the
# installed layout (Installation.cmake) under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME panelvue)
set(CPACK_PACKAGE_VENDOR Marrowdale)
set(CPACK_PACKAGE_CONTACT "Marrowdale <panelvue@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "comic-book reader for .cbz archives")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Panelvue opens comic books stored as .cbz (zip) archives and shows their\n"
    "JPEG pages one at a time, fitted to the window, in natural page order.\n"
    "Pages are turned with the keyboard, the mouse wheel or the scroll bar,\n"
    "zoomed, shown full screen or as a slide show, and printed. Archives are\n"
    "unpacked with 7-Zip into work folders of the reader's own, deleted when\n"
    "its window closes.")

# Staged with DESTDIR under the real prefix, rather than with the staging
# folder as the prefix: what the install writes into files (the desktop
# entry's Exec) then names /usr/bin/panelvue, not the staging folder. The
# Debian generator stages so by itself, but only while CPACK_SET_DESTDIR is
# off; said outright, it takes the prefix from CPACK_INSTALL_PREFIX, which
# would otherwise be the build's /usr/local.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# What Debian wants of every package besides the installed files: the
# copyright and changelog under usr/share/doc/panelvue, manual pages
# compressed, and the lintian overrides. Added to the staged tree once the
# install has run, so that `cmake --install` stays free of them.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianPackageFiles.cmake)
set(CPACK_PANELVUE_DEBIAN_FILES ${PROJECT_SOURCE_DIR}/src/res/debian)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# As Debian ships programs: without their debugging information.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Marrowdale <panelvue@example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.example.com/panelvue)
# The libraries the executable links, as dpkg-shlibdeps reads them; and what
# it cannot see: the extractor is run, not linked, and the toolkit loads its
# platform plugin (xcb) at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "7zip, qt6-qpa-plugins")
# The desktop's own look where it has one: native Wayland windows, and the
# desktop's Open dialog (GTK's on GNOME, the portal's, which KDE answers).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, qt6-gtk-platformtheme, qt6-xdgdesktopportal-platformtheme")

include(CPack)
