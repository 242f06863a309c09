# Delay-loaded system libraries. Every library the program imports is loaded and linked by Wine
# before the first line runs; those it needs only for a later feature (the internet, FTP, the
# certificate store, network shares, the file dialogs) added about 50-100 ms to each start. A
# delay-load import library, made here with dlltool from the toolchain's own import library, loads
# such a library on the first call into it instead.
#
# korv_delayed(OUT name...) sets OUT to the libraries to link in place of the names: their
# delay-load import libraries and the toolchain's delay-load helper on x64; the plain names on x86,
# whose decorated import names this does not handle (that build is only compiled).
function(korv_delayed OUT)
  if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(${OUT} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "g\\+\\+-posix$" "" _prefix ${CMAKE_CXX_COMPILER})
  set(_dir ${CMAKE_BINARY_DIR}/delayload)
  file(MAKE_DIRECTORY ${_dir})
  set(_libs)
  foreach(_name ${ARGN})
    set(_delaylib ${_dir}/lib${_name}_delayed.a)
    if(NOT EXISTS ${_delaylib})
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${_name}.a
                      OUTPUT_VARIABLE _implib OUTPUT_STRIP_TRAILING_WHITESPACE)
      execute_process(COMMAND ${_prefix}nm -g ${_implib} OUTPUT_VARIABLE _symbols RESULT_VARIABLE _failed)
      if(_failed)
        message(FATAL_ERROR "delayload: cannot read ${_implib}")
      endif()
      string(REGEX MATCHALL " I __imp_[^\r\n]+" _imports "${_symbols}")
      set(_def "LIBRARY ${_name}.dll\nEXPORTS\n")
      set(_seen)
      foreach(_import ${_imports})
        string(REGEX REPLACE "^ I __imp_" "" _export ${_import})
        if(NOT _export IN_LIST _seen)
          list(APPEND _seen ${_export})
          string(APPEND _def "${_export}\n")
        endif()
      endforeach()
      file(WRITE ${_dir}/${_name}.def "${_def}")
      execute_process(COMMAND ${_prefix}dlltool --input-def ${_dir}/${_name}.def --output-delaylib ${_delaylib}
                              --dllname ${_name}.dll RESULT_VARIABLE _failed)
      if(_failed)
        message(FATAL_ERROR "delayload: dlltool failed for ${_name}")
      endif()
    endif()
    list(APPEND _libs ${_delaylib})
  endforeach()
  list(APPEND _libs delayimp)
  set(${OUT} ${_libs} PARENT_SCOPE)
endfunction()
