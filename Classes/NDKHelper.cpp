#include "NDKHelper.h"

#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/String.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "scene/CallFuncND.h"
#include "scene/Sequence.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <locale>
#include <sstream>

namespace {

// Reads text the way atoi does (leading white space, an optional sign, then decimal digits;
// 0 when there are none), but clamps to the int range instead of overflowing: a host that
// sends a huge number must not make the game's behaviour undefined.
int leadingInteger(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + (*text - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A real number as a default std::ostream prints a double: six significant digits, the
// shorter of fixed and scientific form. The classic locale keeps the point a point.
std::string realText(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

bool isRegistered(const engine::Node* target, const std::string& name)
{
    const auto& list = NDKHelper::selectorList();
    return std::any_of(list.begin(), list.end(), [&](const NDKCallbackNode& entry) {
        return entry.getTarget() == target && entry.getName() == name;
    });
}

} // namespace

std::vector<NDKCallbackNode>& NDKHelper::selectorList()
{
    static std::vector<NDKCallbackNode> list;
    return list;
}

void NDKHelper::AddSelector(const char* group, const char* name, NDKSelector selector, engine::Node* target)
{
    selectorList().emplace_back(std::move(selector), name ? name : "", group ? group : "", target);
}

void NDKHelper::RemoveSelectorsInGroup(const char* group)
{
    const std::string wanted = group ? group : "";
    auto& list = selectorList();
    // Each removal moves the last entry into the freed place; that entry is looked at in turn,
    // so entries of the group standing at the end are removed too.
    for (std::size_t i = 0; i < list.size();) {
        if (list[i].getGroup() == wanted) {
            if (i + 1 != list.size()) list[i] = std::move(list.back());
            list.pop_back();
        } else {
            ++i;
        }
    }
}

void NDKHelper::RemoveSelectorsForTarget(const engine::Node* target)
{
    auto& list = selectorList();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [target](const NDKCallbackNode& entry) { return entry.getTarget() == target; }),
               list.end());
}

void NDKHelper::HandleMessage(json_t* methodName, json_t* methodParams)
{
    if (!methodName) return;
    if (!json_is_string(methodName)) {
        engine::log("host: ignoring a message whose calling_method_name is not a string");
        return;
    }
    const std::string name(json_string_value(methodName), json_string_length(methodName));

    const auto& list = selectorList();
    const auto match =
        std::find_if(list.begin(), list.end(), [&](const NDKCallbackNode& entry) { return entry.getName() == name; });
    if (match == list.end()) return;
    // A copy: the registry may change before the call runs at the next frame.
    const NDKCallbackNode entry = *match;

    if (json_t* bundle = json_object_get(methodParams, "bundleid")) {
        if (json_is_string(bundle)) {
            engine::Settings::instance().setInt("adData", leadingInteger(json_string_value(bundle)));
        } else {
            engine::log("host: ignoring a bundleid that is not a string");
        }
    }

    engine::Ref* data = GetObjectFromJson(methodParams);
    engine::Node* target = entry.getTarget();
    if (!target) return;
    // The call action holds the converted parameters until it is destroyed, so they stay valid
    // while the callback runs. By then the scene may have withdrawn its registration; an answer
    // is only delivered to a target that still waits for it.
    auto deliver = [selector = entry.getSelector(), name](engine::Node* node, engine::Ref* params) {
        if (!isRegistered(node, name)) {
            engine::log("host: dropping the answer %s; its scene no longer waits for it", name.c_str());
            return;
        }
        if (selector) selector(node, params);
    };
    target->runAction(engine::Sequence::create(engine::CallFuncND::create(deliver, data)));
}

engine::Ref* NDKHelper::GetObjectFromJson(json_t* value)
{
    if (!value) return nullptr;
    switch (json_typeof(value)) {
    case JSON_OBJECT: {
        engine::Dictionary* dictionary = engine::Dictionary::create();
        const char* key;
        json_t* member;
        json_object_foreach(value, key, member)
        {
            // A member without a value (null) is left out.
            if (engine::Ref* converted = GetObjectFromJson(member)) dictionary->set(key, converted);
        }
        return dictionary;
    }
    case JSON_ARRAY: {
        engine::Array* array = engine::Array::createWithCapacity(json_array_size(value));
        std::size_t index;
        json_t* element;
        json_array_foreach(value, index, element)
        {
            if (engine::Ref* converted = GetObjectFromJson(element)) array->add(converted);
        }
        return array;
    }
    case JSON_STRING:
        return engine::String::create(std::string(json_string_value(value), json_string_length(value)));
    case JSON_INTEGER:
        return engine::String::create(std::to_string(json_integer_value(value)));
    case JSON_REAL:
        return engine::String::create(realText(json_real_value(value)));
    case JSON_TRUE:
        return engine::String::create("1");
    case JSON_FALSE:
        return engine::String::create("0");
    case JSON_NULL:
        return nullptr;
    }
    return nullptr;
}

json_t* NDKHelper::GetJsonFromObject(engine::Ref* object)
{
    if (!object) return nullptr;
    if (auto* dictionary = dynamic_cast<engine::Dictionary*>(object)) {
        json_t* result = json_object();
        for (const auto& [key, item] : dictionary->items()) {
            // set_new takes the value even when it fails (a key that is not UTF-8).
            if (json_t* converted = GetJsonFromObject(item)) {
                json_object_setn_new(result, key.data(), key.size(), converted);
            }
        }
        return result;
    }
    if (auto* array = dynamic_cast<engine::Array*>(object)) {
        json_t* result = json_array();
        for (engine::Ref* item : array->items()) {
            if (json_t* converted = GetJsonFromObject(item)) json_array_append_new(result, converted);
        }
        return result;
    }
    if (auto* text = dynamic_cast<engine::String*>(object)) {
        // Null (left out) when the text is not valid UTF-8.
        return json_stringn(text->text().data(), text->text().size());
    }
    return nullptr;
}
