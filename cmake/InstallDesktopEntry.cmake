# Run at install time (install(SCRIPT)): writes the program's desktop entry
# and its thumbnailer entry from their templates. Only now are the prefix and
# DESTDIR known, and each entry must name its program where the installed
# system will find it: under the prefix, never under DESTDIR, which is only
# where the files are staged. File managers read the thumbnailer entry with
# the desktop entry's rules, so its program is quoted the same way.
include(${CMAKE_CURRENT_LIST_DIR}/DesktopEntryText.cmake)

function(install_entry template program installed)
    desktop_entry_string(TRY_EXEC "${program}")
    desktop_entry_exec_program(EXEC "${program}")
    file(READ "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/res/desktop/${template}" text)
    string(CONFIGURE "${text}" entry @ONLY)
    set(staged "$ENV{DESTDIR}${installed}")
    message(STATUS "Installing: ${staged}")
    get_filename_component(folder "${staged}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(WRITE "${staged}" "${entry}")
    file(CHMOD "${staged}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    # Listed like every other installed file, without DESTDIR.
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
    set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

install_entry(panelvue.desktop.in "${CMAKE_INSTALL_PREFIX}/bin/panelvue"
    "${CMAKE_INSTALL_PREFIX}/share/applications/panelvue.desktop")
install_entry(panelvue.thumbnailer.in "${CMAKE_INSTALL_PREFIX}/bin/panelvue-thumbnailer"
    "${CMAKE_INSTALL_PREFIX}/share/thumbnailers/panelvue.thumbnailer")
