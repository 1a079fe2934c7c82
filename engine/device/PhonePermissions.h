#pragma once
// The operating-system permission calls of the phone builds, one small
// interface per platform. The real bindings come with those builds; tests use
// the fakes below.
//
//   IAndroidRuntimePermissions   runtime permissions by their Android names
//     HasUserAuthorizedPermission(name)   granted now
//     RequestUserPermission(name)         show the system dialog; not awaited
//   IIosPermissionServices
//     HasCameraAuthorization()            the app holds the camera authorization
//     LocationServicesEnabled()           the user has location services on
//     RequestCameraAuthorization()        ask; the completion is not awaited

#include <map>
#include <string>
#include <vector>

namespace engine {

class IAndroidRuntimePermissions {
public:
    virtual ~IAndroidRuntimePermissions() = default;
    virtual bool HasUserAuthorizedPermission(const std::string& permission) const = 0;
    virtual void RequestUserPermission(const std::string& permission) = 0;
};

class IIosPermissionServices {
public:
    virtual ~IIosPermissionServices() = default;
    virtual bool HasCameraAuthorization() const = 0;
    virtual bool LocationServicesEnabled() const = 0;
    virtual void RequestCameraAuthorization() = 0;
};

// Grants what `granted` says; records every request in order.
class FakeAndroidRuntimePermissions final : public IAndroidRuntimePermissions {
public:
    bool HasUserAuthorizedPermission(const std::string& permission) const override {
        const auto found = granted.find(permission);
        return found != granted.end() && found->second;
    }
    void RequestUserPermission(const std::string& permission) override { requests.push_back(permission); }

    std::map<std::string, bool> granted;
    std::vector<std::string> requests;
};

class FakeIosPermissionServices final : public IIosPermissionServices {
public:
    bool HasCameraAuthorization() const override { return camera; }
    bool LocationServicesEnabled() const override { return locationServices; }
    void RequestCameraAuthorization() override { ++cameraRequests; }

    bool camera = false;
    bool locationServices = false;
    int cameraRequests = 0;
};

}  // namespace engine
