#include "console/key_table.h"

#include "console/letter_case.h"

namespace kelvane {

KeyBinding letterKey(char letter, KeyAction action) { return {std::string(1, letter), true, std::move(action)}; }

KeyBinding exactKey(std::string key, KeyAction action) { return {std::move(key), false, std::move(action)}; }

KeyTable::KeyTable(std::initializer_list<KeyBinding> bindings, KeyAction otherwise)
    : bindings_(bindings), otherwise_(std::move(otherwise)) {}

Next KeyTable::act(Console& console, const std::string& key) const {
    for (const KeyBinding& binding : bindings_) {
        if (binding.eitherCase ? sameIgnoringCase(binding.key, key) : binding.key == key)
            return binding.action(console);
    }
    return otherwise_(console);
}

}  // namespace kelvane
