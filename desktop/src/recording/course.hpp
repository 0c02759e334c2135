// Courses: a course file lists lessons; each lesson is rendered to a narrated video by a child run of
// the program on the lesson's script, then given its pictures, upload metadata and result.
#pragma once

#include <quvo/json.hpp>

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// ---- One lesson's outputs ----

// A rendered lesson's JSON result (the keys of a course progress line), or why it failed.
using LessonOutcome = std::expected<quvo::Json, std::string>;

LessonOutcome finish_lesson(const quvo::Json &course, const quvo::Json &lesson, std::string_view slug,
                            const std::string &lesson_folder, std::int64_t number, std::int64_t count,
                            const quvo::Json &report, double elapsed_seconds);
// The upload description: the lesson's text, its chapters when accepted, then the course footer.
std::string lesson_description(std::string_view description, bool chapters_accepted, std::string_view chapters,
                               std::string_view footer);
// The file name when the file exists in the folder, else null.
quvo::Json lesson_file_entry(const std::string &lesson_folder, const std::string &file_name);

// ---- Lesson script and child run ----

LessonOutcome render_lesson(const quvo::Json &course, const quvo::Json &lesson, std::int64_t number,
                            std::int64_t count, const std::string &course_folder, const std::string &output_folder,
                            bool headless);
// The lesson's folder name and file stem: lower-case ASCII letters, digits, "_" and single hyphens.
std::string lesson_slug(std::string_view id);
std::string resolve_course_path(std::string_view folder, std::string_view path);
// Narration settings with their file and program paths resolved against a folder.
quvo::Json resolve_narration_paths(const quvo::Json &settings, std::string_view folder);
// A shallow merge: the base's members, then the overlay's, a repeated key keeping its place.
quvo::Json merge_objects(const quvo::Json &base, const quvo::Json &overlay);
std::string script_wait_message(std::string_view error);
// Why a lesson whose id gives the slug of an earlier lesson (its number from 1) is not rendered.
std::string repeated_id_message(std::string_view slug, std::int64_t earlier_number);
// Tests run a stand-in program as the lesson's child; empty restores this program itself.
void set_lesson_program_for_tests(std::string program);
// The script the child runs for a lesson: window settings, "record", "narration" and "steps".
std::expected<quvo::Json, std::string> build_lesson_script(const quvo::Json &defaults, const quvo::Json &script,
                                                           std::string_view script_folder,
                                                           std::string_view course_folder,
                                                           std::string_view output_folder, std::string_view slug);

// ---- Course run ----

// Renders every lesson (or those --only names) and returns the exit code: 0 all rendered, 1 a lesson
// failed, 2 the course could not be read or the output folder not made.
int run_course(const std::string &course_path, const std::string &output_folder, bool headless,
               const std::vector<std::string> &only);

// Files meant for people: two-space indentation and a final line feed.
std::expected<void, std::string> write_json_file(const std::string &path, const quvo::Json &value,
                                                 const std::string &root = {});
// A float that keeps its fraction when whole (12.0); null when not finite.
quvo::Json json_float(double x);

} // namespace kolvane
