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
//
// Prefabs: content/prefabs/NAME.json holds one object as a scene file writes
// it, whose references are paths from its own name ("Button/Label"). An
// object of a scene (or of another prefab) may instead be a placement:
//   { "prefab": "prefabs/Button.json", "name": "LoginButton", "active": false,
//     "overrides": { "Image.color": [1, 0.5, 0, 1], "Label/TextLabel.text": "ZALOGUJ" },
//     "components": [ ... ], "children": [ ... ] }
// a copy of the prefab's object named "name" (else as in the prefab); each
// override, "PATH/Component.field" (PATH inside the prefab, empty for its
// root), is read over the prefab's value of that field with the placement
// file's paths; "components" and "children" are added to the copy's root.
// A prefab that places itself, directly or through others, is refused.
// A component whose values have limits beyond their types checks them in a
// `Validate()` member returning a Result that names the field.
//
// A broken file (bad JSON, an unknown component type, a field of the wrong type,
// a dangling reference, an unknown field, a bad prefab or override path) is
// refused whole with one error that names the file, the object path and the
// field (inside a prefab: the prefab's file and its own path); nothing of it
// is loaded.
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

    // A copy of `original` and its subtree, made the last child of `parent`
    // from the components' field lists (CopySubtree, engine/scene/SubtreeCopy.h).
    // Fields that refer into the original's subtree refer to the copy's
    // counterparts; other references and assets are shared. The copy is created
    // (its components awake) only once it is whole. A failure when a component
    // of the subtree cannot be copied.
    Result<SceneObject*> Instantiate(const SceneObject& original, SceneObject& parent) override;
    // A copy of a prefab's object as the last child of `parent`, built as a
    // placement of it and woken only once all of it is read; on failure
    // nothing of it stays live.
    Result<SceneObject*> InstantiatePrefab(const Prefab& prefab, SceneObject& parent) override;

    // A configuration asset by file, loaded once and shared.
    template <class T>
    Result<std::shared_ptr<const T>> LoadAsset(const std::string& file);

    const std::string& ContentFolder() const { return contentFolder; }
    // The file an asset was loaded from, or "" for one this manager did not load.
    std::string AssetFileOf(const void* asset) const;

    // A prefab file's object description, read once and kept.
    Result<const nlohmann::json*> PrefabObject(const std::string& file);

    // Resolves references while a scene file or an asset is read: paths from
    // the scene's top, or, given the root of a prefab's copy, paths inside
    // that copy beginning with `rootName`, the name its prefab gives it.
    class Context final : public FieldReadContext {
    public:
        Context(SceneManager& manager, Scene* scene, SceneObject* root = nullptr, std::string_view rootName = {})
            : manager(manager), scene(scene), root(root), rootName(rootName) {}
        SceneObject* ResolveObject(std::string_view path) override;
        Result<std::shared_ptr<void>> Asset(const std::string& file, std::type_index type,
                                            const AssetLoader& load) override;
        std::string ContentPath(const std::string& file) const override;

    private:
        SceneManager& manager;
        Scene* scene;
        SceneObject* root;
        std::string_view rootName;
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
    std::unordered_map<std::string, nlohmann::json> prefabs;
};

// Whether a relative content path is safe to open: no absolute paths, no "..",
// no empty parts, no backslashes or control characters.
bool IsSafeContentPath(const std::string& file);

template <class T>
Result<std::shared_ptr<const T>> SceneManager::LoadAsset(const std::string& file) {
    Context context(*this, nullptr);
    std::shared_ptr<const T> asset;
    MARKERPLAY_TRY(ReadField(nlohmann::json(file), asset, context));
    return asset;
}

}  // namespace engine
