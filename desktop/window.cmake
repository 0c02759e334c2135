# The kolvane program: main, the GLFW window and its renderer back ends.
pkg_check_modules(DESKTOP_WINDOW REQUIRED IMPORTED_TARGET vulkan egl glesv2)
set(KOLVANE_IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends)

# The toolkit's OpenGL 3 renderer built for OpenGL ES 3. The archive holds the desktop build under the same
# names, so this one is compiled from the packaged example sources with its public names (functions and
# the state record, whose inline constructor would otherwise be shared) renamed.
set(KOLVANE_GLES_RENAMES)
foreach(fn Init Shutdown NewFrame RenderDrawData CreateFontsTexture DestroyFontsTexture CreateDeviceObjects
           DestroyDeviceObjects Data)
  list(APPEND KOLVANE_GLES_RENAMES ImGui_ImplOpenGL3_${fn}=ImGui_ImplOpenGLES3_${fn})
endforeach()
add_library(kolvane-imgui-gles OBJECT ${KOLVANE_IMGUI_BACKENDS}/imgui_impl_opengl3.cpp)
target_compile_definitions(kolvane-imgui-gles PRIVATE IMGUI_IMPL_OPENGL_ES3 ${KOLVANE_GLES_RENAMES})
target_include_directories(kolvane-imgui-gles PRIVATE /usr/include/imgui /usr/include/imgui/backends)
target_compile_options(kolvane-imgui-gles PRIVATE -w)

add_executable(kolvane
  src/shell/main.cpp
  src/window/glfw_window.cpp
  src/window/gl_backend.cpp
  src/window/vulkan_backend.cpp
  src/window/icon.S
  $<TARGET_OBJECTS:kolvane-imgui-gles>)
set_source_files_properties(src/window/icon.S PROPERTIES
  OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/data/icon.png
  COMPILE_OPTIONS "-Wa,-I${PROJECT_SOURCE_DIR}/data")
# Vulkan structures are filled member by member after naming their type.
set_source_files_properties(src/window/vulkan_backend.cpp PROPERTIES COMPILE_OPTIONS -Wno-missing-field-initializers)
target_include_directories(kolvane PRIVATE src /usr/include/imgui/backends)
target_link_libraries(kolvane PRIVATE kolvane-desktop PkgConfig::DESKTOP_WINDOW ${CMAKE_DL_LIBS})

# Program tests run the built program itself. Under the sanitizers only the program's end with workers in
# flight runs (what outlives what shows only there); the rest stays in the Release build.
if(KOLVANE_SANITIZE)
  set(program_tests_elsewhere "/(program|recording_program)_gui_test\\.cpp$")
else()
  set(program_tests_elsewhere "")
endif()
kolvane_add_tests(${CMAKE_CURRENT_SOURCE_DIR}/tests/program LIBS kolvane-desktop
                  DEFINES KOLVANE_PROGRAM="$<TARGET_FILE:kolvane>" DEPENDS kolvane
                  EXCLUDE "${program_tests_elsewhere}"
                  PCH <fmt/format.h> <quvo/json.hpp>)
# The automation guide's examples are run by the program tests.
target_compile_definitions(runner_program_gui_test PRIVATE
  KOLVANE_GUIDE="${PROJECT_SOURCE_DIR}/docs/DESKTOP_AUTOMATION.md"
  KOLVANE_DOCS="${PROJECT_SOURCE_DIR}/docs")
# So is the course the README names (that test is left out of the sanitizer build).
if(TARGET recording_program_gui_test)
  target_compile_definitions(recording_program_gui_test PRIVATE KOLVANE_DOCS="${PROJECT_SOURCE_DIR}/docs")
endif()
if(KOLVANE_SANITIZE)
  set_tests_properties(runner_program_gui_test PROPERTIES ENVIRONMENT "GTEST_FILTER=ScriptRun.EndsWhileWorkersRun")
endif()
