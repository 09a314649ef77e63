# The include roots fence what the compiler finds through -I; a quoted include is first looked up
# beside the including file, which no root can fence. So in SOURCE_DIR an include names either a
# file of its own folder ("Foo.h") or a header from the top of the tree ("engine/Foo.h"), and never
# climbs or descends from where it stands ("../model/Foo.h", "sdl/Foo.h").
cmake_minimum_required(VERSION 3.25)
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(wrong "")
foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
        string(REGEX MATCH "^[^/]*" top "${included}")
        if(included MATCHES "\\.\\." OR (included MATCHES "/" AND NOT top IN_LIST folders))
            file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
            string(APPEND wrong "\n  ${shown}: \"${included}\"")
        endif()
    endforeach()
endforeach()
if(wrong)
    message(FATAL_ERROR "includes that go around the include roots:${wrong}")
endif()
list(LENGTH files count)
message(STATUS "${count} files include through the roots only")
