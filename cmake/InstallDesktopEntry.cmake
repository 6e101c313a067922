# Run at install time (install(SCRIPT)): writes the program's desktop entry
# from its template. Only now are the prefix and DESTDIR known, and the entry
# must name the program where the installed system will find it: under the
# prefix, never under DESTDIR, which is only where the files are staged.
include(${CMAKE_CURRENT_LIST_DIR}/DesktopEntryText.cmake)

set(program "${CMAKE_INSTALL_PREFIX}/bin/panelvue")
desktop_entry_string(TRY_EXEC "${program}")
desktop_entry_exec_program(EXEC "${program}")
file(READ "${CMAKE_CURRENT_LIST_DIR}/../src/res/desktop/panelvue.desktop.in" template)
string(CONFIGURE "${template}" entry @ONLY)

set(installed "${CMAKE_INSTALL_PREFIX}/share/applications/panelvue.desktop")
set(staged "$ENV{DESTDIR}${installed}")
message(STATUS "Installing: ${staged}")
get_filename_component(folder "${staged}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${staged}" "${entry}")
file(CHMOD "${staged}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# Listed like every other installed file, without DESTDIR.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
