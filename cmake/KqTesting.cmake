# Helpers that register one test executable per unit under test.

# The user's data and cache places of every test (the unit's history, recovery copies) lie in the build
# folder, never in the home folder of whoever runs the tests.
set(KQ_TEST_PLACES
    "XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-places/data;XDG_CACHE_HOME=${PROJECT_BINARY_DIR}/test-places/cache")

# Test and benchmark programs are linked with lld where it is installed: it links them several times
# faster than the default linker, and they are many.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KQ_HAVE_LLD)

# kq_test_program(<target>)
# A program that only the tests run: linked with lld where it is there, and (in an optimised build)
# compiled with light optimisation and line tables only. The code under test comes from the libraries,
# which keep the build type's flags; the tests' own code compiles in half the time this way.
function(kq_test_program target)
    kq_fast_link(${target})
    if(NOT KQ_SANITIZE)
        target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og -g1>)
    endif()
endfunction()

# kq_fast_link(<target>)
function(kq_fast_link target)
    if(KQ_HAVE_LLD)
        target_link_options(${target} PRIVATE -fuse-ld=lld)
    endif()
endfunction()

# kq_add_gtest(<name> SOURCES <files...> [LIBS <targets...>])
# A GoogleTest executable for the headless core.

function(kq_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    find_package(GTest REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kqcore GTest::gtest GTest::gtest_main GTest::gmock ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        KQ_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        KQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        KQ_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # The shared test helpers lie at the top of tests/core, above the tests' folders.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)
    kq_test_program(${name})
    kq_share_precompiled_headers(${name} gtest <gtest/gtest.h> <gmock/gmock.h> <QByteArray> <QDir> <QFile>
        <QString> <QTemporaryDir> <string> <vector>)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${KQ_TEST_PLACES}")
endfunction()

# kq_add_qtest(<name> SOURCES <files...> [LIBS <targets...>])
# A QTest executable for the editor, run on the offscreen platform.
function(kq_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE kqeditor Qt6::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        KQ_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        KQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        KQ_BINARY_DIR="${PROJECT_BINARY_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests
                                               ${PROJECT_SOURCE_DIR}/tests/gui)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${KQ_TEST_PLACES}")
    kq_test_program(${name})
    # The file of moc's output is empty when the test's own moc output is included by the test; it needs
    # no precompiled header, whose loading alone costs seconds.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    kq_share_precompiled_headers(${name} qtest <QTest> <QSignalSpy> <QtWidgets/QApplication> <QtWidgets/QWidget>
        <QtWidgets/QComboBox> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <string> <vector>)
endfunction()

# kq_share_precompiled_headers(<target> <kind> <headers...>)
# The first target of a kind compiles the headers once; every later target of that kind reuses them.
function(kq_share_precompiled_headers target kind)
    if(NOT KQ_PRECOMPILED_HEADERS)
        return()
    endif()
    get_property(donor GLOBAL PROPERTY KQ_PCH_DONOR_${kind})
    if(donor)
        target_precompile_headers(${target} REUSE_FROM ${donor})
    else()
        target_precompile_headers(${target} PRIVATE ${ARGN})
        set_property(GLOBAL PROPERTY KQ_PCH_DONOR_${kind} ${target})
    endif()
endfunction()
