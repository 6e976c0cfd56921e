# Builds Calsigno.msi from a Calsigno.exe with Debian's wixl, the same bytes for the same
# program and version:
#   cmake -DSETTINGS=BUILD/msi-settings.cmake -DPROGRAM=EXE -DOUTPUT=MSI [-DVERSION=...]
#         -P msi.cmake
# The build writes the settings (the version, its release date, the tools, ...), and calls
# this for the program it makes; tools/windows calls it for a signed program, the tests for an
# earlier version. RELEASE_DATE, "YYYY-MM-DD hh:mm:ss" in UTC, dates everything inside.
cmake_minimum_required(VERSION 3.25)
if(DEFINED SETTINGS)
    include(${SETTINGS})
endif()
foreach(variable PROGRAM ICON LICENCE OUTPUT VERSION RELEASE_DATE MANUFACTURER DESCRIPTION
                 UPGRADE_CODE APP_ID WXS WIXL MSIBUILD FAKETIME)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "msi.cmake needs -D${variable}=...")
    endif()
endforeach()

# A product code and a package code for each version and program: the same package installed
# again is the product already there, and the signed package of a version is another product
# than the unsigned one, that replaces it as a later version would (Windows refuses a package
# of an installed product code whose package code differs, with error 1638).
file(SHA256 ${PROGRAM} program_hash)
string(UUID product_code NAMESPACE ${UPGRADE_CODE} NAME "product ${VERSION} ${program_hash}"
       TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "package ${VERSION} ${program_hash}"
       TYPE SHA1 UPPER)

# The cabinet takes the files' times: copies dated as the release is.
set(staging ${OUTPUT}.files)
file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging})
file(COPY_FILE ${PROGRAM} ${staging}/Calsigno.exe)
file(COPY_FILE ${ICON} ${staging}/calsigno.ico)
file(COPY_FILE ${LICENCE} ${staging}/COPYING.txt)
execute_process(COMMAND touch -d "${RELEASE_DATE} UTC" ${staging}/Calsigno.exe
                        ${staging}/calsigno.ico ${staging}/COPYING.txt
                COMMAND_ERROR_IS_FATAL ANY)

# wixl 0.101 cannot read a French word given as a variable: the values are written into the
# source instead.
function(xml_attribute variable text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()
xml_attribute(manufacturer "${MANUFACTURER}")
xml_attribute(description "${DESCRIPTION}")
configure_file(${WXS} ${staging}/calsigno.wxs @ONLY)

# wixl 0.101 writes the time of the build into the summary information and honours no
# SOURCE_DATE_EPOCH, so it and msibuild run with the clock stopped at the release date, and
# read the package's texts as UTF-8 whatever the locale.
set(at_release ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C.UTF-8 PACKAGE_CODE=${package_code}
               ${FAKETIME} -f "${RELEASE_DATE}")
set(built ${OUTPUT}.part)
execute_process(
    COMMAND ${at_release} ${WIXL} --arch x64 --output ${built} calsigno.wxs
    WORKING_DIRECTORY ${staging}
    COMMAND_ERROR_IS_FATAL ANY)
# What wixl cannot say: the program's version, which its version information holds too; the
# same version let in by the upgrade (VersionMax inclusive, 0x200), for the signed and unsigned
# packages of a version; the folder a secure property, that the installing service takes from
# the command line; the custom actions plain immediate ones (type 51, which wixl marks as if
# deferred); and the Start menu entry tied to the id the program gives its windows, so that the
# taskbar groups them under it (PKEY_AppUserModel_ID).
set(table "`MsiShortcutProperty`")
execute_process(
    COMMAND ${at_release} ${MSIBUILD} ${built}
            -q "UPDATE `File` SET `Version` = '${VERSION}.0' WHERE `File` = 'Calsigno.exe'"
            -q "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
            -q "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('{${UPGRADE_CODE}}', '${VERSION}', 513, 'WIX_UPGRADE_DETECTED')"
            -q "UPDATE `Property` SET `Value` = 'WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;INSTALLDIR' WHERE `Property` = 'SecureCustomProperties'"
            -q "UPDATE `CustomAction` SET `Type` = 51"
            -q "CREATE TABLE ${table} (`MsiShortcutProperty` CHAR(72) NOT NULL, `Shortcut_` CHAR(72) NOT NULL, `PropertyKey` CHAR(0) NOT NULL, `PropVariantValue` CHAR(0) NOT NULL PRIMARY KEY `MsiShortcutProperty`)"
            -q "INSERT INTO ${table} (`MsiShortcutProperty`, `Shortcut_`, `PropertyKey`, `PropVariantValue`) VALUES ('AppUserModelId', 'StartMenu', '{9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}, 5', '${APP_ID}')"
    COMMAND_ERROR_IS_FATAL ANY)
# Nor the package's own code and French as its language, in the summary information, which
# msibuild takes alone, after its last option. Its template, "x64;1036", holds a semicolon that
# no argument of CMake's can carry: the shell writes it.
execute_process(
    COMMAND ${at_release} sh -c [[exec "$0" "$@" "x64$(printf '\073')1036" "{$PACKAGE_CODE}"]]
            ${MSIBUILD} ${built} -s Calsigno ${MANUFACTURER}
    COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${built} ${OUTPUT})
file(REMOVE_RECURSE ${staging})
