#pragma once
// A button: click listeners run when a press and a release land on it while
// it is interactable.
//
//   AddListener(f) -> id, AddListener(owner, f) -> id, RemoveListener(id), RemoveAllListeners()
//   AddListener(obj, &T::Method), RemoveListener(obj, &T::Method)
// Listeners with an owner (and member listeners) end when their owner dies.
//   Click()   what a tap does (the drive protocol and tests use the event system)

#include <memory>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Button() : onClick(std::make_unique<Event<>>()) {}

    SubscriptionId AddListener(std::function<void()> listener) { return onClick->Subscribe(std::move(listener)); }
    // Ends by itself when `owner` dies.
    template <class Owner>
        requires HasLife<Owner>
    SubscriptionId AddListener(const Owner& owner, std::function<void()> listener) {
        return onClick->Subscribe(owner, std::move(listener));
    }
    void RemoveListener(SubscriptionId id) { onClick->Unsubscribe(id); }
    template <class T>
    void AddListener(T* object, void (T::*method)()) {
        onClick->Subscribe(object, method);
    }
    template <class T>
    void RemoveListener(T* object, void (T::*method)()) {
        onClick->Unsubscribe(object, method);
    }
    // Listeners removed during a click are not called for it.
    void RemoveAllListeners() { onClick = std::make_unique<Event<>>(); }
    std::size_t ListenerCount() const { return onClick->SubscriberCount(); }

    void OnPointerClick(const PointerEvent& event) override;

    template <class V>
    void Visit(V& v) {
        VisitSelectable(v);
    }

private:
    std::unique_ptr<Event<>> onClick;
};

}  // namespace engine
