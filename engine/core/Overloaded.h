#pragma once
// One visitor made of several lambdas, for std::visit over a variant: a
// variant's alternative that no lambda takes is a compile error, so adding
// one makes every visit say what it does with it.
//
//   std::visit(Overloaded{[](const A&) {...}, [](const B&) {...}}, value);

namespace engine {

template <class... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};
template <class... Lambdas>
Overloaded(Lambdas...) -> Overloaded<Lambdas...>;

}  // namespace engine
