# Helpers shared by every folder.
#
# qe_layer(<name> DIRS <dir>... DEPS <target>...)
#   One static library per layer built from every *.cpp below the given folders, except *_test.cpp and
#   main.cpp. Its tests (*_test.cpp in the same folders) form one executable <name>_tests linked to the
#   layer and the shared test kit. Folders are globbed so that adding a unit needs no CMake edit.
#   The library's sources, like the tests', compile in batches (qe_unity_sources below).
function(qe_layer name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;TEST_DEPS" ${ARGN})
  set(srcs)
  set(tests)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    foreach(f IN LISTS found)
      get_filename_component(base ${f} NAME)
      if(base MATCHES "_test\\.cpp$")
        list(APPEND tests ${f})
      elseif(NOT base STREQUAL "main.cpp")
        list(APPEND srcs ${f})
      endif()
    endforeach()
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    qe_unity_sources(${name} ${ARG_DIRS})
    # The platform library has a definition of its own (the version text), which its header would lack.
    if(TARGET qe_lib_pch AND NOT name STREQUAL "platform")
      target_precompile_headers(${name} REUSE_FROM qe_lib_pch)
      qe_pch_skip_own_options(${name})
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(QE_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} testsupport ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    qe_test_sources(${name}_tests)
    qe_gtest(${name}_tests)
  endif()
endfunction()

# qe_unity_sources(<target> <dir>...)
#   Compiles a library's sources in batches of twice QE_UNITY_BATCH files, one translation unit each: most of a
#   source file's compile time goes to the headers, which a batch reads once. The files of a batch share
#   one translation unit, so names at namespace scope (anonymous namespaces and file-level statics included)
#   must differ between the files of one library. A file whose helpers clash with another file's is named,
#   relative to its folder, on a line of that folder's file `unity-skip.txt` (lines starting with # are
#   comments) and compiles on its own.
function(qe_unity_sources target)
  if(NOT QE_UNITY_BATCH GREATER 1)
    return()
  endif()
  # Twice QE_UNITY_BATCH files to a batch: a library file's own code is small beside the project headers it
  # reads, which a batch of 16 reads once for twice as many files as a batch of 8.
  math(EXPR batch "${QE_UNITY_BATCH} * 2")
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  # As for the tests (qe_test_sources): GCC warns about a type of a file's anonymous namespace used in a
  # class outside it only when the file is included in a batch.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  foreach(dir IN LISTS ARGN)
    get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(EXISTS ${dir}/unity-skip.txt)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dir}/unity-skip.txt)
      file(STRINGS ${dir}/unity-skip.txt skipped REGEX "^[^#]")
      foreach(f IN LISTS skipped)
        string(STRIP "${f}" f)
        if(NOT EXISTS ${dir}/${f})
          message(FATAL_ERROR "${dir}/unity-skip.txt names ${f}, which does not exist")
        endif()
        set_source_files_properties(${dir}/${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endforeach()
    endif()
  endforeach()
endfunction()

# qe_test_code(<target>)
#   The target is test code (a test program, the test kit, the test server, the sample-data maker): with
#   QE_SANITIZE its own sources compile without the sanitizers' instrumentation, which doubles their compile
#   time and slows the frame searches of the tests several times over, while the client's libraries it links
#   keep theirs (the program still links the sanitizers' runtime, so every library call stays checked).
function(qe_test_code target)
  if(QE_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
  endif()
endfunction()

# qe_test_sources(<target> [HEADERS <header>...])
#   Compiles a test program's sources in batches (twice QE_UNITY_BATCH files to one translation unit, see the
#   top-level CMakeLists.txt): most of a test file's compile time goes to the standard and GoogleTest
#   headers, which a batch reads once. The files of a batch share one translation unit, so two test files
#   of one program must not define the same name at namespace scope, anonymous namespaces included (give
#   file-local helpers names of their own). A file that cannot share one is listed with
#   set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON). The program is test code
#   (qe_test_code). Its batches use the test programs' precompiled header (qe_precompiled_headers); with
#   HEADERS, one of its own that holds those headers too.
function(qe_test_sources target)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  qe_test_code(${target})
  if(TARGET qe_test_pch)
    if(ARG_HEADERS)
      # A program whose tests share a large fixture header has a precompiled header of its own with it.
      get_target_property(common qe_test_pch PRECOMPILE_HEADERS)
      target_precompile_headers(${target} PRIVATE ${common} ${ARG_HEADERS})
      qe_no_pch_timestamp(${target})
    else()
      target_precompile_headers(${target} REUSE_FROM qe_test_pch)
    endif()
    qe_pch_skip_own_options(${target})
  endif()
  if(QE_UNITY_BATCH GREATER 1)
    # Twice as many files to a batch as the libraries: with the common headers precompiled, what a test batch
    # reads once for all its files is still most of the project headers it includes.
    math(EXPR batch "${QE_UNITY_BATCH} * 2")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # In a batch the test files are included files, for which GCC warns about a fixture of the file's
    # anonymous namespace used as a base outside it; in a file of its own it does not.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# No time stamp in a target's precompiled header, so that the compiler cache can take the compiles that use it.
function(qe_no_pch_timestamp target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

# qe_precompiled_headers()
#   The standard headers most sources use, and for the test programs GoogleTest and GoogleMock, parsed once
#   rather than once per batch: a test batch spends about half its compile time reading them, a library
#   batch about a fifth. Made in the test build (QE_TESTS) by two object libraries with the options of their
#   users: qe_test_pch for the test programs (qe_test_sources), qe_lib_pch for the game's libraries
#   (qe_layer). A program's own precompiled header may hold the project's headers too: the clang launcher
#   (scripts/gb18030-cc) compiles it from their converted copies.
set(QE_PCH_STANDARD_HEADERS
    <algorithm> <array> <chrono> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <optional>
    <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector>)
function(qe_precompiled_headers)
  add_library(qe_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/qe_pch.cpp)
  target_link_libraries(qe_test_pch PRIVATE GTest::gtest GTest::gmock PkgConfig::SDL2)
  qe_test_code(qe_test_pch)
  qe_no_pch_timestamp(qe_test_pch)
  target_precompile_headers(qe_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${QE_PCH_STANDARD_HEADERS})
  add_library(qe_lib_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/qe_pch.cpp)
  target_link_libraries(qe_lib_pch PRIVATE PkgConfig::SDL2)
  qe_no_pch_timestamp(qe_lib_pch)
  target_precompile_headers(qe_lib_pch PRIVATE ${QE_PCH_STANDARD_HEADERS})
endfunction()

# A source of the target with compile options of its own (an optimised file) would not match its precompiled
# header's options: it compiles without. Looked at once the folder's CMakeLists.txt has set every option.
function(qe_pch_skip_own_options target)
  # A deferred call's arguments are read when it runs: the target's name goes in as written now.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL qe_pch_skip_own_options_now [[${target}]])")
endfunction()
function(qe_pch_skip_own_options_now target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
    if(options OR definitions)
      set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# qe_gtest(<target> [SHARDS <n>] [TIMEOUT <s>] [SAMPLE_DATA])
#   Registers a GoogleTest program with CTest as <n> tests (default 2), each running one shard of its cases
#   in one process (GoogleTest's own sharding), rather than one process per case: starting a sanitized test
#   program costs far more than most cases. A failing shard's output names each failing case
#   ("[  FAILED  ] Suite.Case"); ctest shows it with --output-on-failure (the dev test preset sets it).
#   Run a single case with: <program> --gtest_filter=Suite.Case
#   SAMPLE_DATA: the shards read the sample data folder that the test sampledata_make writes once per run
#   (QE_SAMPLE_FOLDER, see tools/sampledata/shared_sample_folder.h) instead of each making its own.
function(qe_gtest target)
  cmake_parse_arguments(ARG "SAMPLE_DATA" "SHARDS;TIMEOUT" "" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 2)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(i RANGE 0 ${last})
    math(EXPR shown "${i} + 1")
    set(test_name ${target}/shard${shown}of${ARG_SHARDS})
    add_test(NAME ${test_name} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set(environment "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
    if(ARG_SAMPLE_DATA)
      list(APPEND environment "QE_SAMPLE_FOLDER=${QE_SAMPLE_FOLDER}")
      set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED sample_data)
    endif()
    set_tests_properties(${test_name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${environment}")
  endforeach()
endfunction()

# qe_fuzz(<name> SOURCES <file>... LIBS <target>...)
#   A fuzz target with one LLVMFuzzerTestOneInput. In the normal build it links the smoke driver, which
#   runs the seed corpus fuzz/corpus/<name>/ (if any) and a bounded number of seeded random mutations, and
#   is registered as a test. With QE_LIBFUZZER it is a real libFuzzer binary for long runs (all of them are
#   built by the target fuzz_all; scripts/fuzz-long runs them).
function(qe_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(QE_LIBFUZZER)
    add_executable(fuzz_${name} ${ARG_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
    # The libraries are compiled with -fsanitize=fuzzer-no-link (top-level CMakeLists.txt); the target
    # links libFuzzer's main.
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY QE_FUZZ_TARGETS fuzz_${name})
  else()
    # The smoke runs of the ordinary build share one program (fuzz_smoke, made in fuzz/CMakeLists.txt):
    # each target's entry point is renamed after the target, and the program's first argument picks it.
    # In batches the rename is written into the batch before each source; else each source gets it.
    if(NOT QE_UNITY_BATCH GREATER 1)
      set_source_files_properties(${ARG_SOURCES} PROPERTIES COMPILE_DEFINITIONS
                                  "LLVMFuzzerTestOneInput=QeFuzzEntry_${name}")
    endif()
    foreach(source IN LISTS ARG_SOURCES)
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      set_property(GLOBAL APPEND PROPERTY QE_FUZZ_SMOKE_ENTRIES "${name}=${source}")
    endforeach()
    set_property(GLOBAL APPEND PROPERTY QE_FUZZ_SMOKE_NAMES ${name})
    set_property(GLOBAL APPEND PROPERTY QE_FUZZ_SMOKE_SOURCES ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY QE_FUZZ_SMOKE_LIBS ${ARG_LIBS})
    add_test(NAME fuzz_${name}
             COMMAND fuzz_smoke ${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name} --runs=2000 --max-len=4096)
    set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# The names the benchmark cases of <sources> register (BENCHMARK(name...) and BENCHMARK_TEMPLATE(name, ...),
# or the name given by ->Name("...")), into <out>.
function(qe_bench_case_names out)
  set(names "")
  foreach(source IN LISTS ARGN)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(STRINGS ${source} lines REGEX "^BENCHMARK(_TEMPLATE)?\\(")
    foreach(line IN LISTS lines)
      if(line MATCHES "->Name\\(\"([A-Za-z0-9_]+)\"\\)")
        list(APPEND names ${CMAKE_MATCH_1})
      elseif(line MATCHES "^BENCHMARK(_TEMPLATE)?\\(([A-Za-z0-9_]+)")
        list(APPEND names ${CMAKE_MATCH_2})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# qe_bench(<name> SOURCES <file>... LIBS <target>...)
#   A benchmark program bench_<name>. With QE_BENCH_ONE_PROGRAM (the dev preset, which only checks that
#   every benchmark builds) all benchmarks form the single program bench_all instead (made in
#   bench/CMakeLists.txt), which links the game once rather than once per benchmark; pick one benchmark with
#   --benchmark_filter=<name of its function>. There each benchmark also gets its smoke test bench_<name>:
#   every case of its sources run once in a process of its own (no timing; a case that ends in an error,
#   a crash or a sanitizer finding fails it), so that a benchmark cannot break unseen.
function(qe_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  if(QE_BENCH_ONE_PROGRAM)
    set_property(GLOBAL APPEND PROPERTY QE_BENCH_SOURCES ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY QE_BENCH_LIBS ${ARG_LIBS})
    if(QE_TESTS)
      qe_bench_case_names(cases ${ARG_SOURCES})
      # One program holds every case: a name two benchmarks register would run both in each one's test.
      get_property(taken GLOBAL PROPERTY QE_BENCH_CASE_NAMES)
      foreach(case IN LISTS cases)
        if(case IN_LIST taken)
          message(FATAL_ERROR "benchmark ${name}: the case name ${case} is registered by another benchmark too")
        endif()
      endforeach()
      set_property(GLOBAL APPEND PROPERTY QE_BENCH_CASE_NAMES ${cases})
      if(cases)
        list(JOIN cases "|" alternatives)
        # --benchmark_min_time=0: each case stops after its first iteration; QE_BENCH_SMOKE=1 brings the
        # cases that fix their own iteration count to one (benchkit::FixedIterations).
        add_test(NAME bench_${name}
                 COMMAND bench_all "--benchmark_filter=^(${alternatives})([/<]|$)" --benchmark_min_time=0)
        # The cases that start a client read the run's shared sample data folder rather than make one.
        set_tests_properties(bench_${name} PROPERTIES TIMEOUT 300 FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
                             FIXTURES_REQUIRED sample_data
                             ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;QE_BENCH_SMOKE=1;QE_SAMPLE_FOLDER=${QE_SAMPLE_FOLDER}")
      endif()
    endif()
    return()
  endif()
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
