# Project-wide compiler flags: warnings for everything we compile, sanitizers when asked.
add_compile_options(-Wall -Wextra -Wpedantic)
if(MF_WERROR)
  add_compile_options(-Werror)
  # GCC 12 at -O2 and above reports -Wrestrict inside std::string's own copies (a known false
  # positive of that release): it stays a warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-error=restrict)
  endif()
endif()
if(MF_SANITIZE)
  # The reports need only file and line of each frame: line tables (-g1) instead of full debug info
  # compile the sanitizer build faster and make its executables a fraction of the size.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
# lld links the large executables (each test program holds the whole game) several times faster.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld MF_HAVE_LLD)
if(MF_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
find_program(MF_CCACHE ccache)
if(MF_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${MF_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${MF_CCACHE})
endif()

# Adds a test executable from the sources of one tests/<module> folder. Its main installs a fake clock
# (tests/support/TestMain.cpp); WITHOUT_ENGINE takes GoogleTest's own main for programs that do not
# link the engine (the backend's, the formats'). Error stacks stay out of the test logs unless asked
# for (MF_LOG_STACKS=1 when running the program by hand). LABELS whole-game marks the tests that play
# the whole program for minutes (CI runs them once per build, not again at the shifted dates).
function(mf_add_test_module name)
  cmake_parse_arguments(ARG "WITHOUT_ENGINE" "LABELS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_WITHOUT_ENGINE)
    set(main GTest::gtest_main)
  else()
    set(main mf_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock ${main})
  # A list value must keep its semicolons escaped to reach the discovered tests as one value.
  # A whole-game test plays for minutes under the sanitizers on two cores: it gets half an hour, and
  # a high cost, so that ctest starts it first instead of leaving it to run alone at the end.
  set(properties TIMEOUT 600)
  if("whole-game" IN_LIST ARG_LABELS)
    set(properties TIMEOUT 1800 COST 1000)
  endif()
  list(APPEND properties ENVIRONMENT "SDL_VIDEODRIVER=dummy\\;SDL_AUDIODRIVER=dummy\\;MF_LOG_STACKS=0")
  if(ARG_LABELS)
    list(APPEND properties LABELS ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
