// Pictures for a lesson's upload page: a thumbnail (a video frame under a title card) and a contact
// sheet of 24 frames with their times. Frames are grabbed from the finished video by ffmpeg.
#pragma once

#include "recording/card.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolvane {

using PictureResult = std::expected<void, std::string>;

// Runs ffmpeg with its arguments; a failure names the last line it wrote on standard error.
PictureResult run_ffmpeg(std::string_view program, const std::vector<std::string> &arguments);
// A picture file as straight 8-bit RGBA.
std::expected<CardPicture, std::string> load_image_rgba(const std::string &path);
// Saves in the format the extension names (.png, .jpg, .bmp, .tga), replacing the file.
PictureResult write_png(const CardPicture &picture, const std::string &path);

// How a video counts its frames: frames a second and how many there are.
struct VideoFrames {
    double fps = 30;
    std::uint64_t count = 0;
};
// One picture to take from a video: the frame shown at a time, scaled by a filter ("scale=W:H").
struct FrameGrab {
    double seconds = 0;
    std::string scale;
};

// The frame shown at a time, held between the first and the last frame.
std::uint64_t frame_at(const VideoFrames &video, double seconds);
// The arguments of one ffmpeg run that reads the video once and writes frame i, scaled by its filter, to
// paths[i] (frames and paths are of one length).
std::vector<std::string> frame_grab_arguments(const std::string &video,
                                              const std::vector<std::pair<std::uint64_t, std::string>> &frames,
                                              const std::vector<std::string> &paths);
// The pictures of every grab, in order, from one ffmpeg run; frame files are made in the work folder and
// removed once read. A grab that gives no picture fails with its time and the video.
std::expected<std::vector<CardPicture>, std::string> grab_frames(std::string_view ffmpeg, const std::string &video,
                                                                 const VideoFrames &frames,
                                                                 const std::vector<FrameGrab> &grabs,
                                                                 const std::string &work_folder);

// A 1280 × 720 frame under the title card.
PictureResult draw_thumbnail(CardPicture frame, std::string_view title, std::string_view kicker,
                             const std::string &output);
// 24 frames of 384 × 216 with their times as labels.
PictureResult draw_contact_sheet(const std::vector<CardPicture> &frames, const std::vector<double> &times,
                                 const std::string &output);
// A lesson's thumbnail (the frame at `at_seconds`) and contact sheet, their frames from one ffmpeg run.
PictureResult draw_lesson_pictures(std::string_view ffmpeg, const std::string &video, const VideoFrames &frames,
                                   double duration_seconds, std::string_view title, double at_seconds,
                                   std::string_view kicker, const std::string &work_folder,
                                   const std::string &thumbnail_output, const std::string &sheet_output);

// The thumbnail's title card as SVG, its title fitted into at most three lines 700 pixels wide.
std::string thumbnail_card_svg(std::string_view title, std::string_view kicker);
// The middle of each of 24 slices of the video, to the millisecond.
std::vector<double> contact_sheet_times(double duration_seconds);
// "m:ss.t" of a time in seconds.
std::string contact_sheet_label(double seconds);

} // namespace kolvane
