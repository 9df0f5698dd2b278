# Builds and runs the application of tests/consumer the two ways an application uses Vexil.
#   cmake -DMODE=package|subdirectory -DSTEP=build|run -DVEXIL_SOURCE_DIR=... -DVEXIL_BINARY_DIR=...
#         -DWORK_DIR=... -DTOOLCHAIN=... -DWINE_RUN=... -P ConsumerTest.cmake
# package: installs the built library into an empty prefix, checks the installed files against the table
# below, then builds the application with find_package (which also compiles each installed header alone).
# subdirectory: builds the application with Vexil's sources added to its project.
# run: starts the application under Wine; it clicks its own control and must exit with MEC_YES (6).

cmake_minimum_required(VERSION 3.20)

function(run_or_fail what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${output}")
    endif()
endfunction()

set(build_dir ${WORK_DIR}/build)
set(prefix ${WORK_DIR}/prefix)

if(STEP STREQUAL "run")
    set(exe ${build_dir}/bin/consumer.exe)
    foreach(file consumer.exe Vexil.dll font/OpenSans-Regular.ttf font/OpenSans-Semibold.ttf)
        if(NOT EXISTS ${build_dir}/bin/${file})
            message(FATAL_ERROR "${file} is not beside the application")
        endif()
    endforeach()
    execute_process(COMMAND ${WINE_RUN} ${exe} RESULT_VARIABLE code TIMEOUT 60)
    if(NOT code EQUAL 6)
        message(FATAL_ERROR "the application exited with ${code}, not with the end code 6 of its clicked control")
    endif()
    message(STATUS "the application exited with its end code 6")
    return()
endif()

file(REMOVE_RECURSE ${WORK_DIR})
set(configure ${CMAKE_COMMAND} -S ${VEXIL_SOURCE_DIR}/tests/consumer -B ${build_dir}
    -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release -Wno-dev)

if(MODE STREQUAL "package")
    run_or_fail("cmake --install" ${CMAKE_COMMAND} --install ${VEXIL_BINARY_DIR} --prefix ${prefix})

    # What an empty prefix holds after the install: every public header, and these files.
    set(expected
        bin/Vexil.dll
        bin/font/OpenSans-Regular.ttf
        bin/font/OpenSans-Semibold.ttf
        bin/font/OpenSans-LICENSE.txt
        lib/libVexil.dll.a
        lib/cmake/Vexil/VexilConfig.cmake
        lib/cmake/Vexil/VexilConfigVersion.cmake
        lib/cmake/Vexil/VexilTargets.cmake
        lib/cmake/Vexil/VexilTargets-release.cmake
        share/doc/Vexil/LICENSE)
    file(GLOB headers RELATIVE ${VEXIL_SOURCE_DIR} ${VEXIL_SOURCE_DIR}/include/*.h)
    list(APPEND expected ${headers})
    list(SORT expected)
    file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
    list(SORT installed)
    if(NOT installed STREQUAL expected)
        set(missing ${expected})
        list(REMOVE_ITEM missing ${installed})
        set(extra ${installed})
        list(REMOVE_ITEM extra ${expected})
        message(FATAL_ERROR "the installed files differ from the table: missing [${missing}], extra [${extra}]")
    endif()

    # The cross toolchain searches packages inside its own root only: the package folder is named.
    run_or_fail("configuring the application" ${configure} -DVexil_DIR=${prefix}/lib/cmake/Vexil)
elseif(MODE STREQUAL "subdirectory")
    run_or_fail("configuring the application" ${configure} -DVEXIL_SOURCE_DIR=${VEXIL_SOURCE_DIR})
else()
    message(FATAL_ERROR "MODE is package or subdirectory")
endif()

run_or_fail("building the application" ${CMAKE_COMMAND} --build ${build_dir} -j8)

if(MODE STREQUAL "subdirectory")
    # Added to an application's project, Vexil builds the library alone.
    file(GLOB_RECURSE extras ${build_dir}/*vexil_unit_tests* ${build_dir}/*VexilGallery* ${build_dir}/*vexil_bench*)
    if(extras)
        message(FATAL_ERROR "add_subdirectory built more than the library: ${extras}")
    endif()
endif()
message(STATUS "built ${build_dir}/bin/consumer.exe")
