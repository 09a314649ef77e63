# The include root a library's headers are reached through: a folder in the build tree holding a link
# to each header of the library's own source folders, and nothing else. A library compiles against its
# own root and the roots of the libraries it links, so including a header of a library it does not
# declare fails to build, while the spelling stays "engine/Node.h". Headers are linked one by one, not
# the folder, so a library in a subfolder (engine/sdl) stays out of reach of its parent's users.
function(veloop_include_root name root)
    set(root_dir ${CMAKE_BINARY_DIR}/include/${name})
    file(REMOVE_RECURSE ${root_dir})
    foreach(dir ${ARGN})
        file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR}/src ${dir})
        if(prefix MATCHES "^\\.\\.")
            get_filename_component(prefix ${dir} NAME)
        endif()
        file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
        file(MAKE_DIRECTORY ${root_dir}/${prefix})
        foreach(header ${headers})
            get_filename_component(header_name ${header} NAME)
            file(CREATE_LINK ${header} ${root_dir}/${prefix}/${header_name} SYMBOLIC)
        endforeach()
    endforeach()
    set(${root} ${root_dir} PARENT_SCOPE)
endfunction()

# One library per source folder: every .cpp in the folder (not below it) belongs to it, it links only
# what is named, and it sees only the headers of itself and of what it links (see veloop_include_root).
function(veloop_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    veloop_include_root(${name} root ${dir})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        # A folder whose code has not been written yet still takes part in the layering.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${root})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One GoogleTest program per test folder, registered with ctest; EXCLUDE names files of the folder
# that another program takes (such as the pixel tests of a folder whose others need no pixels).
function(veloop_test name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${dir}/${excluded})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE VELOOP_ASSETS_DIR="${VELOOP_ASSETS_DIR}"
                                               VELOOP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ${ARG_PROPERTIES})
    veloop_private_temp(${name})
endfunction()

# A test program's scratch files go to a folder of its own in the build tree, so two builds (or two
# programs) running their tests at once never share a file of the same name under /tmp.
function(veloop_private_temp test)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/tmp/${test})
    file(MAKE_DIRECTORY ${dir})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION "TEST_TMPDIR=set:${dir}/" "TMPDIR=set:${dir}")
endfunction()
