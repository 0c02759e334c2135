// The texts of the About box.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kolvane {

struct IndexModel;

inline constexpr std::string_view PROGRAM_VERSION = "1.5.0";
inline constexpr std::string_view WEB_ADDRESS = "https://kolvane.example";
inline constexpr std::string_view SUPPORT_EMAIL = "support@kolvane.example";
inline constexpr std::string_view PRIVACY_LINE =
    "Everything is computed on this computer. The app makes no network connection.";
inline constexpr std::string_view KEYBOARD_LINE =
    "Enter ask · Shift+Enter new line · ↑ ↓ earlier questions · Ctrl+K search · Ctrl+L ask box · "
    "Ctrl+Enter compute · Esc close";
inline constexpr std::string_view LEGAL_NOTICE =
    "KOLVANE is provided as is, without warranty of any kind; check results that matter before relying on "
    "them. Fonts: Liberation Sans and Noto Sans Mono (SIL Open Font License 1.1), DejaVu (Bitstream Vera "
    "licence).";

// The size of the catalogue: with one pack its topics and model version, otherwise the pack count.
std::string catalogue_line(std::span<const IndexModel> index);


} // namespace kolvane
