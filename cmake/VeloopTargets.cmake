# One library per source folder: every .cpp in the folder (not below it) belongs to it,
# and it links only what is named, so a dependency against the layering fails to link.
function(veloop_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;EXTRA_DIRS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    foreach(extra ${ARG_EXTRA_DIRS})
        file(GLOB more CONFIGURE_DEPENDS ${extra}/*.cpp)
        list(APPEND sources ${more})
    endforeach()
    if(NOT sources)
        # A folder whose code has not been written yet still takes part in the layering.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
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
endfunction()
