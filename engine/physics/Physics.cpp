#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }

btTransform ToBullet(const WorldBox& box) {
    const Quaternion q = box.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(box.centre));
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A box shape whose margin never exceeds a tenth of its smallest half side,
// so that thin boxes keep their real extents.
std::unique_ptr<btBoxShape> MakeBox(Vector3 halfExtents) {
    auto shape = std::make_unique<btBoxShape>(ToBullet(halfExtents));
    const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    shape->setMargin(std::min(shape->getMargin(), smallest * 0.1F));
    return shape;
}

}  // namespace

struct Physics::Impl {
    struct Entry {
        Collider* collider;
        std::uint64_t joined;
        Vector3 halfExtents{-1, -1, -1};
        std::unique_ptr<btBoxShape> shape;
        btCollisionObject object;
        // The colliders inside this one at the last Physics phase (triggers only).
        std::vector<Handle<Component>> inside;
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld collisionWorld{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextJoin = 0;
    std::uint64_t syncedFrame = ~std::uint64_t{0};
    bool reportedBadQuery = false;

    // Collects what a contact test touches, with no duplicates.
    struct Collector final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self = nullptr;
        std::vector<Entry*> found;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (point.getDistance() > 0) return 0;
            const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject()
                                                                            : a->getCollisionObject();
            auto* entry = static_cast<Entry*>(other->getUserPointer());
            if (entry != nullptr && std::find(found.begin(), found.end(), entry) == found.end()) found.push_back(entry);
            return 0;
        }
        void SortByJoin() {
            std::sort(found.begin(), found.end(), [](const Entry* x, const Entry* y) { return x->joined < y->joined; });
        }
    };

    void Sync() {
        for (auto& entry : entries) {
            btBroadphaseProxy* proxy = entry->object.getBroadphaseHandle();
            if (!entry->collider->TakesPart()) {
                proxy->m_collisionFilterGroup = 0;
                continue;
            }
            const WorldBox box = entry->collider->Bounds();
            if (!Finite(box.centre) || !Finite(box.halfExtents) || !(std::min({box.halfExtents.x, box.halfExtents.y,
                                                                                 box.halfExtents.z}) > 0)) {
                proxy->m_collisionFilterGroup = 0;
                continue;
            }
            if (!(box.halfExtents == entry->halfExtents)) {
                entry->shape = MakeBox(box.halfExtents);
                entry->object.setCollisionShape(entry->shape.get());
                entry->halfExtents = box.halfExtents;
            }
            entry->object.setWorldTransform(ToBullet(box));
            proxy->m_collisionFilterGroup = static_cast<int>(LayerBit(entry->collider->Object().Layer()));
        }
        collisionWorld.updateAabbs();
    }

    std::vector<Entry*> Touching(btCollisionObject& probe, LayerMask mask) {
        Collector collector;
        collector.self = &probe;
        collector.m_collisionFilterGroup = static_cast<int>(AllLayers);
        collector.m_collisionFilterMask = static_cast<int>(mask);
        collisionWorld.contactTest(&probe, collector);
        collector.SortByJoin();
        return collector.found;
    }

    Entry* Find(const Collider& collider) {
        for (auto& entry : entries) {
            if (entry->collider == &collider) return entry.get();
        }
        return nullptr;
    }
};

Physics::Physics(World& w) : world(w), impl(std::make_unique<Impl>()) {
    world.Services().Set<Physics>(*this);
    world.AddSystem(FramePhase::Physics, *this);
}

Physics::~Physics() {
    world.RemoveSystem(*this);
    world.Services().Remove<Physics>();
    for (auto& entry : impl->entries) {
        impl->collisionWorld.removeCollisionObject(&entry->object);
        entry->collider->physics = nullptr;
    }
}

std::size_t Physics::ColliderCount() const { return impl->entries.size(); }

void Physics::Add(Collider& collider) {
    auto entry = std::make_unique<Impl::Entry>();
    entry->collider = &collider;
    entry->joined = impl->nextJoin++;
    entry->shape = MakeBox({0.5F, 0.5F, 0.5F});
    entry->object.setCollisionShape(entry->shape.get());
    entry->object.setUserPointer(entry.get());
    // Colliders never respond to each other: they are only found.
    entry->object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    impl->collisionWorld.addCollisionObject(&entry->object, 0, static_cast<int>(AllLayers));
    collider.physics = this;
    impl->entries.push_back(std::move(entry));
    // A collider added mid-frame is placed at the next query.
    impl->syncedFrame = ~std::uint64_t{0};
}

void Physics::Remove(Collider& collider) {
    auto& entries = impl->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry->collider == &collider; });
    if (it == entries.end()) return;
    impl->collisionWorld.removeCollisionObject(&(*it)->object);
    collider.physics = nullptr;
    entries.erase(it);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 centre, Vector3 halfExtents, Quaternion rotation,
                                           LayerMask layerMask) {
    const bool finite = Finite(centre) && Finite(halfExtents) && std::isfinite(rotation.x) &&
                        std::isfinite(rotation.y) && std::isfinite(rotation.z) && std::isfinite(rotation.w);
    const bool sized = finite && std::min({halfExtents.x, halfExtents.y, halfExtents.z}) > 0;
    if (!sized) {
        if (!impl->reportedBadQuery) {
            impl->reportedBadQuery = true;
            Log::Warning("Physics.OverlapBox: the centre, half-extents and rotation must be finite and the "
                         "half-extents above 0; such queries find nothing");
        }
        return {};
    }
    if (impl->syncedFrame != world.Time().frameCount) {
        impl->Sync();
        impl->syncedFrame = world.Time().frameCount;
    }
    auto shape = MakeBox(halfExtents);
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(ToBullet(WorldBox{centre, halfExtents, rotation.Normalized()}));
    std::vector<Collider*> found;
    for (Impl::Entry* entry : impl->Touching(probe, layerMask)) {
        // Destroyed since the frame's first query: a caught package is not caught twice.
        if (entry->collider->TakesPart()) found.push_back(entry->collider);
    }
    return found;
}

void Physics::OnFrame(World&) {
    impl->Sync();
    // Queries after this phase (drawing, the drive protocol) place the colliders again.
    impl->syncedFrame = ~std::uint64_t{0};

    std::vector<Handle<Component>> triggers;
    for (auto& entry : impl->entries) {
        if (entry->collider->isTrigger) triggers.push_back(entry->collider->Self());
    }
    for (auto& handle : triggers) {
        auto* trigger = static_cast<Collider*>(handle.Get());
        Impl::Entry* entry = trigger == nullptr ? nullptr : impl->Find(*trigger);
        if (entry == nullptr) continue;

        std::vector<Handle<Component>> now;
        if (trigger->TakesPart()) {
            for (Impl::Entry* other : impl->Touching(entry->object, AllLayers)) {
                if (other != entry && other->collider->TakesPart()) now.push_back(other->collider->Self());
            }
        }
        auto contains = [](const std::vector<Handle<Component>>& list, const Component* component) {
            return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == component; });
        };
        std::vector<Handle<Component>> entered;
        std::vector<Handle<Component>> left;
        for (auto& other : now) {
            if (!contains(entry->inside, other.Get())) entered.push_back(other);
        }
        for (auto& other : entry->inside) {
            auto* was = static_cast<Collider*>(other.Get());
            if (was != nullptr && was->TakesPart() && !contains(now, was)) left.push_back(other);
        }
        entry->inside = now;

        auto tell = [&](std::vector<Handle<Component>>& others, bool entering) {
            for (auto& other : others) {
                for (std::size_t i = 0; i < trigger->Object().Components().size(); ++i) {
                    if (handle.Get() == nullptr || !trigger->TakesPart()) return;
                    auto* collider = static_cast<Collider*>(other.Get());
                    if (collider == nullptr) break;
                    auto* listener = dynamic_cast<ITriggerListener*>(trigger->Object().Components()[i].get());
                    if (listener == nullptr) continue;
                    if (entering) {
                        listener->OnTriggerEnter(*collider);
                    } else {
                        listener->OnTriggerExit(*collider);
                    }
                }
            }
        };
        tell(left, false);
        tell(entered, true);
    }
}

}  // namespace engine
