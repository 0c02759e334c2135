// Pictures for a lesson's upload page: a thumbnail (a video frame under a title card) and a contact
// sheet of 24 frames with their times. Frames are grabbed from the finished video by ffmpeg.
#pragma once

#include "recording/card.hpp"

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

using PictureResult = std::expected<void, std::string>;

// Runs ffmpeg with its arguments; a failure names the last line it wrote on standard error.
PictureResult run_ffmpeg(std::string_view program, const std::vector<std::string> &arguments);
// A picture file as straight 8-bit RGBA.
std::expected<CardPicture, std::string> load_image_rgba(const std::string &path);
// Saves in the format the extension names (.png, .jpg, .bmp, .tga), replacing the file.
PictureResult write_png(const CardPicture &picture, const std::string &path);

PictureResult draw_thumbnail(std::string_view ffmpeg, const std::string &video, std::string_view title,
                             double at_seconds, std::string_view kicker, const std::string &work_folder,
                             const std::string &output);
PictureResult draw_contact_sheet(std::string_view ffmpeg, const std::string &video, const std::string &work_folder,
                                 double duration_seconds, const std::string &output);

// The 13 arguments that grab one frame at a time (seek before the input) into a scaled picture.
std::vector<std::string> frame_grab_arguments(double at_seconds, const std::string &video,
                                              std::string_view scale_filter, const std::string &frame_path);
// The thumbnail's title card as SVG, its title fitted into at most three lines 700 pixels wide.
std::string thumbnail_card_svg(std::string_view title, std::string_view kicker);
// The middle of each of 24 slices of the video, to the millisecond.
std::vector<double> contact_sheet_times(double duration_seconds);
// "m:ss.t" of a time in seconds.
std::string contact_sheet_label(double seconds);

} // namespace kolvane
