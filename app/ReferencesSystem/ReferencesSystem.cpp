#include "app/ReferencesSystem/ReferencesProvider.h"

namespace app {

void ReferencesParent::Awake() { ReferencesProvider::Subscribe(*this); }

void ReferencesParent::OnDestroy() { ReferencesProvider::Unsubscribe(*this); }

std::unordered_map<std::string, ReferencesParent*>& ReferencesProvider::ReferencesParents() {
    static std::unordered_map<std::string, ReferencesParent*> referencesParents;
    return referencesParents;
}

void ReferencesProvider::Subscribe(ReferencesParent& referencesParent) {
    auto& parents = ReferencesParents();
    if (parents.contains(referencesParent.ID())) {
        engine::Log::Warning("There are multiple references parents with " + referencesParent.ID() + " ID!");
        return;
    }
    parents.emplace(referencesParent.ID(), &referencesParent);
}

void ReferencesProvider::Unsubscribe(ReferencesParent& referencesParent) {
    // Found by identity, not by ID: a refused duplicate never held its ID, so
    // its destruction must not end the registration of the parent that did.
    auto& parents = ReferencesParents();
    std::erase_if(parents, [&](const auto& entry) { return entry.second == &referencesParent; });
}

const ReferencesParent* ReferencesProvider::Find(const std::string& parentID) {
    auto& parents = ReferencesParents();
    auto found = parents.find(parentID);
    if (found == parents.end()) {
        engine::Log::Warning("There is no references parent with " + parentID + " ID!");
        return nullptr;
    }
    return found->second;
}

}  // namespace app
