#pragma once
// How the device's culture writes numbers, as far as the screens need it.
//
//   INumberCulture::MinusSign()   the sign before a negative number
//   IcuNumberCulture(locale)      the culture's symbol from ICU ("pl_PL", "sv_SE")
//   InvariantNumberCulture        "-", for tests and when no culture is installed

#include <string>

namespace engine {

class INumberCulture {
public:
    virtual ~INumberCulture() = default;
    virtual std::string MinusSign() const = 0;
};

class IcuNumberCulture final : public INumberCulture {
public:
    // An unknown locale gets ICU's root symbols.
    explicit IcuNumberCulture(const std::string& locale);
    std::string MinusSign() const override { return minusSign; }

private:
    std::string minusSign;
};

class InvariantNumberCulture final : public INumberCulture {
public:
    std::string MinusSign() const override { return "-"; }
};

}  // namespace engine
