# Compiler settings and the helpers that every folder's CMakeLists.txt uses.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# No fused multiply-add, so that every platform writes the same digits.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers -ffp-contract=off -fno-math-errno)
if(KRIGES_WERROR)
  add_compile_options(-Werror)
endif()
if(KRIGES_SMALL_LIMITS)
  add_compile_definitions(KRIGES_SMALL_LIMITS)
endif()
if(KRIGES_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()

# Sets `out` to the files below the current folder that match the patterns.
function(kriges_glob out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A library made of every source below `folder`, whose headers are included by their path from INCLUDE_ROOT.
function(kriges_add_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" INCLUDE_ROOT "")
  kriges_glob(sources ${folder}/*.cpp)
  add_library(${name} ${sources})
  add_library(KRIges::${name} ALIAS ${name})
  cmake_path(ABSOLUTE_PATH arg_INCLUDE_ROOT NORMALIZE OUTPUT_VARIABLE root)
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${root}>
                                            $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/KRIges>)
  target_compile_features(${name} PUBLIC cxx_std_20)
  string(TOUPPER ${name} prefix)
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL ${prefix}_BUILDING)
  if(WIN32)
    set_target_properties(${name} PROPERTIES PREFIX "")
  elseif(BUILD_SHARED_LIBS)
    # Calls inside a library go straight to their target, and a missing symbol fails the link, not the load.
    target_compile_options(${name} PRIVATE -fno-semantic-interposition -fno-plt)
    target_link_options(${name} PRIVATE LINKER:-Bsymbolic-functions)
    if(NOT KRIGES_SANITIZE)  # the sanitizers' runtime comes with the program
      target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
  endif()
endfunction()

# One program for each source directly in the current folder, named after it. Answers their names in `out`.
function(kriges_add_programs out)
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  foreach(source IN LISTS sources)
    cmake_path(GET source STEM name)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# A Windows program finds its libraries beside it, the compiler's own among them.
if(MINGW)
  foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library} OUTPUT_VARIABLE path
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(COPY ${path} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  endforeach()
endif()
