# Project-wide compiler flags: warnings for everything we compile, sanitizers when asked.
add_compile_options(-Wall -Wextra -Wpedantic)
if(MF_WERROR)
  add_compile_options(-Werror)
endif()
if(MF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
find_program(MF_CCACHE ccache)
if(MF_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${MF_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${MF_CCACHE})
endif()

# Adds a test executable from the sources of one tests/<module> folder.
function(mf_add_test_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
