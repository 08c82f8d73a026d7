# Shared CMake helpers of the Tolvane tree.

# Files join a target by glob. A file added to an existing build folder must also make the moc
# scan run again, or its "#include "X.moc"" is not generated: the scan's time stamp only follows
# the files it saw before, so it is dropped whenever the list of files changes.
function(tolvane_rescan_on_new_files target)
    string(SHA1 hash "${ARGN}")
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen)
    set(old "")
    if(EXISTS ${dir}/sources.sha1)
        file(READ ${dir}/sources.sha1 old)
    endif()
    if(NOT old STREQUAL hash)
        file(REMOVE ${dir}/timestamp)
        file(WRITE ${dir}/sources.sha1 ${hash})
    endif()
endfunction()

# tolvane_add_library(NAME <folder> SOURCES ... [DEPENDS <folder>...] [PUBLIC_LIBS ...])
# One static library per src/ folder, named tolvane_<folder>, with src/ on the include path so
# that headers are included as "folder/Header.h". DEPENDS names the folders whose libraries it
# really uses (what its includes reach, not everything below it); each must come before it in
# TOLVANE_SRC_DIRS (the layering), which configuring checks.
set_property(GLOBAL PROPERTY TOLVANE_LIBRARIES "")
function(tolvane_add_library)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPENDS;PUBLIC_LIBS" ${ARGN})
    set(compiled ${ARG_SOURCES})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(NOT compiled)
        return()
    endif()
    list(FIND TOLVANE_SRC_DIRS ${ARG_NAME} own)
    set(deps "")
    foreach(dep IN LISTS ARG_DEPENDS)
        list(FIND TOLVANE_SRC_DIRS ${dep} theirs)
        if(theirs LESS 0 OR NOT theirs LESS own)
            message(FATAL_ERROR "src/${ARG_NAME} may not use src/${dep}: it does not come before it "
                                "in TOLVANE_SRC_DIRS")
        endif()
        if(TARGET tolvane_${dep})
            list(APPEND deps tolvane_${dep})
        endif()
    endforeach()
    add_library(tolvane_${ARG_NAME} STATIC ${ARG_SOURCES})
    target_include_directories(tolvane_${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tolvane_${ARG_NAME} PUBLIC ${deps} ${ARG_PUBLIC_LIBS})
    tolvane_rescan_on_new_files(tolvane_${ARG_NAME} ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY TOLVANE_LIBRARIES tolvane_${ARG_NAME})
endfunction()

# tolvane_add_test(NAME <name> SOURCES ... [LIBS ...] [BUS] [TIMEOUT <s>])
# Every test program is registered through this helper: offscreen platform, the test support
# library, and with BUS a private session bus of its own (tests/dbus/session.conf.in, whose service folder is
# <build>/dbus-services).
function(tolvane_add_test)
    cmake_parse_arguments(ARG "BUS" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(has_cpp ${ARG_SOURCES})
    list(FILTER has_cpp INCLUDE REGEX "\\.cpp$")
    if(NOT has_cpp)
        return()
    endif()
    list(FILTER ARG_LIBS INCLUDE REGEX ".")
    set(libs "")
    foreach(lib IN LISTS ARG_LIBS)
        if(TARGET ${lib} OR NOT lib MATCHES "^tolvane_")
            list(APPEND libs ${lib})
        endif()
    endforeach()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE tolvane_testsupport ${libs})
    tolvane_rescan_on_new_files(${ARG_NAME} ${ARG_SOURCES})
    if(ARG_BUS)
        set(launch dbus-run-session --config-file=${TOLVANE_TEST_BUS_CONFIG} --)
    else()
        set(launch "")
    endif()
    # One ctest entry per registered class, named <program>.<Class>, so that ctest runs the
    # classes in parallel and names the one that failed. A test file edited later may register
    # another class, so each file is a configure dependency.
    set(classes "")
    foreach(source IN LISTS has_cpp)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(STRINGS ${source} lines REGEX "^TOLVANE_TEST\\([A-Za-z0-9_]+\\)")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^TOLVANE_TEST\\(([A-Za-z0-9_]+)\\).*" "\\1" class "${line}")
            list(APPEND classes ${class})
        endforeach()
    endforeach()
    if(NOT classes)
        message(FATAL_ERROR "${ARG_NAME}: no TOLVANE_TEST(Class) in ${has_cpp}")
    endif()
    foreach(class IN LISTS classes)
        add_test(NAME ${ARG_NAME}.${class}
                 COMMAND ${launch} $<TARGET_FILE:${ARG_NAME}> -class ${class})
        set_tests_properties(${ARG_NAME}.${class} PROPERTIES
            TIMEOUT ${ARG_TIMEOUT}
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOLVANE_BUILD_DIR=${PROJECT_BINARY_DIR};TOLVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    endforeach()
endfunction()
