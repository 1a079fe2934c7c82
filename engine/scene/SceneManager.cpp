/*
 * Turns scene and prefab JSON into live objects, and caches parsed prefabs and loaded assets by
 * file. Loading a scene checks its name, reads its file and hands the JSON to a builder, which
 * first creates the objects and components and then reads their fields; a scene joins the world
 * only after both passes succeed. Prefab copies made at run time go through the same builder, held
 * inactive meanwhile. While fields are read, a Context leads back to the manager to resolve object
 * paths and fetch assets. The first failure ends a build and carries the field, object and file it
 * came from.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/scene/SubtreeCopy.h"

namespace engine {

// Accepts a relative path with '/' between its parts and tests each part on its own.
// "ui/shop.json" passes; "ui//shop.json", "ui/../shop.json" and "/ui/shop.json" do not. Dots
// inside a longer part are allowed, so "shop..json" passes.
bool IsSafeContentPath(const std::string& file) {
    if (file.empty() || file.front() == '/') return false;
    for (unsigned char c : file) {
        if (c < 0x20 || c == 0x7F || c == '\\') return false;
    }
    std::size_t start = 0;
    // The bound includes the size itself so that a trailing slash is caught: for "ui/" the second
    // round starts at 3, finds an empty part and refuses the path.
    while (start <= file.size()) {
        const auto slash = file.find('/', start);
        const auto part = file.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

namespace {

// The name becomes a single file name under scenes/, so '/' is not among the allowed characters.
// Single dots are fine ("level.1"), but two in a row are refused anywhere, even in "a..b".
bool IsSafeSceneName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    }
    return name.find("..") == std::string::npos;
}

// Where a description comes from: its file, and for a prefab's copy the
// copy's root with the name the prefab file gives it, from which its paths
// begin, and the prefabs being placed around it (outermost first).
struct Origin {
    std::string file;
    SceneObject* root = nullptr;
    std::string rootName;
    std::vector<std::string> prefabs;

    // An object's path as this origin's file writes it; in a prefab whose
    // copy is not made yet, the prefab's own object.
    std::string PathOf(const SceneObject* object) const {
        if (!rootName.empty() && root == nullptr) return rootName;
        if (object == nullptr) return {};
        if (root == nullptr) return object->Path();
        // Swaps the root's path in the scene for the name the prefab file uses. With the root at
        // Canvas/Shop2 and rootName "Shop", the object Canvas/Shop2/Title is reported as
        // Shop/Title. It holds only for the root and objects below it. ResolveObject does the
        // reverse.
        return rootName + object->Path().substr(root->Path().size());
    }
};

// Builds objects and components in two passes so that fields may refer to
// objects that come later in the file.
class SceneBuilder {
public:
    // The first origin stands for the outer file; it has no root, so its paths are the scene's
    // own. Build and BuildCopy both take it from the front of the list. Nothing clears the lists
    // between builds, so each builder serves one build.
    SceneBuilder(SceneManager& manager, const ComponentRegistry& registry, std::string file)
        : manager(manager), registry(registry) {
        origins.push_back(Origin{std::move(file), nullptr, {}, {}});
    }

    bool Build(Scene& scene, const nlohmann::json& file) {
        const Origin& origin = origins.front();
        if (!file.is_object()) return Fail(origin, nullptr, "", "the file must hold a JSON object");
        for (auto it = file.begin(); it != file.end(); ++it) {
            if (it.key() != "objects") return Fail(origin, nullptr, it.key(), "unknown key");
        }
        auto objects = file.find("objects");
        // A file without "objects" is a valid, empty scene.
        if (objects == file.end()) return true;
        if (!objects->is_array()) return Fail(origin, nullptr, "objects", "expected an array");
        for (const auto& description : *objects) {
            if (!CreateObject(description, scene, nullptr, origin)) return false;
        }
        return ReadFields(scene);
    }

    // A prefab's copy under a live parent, held inactive until every field of
    // it is read; nullptr on failure, with what was made already destroyed.
    SceneObject* BuildCopy(SceneObject& parent, const std::string& prefabFile) {
        holdCopy = true;
        // The placement holds only the prefab's file, so the copy takes the name written there,
        // and a parent that already has a child of that name makes the build fail. With no
        // "active" key either, Place does not switch the held root back on.
        const nlohmann::json placement = {{"prefab", prefabFile}};
        const bool built = Place(placement, parent.OwnerScene(), &parent, origins.front());
        SceneObject* copy = heldCopy;
        if (built && ReadFields(parent.OwnerScene())) {
            // Restores the state the prefab asked for, now that fields are read and validated. A
            // prefab written with "active": false therefore stays inactive.
            copy->SetActive(heldActive);
            return copy;
        }
        // The root is null when the failure came before it was created, for instance when the
        // prefab file could not be read; then there is nothing to destroy.
        if (copy != nullptr) copy->World().Destroy(*copy);
        return nullptr;
    }

    // Holds a value only after Build returned false or BuildCopy returned nullptr; calling it
    // otherwise dereferences an empty optional.
    const engine::Error& Failure() const { return *error; }

private:
    // One JSON object of fields for a component, read with its origin's paths.
    struct FieldSource {
        // Points into ownedFields, which keeps the JSON alive until the second pass has read it.
        const nlohmann::json* fields;
        const Origin* origin;
    };
    // A component already created whose fields wait for the second pass. Its sources are read in
    // order, so a later one wins: first the description, then overrides from the innermost
    // placement outwards. There is always at least one source, which ReadFields relies on when it
    // reports a failed validation.
    struct PendingFields {
        SceneObject* object;
        Component* component;
        const ComponentRegistry::Entry* entry;
        std::vector<FieldSource> sources;
    };

    bool ReadFields(Scene& scene) {
        for (auto& pending : components) {
            for (const FieldSource& source : pending.sources) {
                // Each source gets a context of its own origin, because one component may mix
                // values from several files. A path in the prefab's description starts at the
                // prefab's root, while a path in an override starts where the placing file's paths
                // do.
                SceneManager::Context context(manager, &scene, source.origin->root, source.origin->rootName);
                if (auto read = pending.entry->read(*pending.component, *source.fields, context); !read) {
                    return Fail(*source.origin, pending.object, std::move(read).Failure().InField(pending.entry->typeName));
                }
            }
            // Validated once all sources are in, so the check judges the final values and not a
            // state that an override goes on to change.
            if (auto valid = pending.entry->validate(*pending.component); !valid) {
                return Fail(*pending.sources.front().origin, pending.object,
                            std::move(valid).Failure().InField(pending.entry->typeName));
            }
        }
        return true;
    }

    // `copy`, when given, is the origin of a prefab's copy whose root this
    // object becomes, under the name its placement gave and checked.
    bool CreateObject(const nlohmann::json& description, Scene& scene, SceneObject* parent, const Origin& origin,
                      Origin* copy = nullptr, const std::string& copyName = {}) {
        if (!description.is_object()) return Fail(origin, parent, "objects", "each object must be a JSON object");
        // Decided before the key check, since a placement has its own set of keys: it may hold
        // "overrides" but not "layer".
        if (description.contains("prefab")) return Place(description, scene, parent, origin);
        static const std::set<std::string> keys{"name", "active", "layer", "components", "children"};
        for (auto it = description.begin(); it != description.end(); ++it) {
            if (!keys.contains(it.key())) return Fail(origin, parent, it.key(), "unknown key");
        }
        auto named = description.find("name");
        if (named == description.end() || !named->is_string() || named->get<std::string>().empty())
            return Fail(origin, parent, "name", "every object needs a non-empty name");
        // A copy goes by the name its placement settled, yet the prefab's own name must still be
        // present and non-empty, as paths inside the prefab begin with it.
        const std::string objectName = copy != nullptr ? copyName : named->get<std::string>();
        if (copy == nullptr && !CheckName(objectName, scene, parent, origin)) return false;

        SceneObject& object = parent == nullptr ? scene.CreateRoot(objectName) : parent->CreateChild(objectName);
        // Set before anything below can fail or add contents: from here on, error paths and object
        // references of this origin are worked out from the root.
        if (copy != nullptr) copy->root = &object;
        auto active = description.find("active");
        if (active != description.end()) {
            if (!active->is_boolean()) return Fail(origin, &object, "active", "expected true or false");
            object.SetActive(active->get<bool>());
        }
        // Only the outermost copy is held. Its root is reached before any nested placement, so the
        // first one to arrive is kept and later ones leave it alone. This comes after "active" is
        // applied, to remember the wanted state, and before components are added, so that they
        // join an inactive object.
        if (copy != nullptr && holdCopy && heldCopy == nullptr) {
            heldCopy = &object;
            heldActive = object.ActiveSelf();
            object.SetActive(false);
        }
        auto layer = description.find("layer");
        if (layer != description.end()) {
            // The range is checked in 64 bits before narrowing to int, so a huge number cannot
            // wrap into a valid layer. A fraction, even 3.0, is not an integer here and is
            // refused.
            if (!layer->is_number_integer() || layer->get<std::int64_t>() < 0 ||
                layer->get<std::int64_t>() >= SceneObject::LayerCount)
                return Fail(origin, &object, "layer", "expected a whole number from 0 to 31");
            object.SetLayer(static_cast<int>(layer->get<std::int64_t>()));
        }
        return CreateContents(description, scene, object, origin);
    }

    // Keeps paths unambiguous: '/' separates names, and siblings must differ. The '/' test comes
    // first because a root's name is then looked up as a path. Children added by a placement are
    // checked against those the prefab brought, too.
    bool CheckName(const std::string& objectName, Scene& scene, SceneObject* parent, const Origin& origin) {
        if (objectName.empty()) return Fail(origin, parent, "name", "every object needs a non-empty name");
        if (objectName.find('/') != std::string::npos) return Fail(origin, parent, "name", "a name cannot hold '/'");
        const bool duplicate = parent != nullptr ? parent->Child(objectName) != nullptr
                                                 : scene.Find(objectName) != nullptr;
        if (duplicate) return Fail(origin, parent, "name", "two objects named " + objectName + " under one parent");
        return true;
    }

    // The "components" and "children" of a description, added to `object`.
    bool CreateContents(const nlohmann::json& description, Scene& scene, SceneObject& object, const Origin& origin) {
        auto list = description.find("components");
        if (list != description.end()) {
            if (!list->is_array()) return Fail(origin, &object, "components", "expected an array");
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (!CreateComponent((*list)[i], object, i, origin)) return false;
            }
        }
        auto children = description.find("children");
        if (children != description.end()) {
            if (!children->is_array()) return Fail(origin, &object, "children", "expected an array");
            for (const auto& child : *children) {
                if (!CreateObject(child, scene, &object, origin)) return false;
            }
        }
        return true;
    }

    // A placement: a copy of the prefab's object, its overrides and additions.
    bool Place(const nlohmann::json& placement, Scene& scene, SceneObject* parent, const Origin& origin) {
        static const std::set<std::string> keys{"prefab", "name", "active", "overrides", "components", "children"};
        for (auto it = placement.begin(); it != placement.end(); ++it) {
            if (!keys.contains(it.key())) return Fail(origin, parent, it.key(), "unknown key");
        }
        const auto& file = placement["prefab"];
        if (!file.is_string()) return Fail(origin, parent, "prefab", "expected a prefab file");
        const std::string prefabFile = file.get<std::string>();
        std::vector<std::string> chain = origin.prefabs;
        chain.push_back(prefabFile);
        // Without this check, prefabs that place each other would recurse without end. If A places
        // B and B places A, the chain around the inner placement is A, B, and the message reads "A
        // -> B -> A". Placing one prefab twice side by side is allowed, as each origin carries
        // only the prefabs around it.
        if (std::find(origin.prefabs.begin(), origin.prefabs.end(), prefabFile) != origin.prefabs.end()) {
            std::string cycle;
            for (const auto& step : chain) cycle += (cycle.empty() ? "" : " -> ") + step;
            return Fail(origin, parent, "prefab", "a prefab cycle: " + cycle);
        }
        auto prefab = manager.PrefabObject(prefabFile);
        if (!prefab) {
            const Error& failure = prefab.Failure();
            return Fail(origin, parent, "prefab", prefabFile + ": " + failure.Message());
        }
        // Refers to the manager's cached JSON and stays in use while nested placements add more
        // prefabs, so the cache must not move its entries when it grows.
        const nlohmann::json& root = *prefab.Value();
        const auto named = root.find("name");
        if (!root.is_object() || named == root.end() || !named->is_string()) {
            return Fail(origin, parent, "prefab", prefabFile + ": a prefab holds one object with a name");
        }
        // CreateObject would pass such a root on to Place and leave this origin's root null, which
        // is dereferenced below.
        if (root.contains("prefab")) {
            return Fail(origin, parent, "prefab", prefabFile + ": a prefab's object is written out, not placed");
        }
        std::string name = named->get<std::string>();
        if (auto given = placement.find("name"); given != placement.end()) {
            if (!given->is_string()) return Fail(origin, parent, "name", "expected a text");
            name = given->get<std::string>();
        }
        if (!CheckName(name, scene, parent, origin)) return false;

        // Keeps the name from the prefab file even when the placement renames the copy, since
        // references inside the prefab are written with the original name.
        origins.push_back(Origin{prefabFile, nullptr, named->get<std::string>(), std::move(chain)});
        Origin& inside = origins.back();
        // Components of the copy, nested ones included, are listed from this index on, so Override
        // can skip those created earlier.
        const std::size_t firstComponent = components.size();
        if (!CreateObject(root, scene, parent, inside, &inside, name)) return false;
        SceneObject& copy = *inside.root;
        if (auto active = placement.find("active"); active != placement.end()) {
            if (!active->is_boolean()) return Fail(origin, &copy, "active", "expected true or false");
            copy.SetActive(active->get<bool>());
        }
        if (auto overrides = placement.find("overrides"); overrides != placement.end()) {
            if (!overrides->is_object()) return Fail(origin, &copy, "overrides", "expected an object");
            for (auto it = overrides->begin(); it != overrides->end(); ++it) {
                if (!Override(copy, firstComponent, it.key(), it.value(), origin)) return false;
            }
        }
        // Additions come after the overrides, so an override reaches only what the prefab itself
        // brought, not objects or components added by the same placement.
        return CreateContents(placement, scene, copy, origin);
    }

    // "PATH/Component.field": the value is read over that field of the first
    // component of that type on the object at PATH inside the copy.
    bool Override(SceneObject& copy, std::size_t firstComponent, const std::string& key, const nlohmann::json& value,
                  const Origin& origin) {
        const auto fail = [&](const std::string& message) {
            return Fail(origin, &copy, Error(message).InField(key).InField("overrides"));
        };
        // The last '/' ends the path and the first '.' after it ends the type.
        // "Panel/Title/Text.size" gives the object Panel/Title, the type Text and the field size;
        // "Text.size" has no path and means the copy's root.
        const auto slash = key.rfind('/');
        const std::string path = slash == std::string::npos ? std::string() : key.substr(0, slash);
        const std::string member = slash == std::string::npos ? key : key.substr(slash + 1);
        const auto dot = member.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == member.size()) {
            return fail("an override is written PATH/Component.field");
        }
        const std::string type = member.substr(0, dot);
        const std::string field = member.substr(dot + 1);
        SceneObject* target = path.empty() ? &copy : copy.Find(path);
        if (target == nullptr) return fail("the prefab has no object " + path);
        PendingFields* overridden = nullptr;
        for (std::size_t i = firstComponent; i < components.size() && overridden == nullptr; ++i) {
            if (components[i].object == target && components[i].entry->typeName == type) overridden = &components[i];
        }
        // Every object has a Transform, listed in its prefab or not.
        if (overridden == nullptr && type == "Transform") {
            components.push_back(PendingFields{target, &target->GetTransform(), registry.Find(type), {}});
            overridden = &components.back();
        }
        if (overridden == nullptr) return fail("no " + type + " on " + (path.empty() ? "the prefab's root" : path));
        // Wrapped as an object with one field so that the component's ordinary reader handles it.
        // The source carries the placement's origin, not the prefab's, so errors and object paths
        // in the value belong to the file that wrote the override.
        auto fields = std::make_unique<nlohmann::json>(nlohmann::json::object({{field, value}}));
        overridden->sources.push_back(FieldSource{fields.get(), &origin});
        ownedFields.push_back(std::move(fields));
        return true;
    }

    bool CreateComponent(const nlohmann::json& description, SceneObject& object, std::size_t index,
                         const Origin& origin) {
        const std::string where = "components[" + std::to_string(index) + "]";
        if (!description.is_object()) return Fail(origin, &object, where, "expected an object");
        auto type = description.find("type");
        if (type == description.end() || !type->is_string()) return Fail(origin, &object, where + ".type", "missing");
        const std::string typeName = type->get<std::string>();
        const auto* entry = registry.Find(typeName);
        if (entry == nullptr) return Fail(origin, &object, where + ".type", "unknown component type " + typeName);

        // Copied because "type" is removed before reading, while the description may be cached
        // prefab JSON that later copies need whole.
        auto fields = std::make_unique<nlohmann::json>(description);
        fields->erase("type");
        Component* component = nullptr;
        // An object already has its Transform, so a listed one only supplies fields for it; other
        // types are added as new components.
        if (typeName == "Transform") {
            component = &object.GetTransform();
        } else {
            component = &entry->add(object);
        }
        components.push_back(PendingFields{&object, component, entry, {FieldSource{fields.get(), &origin}}});
        ownedFields.push_back(std::move(fields));
        return true;
    }

    // Both overloads return false, so a caller can record the error and leave in one statement.
    bool Fail(const Origin& origin, const SceneObject* object, const std::string& field, const std::string& message) {
        return Fail(origin, object, Error(message).InField(field));
    }
    bool Fail(const Origin& origin, const SceneObject* object, Error failure) {
        error = std::move(failure).AtObject(origin.PathOf(object)).InFile(origin.file);
        return false;
    }

    SceneManager& manager;
    const ComponentRegistry& registry;
    // Kept in place while the components that refer to them are read.
    std::deque<Origin> origins;
    std::optional<engine::Error> error;
    std::vector<PendingFields> components;
    // Held by pointer so that the addresses kept in FieldSource survive when this vector grows.
    std::vector<std::unique_ptr<nlohmann::json>> ownedFields;
    // A copy made while the scene runs: its root, and whether it wakes.
    bool holdCopy = false;
    SceneObject* heldCopy = nullptr;
    bool heldActive = true;
};

}  // namespace

SceneManager::SceneManager(World& world, const ComponentRegistry& registry, std::string contentFolder)
    : world(world), registry(registry), contentFolder(std::move(contentFolder)) {}

// Without a root, the path is looked up in the scene, or gives null when there is no scene either,
// as for assets. Inside a prefab it must begin with rootName as a whole part: for "Shop", "Shop"
// is the root and "Shop/Title" its child, while "Shopkeeper/Title" leaves "keeper/Title" and gives
// null.
SceneObject* SceneManager::Context::ResolveObject(std::string_view path) {
    if (root == nullptr) return scene == nullptr ? nullptr : scene->Find(path);
    if (!path.starts_with(rootName)) return nullptr;
    path.remove_prefix(rootName.size());
    if (path.empty()) return root;
    return path.front() == '/' ? root->Find(path.substr(1)) : nullptr;
}

// Answers from the cache before checking the path, since only checked paths get in. A failed read
// is not kept, so the next call tries again. The JSON's shape is not examined here; Place does
// that.
Result<const nlohmann::json*> SceneManager::PrefabObject(const std::string& file) {
    if (auto found = prefabs.find(file); found != prefabs.end()) return &found->second;
    if (!IsSafeContentPath(file)) return Error("not a path inside the content folder");
    auto json = fields_detail::ReadJsonFile(contentFolder + "/" + file);
    if (!json) return std::move(json).Failure();
    return &prefabs.emplace(file, std::move(json).Value()).first->second;
}

// Searches by address through the cached assets; an empty text means that none of them is this
// one.
std::string SceneManager::AssetFileOf(const void* asset) const {
    for (const auto& [file, entry] : assets) {
        if (entry.asset.get() == asset) return file;
    }
    return {};
}

Result<SceneObject*> SceneManager::Instantiate(const SceneObject& original, SceneObject& parent) {
    return CopySubtree(original, parent, registry);
}

Result<SceneObject*> SceneManager::InstantiatePrefab(const Prefab& prefab, SceneObject& parent) {
    // No file asked for this copy, so this text takes the file's place in errors about the
    // placement itself.
    SceneBuilder builder(*this, registry, "a copy made under " + parent.Path());
    if (SceneObject* copy = builder.BuildCopy(parent, prefab.file)) return copy;
    return builder.Failure();
}

Result<std::shared_ptr<void>> SceneManager::Context::Asset(const std::string& file, std::type_index type,
                                                           const AssetLoader& load) {
    return manager.CachedAsset(file, type, load);
}

std::string SceneManager::Context::ContentPath(const std::string& file) const {
    return manager.contentFolder + "/" + file;
}

Result<std::shared_ptr<void>> SceneManager::CachedAsset(const std::string& file, std::type_index type,
                                                        const AssetLoader& load) {
    if (!IsSafeContentPath(file)) return Error("not a path inside the content folder");
    auto found = assets.find(file);
    if (found != assets.end()) {
        // The asset is stored without its type, so the type from the first load is compared here;
        // otherwise a caller could treat it as a kind it is not.
        if (found->second.type != type) return Error("the asset is already used as another kind");
        return found->second.asset;
    }
    // Assets refer to other assets, never to scene objects.
    Context assetContext(*this, nullptr);
    auto asset = load(file, assetContext);
    // Only successes are kept, so a file that failed to load is tried again on the next request.
    if (asset) assets.emplace(file, CachedEntry{type, asset.Value()});
    return asset;
}

// The scene belongs to this function until it is complete; on failure it is destroyed on return
// with whatever was built so far.
Result<std::unique_ptr<Scene>> SceneManager::Build(const std::string& name, const std::string& origin,
                                                   const nlohmann::json& file) {
    auto scene = std::make_unique<Scene>(world, name);
    SceneBuilder builder(*this, registry, origin);
    if (!builder.Build(*scene, file)) return builder.Failure();
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    // All work happens within this call, so the operation is already done when returned; callers
    // tell the outcome from `succeeded` and `error`.
    operation->done = true;
    if (!IsSafeSceneName(name)) {
        operation->error = "not a valid scene name: " + name;
        Log::Error(operation->error);
        return operation;
    }
    const std::string origin = "scenes/" + name + ".json";
    auto json = fields_detail::ReadJsonFile(contentFolder + "/" + origin);
    // A failed read is turned into the same result type as a failed build, so one branch below
    // reports both.
    auto scene = json ? Build(name, origin, json.Value()) : Result<std::unique_ptr<Scene>>(json.Failure());
    if (!scene) {
        operation->error = std::move(scene).Failure().InFile(origin).Text();
        Log::Error("Scene " + name + " was not loaded: " + operation->error);
        return operation;
    }
    world.Activate(world.AddScene(std::move(scene).Value()));
    operation->succeeded = true;
    Log::Plain("Scene loaded: " + name);
    return operation;
}

// An unknown name gives an operation that is already done and holds an error. Otherwise the
// operation comes from the world, which decides when it is done.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* scene = world.FindScene(name);
    if (scene == nullptr) {
        auto operation = std::make_shared<AsyncOperation>();
        operation->done = true;
        operation->error = "no loaded scene named " + name;
        Log::Error(operation->error);
        return operation;
    }
    return world.UnloadScene(*scene);
}

}  // namespace engine
