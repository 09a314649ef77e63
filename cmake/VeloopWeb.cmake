# The browser build (emcmake, the "web" preset). scripts/web.sh builds SDL2, its companions,
# FreeType and CaDiCaL into VELOOP_WEB_DEPS and a native build's assets into VELOOP_NATIVE_ASSETS.
set(VELOOP_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "the WebAssembly libraries")
set(VELOOP_NATIVE_ASSETS "${PROJECT_SOURCE_DIR}/build/default/assets" CACHE PATH "a native build's assets")
if(NOT EXISTS ${VELOOP_WEB_DEPS}/lib/libSDL2.a)
    message(FATAL_ERROR "no WebAssembly libraries in ${VELOOP_WEB_DEPS}: run scripts/web.sh")
endif()
list(APPEND CMAKE_PREFIX_PATH ${VELOOP_WEB_DEPS})
# The toolchain's sysroot has an SDL2 config of its own, which stands for its download port.
set(SDL2_DIR ${VELOOP_WEB_DEPS}/lib/cmake/SDL2 CACHE PATH "" FORCE)
list(APPEND CMAKE_FIND_ROOT_PATH ${VELOOP_WEB_DEPS})
set(VELOOP_ASSETS_DIR ${VELOOP_NATIVE_ASSETS})
add_custom_target(veloop_assets)

add_library(cadical STATIC IMPORTED)
set_target_properties(cadical PROPERTIES IMPORTED_LOCATION ${VELOOP_WEB_DEPS}/lib/libcadical.a
                                         INTERFACE_INCLUDE_DIRECTORIES ${VELOOP_WEB_DEPS}/include)

# No threads: they would need a cross-origin isolated page. A solve runs on the game thread instead.
add_compile_definitions(VELOOP_NO_THREADS)
add_link_options(-sALLOW_MEMORY_GROWTH=1)

if(VELOOP_TESTS)
    # GoogleTest from Debian's source package, compiled for WebAssembly with the tests.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# The libraries are static: their configs name the targets "-static"; the game links the plain names.
find_package(SDL2 REQUIRED)
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer)
    find_package(${package} REQUIRED)
    if(NOT TARGET ${package}::${package} AND TARGET ${package}::${package}-static)
        add_library(${package}::${package} ALIAS ${package}::${package}-static)
    endif()
endforeach()
