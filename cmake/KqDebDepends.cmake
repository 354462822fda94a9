# Run by cpack once the package's files are staged: the library dependencies of the two programs, from
# dpkg-shlibdeps. (CPack's own CPACK_DEBIAN_PACKAGE_SHLIBDEPS runs `file` on every staged file, well over
# a thousand with the templates, which takes minutes.)
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
find_program(KQ_SHLIBDEPS dpkg-shlibdeps)
if(NOT KQ_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is missing (Debian package dpkg-dev)")
endif()
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB programs "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
# dpkg-shlibdeps wants a debian/control beside it; it is removed before the files are packed.
file(MAKE_DIRECTORY "${stage}/debian")
file(WRITE "${stage}/debian/control" "")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${KQ_SHLIBDEPS} -O ${programs}
                WORKING_DIRECTORY "${stage}"
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
file(REMOVE_RECURSE "${stage}/debian")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed: ${errors}")
endif()
string(REGEX REPLACE "^.*Depends=" "" libraries "${output}")
string(STRIP "${libraries}" libraries)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${libraries}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
