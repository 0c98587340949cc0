#pragma once
// The host's fixed configuration, decided when the application is built.
#include <string_view>

namespace tessary::app {

inline constexpr std::string_view kProductName = "Tessary-App";
inline constexpr std::string_view kVersion = "0.0.25";
inline constexpr std::string_view kIdentifier = "com.Tessary-App.dev";

inline constexpr std::string_view kWindowLabel = "main";
inline constexpr std::string_view kWindowTitle = "Tessary-App";
inline constexpr int kWindowWidth = 800;
inline constexpr int kWindowHeight = 600;

// The asset store is served under this application-private scheme with host localhost.
inline constexpr std::string_view kAssetScheme = "tessary";
inline constexpr std::string_view kAssetOrigin = "tessary://localhost";
inline constexpr std::string_view kEntryPage = "index.html";

}  // namespace tessary::app
