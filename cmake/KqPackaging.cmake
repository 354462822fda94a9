# What an installation holds, and the Debian package made from it (cpack -G DEB).

set(KQ_DATA_DEST ${CMAKE_INSTALL_DATADIR}/kq-editor)

if(KQ_BUILD_GUI)
    # The run-time data. The batch scripts that run avrdude serve the Windows editor only.
    if(WIN32)
        install(DIRECTORY ${PROJECT_SOURCE_DIR}/bin ${PROJECT_SOURCE_DIR}/templates DESTINATION ${KQ_DATA_DEST})
    else()
        install(DIRECTORY ${PROJECT_SOURCE_DIR}/bin ${PROJECT_SOURCE_DIR}/templates DESTINATION ${KQ_DATA_DEST}
                PATTERN "*.bat" EXCLUDE)
    endif()
endif()

if(UNIX AND NOT APPLE)
    # Man pages, compressed as Debian installs them.
    set(KQ_MAN_PAGES kqtool.1)
    if(KQ_BUILD_GUI)
        list(APPEND KQ_MAN_PAGES kq-editor.1)
    endif()
    find_program(KQ_GZIP gzip)
    set(KQ_MAN_FILES)
    foreach(page ${KQ_MAN_PAGES})
        # The pages name the project's version and release date.
        set(source ${PROJECT_BINARY_DIR}/dist/man/${page})
        configure_file(${PROJECT_SOURCE_DIR}/dist/man/${page}.in ${source} @ONLY)
        if(KQ_GZIP)
            set(out ${PROJECT_BINARY_DIR}/man/${page}.gz)
            add_custom_command(OUTPUT ${out}
                               COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                               COMMAND ${KQ_GZIP} -9n -c ${source} > ${out}
                               DEPENDS ${source} VERBATIM)
            list(APPEND KQ_MAN_FILES ${out})
        else()
            list(APPEND KQ_MAN_FILES ${source})
        endif()
    endforeach()
    add_custom_target(man_pages ALL DEPENDS ${KQ_MAN_FILES})
    install(FILES ${KQ_MAN_FILES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    if(KQ_BUILD_GUI)
        # The desktop: menu entry, icons, the settings image file type, the software centre's page.
        install(FILES ${PROJECT_SOURCE_DIR}/dist/kq-editor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
        install(DIRECTORY ${PROJECT_SOURCE_DIR}/dist/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
        install(FILES ${PROJECT_SOURCE_DIR}/dist/kq-editor.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
        configure_file(${PROJECT_SOURCE_DIR}/dist/org.kqeditor.KqEditor.metainfo.xml.in
                       ${PROJECT_BINARY_DIR}/dist/org.kqeditor.KqEditor.metainfo.xml @ONLY)
        install(FILES ${PROJECT_BINARY_DIR}/dist/org.kqeditor.KqEditor.metainfo.xml
                DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kq-editor)
    if(EXISTS ${PROJECT_SOURCE_DIR}/docs/user-guide.md)
        install(FILES ${PROJECT_SOURCE_DIR}/docs/user-guide.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kq-editor)
        install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/screenshots DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kq-editor OPTIONAL)
    endif()
endif()

set(CPACK_PACKAGE_NAME kq-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KQ Editor developers")
set(CPACK_PACKAGE_CONTACT "KQ Editor developers <kq-editor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings editor for KQ MIDI foot controllers")
set(CPACK_PACKAGE_DESCRIPTION
    "Edits every setting of a KQ MIDI foot controller: footswitch commands, presets, expression inputs,
SysEx and global options. Loads and saves them as Intel HEX images of the unit's EEPROM, reads,
writes and flashes the unit through avrdude and a USBasp programmer, and starts from a library of
templates. Includes kqtool, which reads and writes the same images from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt and C++ libraries come from dpkg-shlibdeps (KqDebDepends.cmake); avrdude reaches the unit, and its
# package brings the udev rule that lets a logged-in user open a USBasp.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "avrdude")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/KqDebDepends.cmake)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
