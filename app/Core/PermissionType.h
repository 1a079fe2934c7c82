#pragma once

#include "common/EnumNames.h"
// The permissions the application needs, as flags: both missing is
// Camera | Location (3).

namespace app {

enum class PermissionType { None = 0, Camera = 1, Location = 2 };

// The members by name, for scene files and messages.
constexpr auto EnumNames(PermissionType) {
    return common::NameList<PermissionType>({{PermissionType::None, "None"},
                                             {PermissionType::Camera, "Camera"},
                                             {PermissionType::Location, "Location"}});
}

constexpr PermissionType operator|(PermissionType a, PermissionType b) {
    return static_cast<PermissionType>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr PermissionType& operator|=(PermissionType& a, PermissionType b) { return a = a | b; }

}  // namespace app
