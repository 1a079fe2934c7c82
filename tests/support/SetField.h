#pragma once
// Sets one designer field of a component or record by its declared name,
// through the same Visit list a scene file would fill:
//
//   SetField(connection, "requestsConfiguration", configurations);

#include <string_view>
#include <type_traits>
#include <utility>

namespace test_support {

template <class T>
class FieldSetter {
public:
    FieldSetter(std::string_view theName, T theValue) : name(theName), value(std::move(theValue)) {}

    template <class F>
    void Field(const char* fieldName, F& field) {
        if constexpr (std::is_assignable_v<F&, const T&>) {
            if (fieldName == name) {
                field = value;
                found = true;
            }
        }
    }

    bool found = false;

private:
    std::string_view name;
    T value;
};

// Returns whether a field of that name and a fitting type exists.
template <class Record, class T>
bool SetField(Record& record, std::string_view name, T value) {
    FieldSetter<T> setter(name, std::move(value));
    record.Visit(setter);
    return setter.found;
}

}  // namespace test_support
