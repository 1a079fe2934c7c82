#pragma once
// Facts about this build of the application.
//
//   IApplicationFacts::Version()   the version text the server is asked to accept ("1.0.0")
//   BuildApplicationFacts          the real one, fixed when the program is built
//   FixedApplicationFacts          any version, for tests

#include <string>

namespace engine {

class IApplicationFacts {
public:
    virtual ~IApplicationFacts() = default;
    virtual std::string Version() const = 0;
};

class BuildApplicationFacts final : public IApplicationFacts {
public:
    std::string Version() const override;
};

class FixedApplicationFacts final : public IApplicationFacts {
public:
    explicit FixedApplicationFacts(std::string versionText) : version(std::move(versionText)) {}
    std::string Version() const override { return version; }

private:
    std::string version;
};

}  // namespace engine
