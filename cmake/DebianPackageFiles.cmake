# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staged tree, after the
# install and before the Debian package is made of it: adds what Debian
# wants of every package and a plain install does not carry.
#   usr/share/doc/panelvue/copyright       machine-readable, as it stands
#   usr/share/doc/panelvue/changelog.gz    the package's Debian changelog
#   usr/share/lintian/overrides/panelvue   the lintian tags the package keeps,
#                                          if any (src/res/debian/lintian-overrides)
#   usr/share/man/.../*.gz                 every installed manual page
# and makes links within /usr relative.
# Compressed with gzip -9n: no name or time stored, so the same sources make
# the same package.
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(sources "${CPACK_PANELVUE_DEBIAN_FILES}")
set(package "${CPACK_PACKAGE_NAME}")
set(file_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(folder_permissions
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(gzip_to source target)
    execute_process(COMMAND gzip -9n -c "${source}" OUTPUT_FILE "${target}"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${source}")
    endif()
    file(CHMOD "${target}" PERMISSIONS ${file_permissions})
endfunction()

# A link to a file elsewhere under /usr (core/7z to the system's 7zz) is
# relative, as Debian wants within one top-level folder: it then also
# holds in a tree unpacked elsewhere.
file(GLOB_RECURSE links LIST_DIRECTORIES true "${usr}/*")
foreach(link IN LISTS links)
    if(IS_SYMLINK "${link}")
        file(READ_SYMLINK "${link}" target)
        if(target MATCHES "^${CPACK_PACKAGING_INSTALL_PREFIX}/")
            get_filename_component(folder "${link}" DIRECTORY)
            string(REPLACE "${usr}" "${CPACK_PACKAGING_INSTALL_PREFIX}" installed_folder "${folder}")
            file(RELATIVE_PATH relative "${installed_folder}" "${target}")
            file(REMOVE "${link}")
            file(CREATE_LINK "${relative}" "${link}" SYMBOLIC)
        endif()
    endif()
endforeach()

file(GLOB_RECURSE pages "${usr}/share/man/*")
foreach(page IN LISTS pages)
    if(NOT page MATCHES "\\.gz$")
        gzip_to("${page}" "${page}.gz")
        file(REMOVE "${page}")
    endif()
endforeach()

set(doc "${usr}/share/doc/${package}")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${sources}/copyright" "${doc}/copyright")
file(CHMOD "${doc}/copyright" PERMISSIONS ${file_permissions})
gzip_to("${sources}/changelog" "${doc}/changelog.gz")

# Only when a tag is kept: lintian passes the package without overrides.
if(EXISTS "${sources}/lintian-overrides")
    set(overrides "${usr}/share/lintian/overrides")
    file(MAKE_DIRECTORY "${overrides}")
    file(COPY_FILE "${sources}/lintian-overrides" "${overrides}/${package}")
    file(CHMOD "${overrides}/${package}" PERMISSIONS ${file_permissions})
endif()

# The folders made here follow the umask; the package's are 0755 whatever it is.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${usr}/share/*")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
        file(CHMOD "${entry}" PERMISSIONS ${folder_permissions})
    endif()
endforeach()
