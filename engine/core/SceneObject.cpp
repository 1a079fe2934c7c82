/*
 * Builds the scene graph, looks objects up by path, and keeps each object's cached active and live
 * flags in step with its ancestors. A component is handed to the World to awaken only while its
 * object is both live and active, whether that comes about by attaching, activating or going live.
 * Objects can therefore be assembled before their scene runs, and MakeLive awakens them
 * afterwards.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(engine::World& world, Scene& scene, SceneObject* parent, std::string name)
    : world(&world), scene(&scene), parent(parent), name(std::move(name)) {
    activeInHierarchy = parent == nullptr || parent->activeInHierarchy;
    // A root starts out not live, so its Transform waits for MakeLive; under a live, active parent
    // the Transform is awakened within this constructor.
    live = parent != nullptr && parent->live;
    world.NoteStructureChange();
    transform = &AddComponent<Transform>();
}

SceneObject::~SceneObject() {
    // Children go first so that a component's destructor never sees a parent
    // that is half gone.
    children.clear();
    // Cleared here because implicit destruction would end life, declared last, before the
    // components.
    components.clear();
}

std::string SceneObject::Path() const {
    return parent == nullptr ? name : parent->Path() + "/" + name;
}

SceneObject* SceneObject::Child(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) return child.get();
    }
    return nullptr;
}

SceneObject* SceneObject::Find(std::string_view relativePath) const {
    const SceneObject* current = this;
    // For "A/B" the first pass steps to A and leaves "B"; the second finds no slash, takes all of
    // it and ends the loop. An empty path returns this object.
    while (!relativePath.empty()) {
        const auto slash = relativePath.find('/');
        current = current->Child(relativePath.substr(0, slash));
        if (current == nullptr) return nullptr;
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    children.push_back(std::make_unique<SceneObject>(*world, *scene, this, std::move(childName)));
    SceneObject& child = *children.back();
    if (child.live && child.activeInHierarchy) child.MakeLive();
    return child;
}

ComponentMemory& SceneObject::Memory() const { return *world->componentMemory; }

Component& SceneObject::Attach(std::unique_ptr<Component> owned) {
    // Both pointers must be set before Awaken can run the component's own code.
    owned->object = this;
    owned->frameTime = &world->Time();
    world->NoteStructureChange();
    components.push_back(std::move(owned));
    Component& component = *components.back();
    if (live && activeInHierarchy) world->Awaken(component);
    return component;
}

void SceneObject::SetLayer(int value) {
    assert(value >= 0 && value < LayerCount && "Layers are 0 to 31: check the value before SetLayer");
    layer = value;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    PropagateActive(parent == nullptr || parent->activeInHierarchy);
}

void SceneObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf;
    // Descendants depend only on this combined value, so an unchanged one ends the walk: under an
    // inactive parent, SetActive changes activeSelf alone.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    for (const auto& component : components) {
        if (component->tickSlot != Component::NoTickSlot) world->RefreshTick(*component);
    }
    world->NoteStructureChange();
    if (live) {
        // Indexed loops: a moment may add components or children.
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& component = *components[i];
            if (now) {
                // A component added while the object was inactive has not been awakened yet, so
                // its first activation goes through Awaken instead of OnEnable.
                if (!component.awakened) {
                    world->Awaken(component);
                } else {
                    component.OnEnable();
                }
            } else if (component.awakened) {
                component.OnDisable();
            }
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->PropagateActive(now);
}

void SceneObject::MakeLive() {
    // Set before the loops, so a component attached during an Awaken is awakened by Attach, and
    // the awakened check then skips it. Inactive objects are marked too, which lets a later
    // SetActive awaken them.
    live = true;
    world->NoteStructureChange();
    if (activeInHierarchy) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (!components[i]->awakened) world->Awaken(*components[i]);
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->MakeLive();
}

SceneObject& Scene::CreateRoot(std::string objectName) {
    roots.push_back(std::make_unique<SceneObject>(*world, *this, nullptr, std::move(objectName)));
    SceneObject& root = *roots.back();
    if (live) root.MakeLive();
    return root;
}

SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const auto rootName = path.substr(0, slash);
    for (const auto& root : roots) {
        // The first root with a matching name decides: a second root of the same name is not
        // searched, even if the rest of the path exists only there.
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        return root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

}  // namespace engine
