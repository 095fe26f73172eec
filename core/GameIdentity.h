#pragma once
// The game's names, handed to the engine and the desktop build as settings.
namespace game {

// The folder under the user's data and configuration directories (saves, key bindings).
inline constexpr const char* kAppFolder = "police-duty";
inline constexpr const char* kApplicationIdentifier = "com.policeduty.game";
inline constexpr const char* kVersion = "0.1.0";

}  // namespace game
