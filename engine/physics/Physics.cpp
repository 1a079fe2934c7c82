#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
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
void LimitMargin(btBoxShape& shape, Vector3 halfExtents) {
    const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    shape.setMargin(std::min(shape.getMargin(), smallest * 0.1F));
}

std::unique_ptr<btBoxShape> MakeBox(Vector3 halfExtents) {
    auto shape = std::make_unique<btBoxShape>(ToBullet(halfExtents));
    LimitMargin(*shape, halfExtents);
    return shape;
}

// Whether two boxes overlap (touching counts), by the separating-axis test
// over their 15 candidate axes. Exact, and a fraction of the cost of
// generating contact points, which no caller needs.
bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB) {
    const btMatrix3x3& basisA = a.getBasis();
    const btMatrix3x3& basisB = b.getBasis();
    // B's axes and the centre offset in A's frame.
    btScalar r[3][3];
    btScalar absR[3][3];
    const btVector3 offset = b.getOrigin() - a.getOrigin();
    btVector3 t;
    constexpr btScalar Parallel = btScalar(1e-6);
    for (int i = 0; i < 3; ++i) {
        const btVector3 axisA = basisA.getColumn(i);
        t[i] = axisA.dot(offset);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axisA.dot(basisB.getColumn(j));
            absR[i][j] = btFabs(r[i][j]) + Parallel;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const btScalar ra = halfA[i];
        const btScalar rb = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        if (btFabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        const btScalar rb = halfB[j];
        if (btFabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar ra = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
            const btScalar rb = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
            if (btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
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
        std::vector<Ref<Collider>> inside;
        std::optional<WorldBox> placed;
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld collisionWorld{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextJoin = 0;
    std::uint64_t syncedFrame = ~std::uint64_t{0};
    bool reportedBadQuery = false;

    // The candidates whose bounds meet a box's bounds, on the mask's layers.
    struct Candidates final : btBroadphaseAabbCallback {
        LayerMask mask = AllLayers;
        std::vector<Entry*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) return true;
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            found.push_back(static_cast<Entry*>(object->getUserPointer()));
            return true;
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
            proxy->m_collisionFilterGroup = static_cast<int>(LayerBit(entry->collider->Object().Layer()));
            // Most colliders stand still between two looks: the broad phase is left alone for them.
            if (entry->placed && box.centre == entry->placed->centre && box.rotation == entry->placed->rotation &&
                box.halfExtents == entry->halfExtents) {
                continue;
            }
            if (!(box.halfExtents == entry->halfExtents)) {
                entry->shape = MakeBox(box.halfExtents);
                entry->object.setCollisionShape(entry->shape.get());
                entry->halfExtents = box.halfExtents;
            }
            entry->object.setWorldTransform(ToBullet(box));
            entry->placed = box;
            collisionWorld.updateSingleAabb(&entry->object);
        }
    }

    // Kept between queries, so that a query allocates nothing once warm.
    Candidates candidates;
    std::vector<Entry*> touching;
    // The triggers of a Physics phase, in the order they joined.
    std::vector<Ref<Collider>> triggers;

    // The colliders that overlap a box, in the order they joined: the
    // broad phase narrows them down, the separating-axis test decides.
    // Valid until the next call.
    const std::vector<Entry*>& Touching(const btBoxShape& shape, const btTransform& where, LayerMask mask,
                                        const Entry* self = nullptr) {
        btVector3 min;
        btVector3 max;
        shape.getAabb(where, min, max);
        candidates.found.clear();
        candidates.mask = mask;
        broadphase.aabbTest(min, max, candidates);
        touching.clear();
        const btVector3 half = shape.getHalfExtentsWithMargin();
        for (Entry* entry : candidates.found) {
            if (entry == self) continue;
            if (BoxesOverlap(where, half, entry->object.getWorldTransform(), entry->shape->getHalfExtentsWithMargin())) {
                touching.push_back(entry);
            }
        }
        std::sort(touching.begin(), touching.end(), [](const Entry* x, const Entry* y) { return x->joined < y->joined; });
        return touching;
    }

    Entry* Find(const Collider& collider) {
        for (auto& entry : entries) {
            if (entry->collider == &collider) return entry.get();
        }
        return nullptr;
    }
};

Physics::Physics(World& w) : world(w), impl(std::make_unique<Impl>()) {
    // Moving a collider must not pair it up with its neighbours at once: no
    // pairs are ever asked for.
    impl->broadphase.m_deferedcollide = true;
    // A moving collider's bounds in the broad phase reach a half size ahead
    // of it, so that falling boxes are re-filed every few frames, not every
    // frame; the exact test after the broad phase keeps the answers the same.
    impl->broadphase.m_prediction = 1;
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
    // No pairs are kept between colliders: queries and triggers ask the broad
    // phase themselves, so its pair cache would be work for nothing.
    impl->collisionWorld.addCollisionObject(&entry->object, 0, 0);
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
    btBoxShape shape(ToBullet(halfExtents));
    LimitMargin(shape, halfExtents);
    std::vector<Collider*> found;
    for (Impl::Entry* entry :
         impl->Touching(shape, ToBullet(WorldBox{centre, halfExtents, rotation.Normalized()}), layerMask)) {
        // Destroyed since the frame's first query: a caught package is not caught twice.
        if (entry->collider->TakesPart()) found.push_back(entry->collider);
    }
    return found;
}

void Physics::OnFrame(World&) {
    impl->Sync();
    // Queries after this phase (drawing, the drive protocol) place the colliders again.
    impl->syncedFrame = ~std::uint64_t{0};

    std::vector<Ref<Collider>>& triggers = impl->triggers;
    triggers.clear();
    for (auto& entry : impl->entries) {
        if (entry->collider->isTrigger) triggers.push_back(entry->collider);
    }
    for (auto& handle : triggers) {
        Collider* trigger = handle.Get();
        Impl::Entry* entry = trigger == nullptr ? nullptr : impl->Find(*trigger);
        if (entry == nullptr) continue;

        std::vector<Ref<Collider>> now;
        if (trigger->TakesPart()) {
            for (Impl::Entry* other : impl->Touching(*entry->shape, entry->object.getWorldTransform(), AllLayers, entry)) {
                if (other->collider->TakesPart()) now.push_back(other->collider);
            }
        }
        auto contains = [](const std::vector<Ref<Collider>>& list, const Collider* component) {
            return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == component; });
        };
        std::vector<Ref<Collider>> entered;
        std::vector<Ref<Collider>> left;
        for (auto& other : now) {
            if (!contains(entry->inside, other.Get())) entered.push_back(other);
        }
        for (auto& other : entry->inside) {
            Collider* was = other.Get();
            if (was != nullptr && was->TakesPart() && !contains(now, was)) left.push_back(other);
        }
        entry->inside = now;

        auto tell = [&](std::vector<Ref<Collider>>& others, bool entering) {
            for (auto& other : others) {
                for (std::size_t i = 0; i < trigger->Object().Components().size(); ++i) {
                    if (handle.Get() == nullptr || !trigger->TakesPart()) return;
                    Collider* collider = other.Get();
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
