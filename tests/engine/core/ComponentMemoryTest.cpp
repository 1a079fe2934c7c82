// Components of many sizes, in two worlds, made, freed and made again share
// the places their memory comes from: none may overlap another or lose what it
// holds, and a component that outlives its world keeps its memory.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Harness.h"

namespace {

class Marked : public engine::Component {
public:
    virtual bool Intact() const = 0;
};

// A payload of N bytes, all set to the component's mark; on its end it
// reports whether they still were.
template <std::size_t N>
class Payload final : public Marked {
public:
    explicit Payload(std::uint8_t mark, bool* intactAtEnd = nullptr) : mark(mark), intactAtEnd(intactAtEnd) {
        bytes.fill(mark);
    }
    ~Payload() override {
        if (intactAtEnd != nullptr) *intactAtEnd = Intact();
    }
    bool Intact() const override {
        for (const std::uint8_t byte : bytes) {
            if (byte != mark) return false;
        }
        return true;
    }

private:
    std::uint8_t mark;
    bool* intactAtEnd;
    std::array<std::uint8_t, N> bytes{};
};

void AddOfEverySize(engine::SceneObject& object, std::uint8_t mark) {
    object.AddComponent<Payload<1>>(mark);
    object.AddComponent<Payload<8>>(mark);
    object.AddComponent<Payload<9>>(mark);
    object.AddComponent<Payload<200>>(mark);
    object.AddComponent<Payload<960>>(mark);
    object.AddComponent<Payload<5000>>(mark);
}

std::size_t CheckIntact(const engine::Scene& scene) {
    std::size_t checked = 0;
    for (const auto& root : scene.Roots()) {
        for (const auto& component : root->Components()) {
            if (const auto* marked = dynamic_cast<const Marked*>(component.get())) {
                EXPECT_TRUE(marked->Intact()) << scene.Name() << " " << root->Name();
                ++checked;
            }
        }
    }
    return checked;
}

TEST(ComponentMemory, PlacesFreedAndTakenAgainInTwoWorldsNeverOverlap) {
    test::Harness first;
    test::Harness second;
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < 300; ++i) {
        test::Harness& h = i % 2 == 0 ? first : second;
        objects.push_back(&h.scene.CreateRoot("O" + std::to_string(i)));
        AddOfEverySize(*objects.back(), static_cast<std::uint8_t>(i));
    }
    for (test::Harness* h : {&first, &second}) {
        h->world.Activate(h->scene);
        h->Frame();
    }
    // Every other object of each world goes.
    for (std::size_t i = 0; i < objects.size(); i += 4) {
        first.world.Destroy(*objects[i]);
        second.world.Destroy(*objects[i + 1]);
    }
    first.Frame();
    second.Frame();
    for (int i = 0; i < 300; ++i) {
        test::Harness& h = i % 3 == 0 ? first : second;
        AddOfEverySize(h.scene.CreateRoot("N" + std::to_string(i)), static_cast<std::uint8_t>(i + 77));
    }
    first.Frame();
    second.Frame();

    EXPECT_EQ(CheckIntact(first.scene) + CheckIntact(second.scene), 450U * 6U);
}

TEST(ComponentMemory, AComponentThatOutlivesItsWorldKeepsItsMemory) {
    engine::VirtualClock clock;
    auto world = std::make_unique<engine::World>(clock, 1);
    // A scene built for the world but never handed to it is its builder's.
    auto loose = std::make_unique<engine::Scene>(*world, "Loose");
    bool small = false;
    bool large = false;
    loose->CreateRoot("Kept").AddComponent<Payload<40>>(std::uint8_t{7}, &small);
    loose->CreateRoot("Kept too").AddComponent<Payload<900>>(std::uint8_t{9}, &large);
    world.reset();

    // Another world made now would be handed any memory the first gave up.
    test::Harness after;
    for (int i = 0; i < 200; ++i) AddOfEverySize(after.scene.CreateRoot("A"), std::uint8_t{1});
    loose.reset();
    EXPECT_TRUE(small);
    EXPECT_TRUE(large);
}

}  // namespace
