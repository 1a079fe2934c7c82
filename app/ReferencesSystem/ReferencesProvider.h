#pragma once
// ReferencesProvider: the process-wide registry of reference groups by ID.
//
//   Subscribe(parent)                        register (first one of an ID wins)
//   Unsubscribe(parent)                      end that parent's registration
//   GetReferenceInChildren<T>(id, default)   one component of kind T in group id
//   FindReferenceInChildren<T>(id)           the same with no default (nullptr)
//   GetReferencesInChildren<T>(id)           every component of kind T in group id
//
// IDs compare exactly. Lookups see what is registered and active at the moment
// of the call; nothing is refreshed later. No lookup raises an error: failures
// log a warning and yield the default, nullptr or an empty list.

#include <string>
#include <unordered_map>
#include <vector>

#include "app/ReferencesSystem/ReferencesParent.h"

namespace app {

class ReferencesProvider {
public:
    static void Subscribe(ReferencesParent& referencesParent);
    static void Unsubscribe(ReferencesParent& referencesParent);

    template <class T>
    static T& GetReferenceInChildren(const std::string& parentID, T& defaultReference) {
        if (const ReferencesParent* parent = Find(parentID)) return parent->GetReferenceInChildren<T>(defaultReference);
        return defaultReference;
    }

    template <class T>
    static T* FindReferenceInChildren(const std::string& parentID) {
        if (const ReferencesParent* parent = Find(parentID)) return parent->FindReferenceInChildren<T>();
        return nullptr;
    }

    template <class T>
    static std::vector<T*> GetReferencesInChildren(const std::string& parentID) {
        if (const ReferencesParent* parent = Find(parentID)) return parent->GetReferencesInChildren<T>();
        return {};
    }

private:
    // The registered parent, or nullptr after the missing-group warning.
    static const ReferencesParent* Find(const std::string& parentID);
    static std::unordered_map<std::string, ReferencesParent*>& ReferencesParents();
};

}  // namespace app
