#pragma once
// SceneManager: loads scene files from the content folder into a world,
// additively, and unloads them by name.
//
//   content/scenes/NAME.json   a scene
//   content/...                configuration assets and sprites, by relative path
//
// A scene file:
//   { "objects": [ { "name": "Services", "active": false, "layer": 0,
//                    "components": [ { "type": "ReferencesParent", "id": "NETWORK" } ],
//                    "children": [ ... ] } ] }
// Component fields sit beside "type"; references to objects are paths from the
// scene's top ("Services/Network"), to assets are files ("config/x.json").
// "layer" (0..31, default 0) is the object's physics and camera layer.
// A component whose values have limits beyond their types checks them in a
// `Validate()` member returning a Result that names the field.
//
// A broken file (bad JSON, an unknown component type, a field of the wrong type,
// a dangling reference, an unknown field) is refused whole with one error that
// names the file, the object path and the field; nothing of it is loaded.
// Loading completes within the call: the returned operation is already done.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class SceneManager final : public ISceneLoading {
public:
    SceneManager(World& world, const ComponentRegistry& registry, std::string contentFolder);

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) override;
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name) override;

    // Builds a scene from JSON text without adding it to the world; the text's
    // origin names it in errors.
    Result<std::unique_ptr<Scene>> Build(const std::string& name, const std::string& origin,
                                         const nlohmann::json& file);

    // A copy of `original` and its subtree, made the last child of `parent`.
    // Fields that refer into the original's subtree refer to the copy's
    // counterparts; other references and assets are shared. The copy is created
    // (its components awake) only once it is whole. A failure when a component
    // of the subtree cannot be copied.
    Result<SceneObject*> Instantiate(const SceneObject& original, SceneObject& parent) override;

    // A configuration asset by file, loaded once and shared.
    template <class T>
    Result<std::shared_ptr<const T>> LoadAsset(const std::string& file);

    const std::string& ContentFolder() const { return contentFolder; }
    // The file an asset was loaded from, or "" for one this manager did not load.
    std::string AssetFileOf(const void* asset) const;

    // Resolves references while a scene file or an asset is read.
    class Context final : public FieldReadContext {
    public:
        Context(SceneManager& manager, Scene* scene) : manager(manager), scene(scene) {}
        SceneObject* ResolveObject(std::string_view path) override;
        Result<std::shared_ptr<void>> Asset(const std::string& file, std::type_index type,
                                            const AssetLoader& load) override;
        std::string ContentPath(const std::string& file) const override;

    private:
        SceneManager& manager;
        Scene* scene;
    };

private:

    Result<std::shared_ptr<void>> CachedAsset(const std::string& file, std::type_index type,
                                              const AssetLoader& load);

    World& world;
    const ComponentRegistry& registry;
    std::string contentFolder;
    struct CachedEntry {
        std::type_index type;
        // Writable: fields that may change the asset share this one instance.
        std::shared_ptr<void> asset;
    };
    std::unordered_map<std::string, CachedEntry> assets;
};

// Whether a relative content path is safe to open: no absolute paths, no "..",
// no empty parts, no backslashes or control characters.
bool IsSafeContentPath(const std::string& file);

template <class T>
Result<std::shared_ptr<const T>> SceneManager::LoadAsset(const std::string& file) {
    Context context(*this, nullptr);
    std::shared_ptr<const T> asset;
    if (auto read = ReadField(nlohmann::json(file), asset, context); !read) return std::move(read).Failure();
    return asset;
}

}  // namespace engine
