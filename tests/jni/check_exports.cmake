# Fails unless the shared library exports exactly the JNI entry points, nothing of the game.
execute_process(COMMAND nm -D --defined-only --format=just-symbols ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" exported "${symbols}")
list(SORT exported)
set(expected
    JNI_OnLoad
    JNI_OnUnload
    Java_tarno_veloop_FacebookManager_FacebookCallback
    Java_tarno_veloop_NativeGame_backKey
    Java_tarno_veloop_NativeGame_background
    Java_tarno_veloop_NativeGame_end
    Java_tarno_veloop_NativeGame_foreground
    Java_tarno_veloop_NativeGame_frame
    Java_tarno_veloop_NativeGame_start
    Java_tarno_veloop_NativeGame_surfaceChanged
    Java_tarno_veloop_NativeGame_touchesBegan
    Java_tarno_veloop_NativeGame_touchesCancelled
    Java_tarno_veloop_NativeGame_touchesEnded
    Java_tarno_veloop_NativeGame_touchesMoved
    Java_tarno_veloop_TarnoUtil_SendUpdateMessages
    Java_tarno_veloop_TarnoUtil_jniInit)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "exported: ${exported}\nexpected: ${expected}")
endif()
