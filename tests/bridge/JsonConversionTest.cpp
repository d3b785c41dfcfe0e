// The two conversions between JSON values and the engine's dictionary, array and text.
#include "NDKHelper.h"

#include "base/Array.h"
#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"
#include "base/String.h"
#include "scene/Node.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using engine::Array;
using engine::Dictionary;
using engine::Ref;
using engine::String;

namespace {

// An engine object as text: {k:v,...} for a dictionary (key order), [a,b] for an array,
// "text" for a text object, "none" for no object, "other" for anything else.
std::string describe(const Ref* object)
{
    // A null pointer gets its own word, so a conversion that yields no object can be told from one
    // that yields an empty text, which prints as two quotes.
    if (!object) return "none";
    if (auto* s = dynamic_cast<const String*>(object)) return "\"" + s->text() + "\"";
    if (auto* a = dynamic_cast<const Array*>(object)) {
        std::string out = "[";
        for (std::size_t i = 0; i < a->count(); ++i) out += (i ? "," : "") + describe(a->at(i));
        return out + "]";
    }
    if (auto* d = dynamic_cast<const Dictionary*>(object)) {
        std::string out = "{";
        // The opening brace alone has size 1, so a longer text means an entry is already there and
        // a comma must come first.
        for (const auto& [key, value] : d->items()) out += (out.size() > 1 ? "," : "") + key + ":" + describe(value);
        return out + "}";
    }
    return "other";
}

// Gives back the reference the test owns after json_loads or GetJsonFromObject. unique_ptr skips
// the call for a null pointer, so a conversion without a result needs no special care.
struct JsonRelease {
    void operator()(json_t* value) const { json_decref(value); }
};
using JsonHandle = std::unique_ptr<json_t, JsonRelease>;

// A JSON value as compact text with sorted keys, or "none".
std::string dump(json_t* value)
{
    if (!value) return "none";
    // Jansson dumps just arrays and objects at the top level unless JSON_ENCODE_ANY is given, and
    // several cases are bare texts. The returned buffer belongs to the caller, hence the free
    // below.
    char* text = json_dumps(value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string out = text ? text : "dump failed";
    std::free(text);
    return out;
}

// A number object of the kind an engine keeps beside its text objects; it has no JSON form.
class Number : public Ref {
public:
    static Number* create()
    {
        auto* n = new Number();
        n->autorelease();
        return n;
    }
};

class JsonConversion : public ::testing::Test {
protected:
    // The count at the start is the reference point rather than zero, so objects that were alive
    // before the test are not taken for leaks.
    void SetUp() override { baseline_ = Ref::liveCount(); }
    void TearDown() override
    {
        // Autoreleased objects stay alive until the pool lets them go, so the drain has to come
        // before the count is compared.
        engine::AutoreleasePool::instance().drain();
        EXPECT_EQ(Ref::liveCount(), baseline_) << "conversion leaked objects";
    }
    std::size_t baseline_ = 0;
};

TEST_F(JsonConversion, JsonValuesBecomeEngineObjects)
{
    struct Case {
        const char* json;
        const char* engine;
    };
    // Scalars all end up as text. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it
    // survives only if integers are not converted by way of a double. Reals keep six significant
    // digits: 1234567.0 becomes 1.23457e+06. A null yields no object, and inside an array the
    // later elements move up, so [null, 1, null] ends with one element.
    const Case cases[] = {
        {R"("x")", R"("x")"},
        {"42", R"("42")"},
        {"-7", R"("-7")"},
        {"9007199254740993", R"("9007199254740993")"},
        {"2.5", R"("2.5")"},
        {"1234567.0", R"("1.23457e+06")"},
        {"0.1", R"("0.1")"},
        {"1e-7", R"("1e-07")"},
        {"true", R"("1")"},
        {"false", R"("0")"},
        {"null", "none"},
        {R"("caf\u00e9")", "\"caf\xc3\xa9\""},
        {"[]", "[]"},
        {"{}", "{}"},
        {R"([1, "a", [true, [2.5]], {"k": false}])", R"(["1","a",["1",["2.5"]],{k:"0"}])"},
        {R"({"bundleid": "100", "nested": {"list": [1, 2], "deep": {"x": "y"}}})",
         R"({bundleid:"100",nested:{deep:{x:"y"},list:["1","2"]}})"},
        // No value is left out, in arrays and in objects alike.
        {R"([null, 1, null])", R"(["1"])"},
        {R"({"a": null, "b": "2", "c": [null]})", R"({b:"2",c:[]})"},
    };
    for (const Case& c : cases) {
        // JSON_DECODE_ANY is needed because many cases are bare scalars, which json_loads refuses
        // at the top level by default.
        JsonHandle value(json_loads(c.json, JSON_DECODE_ANY, nullptr));
        ASSERT_TRUE(value) << c.json;
        EXPECT_EQ(describe(NDKHelper::GetObjectFromJson(value.get())), c.engine) << c.json;
    }
    EXPECT_EQ(describe(NDKHelper::GetObjectFromJson(nullptr)), "none");
}

TEST_F(JsonConversion, EngineObjectsBecomeJsonAndNumbersAreDropped)
{
    Dictionary* nested = Dictionary::create();
    nested->set("count", Number::create());
    nested->set("link", String::create("https://example.org/a?b=c"));
    // Of the four elements three reach the JSON: the number disappears without leaving a null in
    // its place, and the dictionary after it keeps just its link.
    Array* list = Array::createWithCapacity(4);
    list->add(String::create("1"));
    list->add(Number::create());
    list->add(nested);
    list->add(Array::createWithCapacity(0));
    Dictionary* params = Dictionary::create();
    params->set("bundleid", String::create("loadADMob"));
    params->set("list", list);
    params->set("number", Number::create());
    // A node has no JSON form either, so the rule is not tied to the Number class of this test.
    params->set("node", engine::Node::create());

    struct Case {
        Ref* object;
        const char* json;
    };
    const Case cases[] = {
        {String::create("x"), R"("x")"},
        {String::create(""), R"("")"},
        {String::create("caf\xc3\xa9"), "\"caf\xc3\xa9\""},
        {String::create("not \xff UTF-8"), "none"},
        {Number::create(), "none"},
        {nullptr, "none"},
        {Dictionary::create(), "{}"},
        {list, R"(["1",{"link":"https://example.org/a?b=c"},[]])"},
        {params, R"({"bundleid":"loadADMob","list":["1",{"link":"https://example.org/a?b=c"},[]]})"},
    };
    for (const Case& c : cases) {
        JsonHandle value(NDKHelper::GetJsonFromObject(c.object));
        EXPECT_EQ(dump(value.get()), c.json) << describe(c.object);
    }
}

TEST_F(JsonConversion, IncomingParametersReachTheGameAsTexts)
{
    JsonHandle params(json_loads(R"({"i": 1, "r": 2.5, "t": true, "s": "x"})", 0, nullptr));
    Ref* object = NDKHelper::GetObjectFromJson(params.get());
    EXPECT_EQ(describe(object), R"({i:"1",r:"2.5",s:"x",t:"1"})");
    // And back: the texts travel as strings.
    JsonHandle back(NDKHelper::GetJsonFromObject(object));
    // The round trip does not restore the kinds: 1 comes back as "1", and true also as "1", so the
    // two can no longer be told apart.
    EXPECT_EQ(dump(back.get()), R"({"i":"1","r":"2.5","s":"x","t":"1"})");
}

} // namespace
