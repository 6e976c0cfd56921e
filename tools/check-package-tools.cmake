# Run by cpack once it has staged the files and before it packs the Debian package: it checks
# what the package needs and CPack would not stop for, then writes the package's changelog.
#   cmake -DCPACK_CALSIGNO_SOURCE_DIR=<source folder> -P tools/check-package-tools.cmake
# makes the checks alone.
#
# Without these tools CPack would leave the libraries out of the package's dependencies, and
# report success.
foreach(tool dpkg-shlibdeps file)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
        message(FATAL_ERROR "Packing needs ${tool} (Debian packages dpkg-dev and file): run "
                            "tools/install-deps --package, or tools/package.")
    endif()
endforeach()

# The maintainer is whoever makes the package, found as Debian's dch finds it: DEBFULLNAME and
# DEBEMAIL, where DEBEMAIL may be "Name <address>" and DEBFULLNAME wins over that name; what
# they leave out comes from git's user.name and user.email.
set(name "$ENV{DEBFULLNAME}")
set(address "$ENV{DEBEMAIL}")
if(address MATCHES "^(.*[^ \t])[ \t]+<([^<>]*)>$")
    if(name STREQUAL "")
        set(name "${CMAKE_MATCH_1}")
    endif()
    set(address "${CMAKE_MATCH_2}")
endif()
find_program(found_git git)
function(from_git variable key)
    string(STRIP "${${variable}}" value)
    if(value STREQUAL "" AND found_git)
        execute_process(COMMAND ${found_git} -C ${CPACK_CALSIGNO_SOURCE_DIR} config ${key}
                        OUTPUT_VARIABLE value ERROR_QUIET)
        string(STRIP "${value}" value)
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()
from_git(name user.name)
from_git(address user.email)
if(NOT name MATCHES "^[^<>\n]+$" OR NOT address MATCHES "^[^@<> \t\n]+@[^@<> \t\n]+$")
    message(FATAL_ERROR
        "The package needs a maintainer, with a name and a mail address, for its Maintainer "
        "field and its changelog (found name \"${name}\", address \"${address}\"). Set "
        "DEBFULLNAME and DEBEMAIL, as for Debian's dch (for example DEBFULLNAME=\"Ana Martin\" "
        "DEBEMAIL=ana.martin@example.org), or git's user.name and user.email, then pack again.")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${name} <${address}>")
message(STATUS "The package's maintainer: ${CPACK_DEBIAN_PACKAGE_MAINTAINER}")

# Run with cmake -P, as tools/package does before it builds, the script stops here.
if(NOT CPACK_TEMPORARY_DIRECTORY)
    return()
endif()

# The changelog's trailer names the same maintainer; its date stays the one written in the
# changelog, so that one maintainer's packages of one commit are the same.
set(CALSIGNO_MAINTAINER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
file(READ ${CPACK_CALSIGNO_SOURCE_DIR}/data/changelog.in changelog)
string(CONFIGURE "${changelog}" changelog @ONLY)
set(docs ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_CALSIGNO_DOCDIR})
file(WRITE ${docs}/changelog "${changelog}")
execute_process(COMMAND gzip -9nf ${docs}/changelog COMMAND_ERROR_IS_FATAL ANY)
# The file is written here, not installed: its mode would follow the umask.
file(CHMOD ${docs}/changelog.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
