/*
 * Answers the navigation questions by linear search over the designer's lists, all through one
 * helper that returns the first match or the end.
 */
#include "app/UI/Data/TransitionsConfiguration.h"

#include <algorithm>

namespace app {
namespace {

// The member pointer says which field of the entry is the key, so one search serves three entry
// types. Key is deduced from both arguments, so a key of a different type than the field does not
// compile.
template <class Entries, class Key>
auto FindEntry(const Entries& entries, Key key, Key Entries::value_type::*field) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.*field == key; });
}

}  // namespace

bool TransitionsConfiguration::CanMakeTransition(common::GameType gameType) const {
    return FindEntry(gamePanelTransitions, gameType, &GamePanelTransition::gameType) != gamePanelTransitions.end();
}

PanelType TransitionsConfiguration::PanelTypeByGameType(common::GameType gameType) const {
    auto found = FindEntry(gamePanelTransitions, gameType, &GamePanelTransition::gameType);
    // LackingPermissions can also be a mapped panel, so this result alone does not show whether
    // the type is mapped.
    return found == gamePanelTransitions.end() ? PanelType::LackingPermissions : found->panelType;
}

bool TransitionsConfiguration::CanMakeTransition(RequestType requestType) const {
    return FindEntry(requestPanelTransitions, requestType, &RequestPanelTransition::requestType) !=
           requestPanelTransitions.end();
}

PanelType TransitionsConfiguration::PanelTypeByRequestType(RequestType requestType) const {
    auto found = FindEntry(requestPanelTransitions, requestType, &RequestPanelTransition::requestType);
    return found == requestPanelTransitions.end() ? PanelType::LackingPermissions : found->panelType;
}

BackgroundType TransitionsConfiguration::BackgroundTypeByPanelType(PanelType panelType) const {
    auto found = FindEntry(backgroundStates, panelType, &PanelBackgroundState::panelType);
    // With panel 15 mapped to background 3 and a default of 1, ArPanel gives AR and an unlisted
    // MainMenu gives Default.
    return found == backgroundStates.end() ? defaultBackgroundState : found->backgroundType;
}

}  // namespace app
