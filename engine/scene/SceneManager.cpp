#include "engine/scene/SceneManager.h"

#include <cstdint>
#include <set>

#include "engine/core/Log.h"
#include "engine/scene/SubtreeCopy.h"

namespace engine {

bool IsSafeContentPath(const std::string& file) {
    if (file.empty() || file.front() == '/') return false;
    for (unsigned char c : file) {
        if (c < 0x20 || c == 0x7F || c == '\\') return false;
    }
    std::size_t start = 0;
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

bool IsSafeSceneName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    }
    return name.find("..") == std::string::npos;
}

// Builds objects and components in two passes so that fields may refer to
// objects that come later in the file.
class SceneBuilder {
public:
    SceneBuilder(SceneManager& manager, const ComponentRegistry& registry, std::string origin)
        : manager(manager), registry(registry), origin(std::move(origin)) {}

    bool Build(Scene& scene, const nlohmann::json& file) {
        if (!file.is_object()) return Fail("", "", "the file must hold a JSON object");
        for (auto it = file.begin(); it != file.end(); ++it) {
            if (it.key() != "objects") return Fail("", it.key(), "unknown key");
        }
        auto objects = file.find("objects");
        if (objects == file.end()) return true;
        if (!objects->is_array()) return Fail("", "objects", "expected an array");
        for (const auto& description : *objects) {
            if (!CreateObject(description, scene, nullptr)) return false;
        }
        SceneManager::Context context(manager, &scene);
        return ReadFields(context);
    }

    const engine::Error& Failure() const { return *error; }

private:
    struct PendingFields {
        SceneObject* object;
        Component* component;
        const ComponentRegistry::Entry* entry;
        nlohmann::json* fields;
    };

    bool ReadFields(SceneManager::Context& context) {
        for (auto& pending : components) {
            if (auto read = pending.entry->read(*pending.component, *pending.fields, context); !read) {
                error = std::move(read).Failure().InField(pending.entry->typeName);
                error->AtObject(pending.object->Path()).InFile(origin);
                return false;
            }
        }
        return true;
    }

    bool CreateObject(const nlohmann::json& description, Scene& scene, SceneObject* parent) {
        const std::string where = parent == nullptr ? std::string() : parent->Path();
        if (!description.is_object()) return Fail(where, "objects", "each object must be a JSON object");
        static const std::set<std::string> keys{"name", "active", "layer", "components", "children"};
        for (auto it = description.begin(); it != description.end(); ++it) {
            if (!keys.contains(it.key())) return Fail(where, it.key(), "unknown key");
        }
        auto name = description.find("name");
        if (name == description.end() || !name->is_string() || name->get<std::string>().empty())
            return Fail(where, "name", "every object needs a non-empty name");
        const std::string objectName = name->get<std::string>();
        if (objectName.find('/') != std::string::npos) return Fail(where, "name", "a name cannot hold '/'");
        const bool duplicate = parent != nullptr ? parent->Child(objectName) != nullptr
                                                 : scene.Find(objectName) != nullptr;
        if (duplicate) return Fail(where, "name", "two objects named " + objectName + " under one parent");

        SceneObject& object = parent == nullptr ? scene.CreateRoot(objectName) : parent->CreateChild(objectName);
        auto active = description.find("active");
        if (active != description.end()) {
            if (!active->is_boolean()) return Fail(object.Path(), "active", "expected true or false");
            object.SetActive(active->get<bool>());
        }
        auto layer = description.find("layer");
        if (layer != description.end()) {
            if (!layer->is_number_integer() || layer->get<std::int64_t>() < 0 ||
                layer->get<std::int64_t>() >= SceneObject::LayerCount)
                return Fail(object.Path(), "layer", "expected a whole number from 0 to 31");
            object.SetLayer(static_cast<int>(layer->get<std::int64_t>()));
        }
        auto list = description.find("components");
        if (list != description.end()) {
            if (!list->is_array()) return Fail(object.Path(), "components", "expected an array");
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (!CreateComponent((*list)[i], object, i)) return false;
            }
        }
        auto children = description.find("children");
        if (children != description.end()) {
            if (!children->is_array()) return Fail(object.Path(), "children", "expected an array");
            for (const auto& child : *children) {
                if (!CreateObject(child, scene, &object)) return false;
            }
        }
        return true;
    }

    bool CreateComponent(const nlohmann::json& description, SceneObject& object, std::size_t index) {
        const std::string where = "components[" + std::to_string(index) + "]";
        if (!description.is_object()) return Fail(object.Path(), where, "expected an object");
        auto type = description.find("type");
        if (type == description.end() || !type->is_string()) return Fail(object.Path(), where + ".type", "missing");
        const std::string typeName = type->get<std::string>();
        const auto* entry = registry.Find(typeName);
        if (entry == nullptr) return Fail(object.Path(), where + ".type", "unknown component type " + typeName);

        auto fields = std::make_unique<nlohmann::json>(description);
        fields->erase("type");
        Component* component = nullptr;
        if (typeName == "Transform") {
            component = &object.GetTransform();
        } else {
            component = &object.Attach(entry->create());
        }
        components.push_back(PendingFields{&object, component, entry, fields.get()});
        ownedFields.push_back(std::move(fields));
        return true;
    }

    bool Fail(const std::string& objectPath, const std::string& field, const std::string& message) {
        error = engine::Error(message).InField(field).AtObject(objectPath).InFile(origin);
        return false;
    }

    SceneManager& manager;
    const ComponentRegistry& registry;
    std::string origin;
    std::optional<engine::Error> error;
    std::vector<PendingFields> components;
    std::vector<std::unique_ptr<nlohmann::json>> ownedFields;
};

}  // namespace

SceneManager::SceneManager(World& world, const ComponentRegistry& registry, std::string contentFolder)
    : world(world), registry(registry), contentFolder(std::move(contentFolder)) {}

SceneObject* SceneManager::Context::ResolveObject(std::string_view path) {
    return scene == nullptr ? nullptr : scene->Find(path);
}

std::string SceneManager::AssetFileOf(const void* asset) const {
    for (const auto& [file, entry] : assets) {
        if (entry.asset.get() == asset) return file;
    }
    return {};
}

Result<SceneObject*> SceneManager::Instantiate(const SceneObject& original, SceneObject& parent) {
    return CopySubtree(original, parent, registry);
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
        if (found->second.type != type) return Error("the asset is already used as another kind");
        return found->second.asset;
    }
    // Assets refer to other assets, never to scene objects.
    Context assetContext(*this, nullptr);
    auto asset = load(file, assetContext);
    if (asset) assets.emplace(file, CachedEntry{type, asset.Value()});
    return asset;
}

Result<std::unique_ptr<Scene>> SceneManager::Build(const std::string& name, const std::string& origin,
                                                   const nlohmann::json& file) {
    auto scene = std::make_unique<Scene>(world, name);
    SceneBuilder builder(*this, registry, origin);
    if (!builder.Build(*scene, file)) return builder.Failure();
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->done = true;
    if (!IsSafeSceneName(name)) {
        operation->error = "not a valid scene name: " + name;
        Log::Error(operation->error);
        return operation;
    }
    const std::string origin = "scenes/" + name + ".json";
    auto json = fields_detail::ReadJsonFile(contentFolder + "/" + origin);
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
