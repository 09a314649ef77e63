# Compiles `#include "ALLOWED"` and `#include "FORBIDDEN"` with the include folders INCLUDES
# ("|"-separated): the first must compile, the second must fail for want of the header. Both halves
# together keep the check from passing because of a broken command line.
string(REPLACE "|" ";" include_dirs "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir ${include_dirs})
    list(APPEND flags -I${dir})
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})

function(compile header result output)
    set(source ${WORK_DIR}/includes.cpp)
    file(WRITE ${source} "#include \"${header}\"\n")
    execute_process(COMMAND ${COMPILER} ${flags} ${source}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

compile(${ALLOWED} code out)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ALLOWED} should compile with these include folders:\n${include_dirs}\n${out}")
endif()

compile(${FORBIDDEN} code out)
if(code EQUAL 0)
    message(FATAL_ERROR "${FORBIDDEN} compiled, but the library does not link its owner:\n${include_dirs}")
endif()
string(FIND "${out}" "${FORBIDDEN}" named)
if(named EQUAL -1 OR NOT out MATCHES "No such file|not found")
    message(FATAL_ERROR "${FORBIDDEN} failed to compile for another reason than a missing header:\n${out}")
endif()
message(STATUS "${FORBIDDEN} is out of reach, ${ALLOWED} is not")
