// Components of many sizes made, freed and made again share the places their
// memory comes from: none may overlap another or lose what it holds.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Harness.h"

namespace {

class Marked : public engine::Component {
public:
    virtual bool Intact() const = 0;
};

// A payload of N bytes, all set to the component's mark.
template <std::size_t N>
class Payload final : public Marked {
public:
    explicit Payload(std::uint8_t mark) : mark(mark) { bytes.fill(mark); }
    bool Intact() const override {
        for (const std::uint8_t byte : bytes) {
            if (byte != mark) return false;
        }
        return true;
    }

private:
    std::uint8_t mark;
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

TEST(ComponentMemory, PlacesFreedAndTakenAgainNeverOverlap) {
    test::Harness h;
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(&h.scene.CreateRoot("O" + std::to_string(i)));
        AddOfEverySize(*objects.back(), static_cast<std::uint8_t>(i));
    }
    h.world.Activate(h.scene);
    h.Frame();
    for (std::size_t i = 0; i < objects.size(); i += 2) h.world.Destroy(*objects[i]);
    h.Frame();
    for (int i = 0; i < 300; ++i) AddOfEverySize(h.scene.CreateRoot("N"), static_cast<std::uint8_t>(i + 77));
    h.Frame();

    std::size_t checked = 0;
    for (const auto& root : h.scene.Roots()) {
        for (const auto& component : root->Components()) {
            if (const auto* marked = dynamic_cast<const Marked*>(component.get())) {
                EXPECT_TRUE(marked->Intact()) << root->Name();
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 450U * 6U);
}

}  // namespace
