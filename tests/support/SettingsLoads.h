#pragma once
// A settings load as a test reads it.
//
//   SettingsOf(load)      the settings; throws, failing the test, with what it gave instead
//   ErrorText(load)       the error's text, empty when there was none
//   Outcome(load)         what it gave, in words, for an assertion's message

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Overloaded.h"
#include "engine/settings/Settings.h"

namespace test_support {

inline std::string Outcome(const engine::SettingsLoad& load) {
    return std::visit(engine::Overloaded{
                          [](const engine::Settings&) { return std::string("settings"); },
                          [](engine::HelpRequested) { return std::string("help was asked for"); },
                          [](const engine::Error& error) { return "an error: " + error.Text(); },
                      },
                      load);
}

// The error's text; empty when the load gave settings or help.
inline std::string ErrorText(const engine::SettingsLoad& load) {
    const auto* error = std::get_if<engine::Error>(&load);
    return error == nullptr ? std::string() : error->Text();
}

inline engine::Settings SettingsOf(engine::SettingsLoad load) {
    if (auto* settings = std::get_if<engine::Settings>(&load)) return std::move(*settings);
    throw std::runtime_error("expected settings, got " + Outcome(load));
}

}  // namespace test_support
