// A folder on a disk that fills: for the tests of writers that must not keep a cut file.
#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace kolvane::testing {

// A folder that takes at most `bytes`: a tmpfs of that size where this process may mount one (as root),
// else a limit on the size of every file this process and its children write (RLIMIT_FSIZE), with the
// signal that the limit raises ignored, so that writes past it fail as on a full disk. `reason` is what the
// system then answers a write.
class SmallDisk {
public:
    SmallDisk(std::filesystem::path folder, std::uint64_t bytes) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        const std::string size = "size=" + std::to_string(bytes);
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, size.c_str()) == 0;
        if (mounted_) {
            reason_ = "No space left on device";
            return;
        }
        ::getrlimit(RLIMIT_FSIZE, &old_limit_);
        rlimit limit = old_limit_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        reason_ = "File too large";
    }
    ~SmallDisk() { make_room(); }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    const std::filesystem::path &path() const { return folder_; }
    const std::string &reason() const { return reason_; }
    // The limit taken away; a mounted tmpfs goes with what it holds.
    void make_room() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
            mounted_ = false;
        } else if (old_handler_ != SIG_ERR) {
            ::setrlimit(RLIMIT_FSIZE, &old_limit_);
            std::signal(SIGXFSZ, old_handler_);
            old_handler_ = SIG_ERR;
        }
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    rlimit old_limit_{};
    void (*old_handler_)(int) = SIG_ERR;
    std::string reason_;
};

} // namespace kolvane::testing
