// The ways a component finds its collaborators: checked designer references,
// the by-kind search inside one named scene, and typed services.

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/core/Ref.h"
#include "engine/core/ServiceLocator.h"

namespace {

// Square inherits this beside Component, so a search for IShape has to cross from the component to
// an unrelated base. That is why both tests below ask for the interface and not for Square.
struct IShape {
    virtual ~IShape() = default;
    virtual int Corners() const = 0;
};

class Square final : public engine::Component, public IShape {
public:
    int Corners() const override { return 4; }
};

class Holder final : public engine::Component {
public:
    engine::Ref<IShape> shape;
    engine::Ref<engine::SceneObject> object;
};

TEST(Ref, ReadsAsNullOnceItsTargetIsDestroyed) {
    test::Harness h;
    auto& target = h.scene.CreateRoot("Target");
    auto& square = target.AddComponent<Square>();
    // The reference holder sits on an object of its own, so it is still alive to be asked after
    // the target is gone.
    auto& holder = h.scene.CreateRoot("Holder").AddComponent<Holder>();
    holder.shape = &square;
    holder.object = &target;
    h.world.Activate(h.scene);
    h.Frame();
    ASSERT_TRUE(holder.shape);
    EXPECT_EQ(holder.shape->Corners(), 4);
    EXPECT_EQ(holder.shape.Holder(), &target);

    // Destroy only queues the object. The frame that follows frees it together with its Square,
    // after which the plain references target and square dangle and only the Ref fields may be
    // read.
    h.world.Destroy(target);
    h.Frame();
    EXPECT_FALSE(holder.shape);
    EXPECT_EQ(holder.shape.Get(), nullptr);
    EXPECT_EQ(holder.object.Get(), nullptr);
    EXPECT_EQ(holder.shape.Holder(), nullptr);
}

TEST(World, FindsByKindOnlyInsideTheNamedLiveScene) {
    test::Harness h;
    auto& other = h.world.CreateScene("Other");
    auto& first = other.CreateRoot("A").AddComponent<Square>();
    h.scene.CreateRoot("B").AddComponent<Square>();
    EXPECT_EQ(h.world.FindInScene<IShape>("Other"), nullptr) << "a scene still being built is not searched";
    h.world.Activate(other);
    h.world.Activate(h.scene);
    EXPECT_EQ(h.world.FindInScene<IShape>("Other"), &first);
    EXPECT_EQ(h.world.FindInScene<IShape>("Missing"), nullptr);
    // Other is live by now but holds only a Square, so a kind with no match gives null just as an
    // unknown scene name does.
    EXPECT_EQ(h.world.FindInScene<Holder>("Other"), nullptr);
    // The same Square was found a moment ago. Switching its object off is enough to hide it from
    // the search, with no frame in between.
    first.Object().SetActive(false);
    EXPECT_EQ(h.world.FindInScene<IShape>("Other"), nullptr);
}

TEST(ServiceLocator, KeepsReadOnlyAndWritableServicesApart) {
    engine::ServiceLocator services;
    Square writable;
    const Square readOnly;
    EXPECT_EQ(services.Get<IShape>(), nullptr);
    services.Set<const IShape>(readOnly);
    EXPECT_EQ(services.Get<const IShape>(), &readOnly);
    EXPECT_EQ(services.Get<IShape>(), nullptr) << "a read-only service is never handed out as writable";
    // The read-only entry goes first, so that the const lookup below can be answered only by the
    // writable registration.
    services.Remove<const IShape>();
    services.Set<IShape>(writable);
    EXPECT_EQ(services.Get<const IShape>(), &writable);
    EXPECT_EQ(services.Get<IShape>(), &writable);
    services.Remove<IShape>();
    // One writable registration answered both lookups, so removing it must end both.
    EXPECT_EQ(services.Get<const IShape>(), nullptr);
}

}  // namespace
