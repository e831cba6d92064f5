# Shared compile settings for every target of the project.
add_library(vornelle_options INTERFACE)
target_compile_options(vornelle_options INTERFACE
  -Wall -Wextra -Wshadow -Wold-style-cast -Wnon-virtual-dtor)
target_compile_definitions(vornelle_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
if(VORNELLE_WERROR)
  target_compile_options(vornelle_options INTERFACE -Werror)
endif()
if(VORNELLE_SANITIZE)
  target_compile_options(vornelle_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(vornelle_options INTERFACE -fsanitize=address,undefined)
endif()
if(VORNELLE_FUZZ)
  # The libraries under test report their coverage to the fuzzer, which otherwise sees only the target.
  target_compile_options(vornelle_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# vornelle_library(NAME DIRS dir... LINKS lib...): one library from every source of the given
# folders, which are also its include folders, so that adding a unit needs no edit here.
# A folder that has no unit yet gives an interface library that only forwards its links.
function(vornelle_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  # With Ninja, AUTOMOC reruns only when a file named in its last dependency file changes. A header that
  # the glob brings in is not one, so its class would stay without moc code until the _autogen folder is
  # deleted. That dependency file does name the configuration's files: the list of sources, rewritten
  # only when it changes, is made one of them.
  set(liste ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
  list(JOIN sources "\n" contenu)
  file(CONFIGURE OUTPUT ${liste} CONTENT "${contenu}\n" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${liste})
  if(sources MATCHES "\\.cpp")
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC vornelle_options ${ARG_LINKS})
    target_include_directories(${name} PUBLIC ${ARG_DIRS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vornelle_options ${ARG_LINKS})
    target_include_directories(${name} INTERFACE ${ARG_DIRS})
  endif()
endfunction()

# Fuzzing: every library is instrumented for coverage and checked, so that the fuzzer sees into the
# readers and not only into the target file; the targets link libFuzzer itself (fuzz/CMakeLists.txt).
if(VORNELLE_FUZZ)
  target_compile_options(vornelle_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(vornelle_options INTERFACE -fsanitize=address,undefined)
endif()
