# The reader as a Linux program, under the prefix P of `cmake --install`:
#   P/lib/panelvue/panelvue         the executable
#   P/lib/panelvue/core/7z          a link to the system's 7-Zip, where the
#                                   program looks for its extractor
#   P/bin/panelvue                  a relative link to the executable: the
#                                   program finds core/ through its own real
#                                   path, so starting it through the link works
#   P/bin/panelvue-thumbnailer      the cover thumbnailer file managers run
#   P/share/applications/panelvue.desktop
#   P/share/thumbnailers/panelvue.thumbnailer
#                                   what names the thumbnailer to them
#   P/share/icons/hicolor/...       the SVG icon and its PNG renderings
#   P/share/man/man1/panelvue.1     the manual pages, and
#   P/share/man/man1/panelvue-thumbnailer.1
#   P/share/metainfo/com.example.panelvue.metainfo.xml
#                                   the AppStream description software
#                                   centres show, named after its id
# Nothing of the tests or benchmarks is installed. The folders are named
# outright rather than through GNUInstallDirs: bin/panelvue's link reaches the
# executable by a fixed relative path.

# The executable links only the system's libraries: it needs no search path
# of its own, and one relative to its folder would let a library left beside
# it stand in for the system's.
set_target_properties(panelvue panelvue-thumbnailer PROPERTIES INSTALL_RPATH "")
# Folders the install makes are readable by all whatever the umask, as the
# Debian package needs them (and as a shared prefix does).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS panelvue RUNTIME DESTINATION lib/panelvue)
# Symbolic links are installed as links.
install(FILES ${PROJECT_BINARY_DIR}/core/7z DESTINATION lib/panelvue/core)

set(installed_links ${PROJECT_BINARY_DIR}/installed-links)
file(MAKE_DIRECTORY ${installed_links})
file(CREATE_LINK ../lib/panelvue/panelvue ${installed_links}/panelvue SYMBOLIC)
install(FILES ${installed_links}/panelvue DESTINATION bin)
# The thumbnailer needs nothing beside it: it sits where file managers' entries
# name it.
install(TARGETS panelvue-thumbnailer RUNTIME DESTINATION bin)

install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallDesktopEntry.cmake)

install(FILES ${PROJECT_SOURCE_DIR}/src/res/icons/panelvue.svg
    DESTINATION share/icons/hicolor/scalable/apps)
foreach(size IN LISTS PANELVUE_ICON_SIZES)
    install(FILES ${PROJECT_BINARY_DIR}/hicolor/${size}x${size}/apps/panelvue.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# Uncompressed, as man reads it under any prefix; the Debian package
# compresses every manual page it holds (DebianPackageFiles.cmake).
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/panelvue.1
    ${PROJECT_SOURCE_DIR}/docs/man/panelvue-thumbnailer.1 DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/src/res/desktop/com.example.panelvue.metainfo.xml
    DESTINATION share/metainfo)
