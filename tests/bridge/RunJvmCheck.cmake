# Runs one check class in a real JVM that loads the native library, then reads what the
# game wrote to standard error. Variables: JAVA, LIBRARY_DIR, CLASSPATH, MAIN, ASSET_DIR,
# WRITABLE_DIR (emptied first), ARGS (more arguments, joined by "@@"); PRELOAD, the sanitizer
# runtimes, which must come before the JVM when the library uses them; ERROR_LINES, the
# number of parser error lines expected; LOGGED, the received messages expected in the
# "Project" log, in order ("@@" between them; none when empty); ONCE, patterns ("@@" between them) that standard error
# must show exactly once each. The JVM checks every JNI call the library makes
# (-Xcheck:jni); any complaint of it fails the check.
file(REMOVE_RECURSE "${WRITABLE_DIR}")
file(MAKE_DIRECTORY "${WRITABLE_DIR}")

string(REPLACE "@@" ";" args "${ARGS}")
set(command "${JAVA}" -Xcheck:jni "-Djava.library.path=${LIBRARY_DIR}" -cp "${CLASSPATH}"
    "com.Quillmoor.Pebblebrook.${MAIN}" "${ASSET_DIR}" "${WRITABLE_DIR}/" ${args})
if(PRELOAD)
  # The JVM uses SIGSEGV itself and never frees much at exit.
  set(command ${CMAKE_COMMAND} -E env "LD_PRELOAD=${PRELOAD}"
      "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1" -- ${command})
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${MAIN} failed (${result}):\n${err}")
endif()

string(REGEX MATCHALL "error: on line [0-9]+: [^\n]*\n" errors "${err}")
list(LENGTH errors error_count)
if(NOT error_count EQUAL ERROR_LINES)
  message(FATAL_ERROR "expected ${ERROR_LINES} parser error lines, got ${error_count}:\n${err}")
endif()
string(REGEX MATCHALL "D/Project: [^\n]*" logged "${err}")
string(REPLACE "@@" ";" messages "${LOGGED}")
set(expected "")
foreach(message IN LISTS messages)
  list(APPEND expected "D/Project: ${message}")
endforeach()
if(NOT "${logged}" STREQUAL "${expected}")
  message(FATAL_ERROR "received messages logged as\n${logged}\nnot\n${expected}")
endif()
string(REPLACE "@@" ";" once "${ONCE}")
foreach(pattern IN LISTS once)
  string(REGEX MATCHALL "${pattern}" found "${err}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "standard error shows '${pattern}' ${count} times, not once:\n${err}")
  endif()
endforeach()
if(err MATCHES "WARNING in native method|FATAL ERROR in native method")
  message(FATAL_ERROR "the JVM's JNI check complained:\n${err}")
endif()
if(err MATCHES "AddressSanitizer|runtime error:")
  message(FATAL_ERROR "the sanitizers reported a fault:\n${err}")
endif()
