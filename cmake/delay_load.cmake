# Delay-loaded system DLLs. A DLL described by cmake/delay-load/NAME.def is
# loaded by the first call of one of its functions instead of at process
# start: under Wine, loading ole32, oleaut32, shell32, comctl32 and winmm up
# front (and what they bring: COM start-up, the X11 driver, theming) cost an
# empty script most of its start.
#
# Each .def lists the functions the program calls; a call of an unlisted one
# fails to link with "undefined reference to `_imp__Name@N'" -- add its line
# (the decorated name, as in the message) to the DLL's .def, or a new
# NAME.def for a DLL not yet there (kernel32, user32, gdi32 and advapi32 are
# linked as usual). The normal import libraries of these DLLs are
# deliberately not linked, so no call can load one at start unnoticed.
function(vorn_delay_load target)
  set(out ${CMAKE_BINARY_DIR}/delay-load)
  file(MAKE_DIRECTORY ${out})
  foreach(def ${ARGN})
    get_filename_component(name ${def} NAME_WE)
    set(lib ${out}/lib${name}_delay.a)
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
    execute_process(
      COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${def} --output-delaylib ${lib}
      RESULT_VARIABLE failed ERROR_VARIABLE error)
    if(failed)
      message(FATAL_ERROR "dlltool could not make the delay-load library of ${def}: ${error}")
    endif()
    target_link_libraries(${target} PUBLIC ${lib})
    # ld drops an import member's code when nothing names its thunk, and a
    # delay-load thunk is only reached through its import slot; naming each
    # one keeps it (without, the first call jumps to address 0).
    file(STRINGS ${def} lines)
    set(in_exports OFF)
    foreach(line ${lines})
      string(STRIP "${line}" line)
      if(line STREQUAL "" OR line MATCHES "^;")
        continue()
      elseif(line STREQUAL "EXPORTS")
        set(in_exports ON)
      elseif(in_exports)
        target_link_options(${target} PUBLIC "LINKER:-u,_${line}")
      endif()
    endforeach()
  endforeach()
endfunction()
