#pragma once
// The camera and fine-location permissions as the desktop has them.
//
//   IDevicePermissions::IsGranted(permission)   whether the app may use it now
//   IDevicePermissions::Request(permission)     ask the user (phones show a dialog)
//   DesktopPermissions                          held when the device is usable
//   FakeDevicePermissions                       set by hand, for tests
//
// A desktop has no permission dialog: the camera is held when a camera source
// is configured and can be opened, the location when a location provider is
// configured. Revoke and Grant switch either one off and on again at run time
// (a settings flag at start, the drive protocol later), so losing and
// regaining a permission can be tested and shown.

#include <functional>

namespace engine {

enum class DevicePermission { Camera, Location };

class IDevicePermissions {
public:
    virtual ~IDevicePermissions() = default;
    virtual bool IsGranted(DevicePermission permission) const = 0;
    virtual void Request(DevicePermission permission) = 0;
};

class DesktopPermissions final : public IDevicePermissions {
public:
    // The checks answer whether the camera can be opened and whether a
    // location provider is configured; they are asked on every IsGranted.
    DesktopPermissions(std::function<bool()> cameraAvailable, std::function<bool()> locationAvailable);

    bool IsGranted(DevicePermission permission) const override;
    // Nothing to ask on a desktop; what is missing stays missing.
    void Request(DevicePermission) override {}

    void Revoke(DevicePermission permission);
    void Grant(DevicePermission permission);

private:
    std::function<bool()> cameraAvailable;
    std::function<bool()> locationAvailable;
    bool cameraRevoked = false;
    bool locationRevoked = false;
};

class FakeDevicePermissions final : public IDevicePermissions {
public:
    bool IsGranted(DevicePermission permission) const override {
        return permission == DevicePermission::Camera ? camera : location;
    }
    void Request(DevicePermission permission) override {
        (permission == DevicePermission::Camera ? cameraRequests : locationRequests) += 1;
    }
    bool camera = true;
    bool location = true;
    int cameraRequests = 0;
    int locationRequests = 0;
};

}  // namespace engine
