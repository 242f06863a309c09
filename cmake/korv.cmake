# korv_library(NAME [DEPS lib...]): one static library from every .cpp below the calling folder,
# except those below a subfolder with a CMakeLists.txt of its own: such a folder is a library of
# its own (folders/images stands above gui/, the rest of folders/ below it).
function(korv_library)
  cmake_parse_arguments(K "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE _own LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_list ${_own})
    get_filename_component(_dir ${_list} DIRECTORY)
    list(FILTER _src EXCLUDE REGEX "^${_dir}/")
  endforeach()
  if(NOT _src)
    return()
  endif()
  add_library(${K_NAME} STATIC ${_src})
  target_include_directories(${K_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${K_NAME} PUBLIC ${K_DEPS})
endfunction()

# korv_test(NAME exe SOURCES ... LIBS ... [SCREEN] [SETUP script] [AGAIN_ENV VAR=value... AGAIN_ARGS args...]):
# one GoogleTest executable, registered as one ctest test that runs under Wine through the
# project's wrapper. SETUP names a bash script run on the Linux side first (with KORV_SANDBOX_HOST
# set to the host folder of drive S:), for fixtures only Linux tools can make (symbolic links,
# archives from the real zip and rar tools). AGAIN_ENV runs the executable a second time with
# those variables in its Linux environment (Wine reads some, such as TZ, only from there).
# SCREEN marks a test that activates windows, takes the focus, moves the cursor, sends input or
# reads the screen: such tests share one lock, so one of them never steals another's focus.
# TRASH marks a test that sends anything to the recycle bin or reads what it holds: every test
# program shares the one bin of the tree's Wine prefix (XDG_DATA_HOME of scripts/wine-run), so
# they share the lock "trash", and one's count of the bin never sees another's files.
function(korv_test)
  cmake_parse_arguments(K "SCREEN;TRASH" "NAME;SETUP" "SOURCES;LIBS;AGAIN_ENV;AGAIN_ARGS" ${ARGN})
  add_executable(${K_NAME} ${K_SOURCES})
  target_link_libraries(${K_NAME} PRIVATE ${K_LIBS} korv_testsupport gtest gtest_main)
  target_include_directories(${K_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # Every run goes through run-with-setup, which also fails a program that ended without its
  # summary.
  set(_setup -)
  if(K_SETUP)
    get_filename_component(_setup ${K_SETUP} ABSOLUTE)
  endif()
  string(REPLACE ";" " " _env "${K_AGAIN_ENV}")
  string(REPLACE ";" " " _args "${K_AGAIN_ARGS}")
  add_test(NAME ${K_NAME} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run-with-setup
           ${_setup} "${_env}" "${_args}" $<TARGET_FILE:${K_NAME}>)
  set_tests_properties(${K_NAME} PROPERTIES TIMEOUT 600)
  set(_locks)
  if(K_SCREEN)
    list(APPEND _locks screen)
  endif()
  if(K_TRASH)
    list(APPEND _locks trash)
  endif()
  if(_locks)
    set_tests_properties(${K_NAME} PROPERTIES RESOURCE_LOCK "${_locks}")
  endif()
endfunction()

# korv_bench(NAME name SOURCES ... LIBS ...): a benchmark executable bench_<name>.exe; one run
# prints "project SECONDS" and "baseline SECONDS"; bench/run takes the median ratio of rounds.
function(korv_bench)
  cmake_parse_arguments(K "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${K_NAME} ${K_SOURCES})
  target_link_libraries(bench_${K_NAME} PRIVATE ${K_LIBS})
  target_include_directories(bench_${K_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/bench)
  set_property(GLOBAL APPEND PROPERTY KORV_BENCHES ${K_NAME})
endfunction()

# korv_unrar(target): puts the cross-built unrar.dll (scripts/build-unrar) beside the target's
# executable, which loads it from its own folder. Without the DLL nothing is copied and the build
# still works; RAR archives then cannot be opened.
function(korv_unrar target)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(_dll ${PROJECT_SOURCE_DIR}/build/unrar/x64/unrar.dll)
  else()
    set(_dll ${PROJECT_SOURCE_DIR}/build/unrar/x86/unrar.dll)
  endif()
  if(NOT EXISTS ${_dll})
    return()
  endif()
  # One copy step per output folder, so targets built side by side never write the file at once.
  string(MD5 _id ${CMAKE_CURRENT_BINARY_DIR})
  if(NOT TARGET korv_unrar_${_id})
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/unrar.dll
                       COMMAND ${CMAKE_COMMAND} -E copy ${_dll} ${CMAKE_CURRENT_BINARY_DIR}/unrar.dll
                       DEPENDS ${_dll})
    add_custom_target(korv_unrar_${_id} DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/unrar.dll)
  endif()
  add_dependencies(${target} korv_unrar_${_id})
endfunction()

# korv_resource_libraries(target): copies resgui.dll and resctrl.dll (gui/resources/art) beside the
# target's executable, which loads them by full path from its own folder.
function(korv_resource_libraries target)
  get_property(_dir GLOBAL PROPERTY KORV_RESOURCE_DLL_DIR)
  string(MD5 _id ${CMAKE_CURRENT_BINARY_DIR})
  if(NOT TARGET korv_resdlls_${_id})
    set(_copies)
    foreach(lib resgui resctrl)
      add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${lib}.dll
                         COMMAND ${CMAKE_COMMAND} -E copy ${_dir}/${lib}.dll ${CMAKE_CURRENT_BINARY_DIR}/${lib}.dll
                         DEPENDS korv_resource_dlls ${_dir}/${lib}.dll)
      list(APPEND _copies ${CMAKE_CURRENT_BINARY_DIR}/${lib}.dll)
    endforeach()
    add_custom_target(korv_resdlls_${_id} DEPENDS ${_copies})
  endif()
  add_dependencies(${target} korv_resdlls_${_id})
endfunction()

# korv_app_icon(target): links the program's icon group 107 (16, 32 and 48 pixels) into target.
function(korv_app_icon target)
  get_property(_obj GLOBAL PROPERTY KORV_APP_ICON_OBJECT)
  add_dependencies(${target} korv_appicon_res)
  target_link_libraries(${target} PRIVATE ${_obj})
endfunction()
