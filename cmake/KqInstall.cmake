# What an installation holds. Debian's packaging (debian/) splits it into kq-editor, kq-editor-data and kqtool.

set(KQ_DATA_DEST ${CMAKE_INSTALL_DATADIR}/kq-editor)
set(KQ_DOC_DEST ${CMAKE_INSTALL_DATADIR}/doc/kq-editor)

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
        # The desktop: menu entry, icons, the settings image file type, the software centre's page. The menu
        # entry is named after the software centre's id, which ties the two together.
        install(FILES ${PROJECT_SOURCE_DIR}/dist/nl.plimo.kqeditor.desktop
                DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
        install(DIRECTORY ${PROJECT_SOURCE_DIR}/dist/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
        install(FILES ${PROJECT_SOURCE_DIR}/dist/kq-editor.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
        configure_file(${PROJECT_SOURCE_DIR}/dist/nl.plimo.kqeditor.metainfo.xml.in
                       ${PROJECT_BINARY_DIR}/dist/nl.plimo.kqeditor.metainfo.xml @ONLY)
        install(FILES ${PROJECT_BINARY_DIR}/dist/nl.plimo.kqeditor.metainfo.xml
                DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
        # The user guide with its pictures; the README is for the program's developers.
        install(FILES ${PROJECT_SOURCE_DIR}/docs/user-guide.md DESTINATION ${KQ_DOC_DEST})
        install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/screenshots DESTINATION ${KQ_DOC_DEST})
    endif()
endif()
